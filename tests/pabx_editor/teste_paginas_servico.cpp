// The extension service pages, the feature switches and the individual
// extension page, driven through their widgets.
#include "apoio_editor.h"

#include "pabx/editor/tpaginacategoria.h"
#include "pabx/paginas/tservicosramalpabx.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

QByteArray ff(int n) { return QByteArray(n, char(0xFF)); }

// A connected editor whose extensions 20..31 hold the flexible numbers 200..211,
// except 21, which holds 2001.
class PaginasServico : public EditorPabx
{
protected:
    void SetUp() override
    {
        EditorPabx::SetUp();
        abreConectado();
        auto& e2 = cpu().E2Prom();
        for (int r = 20; r < 32; ++r) {
            e2.setNumFlexivel(r, hex("0002") + char((r - 20) / 10) + char((r - 20) % 10));
            e2.setNumChefeSecretaria(r, hex("FF"));
        }
        e2.setNumFlexivel(21, hex("02 00 00 01"));
        editor->atualizaTodosCamposProgramacao();
    }
    static QString nome(const char* base, int ramal)
    {
        return ramal == 20 ? QString(base) : QString("%1%2").arg(base).arg(ramal, 3, 10, QChar('0'));
    }
    template <class W>
    W* c(const char* base, int ramal) { return w<W>(nome(base, ramal)); }
    // A choice in a list, as the user makes it.
    static void escolhe(QComboBox* cb, const QString& texto)
    {
        ASSERT_GE(cb->findText(texto), 0) << texto.toStdString();
        cb->setCurrentIndex(cb->findText(texto));
    }
    void clica(QWidget* alvo) { QTest::mouseClick(alvo, Qt::LeftButton, {}, QPoint(8, alvo->height() / 2)); }
    // Leaving the page commits it.
    void sai() { menu(editor->subPagina() == 1 ? 0 : 1); }
    QByteArray campo(int ramal, int deslocamento, int largura)
    {
        return cpu().E2Prom().leMatriz(256 + 512 * (ramal - 20) + deslocamento, largura);
    }
};

TEST_F(PaginasServico, CategoriaTabelasSoParaSemiPrivilegiado)
{
    auto& e2 = cpu().E2Prom();
    e2.setConfigCategoria(22, hex("00 00 00 01 00 00 00"));
    e2.setConfigCategoria(23, hex("00 00 00 00 00 00 00"));
    e2.setConfigCategoria(24, hex("01 00 00 00 00 00 00"));
    menu(3);
    // Table 3 set: semi-privileged with that box; no table: restricted; 01: privileged.
    EXPECT_EQ(c<QComboBox>("cbCategoria", 22)->currentText(), "Semi privilegiado");
    EXPECT_TRUE(c<QCheckBox>("chkSemiPrivTabela03", 22)->isChecked());
    EXPECT_TRUE(c<QCheckBox>("chkSemiPrivTabela01", 22)->isEnabled());
    EXPECT_EQ(c<QComboBox>("cbCategoria", 23)->currentText(), "Restrito");
    EXPECT_EQ(c<QComboBox>("cbCategoria", 24)->currentText(), "Privilegiado");
    EXPECT_FALSE(c<QCheckBox>("chkSemiPrivTabela01", 24)->isEnabled());
    EXPECT_TRUE(notificador.mensagens.isEmpty()); // loading fires no box rule
    EXPECT_EQ(c<QComboBox>("cbCategoria", 21)->parentWidget()->property("title"), "Ramal 2001");

    // Semi-privileged without a table gets table 1; privileged clears and locks them.
    escolhe(c<QComboBox>("cbCategoria", 23), "Semi privilegiado");
    EXPECT_TRUE(c<QCheckBox>("chkSemiPrivTabela01", 23)->isChecked());
    escolhe(c<QComboBox>("cbCategoria", 22), "Privilegiado");
    EXPECT_FALSE(c<QCheckBox>("chkSemiPrivTabela03", 22)->isChecked());
    EXPECT_FALSE(c<QCheckBox>("chkSemiPrivTabela03", 22)->isEnabled());

    // Clearing the last table of a semi-privileged row is refused with a message.
    QCheckBox* t1 = c<QCheckBox>("chkSemiPrivTabela01", 23);
    clica(t1);
    EXPECT_TRUE(t1->isChecked());
    EXPECT_EQ(notificador.mensagens, QStringList{TPaginaCategoria::textoSemTabela});
    clica(c<QCheckBox>("chkSemiPrivTabela06", 23));
    clica(t1); // another table is ticked: allowed
    EXPECT_FALSE(t1->isChecked());
    EXPECT_EQ(notificador.mensagens.size(), 1);

    sai();
    EXPECT_EQ(e2.getConfigCategoria(23), hex("00 00 00 00 00 00 01"));
    EXPECT_EQ(e2.getConfigCategoria(22), hex("01 00 00 00 00 00 00"));
    EXPECT_EQ(e2.getConfigCategoria(24), hex("01 00 00 00 00 00 00"));
}

