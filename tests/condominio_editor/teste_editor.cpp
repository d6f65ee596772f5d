#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "condominio/editor/tdefinicaocondominio.h"
#include "condominio/editor/ttfrmprogramacaocondominio.h"
#include "condominio/gerador/tfrmgerarprogramacao.h"
#include "condominio/paginas/tdigitoscondominio.h"
#include "condominio/tarmazembastidores.h"
#include "condominio/tcpucondominio.h"
#include "link/portas.h"
#include "link/trelogio.h"
#include "ui/janelas/tbalaoaviso.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace TDefinicaoCondominio;

namespace {

class TShellTeste : public IPortaShell
{
public:
    bool conectado() const override { return fConectado; }
    bool versaoCompativel(TModelo, bool) override { return true; }
    void desconectar() override { fConectado = false; }
    bool fConectado = false;
};

QByteArray bytes(std::initializer_list<int> l)
{
    QByteArray b;
    for (int v : l)
        b.append(char(v));
    return b;
}

QString entradaCom(int flex, int fisico)
{
    return TDigitosCondominio::entrada(TDigitosCondominio::empacotaNumFlexivel(QString::number(flex)), fisico);
}

// A connected central with cabinets 1 and 2: the editor shows `bastidor`, whose
// extensions are 0..31 (read: flexible numbers 100+p) and trunks 32..47.
// Cabinet 2's extensions 0..15 are numbered 500+p.
class EditorCondominio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TCpuCondominio::FreeInstance();
        TPortas::define(&shell);
        armazem().zeraTodasAsListas();
        for (int b = 0; b < 5; ++b)
            armazem().salvaMatProgramacao(b, QByteArray());
    }
    void TearDown() override
    {
        delete editor;
        TPortas::define(static_cast<IPortaShell*>(nullptr));
        armazem().zeraTodasAsListas();
        TCpuCondominio::FreeInstance();
    }
    static TArmazemBastidores& armazem() { return TArmazemBastidores::instancia(); }

    TTFrmProgramacaoCondominio* abreConectado(int bastidor = 0, bool outrosBastidores = true)
    {
        shell.fConectado = true;
        TCpuCondominio& c = *TCpuCondominio::getInstance();
        c.fStrBastidores = outrosBastidores ? "0011" : "0000";
        for (int b : outrosBastidores ? QList<int>{0, 1, 2} : QList<int>{0}) {
            armazem().setVersao(b, "132003");
            const int ramais = b == 2 ? 16 : 32;
            for (int p = 0; p < ramais; ++p)
                armazem().setListaRamaisBastidores(
                    b == bastidor ? QString() : QString::fromLatin1(TDigitosCondominio::empacotaNumFlexivel(
                                                    QString::number((b == 2 ? 500 : 100 + 1000 * b) + p))),
                    QString::number(p), b);
            if (b == bastidor)
                for (int t = 32; t < 48; ++t)
                    armazem().setListaTroncosBastidores(QString::number(t), b);
        }
        c.selecionaBastidor(bastidor, armazem());
        editor = new TTFrmProgramacaoCondominio(nullptr, &relogio);
        editor->show();
        // As after a whole read: flexible numbers 100+p, trunks enabled in category normal.
        TE2PromCondominio& e = c.E2Prom();
        for (int p = 0; p < 32; ++p)
            e.setNumFlexivel(p, TDigitosCondominio::empacotaNumFlexivel(QString::number(100 + p)));
        for (int t = 32; t < 48; ++t) {
            e.setBloqTronco(t, bytes({t - 31, 0xFF}));
            e.setConfigCategoria(t, bytes({0xFF}));
        }
        // What closing the download window does after a whole read.
        static_cast<IEditorAoFecharTransferencia*>(editor.data())->aoFecharDownload(false, false);
        return editor;
    }
    TE2PromCondominio& img() { return TCpuCondominio::getInstance()->E2Prom(); }
    void menu(int tag) { editor->MegaMenuMenuSubItemClick(tag); }
    void digita(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, t);
        emit e->editingFinished();
    }
    QString balao() const { return TBalaoAviso::atual() ? TBalaoAviso::atual()->texto() : QString(); }

    TRelogioVirtual relogio;
    TShellTeste shell;
    TNotificadorGravador notificador;
    QPointer<TTFrmProgramacaoCondominio> editor;
};

