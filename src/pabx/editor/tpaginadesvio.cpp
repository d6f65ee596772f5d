#include "pabx/editor/tpaginadesvio.h"

#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using S = TServicosRamalPabx;

const QString TPaginaDesvio::textoSemDestino = QStringLiteral("Para enviar, programe um número de desvio!");
const QStringList TPaginaDesvio::opcoes = {QStringLiteral("Desabilitado"), QStringLiteral("Sempre"),
                                           QStringLiteral("Se ocupado"),
                                           QStringLiteral("Se não atender após 4 toques"),
                                           QStringLiteral("Voice mail")};

TPaginaDesvio::TPaginaDesvio(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrDesvio"));
    fModelo = criaModelo(QStringLiteral("gbDesvioRamal"), 250, 130);
    auto* lbl = new QLabel(QStringLiteral("Número de destino:"), fModelo);
    lbl->setObjectName(QStringLiteral("lblNumDestinoRamal"));
    lbl->setGeometry(12, 24, 226, 20);
    auto* edt = new QLineEdit(fModelo);
    edt->setObjectName(QStringLiteral("edtNumDestinoRamal"));
    edt->setGeometry(12, 44, 226, 26);
    edt->setMaxLength(S::larguraNumero);
    TFiltrosTeclasPabx::aplica(edt, TFiltroTeclasPabx::Digitos);
    auto* lbl2 = new QLabel(QStringLiteral("Opções de desvio:"), fModelo);
    lbl2->setObjectName(QStringLiteral("lblOpcDesvio"));
    lbl2->setGeometry(12, 74, 226, 20);
    auto* cb = new QComboBox(fModelo);
    cb->setObjectName(QStringLiteral("cbOpcDesvio"));
    cb->addItems(opcoes);
    cb->setGeometry(12, 94, 226, 26);
    habilitaNumDestinoDesvio(edt, cb);
    liga(cb);
}

void TPaginaDesvio::liga(QComboBox* cb)
{
    connect(cb, &QComboBox::currentIndexChanged, this,
            [cb] { habilitaNumDestinoDesvio(linhaDe(cb)->findChild<QLineEdit*>(), cb); });
}

void TPaginaDesvio::ligaCopia(QWidget* copia, QWidget*)
{
    if (auto* cb = qobject_cast<QComboBox*>(copia))
        liga(cb);
}

void TPaginaDesvio::habilitaNumDestinoDesvio(QLineEdit* destino, QComboBox* lista)
{
    if (!destino || !lista)
        return;
    const bool aberto = S::opcaoPedeDestino(lista->currentIndex());
    if (!aberto)
        destino->clear();
    destino->setEnabled(aberto);
}

void TPaginaDesvio::atualizaMATDesvioSigaMe()
{
    TCpuPabx& cpu = fEditor.cpu();
    for (QGroupBox* linha : linhas()) {
        const int ramal = TCloneComponente::tag(linha);
        S::gravaNumDesvio(cpu.E2Prom(), ramal, linha->findChild<QLineEdit*>()->text(), cpu.EndFlexivelRamais());
        S::gravaConfigDesvio(cpu.E2Prom(), ramal, linha->findChild<QComboBox*>()->currentIndex());
    }
}

void TPaginaDesvio::atualizaCamposDesvioSigaMe()
{
    TCpuPabx& cpu = fEditor.cpu();
    int n = 0;
    for (QGroupBox* linha : linhas()) {
        const int ramal = TCloneComponente::tag(linha);
        auto* edt = linha->findChild<QLineEdit*>();
        auto* cb = linha->findChild<QComboBox*>();
        edt->setText(S::retornaNumDesvio(cpu.E2Prom(), ramal, cpu.EndFlexivelRamais()));
        fEditor.atualizaTituloGrupoRamal(edt, n++);
        {
            const QSignalBlocker bloqueio(cb);
            cb->setCurrentIndex(S::retornaOpcaoDesvio(cpu.E2Prom(), ramal));
        }
        habilitaNumDestinoDesvio(edt, cb);
    }
}

bool TPaginaDesvio::programadoDesvioEsemTelefone()
{
    for (QGroupBox* linha : linhas()) {
        auto* edt = linha->findChild<QLineEdit*>();
        if (edt->text().isEmpty() && S::opcaoPedeDestino(linha->findChild<QComboBox*>()->currentIndex())) {
            fEditor.mostraPagina(0, definicao().sub);
            fEditor.balao(edt, textoSemDestino);
            return true;
        }
    }
    return false;
}
