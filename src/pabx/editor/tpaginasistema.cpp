/*
 * Builds three PABX editor pages and moves their values between widgets and the CPU's E2Prom
 * image. TPaginaConfigGerais lays out its general settings, partly from two constant tables.
 * atualizaMATconfigGerais writes those settings and atualizaCamposConfigGerais reads them, and for
 * every Bloq switch a stored byte of 0 means on. TPaginaRede holds DHCP, the port and three
 * four-octet addresses, checks them before sending, and enables its reset button only while
 * connected and with an option chosen. TPaginaDataHora converts a calendar date and time to and
 * from the central's bytes, and it can copy the computer's clock and then offer to send the page.
 */
#include "pabx/editor/tpaginasistema.h"

#include "link/tnotificador.h"
#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/tpaginatroncos.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tconversoessistemapabx.h"
#include "pabx/paginas/tconversoestroncopabx.h"
#include "pabx/paginas/tdigitospabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/tcpupabx.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

using TConv = TConversoesSistemaPabx;

// Only labels given a name get an object name. Unnamed captions cannot be looked up by name.
QLabel* rotulo(QWidget* pai, const QString& texto, QRect g, const QString& nome = {})
{
    auto* l = new QLabel(texto, pai);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    l->setGeometry(g);
    return l;
}

QGroupBox* grupo(QWidget* pai, const char* nome, const QString& titulo, QRect g)
{
    auto* gb = new QGroupBox(titulo, pai);
    gb->setObjectName(QLatin1String(nome));
    gb->setGeometry(g);
    return gb;
}

// Every text field built here gets the digit key filter and a length cap, so codes, DDD, port,
// password and octets can only be typed as digits.
QLineEdit* campo(QWidget* pai, const QString& nome, int maximo, QRect g)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(maximo);
    e->setGeometry(g);
    TFiltrosTeclasPabx::aplica(e, TFiltroTeclasPabx::Digitos);
    return e;
}

QSpinBox* spin(QWidget* pai, const QString& nome, int min, int max, QRect g)
{
    auto* s = new QSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(min, max);
    s->setGeometry(g);
    return s;
}

QCheckBox* caixa(QWidget* pai, const QString& nome, const QString& texto, QRect g)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    c->setGeometry(g);
    return c;
}

// The E2Prom setters take byte arrays, so a single value is wrapped as a one-byte array.
QByteArray umByte(int v) { return QByteArray(1, char(v)); }
// An empty array reads as 0, and for the Bloq switches below 0 means the option is on.
quint8 byte0(const QByteArray& b) { return b.isEmpty() ? 0 : quint8(b.at(0)); }

// Every control of a group box but its check boxes follows `habilitado`.
void habilitaMenosCaixas(QGroupBox* gb, bool habilitado)
{
    // Only direct children are touched, and the group's own check box stays enabled so that it can
    // be ticked again to re-enable the rest.
    for (QWidget* w : gb->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QCheckBox*>(w))
            w->setEnabled(habilitado);
}

struct TChaveGeral
{
    const char* nome;
    const char* texto;
    TIdParametroPabx id;
};

// fChaves is filled in this order, and both atualizaMAT and atualizaCampos pair fChaves[i] with
// chavesGerais[i]. Each id is a Bloq parameter stored inverted: checked writes 0 and unchecked
// writes 1.
constexpr TChaveGeral chavesGerais[] = {
    {"chkFilaTransbordo", "Fila de transbordo", TIdParametroPabx::BloqFilaTransbordo},
    {"chkFilaTransbordoAtendida", "Fila de transbordo para ligação pré atendida pelo atendimento automático",
     TIdParametroPabx::BloqFilaTransbordoAtendida},
    {"chkFilaTransbordoEspera", "Fila de transbordo na espera", TIdParametroPabx::BloqTransbordoEspera},
    {"chkMusicaEspera", "Música de espera do SD card", TIdParametroPabx::BloqMusica},
    {"chkAcessoRemoto", "Programação remota (DTMF)", TIdParametroPabx::BloqAcessoRemoto},
    {"ChkIdentificacaoChamadas", "Identificação de chamadas internas", TIdParametroPabx::BloqIdentificacaoChamadas},
};

struct TCodigo
{
    const char* nome;
    const char* texto;
    TIdParametroPabx id;
};