TEST_F(EditorCondominio, ForaDeLinhaMostraOMaximoComRecursosDaVersao3)
{
    editor = new TTFrmProgramacaoCondominio(nullptr, &relogio);
    editor->show();
    EXPECT_EQ(editor->windowTitle(), "Rozavorovir central de comunicação NORVA TRIVANO - V1.3.2");
    EXPECT_EQ(editor->paginaPrincipal(), pgRamais);
    EXPECT_EQ(editor->subPagina(), spFlexivel);
    ASSERT_TRUE(editor->edtFlexRamal(143));
    EXPECT_FALSE(editor->edtFlexRamal(144));
    EXPECT_EQ(editor->edtFlexRamal(21)->objectName(), "edtFlexRamal021");
    EXPECT_EQ(editor->edtFlexRamal(0)->objectName(), "edtFlexRamal");
    ASSERT_TRUE(editor->chkHabilitaTronco(143));
    EXPECT_FALSE(editor->chkHabilitaTronco(143)->isHidden());
    EXPECT_FALSE(editor->grpBoxPanico()->isHidden());
    EXPECT_TRUE(editor->lblBastidor()->isHidden());
    EXPECT_EQ(editor->cbbNumFisicoRamalIndividual()->count(), 144);
    EXPECT_FALSE(editor->botao(TAcaoEditor::EnviarTudo)->isEnabled());

    // The trunk rows show the whole caption beside the number.
    auto* rotulo = editor->findChild<QLabel*>("lblLinhaExterna");
    auto* numero = editor->findChild<QLabel*>("lblNumTronco");
    ASSERT_TRUE(rotulo && numero);
    EXPECT_GE(rotulo->width(), rotulo->fontMetrics().horizontalAdvance("Linha externa:"));
    EXPECT_GE(numero->x(), rotulo->geometry().right());
    EXPECT_GE(numero->width(), numero->fontMetrics().horizontalAdvance("000"));

    // "Sair" closes the window.
    auto* sair = editor->findChild<QToolButton*>("btnSair");
    ASSERT_TRUE(sair);
    EXPECT_EQ(sair->text(), "Sair");
    QTest::mouseClick(sair, Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
}

// Values no field can show (nibbles A-F, route numbers of 100 and more, zero
// flash, attendants at positions whose second byte is FF, a link slot holding
// no trunk of a central without further cabinets) are shown as unknown or as
// they are, and showing and leaving every page writes nothing.
TEST_F(EditorCondominio, ValoresQueNenhumCampoMostraNaoSaoReescritos)
{
    abreConectado(0, false);
    img().setNumFlexivel(3, bytes({0xAB, 0xCD, 0xEF}));
    img().setNumSenha(4, bytes({0xAB, 0xCD}));
    img().setNumSenha(5, bytes({0x12, 0x3F}));
    img().setTabPermissoes(2, bytes({0xAB, 0xCD, 0xEF}));
    img().setTabelaNumRotaSaida(0, bytes({200}));
    img().setTabelaNumRotaSaida(1, bytes({100}));
    img().setTabelaNumRotaSaida(2, bytes({99}));
    img().setTempFlash(bytes({0}));
    img().setRamaisAtendRamalNumPortaria(1, bytes({0x01, 0xFF})); // 511: cabinet 2, position 159
    img().setRamaisAtendRamalNumPortaria(2, bytes({0x02, 0xFF})); // 767: cabinet 4, position 63
    img().setRamaisAtendRamalNumPortaria(3, bytes({0x00, 0xFF})); // none
    img().setTabelaVinculoRotaSaida(0, bytes({0x00, 0xC8}));      // 200: no trunk of this central
    armazem().setListaRamaisBastidores(QString::fromLatin1(TDigitosCondominio::empacotaNumFlexivel("659")), "159", 2);
    const QByteArray antes = img().getMatrizProg();
    editor->atualizaTodosCamposProgramacao();

    const struct
    {
        QLineEdit* campo;
        const char* texto;
        const char* marcador;
    } mostrados[] = {
        {editor->edtFlexRamal(3), "", "desconhecido (AB CD EF)"},
        {editor->edtSenha(4), "", "desconhecido (AB CD)"},
        {editor->edtSenha(5), "", "desconhecido (12 3F)"},
        {editor->edtTabelaPermissao(2), "", "desconhecido (AB CD EF)"},
        {editor->edtRotaSaida(1), "", "desconhecido (C8)"},
        {editor->edtRotaSaida(2), "", "desconhecido (64)"},
        {editor->edtRotaSaida(3), "99", ""},
        {editor->edtTempFlash(), "0100", ""},
        {editor->edtRamalAtend(2), "659", ""},
        {editor->edtRamalAtend(3), "", "desconhecido (02 FF)"},
        {editor->edtRamalAtend(4), "", ""},
    };
    for (const auto& m : mostrados) {
        EXPECT_EQ(m.campo->text(), m.texto) << m.campo->objectName().toStdString();
        EXPECT_EQ(m.campo->placeholderText(), m.marcador) << m.campo->objectName().toStdString();
    }
    EXPECT_EQ(editor->cmbBoxVinculoRotaSaida(1)->currentText(), "200");
    EXPECT_TRUE(editor->cmbBoxVinculoRotaSaida(1)->isEnabled());

    // Every page shown and left, then everything written back as for a send.
    for (int tag : {0, 1, 2, 3, tagTronco, 5, 4, 6, 5, 0})
        menu(tag);
    EXPECT_TRUE(editor->atualizaMatrizAll_sucesso(false));
    const QByteArray depois = img().getMatrizProg();
    for (int i = 0; i < antes.size(); ++i)
        ASSERT_EQ(quint8(depois[i]), quint8(antes[i])) << "endereço " << i;
    EXPECT_TRUE(editor->pendentes().vazia()) << editor->pendentes().chaves().join(' ').toStdString();
    EXPECT_TRUE(notificador.mensagens.isEmpty()) << notificador.mensagens.join('|').toStdString();

    // A value typed over an unknown one is stored, and joins the edits not yet sent.
    menu(6);
    digita(editor->edtRotaSaida(1), "12");
    menu(0);
    EXPECT_EQ(img().getTabelaNumRotaSaida(0), bytes({12}));
    EXPECT_EQ(editor->pendentes().chaves(), QStringList{"TabelaNumRotaSaida[b0:0]"});
}

// Back on "Geral", an attendant typed that no cabinet has stays as typed.
TEST_F(EditorCondominio, VoltarAGeralMantemAtendenteDigitado)
{
    abreConectado();
    menu(5);
    digita(editor->edtRamalAtend(2), "999");
    digita(editor->edtRamalAtend(4), "503");
    menu(4);
    ASSERT_EQ(notificador.mensagens.size(), 1);
    EXPECT_EQ(notificador.mensagens[0], TTFrmProgramacaoCondominio::msgAtendenteNaoExiste(1));
    menu(5);
    EXPECT_EQ(editor->edtRamalAtend(2)->text(), "999");
    EXPECT_EQ(editor->edtRamalAtend(4)->text(), "503");
    // Corrected, it is stored; what the central reads back shows again.
    digita(editor->edtRamalAtend(2), "110");
    menu(4);
    EXPECT_EQ(img().getRamaisAtendRamalNumPortaria(1), bytes({0x00, 10}));
    EXPECT_EQ(img().getRamaisAtendRamalNumPortaria(3), bytes({0x01, 0x63})); // 2 x 176 + 3
    menu(5);
    EXPECT_EQ(editor->edtRamalAtend(2)->text(), "110");
    EXPECT_EQ(editor->edtRamalAtend(4)->text(), "503");
}

// Closing with a value typed and not sent asks first; "Cancelar" keeps the window.
TEST_F(EditorCondominio, FecharComEdicaoNaoEnviadaPergunta)
{
    editor = new TTFrmProgramacaoCondominio(nullptr, &relogio);
    editor->show();
    digita(editor->edtFlexRamal(7), "4321");
    editor->close();
    ASSERT_EQ(notificador.perguntas.size(), 1);
    EXPECT_EQ(notificador.perguntas[0], TEditorBase::msgEdicoesPendentes);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->pendentes().chaves(), QStringList{"NumFlexivel[b0:7]"});
}

