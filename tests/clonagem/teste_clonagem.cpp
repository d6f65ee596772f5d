/*
 * Checks the rules that number and caption widget copies, and TCloneComponente, which copies a
 * template widget into its container once for each entry string after the first. The plain checks
 * cover how an entry becomes a number and how one- or three-digit suffixes and cabinet offsets are
 * written into names and captions. The fixture tests call clone with and without a count, a
 * cabinet and a column size. They then check that the template is renumbered in place and that
 * only the copies are returned. They also check the copies' positions, names, tags, copied child
 * properties and the wiring done through setLigaEventos.
 */
#include "ui/clonagem/tclonecomponente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Returns the decimal strings from de to ate inclusive, so entradas(0, 3) gives "0" to "3", four
// entries; the list is empty when de is above ate.
QStringList entradas(int de, int ate)
{
    QStringList l;
    for (int i = de; i <= ate; ++i)
        l << QString::number(i);
    return l;
}

// A container with one box template at (10, 20), 100 x 30.
class Clonagem : public ::testing::Test
{
protected:
    // The 600 x 400 size fixes the column arithmetic checked in ColunasCalculadasPeloContainer.
    // show() is needed because a child reports isVisible() only once its ancestors are shown.
    void SetUp() override
    {
        container.resize(600, 400);
        modelo = new QGroupBox(QStringLiteral("Bastidor"), &container);
        modelo->setObjectName(QStringLiteral("gbBastidor"));
        modelo->setGeometry(10, 20, 100, 30);
        botao = new QPushButton(QStringLiteral("Programação"), modelo);
        botao->setObjectName(QStringLiteral("btnProgramacao0"));
        botao->setGeometry(5, 5, 90, 20);
        container.show();
    }

    // Held by value, so through Qt parentage it deletes the template, the button and anything else
    // parented to it when the fixture ends; the two pointers below do not own.
    QWidget container;
    QGroupBox* modelo = nullptr;
    QPushButton* botao = nullptr;
};

} // namespace

// The number is what follows the last dash: "34-12" gives 12 and "1-2-3" gives 3, and a leading
// dash is allowed. An empty string, a trailing dash or letters give no number.
TEST(RegrasClonagem, NumeroDaEntrada)
{
    const struct {
        const char* entrada;
        std::optional<int> numero;
    } casos[] = {
        {"12", 12}, {"34-12", 12}, {"201-20", 20}, {"-0", 0}, {"-143", 143}, {"1-2-3", 3}, {"-3-7", 7},
        {"", std::nullopt}, {"5-", std::nullopt}, {"abc", std::nullopt},
    };
    // Streaming the entry string names the failing case in the message.
    for (const auto& c : casos)
        EXPECT_EQ(TRegrasClonagem::numeroDaEntrada(QString::fromLatin1(c.entrada)), c.numero) << c.entrada;
}

// The one-digit forms append the new number when the name or caption has none, and replace the old
// one when it is there. The three-digit forms zero-pad to three, so 21 becomes "chkRamal021". The
// flag is true here only for a name that already ends in 000.
TEST(RegrasClonagem, NomesELegendas)
{
    EXPECT_EQ(TRegrasClonagem::nomeUmDigito("gbBastidor", 0, 1), "gbBastidor1");
    EXPECT_EQ(TRegrasClonagem::nomeUmDigito("gbBastidor1", 1, 2), "gbBastidor2");
    EXPECT_EQ(TRegrasClonagem::legendaUmDigito("Bastidor", 0, 1), "Bastidor 1");
    EXPECT_EQ(TRegrasClonagem::legendaUmDigito("Bastidor 1", 2, 3), "Bastidor 3");
    EXPECT_EQ(TRegrasClonagem::nomeTresDigitos("pnlRamal000", true, 5), "pnlRamal005");
    EXPECT_EQ(TRegrasClonagem::nomeTresDigitos("chkRamal", false, 21), "chkRamal021");
    EXPECT_EQ(TRegrasClonagem::nomeTresDigitos("chkRamal", false, 143), "chkRamal143");
}

