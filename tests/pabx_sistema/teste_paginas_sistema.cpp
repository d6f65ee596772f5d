// The trunk and system pages of the PABX editor driven through their widgets.
#include "pabx_editor/apoio_editor.h"

#include "pabx/editor/tpaginasistema.h"
#include "pabx/editor/tpaginatabelas.h"
#include "pabx/te2prompabx.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>

namespace {

QByteArray ff(int n) { return QByteArray(n, char(0xFF)); }

class PaginasSistema : public EditorPabx
{
protected:
    // The image the pages read from and write to.
    TE2PromPabx& e2() { return cpu().E2Prom(); }
    // Connected, extensions 200..211 on physical 20..31.
    void abre(const QString& hw = "002")
    {
        // The hw argument selects the hardware; the "001" test shows it hides the per-trunk
        // loop-time controls.
        abreConectado(12, 4, hw);
        // Fills the flexible map with "200-20" through "211-31", so extension combos list 200 to
        // 211.
        for (int r = 0; r < 12; ++r)
            cpu().EndFlexivelRamais() << QStringLiteral("%1-%2").arg(200 + r).arg(20 + r);
    }
    // Leaves the page shown for the logo page: the page left is committed.
    void sai() { menu(37); }
    void escolhe(const QString& combo, const QString& texto)
    {
        // Items are picked by their text. A failed ASSERT_GE only returns from this helper, so the
        // calling test carries on.
        auto* cb = w<QComboBox>(combo);
        const int i = cb->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        cb->setCurrentIndex(i);
    }
    // A real mouse click, so the button's toggled and clicked handlers run as they would for a
    // user.
    void clica(const QString& nome) { QTest::mouseClick(w<QAbstractButton>(nome), Qt::LeftButton); }
    // Gives the field focus and then moves it away, so the field's focus-out rule runs;
    // processEvents lets that take effect.
    void saiDoCampo(QWidget* campo)
    {
        campo->setFocus();
        w<QWidget>("edtSenhaRozavorovir")->setFocus(); // any other field
        QApplication::processEvents();
    }
};

TEST_F(PaginasSistema, CapacidadeDiscagemEMoneySavePorTronco)
{
    abre();
    // Trunk 2 is set to 01 01, and trunk 4 has both MoneySave bytes at 01.
    e2().setConfigCapacidade(2, hex("01 01"));
    e2().setBloqMoneySave(4, hex("01"));
    e2().setConfigMoneySave(4, hex("01"));
    // Widget names end in the trunk number (002 for trunk 2, nothing for trunk 1). Changes reach
    // the image only when another page is shown.
    menu(26);
    EXPECT_EQ(w<QComboBox>("cbCapacidadeTronco002")->currentText(), "Tronco bidirecional");
    escolhe("cbCapacidadeTronco003", "Ligações entrantes");
    menu(28); // leaving commits
    EXPECT_EQ(e2().getConfigCapacidade(3), hex("01 00"));
    // A block byte of 01 shows Desabilitado whatever the mode byte holds.
    EXPECT_EQ(w<QComboBox>("cbConfigMoneySaveTronco004")->currentText(), "Desabilitado");
    escolhe("cbConfigMoneySaveTronco", "Apenas com bip");
    menu(27);
    // Apenas com bip clears both bytes of trunk 1.
    EXPECT_EQ(e2().getBloqMoneySave(1) + e2().getConfigMoneySave(1), hex("00 00"));
    escolhe("cbDiscagemExternaTronco002", "Decádico");
    sai();
    // Decádico stores 01 for trunk 2.
    EXPECT_EQ(e2().getConfigDecadicoDtmf(2), hex("01"));
}

TEST_F(PaginasSistema, RotasInteligentesPorTabelaExigemUmaTabela)
{
    abre();
    menu(30);
    // Trunk 2. The boxes chkBoxRotasInteligentesTabela01 and CheckBoxN stand for tables 1 and N,
    // which are bytes 1 and N of the stored value.
    escolhe("ComboBox1002", "Por tabela");
    auto* t1 = w<QCheckBox>("chkBoxRotasInteligentesTabela01002");
    EXPECT_TRUE(t1->isChecked()); // the first table by default
    EXPECT_TRUE(w<QCheckBox>("CheckBox5002")->isEnabled());
    // Removing the only table is refused with the message, and the box is checked again.
    clica("chkBoxRotasInteligentesTabela01002"); // the only table taken away
    EXPECT_EQ(notificador.mensagens,
              QStringList{"Não é permitido enviar rotas inteligentes por tabela sem atribuir nenhuma tabela!"});
    EXPECT_TRUE(t1->isChecked());
    clica("CheckBox3002");
    escolhe("ComboBox1", "Qualquer tipo de ligação");
    // Qualquer tipo de ligação disables trunk 1's table boxes.
    EXPECT_FALSE(w<QCheckBox>("CheckBox2")->isEnabled());
    sai();
    // Trunk 2 ends with tables 1 and 3 set.
    EXPECT_EQ(e2().getConfigRotasInteligentes(2), hex("00 01 00 01 00 00 00"));
    EXPECT_EQ(e2().getConfigRotasInteligentes(1), hex("01 00 00 00 00 00 00"));

    // A stored table shows "Por tabela" with its box, without the box rule firing.
    e2().setConfigRotasInteligentes(4, hex("01 00 00 00 00 00 01"));
    notificador.mensagens.clear();
    menu(30);
    // Byte 0 is 01, yet table 6 is set, so the tables decide, as for extension categories.
    EXPECT_EQ(w<QComboBox>("ComboBox1004")->currentText(), "Por tabela");
    EXPECT_TRUE(w<QCheckBox>("CheckBox6004")->isChecked());
    EXPECT_FALSE(w<QCheckBox>("chkBoxRotasInteligentesTabela01004")->isChecked());
    EXPECT_TRUE(notificador.mensagens.isEmpty());
}

TEST_F(PaginasSistema, TempoDeLoopLimitadoAoSairDoCampo)
{
    abre();
    menu(60);
    // The loop-time field of trunk 3.
    auto* se = w<QSpinBox>("se2003");
    se->setFocus();
    se->selectAll();
    QTest::keyClicks(se, "2500");
    menu(61); // committed while typed in: the field's rule first, as leaving it (2000 ms)
    // 2000 ms is stored as 0xC8.
    EXPECT_EQ(e2().getNumTempoLoopChamadaCobrarTronco(3), hex("C8"));
    EXPECT_EQ(se->value(), 2000);
    menu(60);
    se->setFocus();
    se->selectAll();
    QTest::keyClicks(se, "2500");
    // Moving the focus out of the field clamps the shown value before any commit.
    w<QSpinBox>("se2")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(se->value(), 2000);
    menu(61);
    EXPECT_EQ(e2().getNumTempoLoopChamadaCobrarTronco(3), hex("C8"));
}

TEST_F(PaginasSistema, TroncoIndividualGravaOAnteriorAoTrocar)
{
    abre("001");
    e2().setConfigCapacidade(2, hex("00 01"));
    menu(36);
    EXPECT_FALSE(w<QWidget>("GroupBox16")->isVisible()); // first hardware: no per-trunk loop times
    EXPECT_FALSE(editor->acaoMenu(60)->isVisible());
    escolhe("cbCapacidadeTroncoInd", "Ligações entrantes");
    // Checking collect-call blocking stores 01 for trunk 1.
    clica("chkBloqChamadaCobrarTroncoInd");
    auto* tronco = w<QComboBox>("cbNumFisicoTroncoIndividual");
    tronco->setFocus();
    // Moving to trunk 2 writes trunk 1's controls before trunk 2's values are shown.
    QTest::keyClick(tronco, Qt::Key_Down); // trunk 2
    EXPECT_EQ(e2().getConfigCapacidade(1), hex("01 00"));
    EXPECT_EQ(e2().getBloqChamadaCobrar(1), hex("01"));
    EXPECT_EQ(e2().getNumTempoLoopChamadaCobrarTronco(1), hex("00")); // hidden and untouched: kept
    // Trunk 2's stored 00 01 shows as Ligações saintes.
    EXPECT_EQ(w<QComboBox>("cbCapacidadeTroncoInd")->currentText(), "Ligações saintes");
    // Holds the trunk now shown.
    EXPECT_EQ(editor->troncoIndividualAnterior, 2);
}

TEST_F(PaginasSistema, TroncoIndividualOfflineSoGravaOTroncoQueMostrou)
{
    abreOffline();
    e2().setConfigCapacidade(1, hex("01 01"));
    // A copy of the whole image, to compare against after leaving the page.
    const QByteArray antes = e2().getMatrizProg();
    menu(36);
    EXPECT_FALSE(w<QCheckBox>("CheckBox7")->isEnabled()); // no table until "Por tabela"
    menu(26);
    EXPECT_EQ(e2().getMatrizProg(), antes); // nothing shown, nothing written

    menu(36);
    auto* tronco = w<QComboBox>("cbNumFisicoTroncoIndividual");
    tronco->setFocus();
    // Moves to trunk 2.
    QTest::keyClick(tronco, Qt::Key_Down);
    escolhe("cbCapacidadeTroncoInd", "Ligações saintes");
    menu(26);
    EXPECT_EQ(e2().getConfigCapacidade(2), hex("00 01"));
    // Trunk 1 keeps its 01 01.
    EXPECT_EQ(e2().getConfigCapacidade(1), hex("01 01"));
}

TEST_F(PaginasSistema, AtendedorNoturnoEPeriodoNoturno)
{
    abre();
    // Day is 3D, a group, and night is 14, physical extension 20. The automatic night-mode byte is
    // 01 and no period is set.
    e2().setRamalGrupoAtendedorPortariaDiurno(hex("3D"));
    e2().setRamalGrupoAtendedorPortariaNoturno(hex("14"));
    e2().setBloqModoNoturnoAuto(hex("01"));
    e2().setNumPeriodoNoturnoAuto(ff(4));
    menu(41);
    // 0x3D shows as group 61, and physical 20 shows as extension 200 through the flexible map.
    EXPECT_TRUE(w<QRadioButton>("rdGrpRamalGrpAtendDiurnoGrupo")->isChecked());
    EXPECT_EQ(w<QComboBox>("cmbBoxRamalGrpAtendDiurno")->currentText(), "61");
    EXPECT_TRUE(w<QRadioButton>("rdGrpRamalGrpAtendNoturnoRamal")->isChecked());
    EXPECT_EQ(w<QComboBox>("cmbBoxRamalGrpAtendNoturno")->currentText(), "200");
    // The time fields follow the automatic night-mode box, which is off while its byte is 01.
    EXPECT_FALSE(w<QTimeEdit>("DtTmPkrHrInicial")->isEnabled());

    escolhe("cmbBoxRamalGrpAtendDiurno", "63");
    clica("rdGrpRamalGrpAtendNoturnoGrupo"); // the list changes to the groups, nothing chosen
    // Six groups are offered.
    EXPECT_EQ(w<QComboBox>("cmbBoxRamalGrpAtendNoturno")->count(), 6);
    clica("rdGrpRamalGrpAtendNoturnoRamal");
    escolhe("cmbBoxRamalGrpAtendNoturno", "204");
    clica("chkModoNoturnoAuto");
    EXPECT_TRUE(w<QTimeEdit>("DtTmPkrHrInicial")->isEnabled());
    w<QTimeEdit>("DtTmPkrHrInicial")->setTime(QTime(22, 30));
    w<QTimeEdit>("DtTmPkrHrFinal")->setTime(QTime(6, 15));
    digita("edtCodOperadoraDdd", "21");
    sai();
    // Group 63 gives 3F and extension 204 gives physical 24, which is 0x18. Automatic mode on
    // stores 00, the times are BCD, and the carrier code is one digit per byte.
    EXPECT_EQ(e2().getRamalGrupoAtendedorPortariaDiurno(), hex("3F"));
    EXPECT_EQ(e2().getRamalGrupoAtendedorPortariaNoturno(), hex("18"));
    EXPECT_EQ(e2().getBloqModoNoturnoAuto(), hex("00"));
    EXPECT_EQ(e2().getNumPeriodoNoturnoAuto(), hex("22 30 06 15"));
    EXPECT_EQ(e2().getNumCodOperadoraDDD(), hex("02 01"));
}

TEST_F(PaginasSistema, RedeRecusaPortaForaDaFaixaEEnderecoIncompleto)
{
    abre();
    menu(38);
    // The octet field caps typed values at 255.
    digita("edtIP0", "300");
    EXPECT_EQ(w<QLineEdit>("edtIP0")->text(), "255");
    digita("edtIP0", "192");
    digita("edtIP1", "168");
    digita("edtIP2", "");
    digita("edtIP3", "10");
    digita("edtPorta", "70000");
    // The port field accepts 70000; the range is checked only when sending.
    EXPECT_EQ(w<QLineEdit>("edtPorta")->text(), "70000");
    notificador.respostas = {true};
    // true means nothing is sent. The port check comes first and stops before the question is
    // asked.
    EXPECT_TRUE(editor->naoConfirmouEnvioDoDados());
    EXPECT_EQ(notificador.mensagens, QStringList{"Porta inválida! Informe uma porta entre 1 e 65535."});
    EXPECT_TRUE(notificador.perguntas.isEmpty());

    digita("edtPorta", "23");
    EXPECT_TRUE(editor->naoConfirmouEnvioDoDados()); // third octet empty
    EXPECT_TRUE(notificador.mensagens.last().startsWith("Endereço IP incompleto!"));
    // Planting an address shows that leaving the page skips an incomplete address but still writes
    // the valid port.
    e2().setConfigEthernetIp(hex("0A 00 00 01"));
    sai();
    EXPECT_EQ(e2().getConfigEthernetIp(), hex("0A 00 00 01")); // not written
    EXPECT_EQ(e2().getConfigEthernetPorta(), hex("00 00 00 02 03"));

    menu(38);
    // The stored port comes back as five digits, and stored 0A shows as 10.
    EXPECT_EQ(w<QLineEdit>("edtPorta")->text(), "00023");
    EXPECT_EQ(w<QLineEdit>("edtIP0")->text(), "10");
    for (int i = 0; i < 4; ++i)
        digita(QStringLiteral("edtIP%1").arg(i), QStringList{"192", "168", "0", "10"}.at(i));
    notificador.respostas = {false};
    EXPECT_TRUE(editor->naoConfirmouEnvioDoDados()); // "No" sends nothing
    // With every field valid, the question is asked exactly once.
    EXPECT_EQ(notificador.perguntas.size(), 1);
    sai();
    EXPECT_EQ(e2().getConfigEthernetIp(), hex("C0 A8 00 0A"));

    menu(38);
    clica("chkDhcp");
    // DHCP disables the fixed-address fields.
    EXPECT_FALSE(w<QWidget>("grpBoxConfigIPfixo")->isEnabled());
    auto* resetar = w<QPushButton>("btnResetar");
    // Reset needs an option chosen. Geral is option 5, and choosing the empty item disables the
    // button again.
    EXPECT_FALSE(resetar->isEnabled());
    escolhe("cmbBoxOpcoesDeReset", "Geral");
    EXPECT_TRUE(resetar->isEnabled());
    EXPECT_EQ(editor->retornaOpcaoDeReset(), 5);
    escolhe("cmbBoxOpcoesDeReset", "");
    EXPECT_FALSE(resetar->isEnabled());
}

TEST_F(PaginasSistema, DataEHoraDoComputadorEDaCentral)
{
    abre();
    menu(39);
    // Page (2, 3). The injected clock fixes the PC time for the button below.
    auto* p = qobject_cast<TPaginaDataHora*>(editor->pagina(2, 3));
    ASSERT_TRUE(p);
    p->setRelogioPC([] { return QDateTime(QDate(2024, 12, 25), QTime(14, 5, 42)); });
    notificador.respostas = {false};
    clica("btnDataHoraAtualPC");
    EXPECT_EQ(notificador.perguntas, QStringList{"Deseja enviar a data e hora agora?"});
    // Seconds are dropped, so 14:05:42 gives minute 05.
    EXPECT_EQ(editor->retornaDataHora(), hex("19 0C 18 03 0E 05"));
    // '{' is followed by day 1, month 2, year 0x1A (2026) and the weekday, then hour FF read as 0
    // and minute 7.
    editor->carregaDataHora(QByteArray("{") + hex("01 02 1A 00 FF 07"));
    EXPECT_EQ(w<QCalendarWidget>("dataCentral")->selectedDate(), QDate(2026, 2, 1));
    EXPECT_EQ(w<QTimeEdit>("DtTmPkrHrCentral")->time(), QTime(0, 7));
    editor->carregaDataHora("{"); // the letter alone changes nothing
    EXPECT_EQ(w<QCalendarWidget>("dataCentral")->selectedDate(), QDate(2026, 2, 1));
}

TEST_F(PaginasSistema, TabelasEditadasNaGradeComAsRegras)
{
    abre();
    // A blank agenda, so the later row-89 write is the only change.
    e2().setNumAgendaColetiva(ff(1710));
    menu(40);
    // Page (2, 4), the automatic call-forwarding table with 30 rows.
    auto* pg = qobject_cast<TPaginaTabelaNumeros*>(editor->pagina(2, 4));
    ASSERT_TRUE(pg);
    TTabelaMemoriaPabx* t = pg->grade()->tabela();
    EXPECT_EQ(t->linhas(), 30);
    // Edits go to the selected row through the bound fields.
    pg->grade()->grade()->selectRow(2);
    digita("dbedtEncAutoChamadasExternas", "3322");
    escolhe("dbcbEncAutoChamadasExternasRamal", "201");
    EXPECT_EQ(t->valor(2, "ramal"), "201");
    pg->grade()->grade()->selectRow(4);
    digita("dbedtEncAutoChamadasExternas", "55");
    escolhe("dbcbEncAutoChamadasExternasRamal", "205");
    escolhe("dbcbEncAutoChamadasExternasRamal", ""); // clearing the extension clears the number
    EXPECT_EQ(w<QLineEdit>("dbedtEncAutoChamadasExternas")->text(), "");
    EXPECT_EQ(t->valor(4, "telefone"), "");
    sai();
    // Row 2 starts at 2 * 20 = 40 and holds physical 0x15 followed by 3 3 2 2. Row 4, at 80, stays
    // blank.
    EXPECT_EQ(e2().getNumEncAutoChamadasExternas().mid(40, 20), hex("15 03 03 02 02") + ff(15));
    EXPECT_EQ(e2().getNumEncAutoChamadasExternas().mid(80, 20), ff(20));

    menu(37);
    auto* agenda = qobject_cast<TPaginaTabelaNumeros*>(editor->pagina(2, 1));
    EXPECT_EQ(agenda->grade()->tabela()->linhas(), 90);
    // Row 0 of the collective agenda has cod 10.
    EXPECT_EQ(agenda->grade()->tabela()->valor(0, "cod"), "10");
    digita("dbedtAgendaColetivaTel", "0800");
    clica("dbgAgendaColetivaCancelar"); // the row goes back to what it held
    EXPECT_EQ(agenda->grade()->tabela()->valor(0, "telefone"), "");
    // Moves to the last row, 89, whose entry starts at 89 * 19 = 1691.
    clica("dbgAgendaColetivaUltimo");
    digita("dbedtAgendaColetivaTel", "0800");
    // Leaving the page commits the pending row edit.
    menu(47);
    EXPECT_EQ(e2().getNumAgendaColetiva().mid(89 * 19), hex("00 08 00 00") + ff(15));

    // Page (2, 11), the callback table.
    pg = qobject_cast<TPaginaTabelaNumeros*>(editor->pagina(2, 11));
    digita("dbedtTelefoneCallback", "12");
    digita("dbEdtOperadora", "21");
    digita("dbedtTelefoneCallback", ""); // no number: no carrier
    EXPECT_EQ(w<QLineEdit>("dbEdtOperadora")->text(), "");
}

TEST_F(PaginasSistema, TerminalRecusaEntradaMalFeitaEAlternaOsDebugs)
{
    abre();
    // Clicking the label opens the terminal, which is sub-page 15.
    QTest::mouseClick(w<QLabel>("Image2"), Qt::LeftButton);
    EXPECT_EQ(editor->subPagina(), 15);
    clica("btnEnviar");
    EXPECT_EQ(notificador.mensagens, QStringList{"Entre com os dados!"});
    digita("edtEnvComando", "[6A][0G]");
    clica("btnEnviar");
    EXPECT_EQ(notificador.mensagens.last(), "'0G' não é um valor hexadecimal válido.");
    digita("edtEnvComando", "6A");
    clica("btnEnviar");
    // Missing brackets add a third message.
    EXPECT_EQ(notificador.mensagens.size(), 3);

    auto* cti = w<QPushButton>("btnHab_desabDebugCTI");
    // Each click toggles the button's text between enabling and disabling.
    clica("btnHab_desabDebugCTI");
    EXPECT_EQ(cti->text(), "Desabilita debug CTI");
    clica("btnHab_desabDebugCTI");
    EXPECT_EQ(cti->text(), "Habilita debug CTI");
    clica("btnHab_desabDebugSerial");
    EXPECT_EQ(w<QPushButton>("btnHab_desabDebugSerial")->text(), "Desabilita debug serial");

    // A line added by the editor shows in the terminal memo, and Limpar empties it.
    editor->adicionaLinhaTerminal("Modo de diagnostico 7");
    EXPECT_EQ(w<QPlainTextEdit>("memoTerminal")->toPlainText(), "Modo de diagnostico 7");
    clica("btnLimpar");
    EXPECT_EQ(w<QPlainTextEdit>("memoTerminal")->toPlainText(), "");
}

} // namespace
