/*
 * Builds a per-position page where each extension row has a category list and a permission-table
 * list, both read from and written to one ConfigCategoria byte per position. The constructor lays
 * out a single template row. After cloning, aoClonar wires each row's category list to enable or
 * disable its table list. atualizaCampos reads each row's byte, fills both lists (the doorman's
 * position gets the shorter category list) and records the shown captions in fMostrado. confirma
 * writes a byte only for rows whose captions changed since then, so nothing is written for a row
 * until atualizaCampos has shown it; the static helpers are also used by the individual page.
 */
#include "condominio/editor/paginas/tpaginacategoriacondominio.h"

#include "condominio/tconversoescondominio.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace C = TConversoesCondominio;

// The index in this list equals the number before the '-', so preenche can select the decoded
// category directly by index.
const QStringList TPaginaCategoriaCondominio::categorias = {
    QStringLiteral("0-Privilegiado"), QStringLiteral("1-Semi-Privilegiado"), QStringLiteral("2-Restrito"),
    QStringLiteral("3-Porteiro"),     QStringLiteral("4-Hot Line"),          QStringLiteral("5-Em comunicação")};
// This list skips categories 3 and 4, so indices stop matching numbers after index 2: preenche
// maps 5 to index 3, and byteDe reads the number from the caption instead of using the index.
const QStringList TPaginaCategoriaCondominio::categoriasPortaria = {
    QStringLiteral("0-Privilegiado"), QStringLiteral("1-Semi-Privilegiado"), QStringLiteral("2-Restrito"),
    QStringLiteral("5-Em comunicação")};
// The index plus one is the table number in the byte (index 0 is table 1), as byteDe and
// atualizaCampos convert.
const QStringList TPaginaCategoriaCondominio::tabelas = {QStringLiteral("Tabela 1"), QStringLiteral("Tabela 2"),
                                                         QStringLiteral("Tabela 3"), QStringLiteral("Tabela 4"),
                                                         QStringLiteral("Tabela 5")};

namespace {

// The control of a row whose name starts with `prefixo` (copies add the position).
template <class W>
W* daLinha(const QWidget* linha, const QString& prefixo)
{
    // Returns the first match in findChildren order, which searches recursively by default;
    // returns null when the row has no such control, and every caller checks for that.
    for (W* w : linha->findChildren<W*>())
        if (w->objectName().startsWith(prefixo))
            return w;
    return nullptr;
}

// The caption pair compared against fMostrado to tell whether a row changed since it was shown;
// two bytes that map to the same captions count as unchanged.
QString mostrado(const QComboBox* categoria, const QComboBox* tabela)
{
    return categoria->currentText() + QLatin1Char('|') + tabela->currentText();
}

} // namespace

TPaginaCategoriaCondominio::TPaginaCategoriaCondominio(TContextoPagina& contexto, std::function<int()> portaria)
    : TPaginaPorPosicao(contexto, QStringLiteral("tsConfigCategoria"), QStringLiteral("Configuração de categoria"),
                        QStringLiteral("scrlbxConfigCategoria"), QStringLiteral("gbConfigCategoria"), 180, 74)
    , fPortaria(std::move(portaria))
{
    // The template row is built on modelo(); its object names are the prefixes that daLinha and
    // controle search for in each copy.
    auto* c = new QComboBox(modelo());
    c->setObjectName(QStringLiteral("cbbConfigCategoria"));
    c->addItems(categorias);
    c->setGeometry(8, 18, 164, 22);
    auto* l = new QLabel(QStringLiteral("Permissões:"), modelo());
    l->setObjectName(QStringLiteral("lblTabelaDePerm"));
    l->setGeometry(8, 46, 70, 22);
    auto* t = new QComboBox(modelo());
    t->setObjectName(QStringLiteral("cbbTabelaDePerm"));
    t->addItems(tabelas);
    t->setGeometry(80, 46, 92, 22);
}

void TPaginaCategoriaCondominio::clonaRamais(const QStringList& ramais, int bastidor)
{
    clona(ramais, bastidor);
}

void TPaginaCategoriaCondominio::aoClonar()
{
    // Cloning replaces the rows, so the old combo keys would be stale; while fMostrado is empty,
    // confirma skips every row until atualizaCampos runs again.
    fMostrado.clear();
    for (QGroupBox* gb : linhasFeitas()) {
        auto* cat = daLinha<QComboBox>(gb, QStringLiteral("cbbConfigCategoria"));
        auto* tab = daLinha<QComboBox>(gb, QStringLiteral("cbbTabelaDePerm"));
        auto* rot = daLinha<QLabel>(gb, QStringLiteral("lblTabelaDePerm"));
        if (cat && tab)
            // The template's row is connected again on each cloning: the effect is the same.
            connect(cat, &QComboBox::currentIndexChanged, this, [cat, tab, rot] { habilitaTabela(cat, tab, rot); });
    }
}