// fCodigos is filled in this order and indexed the same way when reading and writing. Each code is
// a two-digit field.
constexpr TCodigo codigos[] = {
    {"edtCodOperadoraGeral", "Código da operadora geral:", TIdParametroPabx::NumCodOperadoraGeral},
    {"edtCodOperadoraDdd", "Código da operadora de DDD:", TIdParametroPabx::NumCodOperadoraDDD},
    {"edtCodOperadoraTarifaRed", "Código da operadora com tarifa reduzida:",
     TIdParametroPabx::NumCodOperadoraTarifaReduzida},
    {"edtCodOperadoraCel", "Código da operadora de celular:", TIdParametroPabx::NumCodOperadoraCelular},
    {"edtCodOperadoraDdi", "Código da operadora de DDI:", TIdParametroPabx::NumCodOperadoraDDI},
};

} // namespace

// ---- general settings ----------------------------------------------------------------------

TPaginaConfigGerais::TPaginaConfigGerais(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                                         QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrConfigGerais"));
    QWidget* c = container();
    c->resize(770, 760);

    QGroupBox* gbSenha = grupo(c, "gbSenha", QStringLiteral("Senha"), QRect(10, 6, 370, 60));
    rotulo(gbSenha, QStringLiteral("Senha de sistema:"), QRect(12, 26, 130, 22));
    fSenha = campo(gbSenha, QStringLiteral("edtSenhaRozavorovir"), 4, QRect(150, 24, 80, 26));

    QGroupBox* gbAtivar = grupo(c, "gbloqueios", QStringLiteral(" Ativar "), QRect(10, 72, 370, 192));
    int y = 24;
    // Boxes stack downward. Each one advances y by its height plus 3, so a one-line box at y=24
    // puts the next box at y=49, and a two-line box adds 41 instead.
    for (const TChaveGeral& k : chavesGerais) {
        // A caption wider than the box goes on a second line.
        QString texto = QString::fromUtf8(k.texto);
        const int largura = 320;
        int altura = 22;
        // Wrapping finds the rightmost space whose left part fits in 320 px and replaces that
        // space with a line break.
        if (gbAtivar->fontMetrics().horizontalAdvance(texto) > largura) {
            int corte = int(texto.lastIndexOf(QLatin1Char(' ')));
            // Searching from corte - 1 steps back to the previous space. lastIndexOf returns -1
            // when no space is left, which ends the loop.
            while (corte > 0 && gbAtivar->fontMetrics().horizontalAdvance(texto.left(corte)) > largura)
                corte = int(texto.lastIndexOf(QLatin1Char(' '), corte - 1));
            // A cut of -1 or 0 means no usable space, so the caption stays on one line at height
            // 22.
            if (corte > 0) {
                texto[corte] = QLatin1Char('\n');
                altura = 38;
            }
        }
        fChaves << caixa(gbAtivar, QLatin1String(k.nome), texto, QRect(12, y, 350, altura));
        y += altura + 3;
    }

    fGbOperadora = grupo(c, "gbOperadora", QStringLiteral("Rotas inteligentes"), QRect(390, 6, 370, 210));
    fRotas = caixa(fGbOperadora, QStringLiteral("chkRotasInteligentes"), QStringLiteral("Ativar rotas inteligentes"),
                   QRect(12, 24, 300, 22));
    // clicked fires only on user action. When setChecked is called from code, the handler is not
    // run, so atualizaCamposConfigGerais calls chkRotasInteligentesClick itself.
    connect(fRotas, &QCheckBox::clicked, this, [this] { chkRotasInteligentesClick(); });
    y = 54;
    for (const TCodigo& k : codigos) {
        rotulo(fGbOperadora, QString::fromUtf8(k.texto), QRect(12, y + 2, 270, 22));
        fCodigos << campo(fGbOperadora, QLatin1String(k.nome), 2, QRect(290, y, 50, 26));
        y += 30;
    }

    QGroupBox* gbAtend = grupo(c, "gbAtendimentoAuto", QStringLiteral("Atendimento automático"), QRect(10, 270, 370, 60));
    QLabel* toques =
        rotulo(gbAtend, QStringLiteral("Número de toques para atendimento automático:"), QRect(12, 26, 290, 22));
    // The field follows its caption, however wide the font makes it.
    const int xToques = qMax(304, 12 + toques->sizeHint().width() + 4);
    toques->resize(xToques - 14, 22);
    fToques = spin(gbAtend, QStringLiteral("spnToquesAtendimentoAuto"), 1, 4, QRect(xToques, 24, 50, 26));

    QGroupBox* gbControle = grupo(c, "gbControleAuto", QStringLiteral("Controle automático de tráfego interno"),
                                  QRect(390, 222, 370, 96));
    rotulo(gbControle, QStringLiteral("Opções:"), QRect(12, 26, 60, 22));
    fControle = new QComboBox(gbControle);
    fControle->setObjectName(QStringLiteral("cbOpcoesControleAuto"));
    // The item index is the stored byte value, from 0 to 4. On reading, a value of 5 or more falls
    // back to index 0.
    fControle->addItems({QStringLiteral("Desabilitado"), QStringLiteral("Com bip"),
                         QStringLiteral("Com bip / derruba ligação"), QStringLiteral("Com bip (enlaces ocupados)"),
                         QStringLiteral("Com bip / derruba ligação (enlaces ocupados)")});
    fControle->setGeometry(76, 24, 280, 26);
    rotulo(gbControle, QStringLiteral("Timeout:"), QRect(12, 60, 60, 22));
    fTimeout = spin(gbControle, QStringLiteral("spnTimeout"), 1, 9, QRect(76, 58, 50, 26));
    rotulo(gbControle, QStringLiteral("minuto(s)"), QRect(132, 60, 80, 22));

    QGroupBox* gbOutras = grupo(c, "gbOutras", QStringLiteral("Outras"), QRect(10, 336, 370, 96));
    QLabel* l1 = rotulo(gbOutras, QStringLiteral("Tempo de loop para bloqueio a cobrar:"), QRect(12, 26, 240, 22),
                        QStringLiteral("lblTempoLoop"));
    fTempoLoop = criaSpinTempoLoop(gbOutras, QStringLiteral("spnTempoLoop"), this);
    fTempoLoop->setGeometry(256, 24, 70, 26);
    QLabel* l2 = rotulo(gbOutras, QStringLiteral("ms"), QRect(330, 26, 24, 22), QStringLiteral("lblTempoLoopMs"));
    // Shown for the first hardware only (the trunks carry their own times later).
    for (QWidget* w : {static_cast<QWidget*>(l1), static_cast<QWidget*>(fTempoLoop), static_cast<QWidget*>(l2)})
        w->setProperty("tempoLoopSistema", true);
    rotulo(gbOutras, QStringLiteral("DDD do cliente:"), QRect(12, 60, 240, 22));
    fDdd = campo(gbOutras, QStringLiteral("edtDddCliente"), 2, QRect(256, 58, 50, 26));

    QGroupBox* gb1 = grupo(c, "GroupBox1", QStringLiteral("Ramal ou grupo atendedor"), QRect(390, 324, 370, 150));
    // lado 0 is day and 1 is night. Object names are built from the suffix, so the day widgets end
    // in Diurno and the night widgets in Noturno.
    for (int lado = 0; lado < 2; ++lado) {
        const QString sufixo = lado == 0 ? QStringLiteral("Diurno") : QStringLiteral("Noturno");
        QGroupBox* rd = grupo(gb1, lado == 0 ? "rdGrpRamalGrpAtendDiurno" : "rdGrpRamalGrpAtendNoturno", sufixo,
                              QRect(12 + lado * 176, 24, 166, 116));
        TAtendedor& a = fAtendedor[lado];
        a.ramal = new QRadioButton(QStringLiteral("Ramal"), rd);
        a.ramal->setObjectName(QStringLiteral("rdGrpRamalGrpAtend") + sufixo + QStringLiteral("Ramal"));
        a.ramal->setGeometry(10, 22, 70, 22);
        a.grupo = new QRadioButton(QStringLiteral("Grupo"), rd);
        a.grupo->setObjectName(QStringLiteral("rdGrpRamalGrpAtend") + sufixo + QStringLiteral("Grupo"));
        a.grupo->setGeometry(84, 22, 70, 22);
        a.lista = new QComboBox(rd);
        a.lista->setObjectName(QStringLiteral("cmbBoxRamalGrpAtend") + sufixo);
        a.lista->setGeometry(10, 56, 140, 26);
        // These use clicked, so checking a radio from code in carregaAtendedor does not refill the
        // list. carregaAtendedor calls rdGrpRamalGrpAtendClick explicitly.
        connect(a.ramal, &QRadioButton::clicked, this, [this, lado] { rdGrpRamalGrpAtendClick(lado); });
        connect(a.grupo, &QRadioButton::clicked, this, [this, lado] { rdGrpRamalGrpAtendClick(lado); });
    }

    fGbNoturno = grupo(c, "grpBoxModoNoturnoAuto", QStringLiteral("Período noturno automático"), QRect(10, 438, 370, 120));
    fNoturno = caixa(fGbNoturno, QStringLiteral("chkModoNoturnoAuto"), QStringLiteral("Ativar modo noturno automático"),
                     QRect(12, 24, 300, 22));
    connect(fNoturno, &QCheckBox::clicked, this, [this] { chkModoNoturnoAutoClick(); });
    rotulo(fGbNoturno, QStringLiteral("Horário inicial:"), QRect(12, 56, 110, 22));
    fInicio = new QTimeEdit(fGbNoturno);
    fInicio->setObjectName(QStringLiteral("DtTmPkrHrInicial"));
    fInicio->setDisplayFormat(QStringLiteral("HH:mm"));
    fInicio->setGeometry(126, 54, 80, 26);
    rotulo(fGbNoturno, QStringLiteral("Horário final:"), QRect(12, 88, 110, 22));
    fFim = new QTimeEdit(fGbNoturno);
    fFim->setObjectName(QStringLiteral("DtTmPkrHrFinal"));
    fFim->setDisplayFormat(QStringLiteral("HH:mm"));
    fFim->setGeometry(126, 86, 80, 26);
    // The check box starts unchecked, so this call disables both time editors until automatic
    // night mode is ticked.
    chkModoNoturnoAutoClick();

    QGroupBox* gb2 = grupo(c, "GroupBox2", QStringLiteral("Time out money save"), QRect(390, 480, 370, 60));
    fTimeoutMoneySave = spin(gb2, QStringLiteral("spnTempTimeOutMoneysave"), 0, 9, QRect(12, 24, 50, 26));
    // Money save starts at 1. A 0 is turned back into 1 on focus loss, and atualizaMATconfigGerais
    // never writes less than 1.
    fTimeoutMoneySave->setValue(1);
    // Installing the filter makes this spin box's FocusOut events reach eventFilter.
    fTimeoutMoneySave->installEventFilter(this);
    chkRotasInteligentesClick();
}