TEST_F(PaginasServico, DesvioDestinoPorNumeroFlexivelEChecagemDeEnvio)
{
    cpu().E2Prom().setNumDesvio(25, ff(19));
    editor->atualizaTodosCamposProgramacao();
    menu(4);
    QComboBox* opc = c<QComboBox>("cbOpcDesvio", 20);
    QLineEdit* destino = c<QLineEdit>("edtNumDestinoRamal", 20);
    EXPECT_FALSE(destino->isEnabled()); // "Desabilitado"
    escolhe(opc, "Se ocupado");
    ASSERT_TRUE(destino->isEnabled());
    digita(destino->objectName(), "2001");
    escolhe(c<QComboBox>("cbOpcDesvio", 22), "Sempre");
    digita(nome("edtNumDestinoRamal", 22), "2001x9"); // the filter keeps digits only
    EXPECT_EQ(c<QLineEdit>("edtNumDestinoRamal", 22)->text(), "20019");
    EXPECT_FALSE(editor->programadoDesvioEsemTelefone());
    sai();
    EXPECT_EQ(campo(20, 17, 4), hex("00 01 00 00"));
    EXPECT_EQ(campo(20, 31, 19), hex("15") + ff(18)); // extension 2001 is physical 21
    EXPECT_EQ(campo(22, 17, 4), hex("01 00 00 00"));
    EXPECT_EQ(campo(22, 31, 19), hex("02 00 00 01 09") + ff(14));

    menu(4);
    EXPECT_EQ(destino->text(), "2001");
    EXPECT_EQ(opc->currentText(), "Se ocupado");
    // Voice mail needs no destination: the field is cleared and locked.
    escolhe(opc, "Voice mail");
    EXPECT_FALSE(destino->isEnabled());
    EXPECT_EQ(destino->text(), "");
    EXPECT_FALSE(editor->programadoDesvioEsemTelefone());

    // A diversion that needs a destination without one stops the send.
    escolhe(c<QComboBox>("cbOpcDesvio", 25), "Se não atender após 4 toques");
    editor->mostraPagina(0, 0);
    EXPECT_TRUE(editor->programadoDesvioEsemTelefone());
    EXPECT_EQ(editor->subPagina(), 4);
    ASSERT_TRUE(TBalaoAviso::atual());
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), c<QLineEdit>("edtNumDestinoRamal", 25));
    EXPECT_EQ(TBalaoAviso::atual()->texto(), "Para enviar, programe um número de desvio!");
    EXPECT_EQ(TBalaoAviso::atual()->duracao(), 5000);
}