QComboBox* TPaginaCategoriaCondominio::categoria(int fisico) const
{
    return controle<QComboBox>(fisico, QStringLiteral("cbbConfigCategoria"));
}

QComboBox* TPaginaCategoriaCondominio::tabela(int fisico) const
{
    return controle<QComboBox>(fisico, QStringLiteral("cbbTabelaDePerm"));
}

void TPaginaCategoriaCondominio::preenche(QComboBox* c, quint8 byte, bool portaria)
{
    // Blocks currentIndexChanged while the list is cleared and refilled, so the enable handler
    // never runs on the empty, half-built list.
    const QSignalBlocker bloqueio(c);
    c->clear();
    const int cat = C::categoriaDoByte(byte);
    if (portaria) {
        c->addItems(categoriasPortaria);
        // Categories 0 to 2 keep their index, 5 goes to index 3 ("5-Em comunicação"), and 3, 4 or
        // any other value above 2 falls to index 2 ("2-Restrito").
        c->setCurrentIndex(cat <= 2 ? cat : cat == 5 ? 3 : 2);
    } else {
        c->addItems(categorias);
        // A number beyond the list, e.g. 7, leaves no item selected, so confirma skips the row and
        // the stored byte is kept.
        c->setCurrentIndex(cat);
    }
}

// The table number is the list index plus one, so the first entry gives 1 and no selection gives
// 0.
quint8 TPaginaCategoriaCondominio::byteDe(const QComboBox* categoria, const QComboBox* tabela)
{
    // The number before the '-' of the caption: "5-Em comunicação" stays 5 on the doorman's list.
    return C::categoriaParaByte(tabela->currentIndex() + 1, categoria->currentText().section(QLatin1Char('-'), 0, 0).toInt());
}

void TPaginaCategoriaCondominio::habilitaTabela(const QComboBox* categoria, QWidget* tabela, QWidget* rotulo)
{
    // It compares the caption rather than the index, so the same test works on both the full list
    // and the doorman's list.
    const bool semi = categoria->currentText() == QLatin1String("1-Semi-Privilegiado");
    if (tabela)
        tabela->setEnabled(semi);
    if (rotulo)
        rotulo->setEnabled(semi);
}

void TPaginaCategoriaCondominio::atualizaCampos()
{
    // The value is fetched once per refresh; -1 is used when no callback was given.
    const int portaria = fPortaria ? fPortaria() : -1;
    const QByteArray imagem = fContexto.imagem();
    for (QGroupBox* gb : linhasFeitas()) {
        const int p = TCloneComponente::tag(gb);
        QComboBox* cat = categoria(p);
        QComboBox* tab = tabela(p);
        if (!cat || !tab)
            continue;
        const std::optional<TCampo> campo = fContexto.campo("ConfigCategoria", p);
        const QByteArray b = campo ? campo->de(imagem) : QByteArray();
        // A missing field or empty read is treated as the byte 0xFF.
        const quint8 byte = b.isEmpty() ? 0xFF : quint8(b.at(0));
        {
            const QSignalBlocker bl(tab);
            // The table number minus one gives the index, bounded to -1..4: table 3 selects index
            // 2, while table 0 or any table above 5 ends up with no valid selection.
            tab->setCurrentIndex(qBound(-1, C::tabelaDoByte(byte) - 1, 4));
        }
        // The table is set before the category, so the enable step that follows sees final values
        // in both lists.
        preenche(cat, byte, p == portaria);
        habilitaTabela(cat, tab, daLinha<QLabel>(gb, QStringLiteral("lblTabelaDePerm")));
        // This snapshot, taken after filling, is what confirma compares against.
        fMostrado[cat] = mostrado(cat, tab);
    }
}

QList<TProblemaCampo> TPaginaCategoriaCondominio::confirma()
{
    for (QGroupBox* gb : linhasFeitas()) {
        const int p = TCloneComponente::tag(gb);
        QComboBox* cat = categoria(p);
        QComboBox* tab = tabela(p);
        // Left as shown, the byte stays (a table or category no list names).
        if (!cat || !tab || cat->currentIndex() < 0 || !fMostrado.contains(cat) || mostrado(cat, tab) == fMostrado.value(cat))
            continue;
        // After writing, the snapshot is refreshed, so a second confirma without edits writes
        // nothing.
        gravaCampo("ConfigCategoria", p, QByteArray(1, char(byteDe(cat, tab))));
        fMostrado[cat] = mostrado(cat, tab);
    }
    // The page never reports problems.
    return {};
}