TEST_F(EditorCondominio, NumeroFlexivelVoltaAImagemSemMexerNoIntocado)
{
    abreConectado();
    EXPECT_EQ(editor->lblBastidor()->text(), "Bastidor Principal ");
    EXPECT_EQ(editor->edtFlexRamal(3)->text(), "103");
    // A position stored as 00 00 00 shows empty and keeps its bytes.
    img().setNumFlexivel(5, bytes({0, 0, 0}));
    editor->atualizaCampos(pgRamais, spFlexivel);
    EXPECT_EQ(editor->edtFlexRamal(5)->text(), "");
    digita(editor->edtFlexRamal(3), "007");
    EXPECT_EQ(editor->edtFlexRamal(3)->text(), "7");
    QTest::keyClicks(editor->edtFlexRamal(4), "x1"); // digits only
    EXPECT_EQ(editor->edtFlexRamal(4)->text(), "1041");
    menu(1); // leaving the page writes it back
    EXPECT_EQ(editor->subPagina(), spSenha);
    EXPECT_EQ(img().getNumFlexivel(3), bytes({0, 0, 7}));
    EXPECT_EQ(img().getNumFlexivel(4), bytes({0, 0x10, 0x41}));
    EXPECT_EQ(img().getNumFlexivel(5), bytes({0, 0, 0}));
    // The registry follows the fields for a transfer.
    editor->atualizaListaRamais();
    EXPECT_EQ(armazem().retornaListaRamaisBastidor(0).at(3), entradaCom(7, 3));
}