TEST_F(PaginasServico, FlashQuatroDigitosRegraDeSaidaEByteQueNenhumValorMostra)
{
    auto& e2 = cpu().E2Prom();
    e2.setNumTempoFlash(20, hex("1E"));
    e2.setNumTempoFlash(21, hex("1E"));
    e2.setNumTempoFlash(22, hex("05")); // 50 ms: below what the field takes
    menu(5);
    auto* f20 = c<QLineEdit>("spnFlashRamal", 20);
    auto* f21 = c<QLineEdit>("spnFlashRamal", 21);
    auto* f22 = c<QLineEdit>("spnFlashRamal", 22);
    EXPECT_EQ(f20->text(), "300");
    EXPECT_EQ(f22->text(), "");
    EXPECT_EQ(f22->placeholderText(), "desconhecido (05)");
    // Shown whole: the field is as wide as the text, in the font in use.
    EXPECT_LE(f22->fontMetrics().horizontalAdvance(f22->placeholderText()) + 8, f22->width());

    // Committed while still in the field: the exit rule runs first, as leaving would.
    struct Caso { const char* digitado; const char* byte; const char* texto; };
    for (const Caso& k : {Caso{"450", "2D", "450"}, Caso{"", "50", "800"}, Caso{"90", "0A", "100"},
                          Caso{"1500", "64", "1000"}}) {
        f21->setFocus();
        f21->selectAll();
        QTest::keyClick(f21, Qt::Key_Delete);
        QTest::keyClicks(f21, k.digitado);
        EXPECT_EQ(f21->text(), k.digitado); // four digits are taken
        editor->atualizaMatriz(0, 5);
        EXPECT_EQ(campo(21, 21, 1), hex(k.byte)) << k.digitado;
        EXPECT_EQ(f21->text(), k.texto) << k.digitado;
    }
    // The arrows step the field's value by 10.
    c<QSpinBox>("udFlashRamal", 20)->stepUp();
    EXPECT_EQ(f20->text(), "310");
    sai();
    EXPECT_EQ(campo(20, 21, 1), hex("1F"));
    EXPECT_EQ(campo(21, 21, 1), hex("64"));
    // Nobody typed into extension 22: its byte stays.
    EXPECT_EQ(campo(22, 21, 1), hex("05"));
    EXPECT_TRUE(editor->pendentes().contem("NumTempoFlash[20]"));
    EXPECT_FALSE(editor->pendentes().contem("NumTempoFlash[22]"));
}

TEST_F(PaginasServico, DespertadorGrupoHotlineEAgendaParticular)
{
    cpu().E2Prom().setNumAgendaParticular(23, ff(171));
    menu(6);
    escolhe(c<QComboBox>("cbOpcoesDespertadorRamal", 23), "De segunda a sexta");
    c<QTimeEdit>("dtHorarioRamal", 23)->setTime(QTime(6, 30));
    menu(8);
    EXPECT_EQ(campo(23, 24, 4), hex("03 06 1E 00"));
    escolhe(c<QComboBox>("cbGrupoRamal", 23), "63");
    escolhe(c<QComboBox>("cbGrupoRamal", 24), "Nenhum");
    menu(9);
    EXPECT_EQ(campo(23, 243, 1), hex("3F"));
    EXPECT_EQ(campo(24, 243, 1), hex("FF"));
    digita(nome("edtHotlineRamal", 23), "*12");
    menu(10);
    EXPECT_EQ(campo(23, 53, 19), hex("2A 01 02") + ff(16));
    digita(nome("edtContato1Ramal", 23), "0800");
    digita(nome("edtContato9Ramal", 23), "55");
    menu(6);
    EXPECT_EQ(campo(23, 72, 19), hex("00 08 00 00") + ff(15));
    EXPECT_EQ(campo(23, 72 + 19, 7 * 19), ff(7 * 19));
    EXPECT_EQ(campo(23, 72 + 8 * 19, 19), hex("05 05") + ff(17));

    // Back on each page the values show again, rows captioned by flexible number.
    EXPECT_EQ(c<QComboBox>("cbOpcoesDespertadorRamal", 23)->currentText(), "De segunda a sexta");
    EXPECT_EQ(c<QTimeEdit>("dtHorarioRamal", 23)->time(), QTime(6, 30));
    EXPECT_EQ(w<QGroupBox>("gbDespertadorRamal023")->title(), "Ramal 203");
    menu(8);
    EXPECT_EQ(c<QComboBox>("cbGrupoRamal", 23)->currentText(), "63");
    menu(9);
    EXPECT_EQ(c<QLineEdit>("edtHotlineRamal", 23)->text(), "*12");
    menu(10);
    EXPECT_EQ(c<QLineEdit>("edtContato9Ramal", 23)->text(), "55");
    EXPECT_EQ(w<QGroupBox>("gbAgendaParticularRamal023")->title(), "Ramal 203");
}