bool TPaginaConfigGerais::eventFilter(QObject* o, QEvent* e)
{
    // Only FocusOut is acted on. The event is then passed to the base filter, whose result is
    // returned, so the event is not consumed here.
    if (e->type() == QEvent::FocusOut) {
        if (o == fTempoLoop)
            spnTempoLoopExit(fTempoLoop);
        else if (o == fTimeoutMoneySave && fTimeoutMoneySave->value() == 0) // spnTempTimeOutMoneysaveExit
            fTimeoutMoneySave->setValue(1);
    }
    return TPaginaPabx::eventFilter(o, e);
}

void TPaginaConfigGerais::chkRotasInteligentesClick() { habilitaMenosCaixas(fGbOperadora, fRotas->isChecked()); }

void TPaginaConfigGerais::chkModoNoturnoAutoClick() { habilitaMenosCaixas(fGbNoturno, fNoturno->isChecked()); }

void TPaginaConfigGerais::rdGrpRamalGrpAtendClick(int lado)
{
    // With no flexible extension addresses loaded, the list is left as it was, even when Grupo is
    // chosen.
    const QStringList& flex = fEditor.cpu().EndFlexivelRamais();
    if (flex.isEmpty())
        return;
    TAtendedor& a = fAtendedor[lado];
    // The blocker keeps the list from emitting signals while it is cleared and refilled. It is
    // released when the method returns.
    const QSignalBlocker b(a.lista);
    a.lista->clear();
    if (a.grupo->isChecked()) {
        for (int g = TConv::primeiroGrupo; g <= TConv::ultimoGrupo; ++g)
            a.lista->addItem(QString::number(g));
    } else if (a.ramal->isChecked()) {
        for (const QString& e : flex)
            a.lista->addItem(TNumeracaoPabx::retornaNumFlexivel(e));
    }
    // Nothing is selected after a refill, so currentText is empty and gravaAtendedor writes
    // nothing until the user picks an entry.
    a.lista->setCurrentIndex(-1);
}