// Each cabinet adds 176 to the three-digit caption: entry 5 on cabinet 2 gives 5 + 2 * 176 = 357,
// and on cabinet 4 it gives 709.
TEST(RegrasClonagem, LegendaComDeslocamentoDoBastidor)
{
    const struct {
        int bastidor;
        const char* legenda;
    } casos[] = {{0, "Ramal 005"}, {1, "Ramal 181"}, {2, "Ramal 357"}, {4, "Ramal 709"}};
    for (const auto& c : casos)
        EXPECT_EQ(TRegrasClonagem::legendaTresDigitos("Ramal 000", 5, c.bastidor), c.legenda) << c.bastidor;
}

// With a single entry nothing is copied. clone(1, 0, 0) leaves the template as it was, while the
// argument-less clone() renames it to the entry's number and sets its tag, still adding no widget.
TEST_F(Clonagem, UmaEntradaNumeraOModeloSemCopiar)
{
    {
        TCloneComponente c(modelo, &container, {QStringLiteral("1")});
        EXPECT_TRUE(c.clone(1, 0, 0).isEmpty());
        EXPECT_EQ(modelo->objectName(), "gbBastidor");
        EXPECT_EQ(modelo->title(), "Bastidor");
    }
    // A new instance after the inner block, on the still unrenamed template, so the default call
    // is seen from the same start.
    TCloneComponente c(modelo, &container, {QStringLiteral("1")});
    EXPECT_TRUE(c.clone().isEmpty());
    EXPECT_EQ(modelo->objectName(), "gbBastidor1");
    EXPECT_EQ(modelo->title(), "Bastidor 1");
    EXPECT_EQ(TCloneComponente::tag(modelo), 1);
    EXPECT_EQ(container.findChildren<QGroupBox*>().size(), 1);
}

// Three entries give the renamed template plus two copies numbered 2 and 3, each with its own copy
// of the button.
TEST_F(Clonagem, BastidoresUmDigitoComBotaoReligado)
{
    QList<int> clicados;
    TCloneComponente c(modelo, &container, {"1", "2", "3"});
    int ligacoes = 0;
    // The callback runs once for every copied widget, children included, and receives the copy and
    // the widget it came from. Here only the button copies are connected, and their handler
    // records the tag of the box they sit in.
    c.setLigaEventos([&](QWidget* copia, QWidget* origem) {
        ++ligacoes;
        if (origem == botao)
            QObject::connect(static_cast<QPushButton*>(copia), &QPushButton::clicked,
                             [&clicados, copia] { clicados << TCloneComponente::tag(copia->parentWidget()); });
    });
    const QList<QWidget*> copias = c.clone();
    ASSERT_EQ(copias.size(), 2);
    EXPECT_EQ(ligacoes, 4); // two boxes, two buttons

    EXPECT_EQ(modelo->objectName(), "gbBastidor1");
    EXPECT_EQ(modelo->title(), "Bastidor 1");
    EXPECT_EQ(TCloneComponente::tag(modelo), 1);
    for (int k = 0; k < 2; ++k) {
        const int n = k + 2;
        auto* gb = qobject_cast<QGroupBox*>(copias[k]);
        ASSERT_TRUE(gb);
        EXPECT_EQ(gb->objectName(), QStringLiteral("gbBastidor%1").arg(n));
        EXPECT_EQ(gb->title(), QStringLiteral("Bastidor %1").arg(n));
        EXPECT_EQ(TCloneComponente::tag(gb), n);
        // Copies stack under the template in steps of 34, height 30 plus a gap of 4: copy 2 sits
        // at y 54 and copy 3 at y 88.
        EXPECT_EQ(gb->geometry(), QRect(10, 20 + (k + 1) * 34, 100, 30));
        EXPECT_TRUE(gb->isVisible());
        auto* b = gb->findChild<QPushButton*>(QStringLiteral("btnProgramacao%1").arg(n));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), QStringLiteral("Programação"));
        EXPECT_EQ(b->geometry(), botao->geometry());
        EXPECT_TRUE(b->isVisible());
    }
    // Clicking copy 3, then copy 2, then the template records only 3 and 2, because the callback
    // connected nothing to the template's own button.
    QTest::mouseClick(copias[1]->findChild<QPushButton*>(), Qt::LeftButton);
    QTest::mouseClick(copias[0]->findChild<QPushButton*>(), Qt::LeftButton);
    QTest::mouseClick(botao, Qt::LeftButton); // the template's own handler is the caller's business
    EXPECT_EQ(clicados, (QList<int>{3, 2}));
}