TEST_F(EditorCondominio, NumerosRepetidosNoBastidorOuEmOutro)
{
    abreConectado();
    digita(editor->edtFlexRamal(9), "101");
    EXPECT_TRUE(editor->numsFlexiveisRepetidos());
    EXPECT_EQ(balao(), "Número flexível já existe!\rNesse bastidor ou em outro.");
    // Checked on the image once committed: the typed number waits there, not sent.
    EXPECT_EQ(img().getNumFlexivel(9), bytes({0, 0x01, 0x01}));
    EXPECT_TRUE(editor->pendentes().contem("NumFlexivel[b0:9]"));
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), editor->edtFlexRamal(1)); // first in page order with a twin

    digita(editor->edtFlexRamal(9), "109");
    EXPECT_FALSE(editor->numsFlexiveisRepetidos());
    digita(editor->edtFlexRamal(9), "503"); // cabinet 2's position 3
    EXPECT_TRUE(editor->numsFlexiveisRepetidos());
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), editor->edtFlexRamal(9));
    digita(editor->edtFlexRamal(9), "000");
    EXPECT_TRUE(editor->numsFlexiveisRepetidos());
    EXPECT_EQ(balao(), "Não é permitido programar número igual a zero!");

    // The individual page checks its field the same way.
    digita(editor->edtFlexRamal(9), "109");
    menu(3);
    editor->cbbNumFisicoRamalIndividual()->setCurrentIndex(10);
    digita(editor->edtFlexRamalIndividual(), "515");
    EXPECT_TRUE(editor->numsFlexiveisRepetidos_daProgIndividual());
    EXPECT_EQ(editor->subPagina(), spIndividual);
}

TEST_F(EditorCondominio, SenhasECategorias)
{
    abreConectado();
    menu(1);
    digita(editor->edtSenha(2), "123");
    EXPECT_TRUE(editor->CamposSenhasIncompletos());
    EXPECT_EQ(balao(), "Senha deve ter 4 dígitos!");
    digita(editor->edtSenha(2), "1234");
    EXPECT_FALSE(editor->CamposSenhasIncompletos());
    menu(2);
    EXPECT_EQ(img().getNumSenha(2), bytes({0x12, 0x34}));
    EXPECT_EQ(img().getNumSenha(3), bytes({0xFF, 0xFF}));

    // Table 2, "3-Porteiro" -> 0x23; the table choice only for semi-privileged.
    QComboBox* cat = editor->cbbConfigCategoria(6);
    QComboBox* tab = editor->cbbTabelaDePerm(6);
    EXPECT_EQ(cat->currentText(), "2-Restrito"); // FF shows as 2
    cat->setCurrentIndex(1);
    EXPECT_TRUE(tab->isEnabled());
    tab->setCurrentIndex(1);
    cat->setCurrentIndex(3);
    EXPECT_FALSE(tab->isEnabled());
    menu(0);
    EXPECT_EQ(img().getConfigCategoria(6), bytes({0x23}));
    EXPECT_EQ(img().getConfigCategoria(7), bytes({0xFF})); // untouched
}

