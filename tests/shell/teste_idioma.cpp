// The console on a machine whose locale is C: dates, months, weekdays, numbers,
// the calendar and the file dialog in Brazilian Portuguese. Own main(): the
// environment is prepared before the application object, as the console does.
#include "shell/ttraducao.h"
#include "ui/janelas/tajustejanelas.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The C-locale machine is simulated by main, which prepares the environment before QApplication
// exists; these checks pass only if that preparation made the system locale pt_BR.
TEST(Idioma, DatasENumerosEmPortugues)
{
    EXPECT_EQ(QLocale::system().name(), "pt_BR") << "the file dialog's dates follow the system locale";
    // The checks below read the default QLocale, which must be Brazilian Portuguese while traducao
    // is alive.
    TTraducao traducao;
    // 13 December 2026 is a Sunday, so the long form starts with "domingo" and the short form
    // reads "dom. dez.".
    const QDate d(2026, 12, 13);
    EXPECT_EQ(QLocale().toString(d, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")), "domingo, 13 de dezembro de 2026");
    EXPECT_EQ(QLocale().toString(d, QStringLiteral("ddd MMM")), "dom. dez.");
    // Portuguese groups thousands with a dot and separates decimals with a comma, so 1234.5 with
    // one decimal becomes "1.234,5".
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), "1.234,5");

    QCalendarWidget calendario;
    calendario.setSelectedDate(d);
    // The month button is a private child of the calendar found by its internal object name; if it
    // is not found, the assertion stops the test.
    auto* mes = calendario.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(mes, nullptr);
    EXPECT_EQ(mes->text(), "dezembro");
}

TEST(Idioma, DialogoDeArquivosEmPortugues)
{
    TTraducao traducao;
    TAjusteJanelas ajuste; // as the console has it
    QTemporaryDir pasta;
    // A subfolder and a small text file give the type column one folder entry and one file entry
    // to check.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("sub")));
    QFile f(pasta.filePath(QStringLiteral("log.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x\n");
    f.close();

    QFileDialog d(nullptr, QString(), pasta.path());
    // Qt's own dialog is forced, because only that dialog holds the QFileSystemModel and the tree
    // view looked up below.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setViewMode(QFileDialog::Detail);
    d.resize(800, 500);
    d.show();
    auto* modelo = d.findChild<QFileSystemModel*>();
    auto* arvore = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(modelo, nullptr);
    ASSERT_NE(arvore, nullptr);
    const QModelIndex raiz = modelo->index(pasta.path());
    // The model lists directories in the background; fewer than two rows means "sub" and "log.txt"
    // are not in yet, so the test waits for directoryLoaded.
    if (modelo->rowCount(raiz) < 2) {
        QSignalSpy carregou(modelo, &QFileSystemModel::directoryLoaded);
        ASSERT_TRUE(carregou.wait(5000));
    }
    QStringList cabecalhos;
    for (int c = 0; c < modelo->columnCount(); ++c)
        cabecalhos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cabecalhos, (QStringList{"Nome", "Tamanho", "Tipo", "Data de modificação"}));

    // Column 2 is the type column, captioned "Tipo" above.
    const QModelIndex sub = modelo->index(pasta.filePath(QStringLiteral("sub")), 2);
    const QModelIndex log = modelo->index(pasta.filePath(QStringLiteral("log.txt")), 2);
    EXPECT_EQ(modelo->data(sub).toString(), "Pasta");
    EXPECT_TRUE(modelo->data(log).toString().contains(QStringLiteral("texto"), Qt::CaseInsensitive))
        << modelo->data(log).toString().toStdString();

    // The columns are wide enough for their captions.
    const QFontMetrics fm(arvore->header()->font());
    // Columns 1 and 3, "Tamanho" and "Data de modificação", must be at least their caption's width
    // plus 8 pixels.
    for (int c : {1, 3})
        EXPECT_GE(arvore->header()->sectionSize(c), fm.horizontalAdvance(cabecalhos.value(c)) + 8) << c;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the dialogs be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TTraducao::preparaAmbiente();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
