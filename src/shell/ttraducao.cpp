/*
 * While alive, makes Brazilian Portuguese the default locale and installs two translators. One is
 * Qt's own translation file, used when it loads from Qt's translations folder. The other is a
 * built-in table for texts that file leaves in English. The destructor removes both and restores
 * the previous default locale. preparaAmbiente works separately, on environment variables, before
 * the application object exists.
 */
#include "shell/ttraducao.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Texts of Qt's own views that its Portuguese translation leaves in English.
class TComplementoTraducao : public QTranslator
{
public:
    using QTranslator::QTranslator;
    // Reported non-empty so Qt consults this translator even though it loads no file.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* /*desambiguacao*/,
                      int /*n*/) const override
    {
        // Exact match on context and English text. No match returns an empty string, which lets Qt
        // try another translator or keep the English.
        static const struct
        {
            const char *contexto, *ingles, *portugues;
        } textos[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
            {"QAbstractFileIconProvider", "File", "Arquivo"},
            {"QAbstractFileIconProvider", "File Folder", "Pasta"},
            {"QAbstractFileIconProvider", "Shortcut", "Atalho"},
            {"QAbstractFileIconProvider", "Alias", "Atalho"},
            {"QAbstractFileIconProvider", "%1 File", "Arquivo %1"},
            {"QFileSystemModel", "Date Modified", "Data de modificação"},
            {"QFileSystemModel", "Kind", "Tipo"},
            {"QFileSystemModel", "Type", "Tipo"},
            {"QFileSystemModel", "Size", "Tamanho"},
            {"QFileSystemModel", "Name", "Nome"},
        };
        for (const auto& t : textos)
            if (qstrcmp(contexto, t.contexto) == 0 && qstrcmp(texto, t.ingles) == 0)
                return QString::fromUtf8(t.portugues);
        return {};
    }
};

const QLocale kPortugues(QLocale::Portuguese, QLocale::Brazil);

} // namespace

TTraducao::TTraducao()
    : fTradutor(std::make_unique<QTranslator>()), fComplemento(std::make_unique<TComplementoTraducao>())
{
    // Saved before the override so the destructor can put it back.
    fLocalAnterior = QLocale();
    QLocale::setDefault(kPortugues);
    // Installed first, searched last: Qt's translation wins where it has the text.
    QCoreApplication::installTranslator(fComplemento.get());
    // True only when the file loads and its installation succeeds. Only then does the destructor
    // remove it.
    fCarregada = fTradutor->load(QString::fromLatin1(arquivo), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                 && QCoreApplication::installTranslator(fTradutor.get());
}

TTraducao::~TTraducao()
{
    if (fCarregada)
        QCoreApplication::removeTranslator(fTradutor.get());
    QCoreApplication::removeTranslator(fComplemento.get());
    QLocale::setDefault(fLocalAnterior);
}

void TTraducao::preparaAmbiente()
{
    // Qt reads the system locale from these, in this order.
    QByteArray atual = qgetenv("LC_ALL");
    if (atual.isEmpty())
        atual = qgetenv("LC_TIME");
    if (atual.isEmpty())
        atual = qgetenv("LANG");
    // For example, with LC_ALL and LC_TIME unset, LANG=pt_PT.UTF-8 is left alone, while
    // LANG=en_US.UTF-8 leads to the variables below being set.
    if (atual.startsWith("pt"))
        return;
    for (const char* v : {"LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES"})
        qputenv(v, "pt_BR.UTF-8");
    qputenv("LANGUAGE", "pt_BR:pt");
    // LC_ALL would hide the above; the character set keeps whatever the machine has.
    if (!qEnvironmentVariableIsEmpty("LC_ALL")) {
        const QByteArray todos = qgetenv("LC_ALL");
        qunsetenv("LC_ALL");
        if (qEnvironmentVariableIsEmpty("LC_CTYPE"))
            qputenv("LC_CTYPE", todos);
    }
}