// A group is stored as its own number, so "3" becomes byte 3. An extension is stored as the
// physical number mapped from its flexible number.
void TPaginaConfigGerais::gravaAtendedor(const TAtendedor& a, bool diurno)
{
    const QString t = a.lista->currentText();
    if (t.isEmpty())
        return;
    int v = 0;
    if (a.grupo->isChecked())
        v = t.toInt();
    else if (a.ramal->isChecked())
        v = fEditor.retornaNumFisicoCorrespondente(t);
    // This catches a failed conversion, no radio checked and values that do not fit a byte. In
    // each case the E2Prom keeps its previous attendant.
    if (v <= 0 || v > 255)
        return;
    TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    if (diurno)
        e2.setRamalGrupoAtendedorPortariaDiurno(umByte(v));
    else
        e2.setRamalGrupoAtendedorPortariaNoturno(umByte(v));
}

void TPaginaConfigGerais::carregaAtendedor(const TAtendedor& a, quint8 b)
{
    // Only the struct is passed in, so its side is found by comparing its address with the first
    // array element.
    const int lado = &a == &fAtendedor[0] ? 0 : 1;
    QString texto;
    // TConv::atendedorEhGrupo decides from the byte alone whether it is a group or an extension.
    if (TConv::atendedorEhGrupo(b)) {
        a.grupo->setChecked(true);
        texto = QString::number(b);
    } else {
        a.ramal->setChecked(true);
        // If no flexible number corresponds to the byte, texto stays empty and nothing will be
        // selected.
        fEditor.retornaNumFlexivelCorrespondente(b, texto);
    }
    // The list must be refilled before selecting, because the refill clears it and would wipe any
    // earlier selection.
    rdGrpRamalGrpAtendClick(lado);
    const QSignalBlocker bl(a.lista);
    // findText returns -1 when the text is not in the list, which also leaves no selection.
    a.lista->setCurrentIndex(texto.isEmpty() ? -1 : a.lista->findText(texto));
}