// clone(12, 0, 5) caps each column at five places, and the template takes place 0. Place i sits in
// column i / 5 and row i % 5, with columns 104 apart (width 100 plus 4). So place 7 lands at (114,
// 88), and the last column holds places 10 and 11.
TEST_F(Clonagem, ColunasDeCincoComecamNoTopoDoModelo)
{
    TCloneComponente c(modelo, &container, entradas(0, 11));
    const QList<QWidget*> copias = c.clone(12, 0, 5);
    ASSERT_EQ(copias.size(), 11);
    QMap<int, int> porColuna;
    porColuna[10] = 1; // the template
    for (int i = 1; i <= 11; ++i) {
        const int coluna = i / 5, linha = i % 5;
        const QRect g = copias[i - 1]->geometry();
        EXPECT_EQ(g.topLeft(), QPoint(10 + coluna * 104, 20 + linha * 34)) << i;
        // With the template preset at x 10, the copies counted per x position must give 5, 5 and 2
        // in column order, since QMap keeps its keys sorted.
        ++porColuna[g.x()];
    }
    EXPECT_EQ(porColuna.values(), (QList<int>{5, 5, 2}));
}

TEST_F(Clonagem, ColunasCalculadasPeloContainer)
{
    // 400 high: (400-4)/34 = 11 per column, 600 wide: 5 columns; 12 entries fit.
    TCloneComponente c(modelo, &container, entradas(0, 11));
    EXPECT_EQ(c.qtdeCompVert(), 11);
    EXPECT_EQ(c.qtdeCompHoriz(), 5);
    const QList<QWidget*> copias = c.clone(12, 0, 0);
    ASSERT_EQ(copias.size(), 11);
    // The copy at index 9 fills the eleventh place of the first column, at y 20 + 10 * 34 = 360;
    // the next copy opens the second column at x 10 + 104.
    EXPECT_EQ(copias[9]->pos(), QPoint(10, 20 + 10 * 34));
    EXPECT_EQ(copias[10]->pos(), QPoint(114, 20));
    // More entries than the container holds: columns grow until the list no longer
    // fills every place (60 entries over 5 columns: 13 per column).
    TCloneComponente muitos(modelo, &container, entradas(0, 59));
    EXPECT_EQ(muitos.qtdeCompVert(), 13);
}

// The 50-wide container is narrower than one 104-wide column, yet one column is still counted and
// all three copies are placed.
TEST_F(Clonagem, ContainerEstreitoAindaColoca)
{
    container.resize(50, 100);
    TCloneComponente c(modelo, &container, entradas(0, 3));
    EXPECT_EQ(c.qtdeCompHoriz(), 1);
    EXPECT_EQ(c.clone(4, 0, 0).size(), 3);
}

// With no object name nothing is copied or renamed, even when a count is given.
TEST_F(Clonagem, SemNomeOuListaCurtaNaoExcede)
{
    modelo->setObjectName(QString());
    TCloneComponente semNome(modelo, &container, entradas(0, 3));
    EXPECT_TRUE(semNome.clone().isEmpty());
    EXPECT_TRUE(semNome.clone(4, 0, 0).isEmpty());
    EXPECT_EQ(modelo->title(), "Bastidor");

    modelo->setObjectName(QStringLiteral("gbBastidor"));
    TCloneComponente curta(modelo, &container, entradas(0, 2));
    // A count of 12 over a three-entry list yields only two copies: the list, not the count,
    // bounds the result.
    EXPECT_EQ(curta.clone(12, 0, 4).size(), 2);
}