TEST_F(PaginasServico, ChavesLigamEDesligamPelaTabela)
{
    for (const TChaveRamalPabx& k : TChavesRamalPabx::chaves()) {
        SCOPED_TRACE(k.caixa);
        menu(0); // the page left is committed before the values below are set
        auto& e2 = cpu().E2Prom();
        e2.setParametro(k.campo, 22, QByteArray(1, char(k.ligado)));
        e2.setParametro(k.campo, 23, QByteArray(1, char(k.desligado)));
        e2.setParametro(k.campo, 24, hex("05"));
        menu(k.sub);
        QCheckBox* b22 = c<QCheckBox>(k.caixa, 22);
        QCheckBox* b23 = c<QCheckBox>(k.caixa, 23);
        EXPECT_TRUE(b22->isChecked());
        EXPECT_FALSE(b23->isChecked());
        EXPECT_TRUE(c<QCheckBox>(k.caixa, 24)->checkState() != Qt::Checked); // any other value is not "on"
        EXPECT_EQ(b22->text(), "Ativado");
        EXPECT_EQ(TPaginaPabx::linhaDe(b22)->title(), "Ramal 202");
        clica(b22);
        clica(b23);
        EXPECT_EQ(e2.getParametro(k.campo, 22), QByteArray(1, char(k.ligado))); // nothing until the commit
        menu(0);
        EXPECT_EQ(e2.getParametro(k.campo, 22), QByteArray(1, char(k.desligado)));
        EXPECT_EQ(e2.getParametro(k.campo, 23), QByteArray(1, char(k.ligado)));
        EXPECT_EQ(e2.getParametro(k.campo, 24), hex("05")); // nobody touched it
    }
}

// ---- the individual extension page ---------------------------------------------------------