void TPaginaConfigGerais::atualizaMATconfigGerais()
{
    TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    // An empty result leaves the stored system password unchanged.
    const QByteArray senha = TConv::senhaParaBytes(fSenha->text());
    if (!senha.isEmpty())
        e2.setNumSenhaRozavorovir(senha);
    for (int i = 0; i < fChaves.size(); ++i)
        e2.setParametro(chavesGerais[i].id, 0, umByte(fChaves.at(i)->isChecked() ? 0 : 1));
    e2.setBloqRotaInteligente(umByte(fRotas->isChecked() ? 0 : 1));
    for (int i = 0; i < fCodigos.size(); ++i) {
        // Two digits per code. An empty conversion leaves that parameter untouched.
        const QByteArray b = TDigitosPabx::digitosParaBytes(fCodigos.at(i)->text(), 2);
        if (!b.isEmpty())
            e2.setParametro(codigos[i].id, 0, b);
    }
    e2.setNumRingsAtendimentoAuto(umByte(fToques->value()));
    // currentIndex is -1 when nothing is selected, and qMax turns that into 0.
    e2.setConfigControleAutoTrafego(umByte(qMax(0, fControle->currentIndex())));
    e2.setNumTimeoutControleAutomaticoTrafego(umByte(fTimeout->value()));
    // cleanText is the spin box text without prefix or suffix, and that text is what
    // tempoLoopParaByte converts.
    e2.setNumTempoLoopChamadaCobrar(umByte(TConversoesTroncoPabx::tempoLoopParaByte(fTempoLoop->cleanText())));
    if (const QByteArray ddd = TDigitosPabx::digitosParaBytes(fDdd->text(), 2); !ddd.isEmpty())
        e2.setNumDDDCliente(ddd);
    gravaAtendedor(fAtendedor[0], true);
    gravaAtendedor(fAtendedor[1], false);
    e2.setBloqModoNoturnoAuto(umByte(fNoturno->isChecked() ? 0 : 1));
    // The period is encoded from the on/off state and the two times together, even when automatic
    // night mode is off.
    e2.setNumPeriodoNoturnoAuto(TConv::periodoNoturno(fNoturno->isChecked(), fInicio->time(), fFim->time()));
    e2.setTempTimeoutMoneysave(umByte(qMax(1, fTimeoutMoneySave->value())));
}

