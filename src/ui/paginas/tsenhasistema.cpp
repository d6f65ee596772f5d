/*
 * Builds the system-password group of two masked four-digit fields and holds the static check that
 * decides whether a typed password may be sent. The three refusal texts are shared constants, so
 * callers can show them and tests can compare against them.
 */
#include "ui/paginas/tsenhasistema.h"

#include "ui/paginas/tcamposdigitos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

const QString TSenhaSistema::msgSenhaBranco = QStringLiteral("Não é possível enviar programação com senha em branco!");
const QString TSenhaSistema::msgSenhaSistemaIncompleta =
    QStringLiteral("Senha do sistema incompleta, essa senha tem que ser de 4 dígitos!");
const QString TSenhaSistema::msgSenhaNaoConfere = QStringLiteral(
    "Programação não pode ser enviada! A senha de sistema foi alterada e a confirmação não confere.");

TSenhaSistema::TSenhaSistema(QWidget* pai, int x, int y)
{
    fGrupo = new QGroupBox(QStringLiteral(" Senha de sistema "), pai);
    fGrupo->setObjectName(QStringLiteral("gbSenhaSistema"));
    fGrupo->setGeometry(x, y, 300, 92);
    auto* ls = new QLabel(QStringLiteral("Senha:"), fGrupo);
    ls->setGeometry(12, 24, 100, 22);
    fSenha = campoDigitos(fGrupo, QStringLiteral("edtSenhaRozavorovir"), 4);
    fSenha->setEchoMode(QLineEdit::Password);
    fSenha->setGeometry(120, 24, 160, 22);
    auto* lc = new QLabel(QStringLiteral("Confirmação:"), fGrupo);
    lc->setGeometry(12, 58, 100, 22);
    fConfirmacao = campoDigitos(fGrupo, QStringLiteral("edtConfirmacaoSenhaRozavorovir"), 4);
    fConfirmacao->setEchoMode(QLineEdit::Password);
    fConfirmacao->setGeometry(120, 58, 160, 22);
}

// Checks run in a fixed order: empty, shorter than 4, equal to the current password, then
// differing from the confirmation. A password equal to `atual` passes without any confirmation and
// leaves `alterada` false. Example: senha "1234", confirmacao "1234", atual "7248" gives no
// refusal and `alterada` true; with confirmacao "1235" it gives msgSenhaNaoConfere.
std::optional<QString> TSenhaSistema::recusa(const QString& senha, const QString& confirmacao, const QString& atual,
                                             bool& alterada)
{
    // Reset first, so every refusal and the unchanged-password case report false.
    alterada = false;
    if (senha.isEmpty())
        return msgSenhaBranco;
    if (senha.size() < 4)
        return msgSenhaSistemaIncompleta;
    if (senha == atual)
        return std::nullopt;
    if (senha != confirmacao)
        return msgSenhaNaoConfere;
    alterada = true;
    return std::nullopt;
}