TEST_F(PaginasServico, RamalIndividualTrocaDeRamalGravaOAnteriorEMostraONovo)
{
    auto& e2 = cpu().E2Prom();
    e2.setConfigCategoria(22, hex("00 00 01 00 00 00 00"));
    e2.setNumHotline(22, hex("2A 07") + ff(17));
    e2.setBloqNaoPerturbe(22, hex("02"));
    e2.setBloqVoiceMail(22, hex("01"));
    menu(21);
    QComboBox* numero = w<QComboBox>("cbNumFisicoRamalIndividual");
    EXPECT_EQ(numero->currentText(), "20");
    EXPECT_EQ(editor->ramalIndividualAnterior, 20);
    EXPECT_EQ(editor->portaEscolhida(), 20);
    EXPECT_EQ(w<QLineEdit>("edtFlexRamalInd")->text(), "200");

    digita("edtSenhaRamalInd", "4321");
    digita("edtHotlineRamalInd", "*55");
    digita("Edit2", "0800");
    escolhe(w<QComboBox>("cbGrupoRamalInd"), "65");
    escolhe(w<QComboBox>("cbOpcDesvioInd"), "Sempre");
    digita("edtNumDestinoRamalInd", "2001");
    clica(w<QCheckBox>("chkCadEletRamalInd"));
    clica(w<QCheckBox>("chkNaoPertubeRamalInd"));

    numero->setFocus();
    QTest::keyClick(numero, Qt::Key_Down);
    QTest::keyClick(numero, Qt::Key_Down);
    ASSERT_EQ(numero->currentText(), "22");
    EXPECT_EQ(editor->ramalIndividualAnterior, 22);
    // 20 got the edits ...
    EXPECT_EQ(e2.getNumSenha(20), hex("04 03 02 01"));
    EXPECT_EQ(e2.getNumHotline(20), hex("2A 05 05") + ff(16));
    EXPECT_EQ(e2.getNumAgendaParticular(20).mid(19, 19), hex("00 08 00 00") + ff(15));
    EXPECT_EQ(e2.getNumGrupo(20), hex("41"));
    EXPECT_EQ(e2.getConfigDesvio(20), hex("01 00 00 00"));
    EXPECT_EQ(e2.getNumDesvio(20), hex("15") + ff(18));
    EXPECT_EQ(e2.getBloqCadeadoEletronico(20), hex("01"));
    EXPECT_EQ(e2.getBloqNaoPerturbe(20), hex("02"));
    EXPECT_EQ(e2.getNumFlexivel(20), hex("00 02 00 00"));
    // ... and 22's values show, its category box rule quiet while loading.
    EXPECT_EQ(w<QLineEdit>("edtFlexRamalInd")->text(), "202");
    EXPECT_EQ(w<QLineEdit>("edtHotlineRamalInd")->text(), "*7");
    EXPECT_EQ(w<QComboBox>("ComboBox3")->currentText(), "Semi privilegiado");
    EXPECT_TRUE(w<QCheckBox>("CheckBox14")->isChecked());
    for (const char* t : {"CheckBox13", "CheckBox14", "CheckBox18"})
        EXPECT_TRUE(w<QCheckBox>(t)->isEnabled()) << t;
    EXPECT_TRUE(w<QCheckBox>("chkNaoPertubeRamalInd")->isChecked());
    EXPECT_FALSE(w<QCheckBox>("chkVoiceMailRamalInd")->isChecked());
    EXPECT_FALSE(w<QCheckBox>("chkCadEletRamalInd")->isChecked());
    EXPECT_TRUE(notificador.mensagens.isEmpty());
    // 20 now has 200 as ... nothing: its secretary list leaves itself out.
    QComboBox* sec = w<QComboBox>("cbChefSecRamalInd");
    EXPECT_EQ(sec->findText("202"), -1);
    EXPECT_GT(sec->findText("200"), 0);

    // The same rules as the per-feature pages.
    clica(w<QCheckBox>("CheckBox14"));
    EXPECT_TRUE(w<QCheckBox>("CheckBox14")->isChecked());
    EXPECT_EQ(notificador.mensagens, QStringList{TPaginaCategoria::textoSemTabela});
    escolhe(w<QComboBox>("ComboBox3"), "Privilegiado");
    EXPECT_FALSE(w<QCheckBox>("CheckBox14")->isEnabled());
    menu(0); // leaving commits 22
    EXPECT_EQ(e2.getConfigCategoria(22), hex("01 00 00 00 00 00 00"));
    EXPECT_EQ(e2.getBloqVoiceMail(22), hex("01"));
}