void TPaginaConfigGerais::atualizaCamposConfigGerais()
{
    const TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    // An unprogrammed password (FF) shows empty rather than as "255".
    fSenha->setText(TConv::bytesParaSenha(e2.getNumSenhaRozavorovir().replace(char(0xFF), QByteArray())));
    for (int i = 0; i < fChaves.size(); ++i)
        fChaves.at(i)->setChecked(byte0(e2.getParametro(chavesGerais[i].id, 0)) == 0);
    fRotas->setChecked(byte0(e2.getBloqRotaInteligente()) == 0);
    // setChecked does not emit clicked, so the group's enabling is refreshed here by hand.
    chkRotasInteligentesClick();
    for (int i = 0; i < fCodigos.size(); ++i)
        fCodigos.at(i)->setText(TNumeracaoPabx::bytesParaDigitos(e2.getParametro(codigos[i].id, 0)));
    fToques->setValue(byte0(e2.getNumRingsAtendimentoAuto()));
    const int controle = byte0(e2.getConfigControleAutoTrafego());
    // Values outside the five items fall back to index 0, Desabilitado.
    fControle->setCurrentIndex(controle < fControle->count() ? controle : 0);
    fTimeout->setValue(byte0(e2.getNumTimeoutControleAutomaticoTrafego()));
    fTempoLoop->setValue(TConversoesTroncoPabx::byteParaTempoLoop(byte0(e2.getNumTempoLoopChamadaCobrar())));
    fDdd->setText(TNumeracaoPabx::bytesParaDigitos(e2.getNumDDDCliente()));
    // Day first, then night. Each call refills its own list before selecting.
    carregaAtendedor(fAtendedor[0], byte0(e2.getRamalGrupoAtendedorPortariaDiurno()));
    carregaAtendedor(fAtendedor[1], byte0(e2.getRamalGrupoAtendedorPortariaNoturno()));
    fNoturno->setChecked(byte0(e2.getBloqModoNoturnoAuto()) == 0);
    chkModoNoturnoAutoClick();
    const auto [inicio, fim] = TConv::lePeriodoNoturno(e2.getNumPeriodoNoturnoAuto());
    fInicio->setTime(inicio);
    fFim->setTime(fim);
    // A stored 0 is shown as 0 until the field loses focus or the page is written back as 1.
    fTimeoutMoneySave->setValue(byte0(e2.getTempTimeoutMoneysave()));
}

// ---- network and resets ---------------------------------------------------------------------

TPaginaRede::TPaginaRede(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    // This page has no scroll area: widgets sit directly on the page, below its alturaCabecalho
    // header.
    QWidget* c = this;
    QGroupBox* gbCom = grupo(c, "gbComunicacao", QStringLiteral("Configurações de rede"),
                             QRect(10, alturaCabecalho + 8, 430, 250));
    fDhcp = caixa(gbCom, QStringLiteral("chkDhcp"), QStringLiteral("Ativar DHCP (IP dinâmico)"), QRect(12, 24, 300, 22));
    connect(fDhcp, &QCheckBox::clicked, this, [this] { chkDhcpClick(); });
    rotulo(gbCom, QStringLiteral("Porta:"), QRect(12, 56, 60, 22));
    fPorta = campo(gbCom, QStringLiteral("edtPorta"), 5, QRect(80, 54, 80, 26));
    // The fixed-IP box is nested in the network box, so enabling or disabling it covers all twelve
    // octet fields at once.
    fGbIpFixo = grupo(gbCom, "grpBoxConfigIPfixo", QStringLiteral("Configurações de IP fixo"), QRect(12, 90, 406, 148));
    struct TLinha
    {
        const char* legenda;
        const char* prefixo;
        QList<QLineEdit*>* campos;
    };
    // Each row names its fields from a prefix plus an index (edtIP0 to edtIP3, and likewise for
    // the others). It holds a pointer to the member list, so one loop fills fIp, fMascara and
    // fGateway.
    const TLinha linhas[] = {{"IP:", "edtIP", &fIp}, {"Máscara:", "edtMas", &fMascara}, {"Gateway:", "edtGat", &fGateway}};
    int y = 26;
    for (const TLinha& l : linhas) {
        rotulo(fGbIpFixo, QString::fromUtf8(l.legenda), QRect(12, y + 2, 70, 22));
        for (int i = 0; i < 4; ++i) {
            QLineEdit* e = campo(fGbIpFixo, QLatin1String(l.prefixo) + QString::number(i), 3,
                                 QRect(90 + i * 74, y, 56, 26));
            // Typing 300 becomes 255. The setText re-emits textChanged, but 255 passes the test,
            // so the handler does not loop.
            connect(e, &QLineEdit::textChanged, this, [e] { // edtIP0Change
                if (e->text().toInt() > 255)
                    e->setText(QStringLiteral("255"));
            });
            *l.campos << e;
            // Only three dots are added, one between each pair of octets.
            if (i < 3)
                rotulo(fGbIpFixo, QStringLiteral("."), QRect(150 + i * 74, y + 2, 10, 22));
        }
        y += 38;
    }

    QGroupBox* gb9 = grupo(c, "GroupBox9", QStringLiteral("Resets"), QRect(450, alturaCabecalho + 8, 330, 130));
    QGroupBox* gb13 = grupo(gb9, "GroupBox13", QStringLiteral("Opções"), QRect(12, 24, 306, 60));
    fOpcoesReset = new QComboBox(gb13);
    fOpcoesReset->setObjectName(QStringLiteral("cmbBoxOpcoesDeReset"));
    // Index 0 is a blank entry meaning no option, so Sistema is 1 and Geral is 5.
    // retornaOpcaoDeReset returns this index as the reset byte.
    fOpcoesReset->addItems({QString(), QStringLiteral("Sistema"), QStringLiteral("Usuário"),
                            QStringLiteral("Senha de usuário"), QStringLiteral("Bilhetagem"), QStringLiteral("Geral")});
    fOpcoesReset->setGeometry(12, 24, 280, 26);
    fResetar = new QPushButton(QStringLiteral("Resetar"), gb9);
    fResetar->setObjectName(QStringLiteral("btnResetar"));
    fResetar->setGeometry(12, 92, 120, 28);
    // The button starts disabled and is enabled only through habilitaResetar.
    fResetar->setEnabled(false);
    connect(fOpcoesReset, &QComboBox::currentIndexChanged, this,
            [this] { habilitaResetar(); }); // cmbBoxOpcoesDeResetChange
    connect(fResetar, &QPushButton::clicked, this, [this] { // btnResetarClick
        // The connection is checked again at click time, because it may have dropped after the
        // button was enabled.
        if (!fEditor.conectado())
            return;
        // The reset command runs only if the user confirms.
        if (TNotificador::pergunta(QStringLiteral("Resetando, o sistema irá desconectar e permanecerá off-line até a "
                                                  "sua reconexão!\rTem certeza que deseja resetar?")))
            fEditor.executa(tcResetar);
    });
}