// Only the part after the dash numbers the copy, so "34-12" makes chkRamal012; the first entry,
// "33-0", stays with the template.
TEST_F(Clonagem, EntradaComTracoNumeraPelaParteFisica)
{
    auto* chk = new QCheckBox(QStringLiteral("Ramal 000"), &container);
    chk->setObjectName(QStringLiteral("chkRamal"));
    chk->setGeometry(300, 20, 90, 20);
    TCloneComponente c(chk, &container, {"33-0", "34-12"});
    const QList<QWidget*> copias = c.clone(2, 0, 0);
    ASSERT_EQ(copias.size(), 1);
    EXPECT_EQ(copias[0]->objectName(), "chkRamal012");
    EXPECT_EQ(static_cast<QCheckBox*>(copias[0])->text(), "Ramal 012");
    // A control without children keeps the template's tag.
    EXPECT_EQ(TCloneComponente::tag(copias[0]), 0);
}

TEST_F(Clonagem, DeslocamentoDoBastidorNasLegendas)
{
    // The template's caption also moves by the cabinet offset of 176, while the copy gets entry 5
    // plus the same offset: cabinet 2 gives 352 and 357.
    for (const auto& [bastidor, legendaCopia, legendaModelo] :
         {std::tuple{0, "Ramal 005", "Ramal 000"}, {1, "Ramal 181", "Ramal 176"}, {2, "Ramal 357", "Ramal 352"}}) {
        // Each case gets a fresh container, so its template starts at "Ramal 000" and shares
        // nothing with copies from earlier cases.
        QWidget caixa;
        caixa.resize(400, 300);
        auto* chk = new QCheckBox(QStringLiteral("Ramal 000"), &caixa);
        chk->setObjectName(QStringLiteral("chkRamal"));
        chk->setGeometry(4, 4, 90, 20);
        TCloneComponente c(chk, &caixa, {"0", "5"});
        const QList<QWidget*> copias = c.clone(2, quint8(bastidor), 0);
        ASSERT_EQ(copias.size(), 1);
        EXPECT_EQ(static_cast<QCheckBox*>(copias[0])->text(), legendaCopia) << bastidor;
        EXPECT_EQ(chk->text(), legendaModelo) << bastidor;
    }
}