TEST_F(EditorCondominio, IndividualNoBastidor1EditaAPosicaoLocal)
{
    abreConectado(1);
    EXPECT_EQ(editor->lblBastidor()->text(), "Bastidor 1 ");
    menu(3);
    QComboBox* c = editor->cbbNumFisicoRamalIndividual();
    EXPECT_EQ(c->itemText(0), "176");
    c->setCurrentIndex(c->findText("185"));
    emit c->activated(c->currentIndex());
    EXPECT_EQ(editor->edtFlexRamalIndividual()->text(), "109");
    digita(editor->edtFlexRamalIndividual(), "0042");
    EXPECT_EQ(editor->edtFlexRamalIndividual()->text(), "42");
    EXPECT_EQ(img().getNumFlexivel(9), bytes({0, 0, 0x42}));
    EXPECT_EQ(editor->numFisicoIndividual(), 185);
}

TEST_F(EditorCondominio, TroncoDesabilitadoGuardaCategoriaENaoMexeEmRamal)
{
    abreConectado();
    menu(tagTronco);
    ASSERT_EQ(editor->subPagina(), 0);
    QCheckBox* chk = editor->chkHabilitaTronco(34);
    ASSERT_TRUE(chk && chk->isChecked());
    img().setConfigCategoria(34, bytes({0xF5}));
    editor->atualizaCampos(pgTroncos, 0);
    EXPECT_EQ(editor->cbbConfigCategoriaTroncos(34)->currentIndex(), 1);
    chk->show();
    QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(5, chk->height() / 2));
    EXPECT_FALSE(chk->isChecked());
    EXPECT_FALSE(editor->cbbConfigCategoriaTroncos(34)->isEnabled());
    QComboBox* catRamal = editor->cbbConfigCategoria(0);
    const QByteArray categoriaRamal0 = img().getConfigCategoria(0);
    menu(5);
    EXPECT_EQ(img().getBloqTronco(34), bytes({0xFF, 0xFF}));
    EXPECT_EQ(img().getConfigCategoria(34), bytes({0xF5}));
    EXPECT_EQ(img().getBloqTronco(35), bytes({4, 0xFF})); // the 4th trunk, untouched
    // Trunks numbered below the first extension no longer force it to "2-Restrito".
    EXPECT_TRUE(catRamal->isEnabled());
    EXPECT_EQ(img().getConfigCategoria(0), categoriaRamal0);
}

TEST_F(EditorCondominio, GeralAtendentesFlashESenha)
{
    abreConectado();
    TPortas::shell().setSenhaSistema("7248");
    menu(5);
    ASSERT_EQ(editor->subPagina(), spGeral);
    EXPECT_EQ(editor->edtSenhaRozavorovir()->text(), "7248");
    // Flash 50 -> 0100, 1500 -> 1000, 350 -> 0350 stored as 3.
    for (auto [digitado, mostrado] : {std::pair{"50", "0100"}, {"1500", "1000"}, {"350", "0350"}}) {
        digita(editor->edtTempFlash(), digitado);
        EXPECT_EQ(editor->edtTempFlash()->text(), mostrado);
    }
    // Attendant 3 found only in cabinet 2: its global position (2 x 176 + 4).
    digita(editor->edtRamalAtend(3), "504");
    menu(4);
    EXPECT_EQ(img().getTempFlash(), bytes({3}));
    EXPECT_EQ(img().getRamaisAtendRamalNumPortaria(2), bytes({0x01, 0x64}));
    EXPECT_EQ(img().getRamaisAtendRamalNumPortaria(1), bytes({0xFF, 0xFF})); // untouched, empty
    EXPECT_TRUE(notificador.mensagens.isEmpty());

    // An attendant that exists nowhere is refused with its message; the page left is not refreshed.
    menu(5);
    EXPECT_EQ(editor->edtRamalAtend(3)->text(), "504");
    digita(editor->edtRamalAtend(2), "999");
    menu(4);
    ASSERT_EQ(notificador.mensagens.size(), 1);
    EXPECT_EQ(notificador.mensagens[0], TTFrmProgramacaoCondominio::msgAtendenteNaoExiste(1));
    EXPECT_TRUE(notificador.mensagens[0].startsWith("O número do ramal digitado para o RAMAL ATENDEDOR 2\r"));
    EXPECT_EQ(editor->atualizaMatRamalPortariaRamaisAtend_sucesso(), 1);
    digita(editor->edtRamalAtend(2), "");

    // Two attendants alike: red, and the send check refuses.
    menu(5);
    editor->edtRamalAtend(5)->setFocus();
    QTest::keyClicks(editor->edtRamalAtend(5), "504");
    EXPECT_EQ(balao(), "Número flexível digitado já existe!");
    EXPECT_TRUE(editor->naoPermiteEnviar());
    EXPECT_TRUE(editor->naoPermiteEnviarAbaSistemaGeral());
    EXPECT_EQ(notificador.mensagens.last(), TTFrmProgramacaoCondominio::msgCamposVermelhos);
    QTest::keyClick(editor->edtRamalAtend(5), Qt::Key_Backspace);
    EXPECT_FALSE(editor->naoPermiteEnviar());

    // Programmer password: changed without confirmation -> refused; confirmed -> sent.
    digita(editor->edtSenhaRozavorovir(), "1357");
    EXPECT_TRUE(editor->verificaAlteroSenha_AlteracaoNaoConfere());
    EXPECT_EQ(notificador.mensagens.last(), TTFrmProgramacaoCondominio::msgSenhaNaoConfere);
    EXPECT_FALSE(editor->enviaSenha());
    digita(editor->edtConfirmacaoSenhaRozavorovir(), "1357");
    EXPECT_FALSE(editor->verificaAlteroSenha_AlteracaoNaoConfere());
    EXPECT_TRUE(editor->enviaSenha());
    EXPECT_EQ(editor->senhaAlterada(), "1357");
    digita(editor->edtSenhaRozavorovir(), "");
    EXPECT_TRUE(editor->verificaAlteroSenha_AlteracaoNaoConfere());
    EXPECT_EQ(notificador.mensagens.last(), TTFrmProgramacaoCondominio::msgSenhaBranco);
}