TEST_F(PaginasServico, RamalIndividualChecagensDeEnvio)
{
    cpu().E2Prom().setNumDesvio(20, ff(19));
    editor->atualizaTodosCamposProgramacao();
    menu(21);
    struct Caso { const char* campo; const char* texto; const char* balao; };
    const Caso casos[] = {
        {"edtFlexRamalInd", "0", "Não é permitido programar número igual a zero!"},
        {"edtFlexRamalInd", "203", "Número flexível já existe!"},
        {"edtFlexRamalInd", "0203", "Número flexível já existe!"}, // as stored: the same number
        {"edtFlexRamalInd", "25", "Número flexível já existe!"},   // extension 25 has no number: 25 is its own
    };
    // Extension 25 stores its physical number once its field is emptied.
    menu(0);
    digita(nome("edtFlexRamal", 25), "");
    menu(21);
    for (const Caso& k : casos) {
        digita(k.campo, k.texto);
        editor->mostraPagina(0, 0);
        EXPECT_TRUE(editor->numsFlexiveisRepetidos_daProgIndividual()) << k.texto;
        EXPECT_EQ(editor->subPagina(), 21) << k.texto;
        EXPECT_EQ(balao(w<QLineEdit>(k.campo)), k.balao) << k.texto;
    }
    digita("edtFlexRamalInd", "");
    EXPECT_FALSE(editor->numsFlexiveisRepetidos_daProgIndividual());
    // Before the page showed an extension its empty field stands for nothing.
    const quint8 mostrado = editor->ramalIndividualAnterior;
    editor->ramalIndividualAnterior = 0;
    menu(0);
    digita(nome("edtFlexRamal", 26), "20");
    digita(nome("edtFlexRamal", 20), "200");
    EXPECT_FALSE(editor->numsFlexiveisRepetidos_daProgIndividual());
    editor->ramalIndividualAnterior = mostrado;
    menu(21);

    digita("edtSenhaRamalInd", "12");
    editor->mostraPagina(0, 0);
    EXPECT_TRUE(editor->CamposSenhasIncompletos());
    EXPECT_EQ(editor->subPagina(), 21);
    EXPECT_EQ(balao(w<QLineEdit>("edtSenhaRamalInd")), "Senha deve ter 4 dígitos!");

    escolhe(w<QComboBox>("cbOpcDesvioInd"), "Se ocupado");
    editor->mostraPagina(0, 0);
    EXPECT_TRUE(editor->programadoDesvioEsemTelefone_indiv());
    EXPECT_EQ(editor->subPagina(), 21);
    EXPECT_EQ(balao(w<QLineEdit>("edtNumDestinoRamalInd")), "Para enviar, programe um número de desvio!");
    escolhe(w<QComboBox>("cbOpcDesvioInd"), "Voice mail");
    EXPECT_FALSE(editor->programadoDesvioEsemTelefone_indiv());
}

TEST_F(PaginasServico, ReceberTudoRecarregaARamalIndividualQueJaMostraUmRamal)
{
    menu(21);
    cpu().E2Prom().setNumHotline(20, hex("09 09") + ff(17));
    editor->aoFecharDownload(false, false);
    EXPECT_EQ(w<QLineEdit>("edtHotlineRamalInd")->text(), "99");
    // Leaving keeps what was read.
    menu(0);
    EXPECT_EQ(cpu().E2Prom().getNumHotline(20), hex("09 09") + ff(17));
}

TEST_F(EditorPabx, RamalIndividualOfflineSoGravaORamalQueMostrou)
{
    abreOffline();
    auto& e2 = cpu().E2Prom();
    e2.setNumHotline(20, hex("01 02") + ff(17));
    e2.setNumHotline(22, hex("03") + ff(18));
    const QByteArray antes = e2.getMatrizProg();
    // Offline the page loads nothing on entering: leaving it writes nothing either.
    menu(21);
    EXPECT_EQ(w<QLineEdit>("edtHotlineRamalInd")->text(), "");
    menu(0);
    EXPECT_EQ(e2.getMatrizProg(), antes);

    // Choosing an extension shows it; its edits are written on leaving.
    menu(21); // (leaving the numbering page stored the physical numbers)
    const QByteArray antesDaEscolha = e2.getMatrizProg();
    QComboBox* numero = w<QComboBox>("cbNumFisicoRamalIndividual");
    numero->setFocus();
    QTest::keyClick(numero, Qt::Key_Down);
    QTest::keyClick(numero, Qt::Key_Down);
    EXPECT_EQ(w<QLineEdit>("edtHotlineRamalInd")->text(), "3");
    EXPECT_EQ(e2.leMatriz(256, 246), antesDaEscolha.mid(256, 246)); // 20 was never shown
    digita("edtHotlineRamalInd", "34");
    menu(0);
    EXPECT_EQ(e2.getNumHotline(22), hex("03 04") + ff(17));
    EXPECT_EQ(e2.getNumHotline(20), hex("01 02") + ff(17));
}

} // namespace