// A reset needs a central to go to: only while connected and with an option chosen.
void TPaginaRede::habilitaResetar() { fResetar->setEnabled(fOpcoesReset->currentIndex() > 0 && fEditor.conectado()); }

// With DHCP on, the whole fixed-IP box is disabled.
void TPaginaRede::chkDhcpClick() { fGbIpFixo->setEnabled(!fDhcp->isChecked()); }

// With no selection the index is -1, and qMax returns 0, the blank option.
quint8 TPaginaRede::retornaOpcaoDeReset() const { return quint8(qMax(0, fOpcoesReset->currentIndex())); }

void TPaginaRede::selecionaOpcaoDeReset(int i) { fOpcoesReset->setCurrentIndex(i); }

bool TPaginaRede::dhcp() const { return fDhcp->isChecked(); }

QString TPaginaRede::host() const
{
    QStringList l;
    for (QLineEdit* e : fIp)
        l << QString::number(e->text().toInt());
    return l.join(QLatin1Char('.'));
}

// Leading zeros are dropped, and non-numeric or empty text gives "0".
QString TPaginaRede::porta() const { return QString::number(fPorta->text().toInt()); }

bool TPaginaRede::dadosValidos()
{
    if (!TConv::portaValida(fPorta->text())) {
        TNotificador::mensagem(QStringLiteral("Porta inválida! Informe uma porta entre 1 e 65535."));
        fPorta->setFocus();
        return false;
    }
    // Without DHCP only the IP fields are checked here. The message does not move focus.
    if (!fDhcp->isChecked()) {
        QStringList octetos;
        for (QLineEdit* e : fIp)
            octetos << e->text();
        // An empty result from octetosParaBytes marks the address as unusable.
        if (TConv::octetosParaBytes(octetos).isEmpty()) {
            TNotificador::mensagem(QStringLiteral("Endereço IP incompleto! Preencha os quatro campos do IP "
                                                  "com valores de 0 a 255."));
            return false;
        }
    }
    return true;
}