TEST_F(EditorCondominio, InterconexaoSlotsEPosicoes)
{
    abreConectado();
    menu(6);
    ASSERT_EQ(editor->subPagina(), spInterconexao);
    QComboBox* s1 = editor->cmbBoxVinculoRotaSaida(1);
    QComboBox* s2 = editor->cmbBoxVinculoRotaSaida(2);
    s1->setCurrentIndex(s1->findText("033"));
    emit s1->activated(s1->currentIndex());
    EXPECT_EQ(editor->lblRamalSelecionado()->text(), "033");
    // The same trunk in another slot: reset, hint at the slot that holds it.
    s2->setCurrentIndex(s2->findText("033"));
    emit s2->activated(s2->currentIndex());
    EXPECT_EQ(s2->currentText(), "");
    EXPECT_EQ(balao(), "Ramal selecionado já configurado!");
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), s1);

    emit s1->activated(s1->currentIndex());
    for (int k = 1; k <= 8; ++k)
        editor->chkPosicao(k)->setChecked(k == 2 || k == 4);
    emit editor->chkPosicao(2)->clicked(true);
    EXPECT_EQ(img().getVinculoElementoRota(0), bytes({0xFF, 0x0A}));
    digita(editor->edtRotaSaida(1), "12");
    menu(0);
    EXPECT_EQ(img().getTabelaVinculoRotaSaida(0), bytes({0x00, 0x21}));
    EXPECT_EQ(img().getTabelaNumRotaSaida(0), bytes({12}));
    // Only the slot with a trunk is transferred; empty unchanged ones are not.
    EXPECT_EQ(editor->slotsVinculo(), QStringList{"0"});

    // Clearing it stores FF FF at once and transfers it once more.
    menu(6);
    s1->setCurrentIndex(0);
    emit s1->activated(0);
    EXPECT_EQ(img().getVinculoElementoRota(0), bytes({0xFF, 0xFF}));
    menu(0);
    EXPECT_EQ(editor->slotsVinculo(), QStringList{"0"});
    EXPECT_EQ(img().getTabelaVinculoRotaSaida(0), bytes({0xFF, 0xFF}));
}