// A trunk row: a panel numbered in its name, with the controls the editors use.
TEST(ClonagemPainel, FilhosNomeadosPeloNumeroDoPaiComPropriedades)
{
    QWidget pagina;
    pagina.resize(500, 300);
    auto* pnl = new QFrame(&pagina);
    pnl->setObjectName(QStringLiteral("pnlTronco000"));
    pnl->setWindowTitle(QStringLiteral("Tronco 000"));
    pnl->setFrameShape(QFrame::Box);
    pnl->setStyleSheet(QStringLiteral("background: #eef"));
    pnl->setGeometry(4, 4, 200, 40);
    auto* lbl = new QLabel(QStringLiteral("000"), pnl);
    lbl->setObjectName(QStringLiteral("lblNumTronco"));
    lbl->setAlignment(Qt::AlignRight);
    QFont negrito = lbl->font();
    negrito.setBold(true);
    lbl->setFont(negrito);
    lbl->setGeometry(2, 2, 30, 16);
    auto* chk = new QCheckBox(QStringLiteral("Ativo"), pnl);
    chk->setObjectName(QStringLiteral("chkTronco"));
    chk->setChecked(true);
    chk->setEnabled(false);
    chk->setGeometry(40, 2, 60, 16);
    auto* cbb = new QComboBox(pnl);
    cbb->setObjectName(QStringLiteral("cbbRota"));
    cbb->addItems({"Rota 1", "Rota 2", "Rota 3"});
    cbb->setCurrentIndex(2);
    cbb->setGeometry(100, 2, 90, 20);
    auto* spn = new QSpinBox(pnl);
    spn->setObjectName(QStringLiteral("spnTempo"));
    spn->setRange(10, 60);
    spn->setValue(45);
    spn->setGeometry(2, 20, 50, 18);
    auto* edt = new QLineEdit(QStringLiteral("201"), pnl);
    edt->setObjectName(QStringLiteral("edtNumero"));
    edt->setMaxLength(4);
    edt->setToolTip(QStringLiteral("Número do tronco"));
    edt->setGeometry(60, 20, 60, 18);
    // Tag 0 on the template; the copies take their tags from their entry numbers, as checked
    // below.
    TCloneComponente::setTag(pnl, 0);

    // Cabinet 1 with entries 0, 7 and 34-12: the template's caption becomes 000 + 176, and the
    // copies are named 007 and 012 with captions 183 and 188.
    TCloneComponente c(pnl, &pagina, {"0", "7", "34-12"});
    const QList<QWidget*> copias = c.clone(3, 1, 0);
    ASSERT_EQ(copias.size(), 2);
    EXPECT_EQ(pnl->windowTitle(), "Tronco 176");

    // The label inside each copy reads 001 and 002, the copy's order and not its entry number,
    // while name, caption and tag follow the entry.
    const struct {
        const char* nome;
        const char* legenda;
        int tag;
        const char* lblNum;
    } esperado[] = {{"pnlTronco007", "Tronco 183", 7, "001"}, {"pnlTronco012", "Tronco 188", 12, "002"}};
    for (int k = 0; k < 2; ++k) {
        const auto& e = esperado[k];
        QWidget* p = copias[k];
        // Comparing metaObject pointers requires each copy to be exactly a QFrame, neither a
        // subclass nor a base.
        EXPECT_EQ(p->metaObject(), &QFrame::staticMetaObject);
        EXPECT_EQ(p->objectName(), e.nome);
        EXPECT_EQ(p->windowTitle(), e.legenda);
        EXPECT_EQ(TCloneComponente::tag(p), e.tag);
        EXPECT_EQ(static_cast<QFrame*>(p)->frameShape(), QFrame::Box);
        EXPECT_EQ(p->styleSheet(), pnl->styleSheet());
        // Children are looked up by their base name plus the panel's three digits, taken from the
        // end of the expected panel name.
        const QString sufixo = QString::fromLatin1(e.nome).right(3);

        auto* l = p->findChild<QLabel*>("lblNumTronco" + sufixo);
        ASSERT_TRUE(l) << e.nome;
        EXPECT_EQ(l->text(), e.lblNum);
        EXPECT_EQ(l->alignment(), Qt::AlignRight);
        EXPECT_TRUE(l->font().bold());
        EXPECT_EQ(l->geometry(), lbl->geometry());

        auto* k2 = p->findChild<QCheckBox*>("chkTronco" + sufixo);
        ASSERT_TRUE(k2);
        EXPECT_EQ(k2->text(), "Ativo"); // children keep their captions
        EXPECT_TRUE(k2->isChecked());
        EXPECT_FALSE(k2->isEnabled());

        auto* cb = p->findChild<QComboBox*>("cbbRota" + sufixo);
        ASSERT_TRUE(cb);
        EXPECT_EQ(cb->count(), 3);
        EXPECT_EQ(cb->itemText(1), "Rota 2");
        EXPECT_EQ(cb->currentIndex(), 2);

        auto* s = p->findChild<QSpinBox*>("spnTempo" + sufixo);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->minimum(), 10);
        EXPECT_EQ(s->maximum(), 60);
        EXPECT_EQ(s->value(), 45);

        auto* ed = p->findChild<QLineEdit*>("edtNumero" + sufixo);
        ASSERT_TRUE(ed);
        EXPECT_EQ(ed->text(), "201");
        EXPECT_EQ(ed->maxLength(), 4);
        EXPECT_EQ(ed->toolTip(), "Número do tronco");
        // Exactly the template's children: no stray copies of the controls' own parts.
        EXPECT_EQ(p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
                  pnl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    }
    // The copies are independent of the template.
    QTest::keyClicks(copias[0]->findChild<QLineEdit*>(), "9");
    // Typing into the copy's line edit leaves the template's text unchanged.
    EXPECT_EQ(edt->text(), "201");
}