void TPaginaRede::atualizaMATrede()
{
    TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    // Unlike the general page's switches, checked writes 1 here, and atualizaCamposRede reads 1 as
    // checked.
    e2.setBloqEthernetDhcp(umByte(fDhcp->isChecked() ? 1 : 0));
    auto grava = [](const QList<QLineEdit*>& campos) {
        QStringList l;
        for (QLineEdit* e : campos)
            l << e->text();
        return TConv::octetosParaBytes(l);
    };
    // An address is written only if its octets convert. Otherwise the stored address is kept.
    if (const QByteArray b = grava(fIp); !b.isEmpty())
        e2.setConfigEthernetIp(b);
    if (const QByteArray b = grava(fMascara); !b.isEmpty())
        e2.setConfigEthernetMask(b);
    if (const QByteArray b = grava(fGateway); !b.isEmpty())
        e2.setConfigEthernetGateway(b);
    if (const QByteArray p = TConv::portaParaBytes(fPorta->text()); !p.isEmpty())
        e2.setConfigEthernetPorta(p);
}

void TPaginaRede::atualizaCamposRede()
{
    const TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    fDhcp->setChecked(byte0(e2.getBloqEthernetDhcp()) == 1);
    // setChecked does not emit clicked, so the fixed-IP box is enabled or disabled here by hand.
    chkDhcpClick();
    auto mostra = [](const QList<QLineEdit*>& campos, const QByteArray& b) {
        const QStringList l = TConv::bytesParaOctetos(b);
        for (int i = 0; i < campos.size(); ++i)
            campos.at(i)->setText(l.value(i));
    };
    mostra(fIp, e2.getConfigEthernetIp());
    mostra(fMascara, e2.getConfigEthernetMask());
    mostra(fGateway, e2.getConfigEthernetGateway());
    fPorta->setText(TConv::bytesParaPorta(e2.getConfigEthernetPorta()));
}

// ---- date and time ---------------------------------------------------------------------------

TPaginaDataHora::TPaginaDataHora(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent), fAgora([] { return QDateTime::currentDateTime(); })
{
    // fAgora defaults to the current date and time. setRelogioPC replaces it.
    QGroupBox* gb = grupo(this, "GroupBox15", QStringLiteral(" Data e hora atual da central * "),
                          QRect(10, alturaCabecalho + 8, 420, 300));
    rotulo(gb, QStringLiteral("Hora:"), QRect(12, 28, 50, 22));
    fHora = new QTimeEdit(gb);
    fHora->setObjectName(QStringLiteral("DtTmPkrHrCentral"));
    fHora->setDisplayFormat(QStringLiteral("HH:mm"));
    fHora->setGeometry(70, 26, 80, 26);
    rotulo(gb, QStringLiteral("Data:"), QRect(12, 62, 50, 22));
    fData = new QCalendarWidget(gb);
    fData->setObjectName(QStringLiteral("dataCentral"));
    fData->setGeometry(70, 62, 320, 190);
    rotulo(gb, QStringLiteral("Observação:"), QRect(12, 258, 90, 18));
    rotulo(gb, QStringLiteral("* Para atualizar a data e hora clique em receber página."), QRect(12, 276, 400, 18));
    auto* btn = new QPushButton(QStringLiteral("Carregar data e hora do computador para os campos"), this);
    btn->setObjectName(QStringLiteral("btnDataHoraAtualPC"));
    btn->setGeometry(10, alturaCabecalho + 316, 420, 30);
    connect(btn, &QPushButton::clicked, this, [this] { btnDataHoraAtualPCClick(); });
}

QByteArray TPaginaDataHora::retornaDataHora() const { return TConv::dataHora(fData->selectedDate(), fHora->time()); }

void TPaginaDataHora::carregaDataHora(const QByteArray& dado)
{
    const auto dh = TConv::leDataHora(dado);
    // Data that cannot be read leaves both fields unchanged.
    if (!dh)
        return;
    fData->setSelectedDate(dh->data);
    fHora->setTime(dh->hora);
}

void TPaginaDataHora::btnDataHoraAtualPCClick()
{
    const QDateTime agora = fAgora();
    fData->setSelectedDate(agora.date());
    // Seconds are dropped to match the HH:mm display, so 14:05:37 becomes 14:05.
    fHora->setTime(QTime(agora.time().hour(), agora.time().minute()));
    // The fields keep the computer's time whether or not the user chooses to send it now.
    if (TNotificador::pergunta(QStringLiteral("Deseja enviar a data e hora agora?")))
        fEditor.executaAcaoEditor(TAcaoEditorPabx::EnviarPagina);
}