TEST_F(EditorCondominio, GeradorPreencheOsCamposDoEditor)
{
    abreConectado(1);
    TfrmGerarProgramacao g(*editor, armazem().retornaListaRamaisBastidor(1), 1, editor);
    g.show();
    QTest::keyClicks(g.edtNumFisicoInicial(), "180");
    QTest::keyClicks(g.edtQtdeParaGerar(), "3");
    QTest::keyClicks(g.edtNumFlexivelIncial(), "701");
    QTest::mouseClick(g.chkLimparCampos(), Qt::LeftButton);
    QTest::mouseClick(g.btnGerar(), Qt::LeftButton);
    EXPECT_EQ(editor->edtFlexRamal(3)->text(), "");
    EXPECT_EQ(editor->edtFlexRamal(4)->text(), "701");
    EXPECT_EQ(editor->edtFlexRamal(6)->text(), "703");
    EXPECT_EQ(editor->edtFlexRamal(7)->text(), "");
}

TEST_F(EditorCondominio, EnvioEsperaOsNumerosDeTodosOsBastidores)
{
    abreConectado(1);
    // Cabinet 1's list was filled from the image on show; cabinets 0 and 2 have numbers.
    editor->DesabilitaHabilitaControles(false, false);
    EXPECT_TRUE(editor->botao(TAcaoEditor::EnviarTudo)->isEnabled());
    EXPECT_TRUE(editor->lblAtencao()->isHidden());
    armazem().zeraListaRamaisBastidores(2);
    armazem().setListaRamaisBastidores("", "0", 2);
    editor->DesabilitaHabilitaControles(false, false);
    EXPECT_FALSE(editor->botao(TAcaoEditor::EnviarTudo)->isEnabled());
    EXPECT_FALSE(editor->botao(TAcaoEditor::EnviarPagina)->isEnabled());
    EXPECT_FALSE(editor->lblAtencao()->isHidden());
    // The notice sits above the extension fields, not over them.
    auto* scr = editor->findChild<QWidget*>("scrFlexivel");
    ASSERT_TRUE(scr);
    EXPECT_FALSE(editor->lblAtencao()->geometry().intersects(scr->geometry()));
    EXPECT_GE(scr->geometry().top(), editor->lblAtencao()->geometry().bottom());
}

// A transfer that failed leaves the image part read: only a new whole read is
// offered, never "Enviar Página" or "Enviar Tudo".
TEST_F(EditorCondominio, FalhaDeTransferenciaSoReabreOReceberTudo)
{
    abreConectado(1);
    editor->DesabilitaHabilitaControles(true, false);
    editor->habilitaTransferencia();
    EXPECT_TRUE(editor->botao(TAcaoEditor::ReceberTudo)->isEnabled());
    for (auto a : {TAcaoEditor::EnviarPagina, TAcaoEditor::EnviarTudo, TAcaoEditor::ReceberPagina})
        EXPECT_FALSE(editor->botao(a)->isEnabled()) << int(a);
}

TEST_F(EditorCondominio, BotaoGerarAbreUmGeradorSoSemBloquear)
{
    abreConectado();
    QTest::mouseClick(editor->btnGerar(), Qt::LeftButton);
    TfrmGerarProgramacao* g = editor->gerador();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->isVisible());
    QTest::mouseClick(editor->btnGerar(), Qt::LeftButton);
    EXPECT_EQ(editor->gerador(), g);
    QTest::keyClicks(g->edtNumFisicoInicial(), "30");
    QTest::keyClicks(g->edtQtdeParaGerar(), "2");
    QTest::keyClicks(g->edtNumFlexivelIncial(), "1");
    QTest::mouseClick(g->btnGerar(), Qt::LeftButton);
    EXPECT_EQ(editor->edtFlexRamal(31)->text(), "2");
}

