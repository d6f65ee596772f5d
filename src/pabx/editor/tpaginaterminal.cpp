/*
 * Builds the service terminal page, where typed text is turned into packets and sent through the
 * editor. The page also has toggle buttons for the CTI and serial debug outputs and eleven dump
 * buttons, and it shows the lines passed to adicionaLinha. TTerminalPabx::interpreta turns the
 * typed text into a command letter plus data. The toggle and dump buttons send a single byte
 * through execDebugMode. Each toggle button's caption records which state it will ask for next.
 */
#include "pabx/editor/tpaginaterminal.h"

#include "link/tnotificador.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tterminalpabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TPaginaTerminal::TPaginaTerminal(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    auto* gb = new QGroupBox(this);
    gb->setObjectName(QStringLiteral("GroupBox14"));
    gb->setGeometry(8, alturaCabecalho + 4, 778, 404);
    auto* obs = new QLabel(
        QStringLiteral("Obs.: Para enviar insira o dado em hexa separados por [ ]. Ex. Enviar 6A coloque [6A]."), gb);
    obs->setGeometry(10, 14, 600, 20);
    // The log is read-only. It changes only through adicionaLinha and the Limpar button.
    fMemo = new QPlainTextEdit(gb);
    fMemo->setObjectName(QStringLiteral("memoTerminal"));
    fMemo->setReadOnly(true);
    fMemo->setGeometry(10, 38, 600, 290);
    fComando = new QLineEdit(gb);
    fComando->setObjectName(QStringLiteral("edtEnvComando"));
    fComando->setGeometry(10, 336, 420, 28);
    // Pressing Enter in the command field does the same as the Enviar button.
    connect(fComando, &QLineEdit::returnPressed, this, [this] { btnEnviarClick(); });
    auto* enviar = new QPushButton(QStringLiteral("Enviar"), gb);
    enviar->setObjectName(QStringLiteral("btnEnviar"));
    enviar->setGeometry(436, 336, 84, 28);
    connect(enviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    auto* limpar = new QPushButton(QStringLiteral("Limpar"), gb);
    limpar->setObjectName(QStringLiteral("btnLimpar"));
    limpar->setGeometry(526, 336, 84, 28);
    connect(limpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });

    // The caption starts as the "enable" text, and the click handler compares against it to choose
    // the direction.
    fCti = new QPushButton(QLatin1String(TTerminalPabx::habilitaCti), gb);
    fCti->setObjectName(QStringLiteral("btnHab_desabDebugCTI"));
    fCti->setGeometry(620, 38, 150, 28);
    connect(fCti, &QPushButton::clicked, this, [this] { btnHab_desabDebugCTIClick(); });
    fSerial = new QPushButton(QLatin1String(TTerminalPabx::habilitaSerial), gb);
    fSerial->setObjectName(QStringLiteral("btnHab_desabDebugSerial"));
    fSerial->setGeometry(620, 70, 150, 28);
    connect(fSerial, &QPushButton::clicked, this, [this] { btnHab_desabDebugSerialClick(); });

    // Each dump button stores its request byte as a tag. The shared handler sends that tag as one
    // byte.
    auto dump = [this, gb](const QString& nome, const QString& texto, int tag, QRect g) {
        auto* b = new QPushButton(texto, gb);
        b->setObjectName(nome);
        b->setGeometry(g);
        TCloneComponente::setTag(b, tag);
        connect(b, &QPushButton::clicked, this, [this, b] { btnGetMatrizClick(b); });
    };
    // The matrix dump uses tag 4, and buffers 1..10 use tags 5..14.
    dump(QStringLiteral("btnGetMatriz"), QStringLiteral("matriz"), 4, QRect(620, 110, 150, 26));
    for (int i = 1; i <= 10; ++i)
        dump(QStringLiteral("btnGetBuffer%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("buffer %1").arg(i),
             4 + i, QRect(620 + ((i - 1) % 2) * 76, 140 + ((i - 1) / 2) * 30, 74, 26));
}

void TPaginaTerminal::btnEnviarClick()
{
    QString erro;
    // interpreta returns an empty result on failure and puts the reason in erro.
    const auto pacote = TTerminalPabx::interpreta(fComando->text(), &erro);
    if (!pacote) {
        // On a parse error only the message is shown, and nothing is sent.
        TNotificador::mensagem(erro);
        return;
    }
    // The command letter goes as a one-byte command with the parsed data bytes.
    fEditor.executaComando(QByteArray(1, pacote->letra), pacote->dados);
}

void TPaginaTerminal::btnLimparClick() { fMemo->clear(); }

void TPaginaTerminal::btnHab_desabDebugCTIClick()
{
    // Enabling sends 0x01 and disabling sends 0x00. The caption flips after the request, whatever
    // the result.
    const bool habilita = fCti->text() == QLatin1String(TTerminalPabx::habilitaCti);
    fEditor.execDebugMode(QByteArray(1, habilita ? '\x01' : '\x00'));
    fCti->setText(QLatin1String(habilita ? TTerminalPabx::desabilitaCti : TTerminalPabx::habilitaCti));
}

void TPaginaTerminal::btnHab_desabDebugSerialClick()
{
    // Serial debug uses 0x03 to enable and 0x02 to disable. The caption flips the same way as for
    // CTI.
    const bool habilita = fSerial->text() == QLatin1String(TTerminalPabx::habilitaSerial);
    fEditor.execDebugMode(QByteArray(1, habilita ? '\x03' : '\x02'));
    fSerial->setText(QLatin1String(habilita ? TTerminalPabx::desabilitaSerial : TTerminalPabx::habilitaSerial));
}

void TPaginaTerminal::btnGetMatrizClick(QPushButton* botao)
{
    // Sends the button's tag, 4 to 14, as the single request byte.
    fEditor.execDebugMode(QByteArray(1, char(TCloneComponente::tag(botao))));
}

// Each call appends one new paragraph to the log.
void TPaginaTerminal::adicionaLinha(const QString& linha) { fMemo->appendPlainText(linha); }