TEST_F(EditorCondominio, ArquivosRecusadosNaoMexemNaImagem)
{
    abreConectado();
    QTemporaryDir dir;
    QString salvo;
    editor->setDialogoSalvar([&](const QString& sugerido) {
        salvo = dir.filePath(sugerido);
        return salvo;
    });
    digita(editor->edtFlexRamal(2), "222");
    menu(tagSalvar);
    ASSERT_TRUE(QFile::exists(salvo)) << salvo.toStdString();
    EXPECT_TRUE(QFileInfo(salvo).fileName().contains("BastidorPrincipal_v003.txt"));
    const QByteArray antes = img().getMatrizProg();

    // Another database version while connected: refused, the image as it was.
    TE2PromCondominio outro;
    outro.zeraMatriz();
    outro.setVersaoBaseDados("2");
    outro.setNumFlexivel(2, bytes({0, 0, 0x99}));
    const QString v2 = dir.filePath("v2.txt");
    {
        QFile f(v2);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(outro.getMatrizProg());
    }
    editor->setDialogoAbrir([&] { return v2; });
    menu(tagAbrir);
    EXPECT_EQ(notificador.mensagens.value(0), TTFrmProgramacaoCondominio::msgArquivoIncompativel);
    EXPECT_EQ(img().getMatrizProg(), antes);
    EXPECT_EQ(editor->edtFlexRamal(2)->text(), "222");

    // A file named for cabinet 2 on cabinet 0 asks first; "No" leaves everything.
    const QString b2 = dir.filePath("CondTRVNBastidor2_v003.txt");
    QFile::copy(salvo, b2);
    img().setNumFlexivel(2, bytes({0, 0, 0x11}));
    editor->setDialogoAbrir([&] { return b2; });
    notificador.respostas = {false};
    menu(tagAbrir);
    ASSERT_EQ(notificador.perguntas.size(), 1);
    EXPECT_EQ(notificador.perguntas[0], TTFrmProgramacaoCondominio::msgArquivoOutroBastidor);
    EXPECT_EQ(img().getNumFlexivel(2), bytes({0, 0, 0x11}));
    notificador.respostas = {true};
    menu(tagAbrir);
    EXPECT_EQ(img().getNumFlexivel(2), bytes({0, 0x02, 0x22}));
    EXPECT_EQ(editor->edtFlexRamal(2)->text(), "222");
}

// "Enviar Tudo" runs the model's checks on the image: what the central's own
// programming already had does not hold its bytes back, anything else does.
TEST_F(EditorCondominio, EnvioRecusaSoProblemasQueACentralNaoTinha)
{
    abreConectado(0, false);
    // Read from the central: a position numbered 000, an attendant on absent cabinet 1.
    img().setNumFlexivel(5, bytes({0, 0, 0}));
    img().setRamaisAtendRamalNumPortaria(2, bytes({0x00, 0xC0})); // 176 + 16
    static_cast<IEditorAoFecharTransferencia*>(editor.data())->aoFecharDownload(false, false);
    ASSERT_TRUE(editor->atualizaMatrizAll_sucesso(false));
    EXPECT_FALSE(editor->numsFlexiveisRepetidos());
    EXPECT_FALSE(editor->imagemRecusada());
    EXPECT_TRUE(notificador.mensagens.isEmpty()) << notificador.mensagens.join('|').toStdString();

    // A problem the user makes is refused, over its field.
    digita(editor->edtFlexRamal(9), "101");
    ASSERT_TRUE(editor->atualizaMatrizAll_sucesso(false));
    EXPECT_TRUE(editor->imagemRecusada());
    EXPECT_EQ(balao(), "Número flexível já existe!");
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), editor->edtFlexRamal(1));
    digita(editor->edtFlexRamal(9), "109");
    ASSERT_TRUE(editor->atualizaMatrizAll_sucesso(false));
    EXPECT_FALSE(editor->imagemRecusada());

    // The same programming opened from a file is not the central's: refused.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("prog.txt");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(img().getMatrizProg());
    }
    editor->setDialogoAbrir([&] { return arquivo; });
    menu(tagAbrir);
    EXPECT_TRUE(editor->imagemRecusada());
    ASSERT_EQ(notificador.mensagens.size(), 1);
    EXPECT_EQ(notificador.mensagens[0], TTFrmProgramacaoCondominio::msgAtendenteNaoExiste(2));
    EXPECT_EQ(editor->subPagina(), spGeral);
    EXPECT_TRUE(editor->numsFlexiveisRepetidos());
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), editor->edtFlexRamal(5));
}

// Pictures of the pages for a look by eye: set ROZAVOROVIR_RETRATOS to a folder.
TEST_F(EditorCondominio, Retratos)
{
    const QString pasta = qEnvironmentVariable("ROZAVOROVIR_RETRATOS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ROZAVOROVIR_RETRATOS not set";
    QDir().mkpath(pasta);
    abreConectado();
    img().setConfigCategoria(3, bytes({0xAB}));
    editor->atualizaTodosCamposProgramacao();
    for (int tag : {0, 1, 2, 3, tagTronco, 4, 5, 6}) {
        menu(tag);
        QApplication::processEvents();
        editor->grab().save(QDir(pasta).filePath(QStringLiteral("condominio_tag%1.png").arg(tag)));
    }
}

} // namespace
