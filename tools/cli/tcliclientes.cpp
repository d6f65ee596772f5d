/*
 * Opens the local client register once and serves the client commands from it: listing clients,
 * finding one by name and storing a changed password back. clienteDoRegistro and clientes call
 * abreRegistro before using any DAO.
 */
#include "tclirozavorovir.h"

#include "register/taplicacao.h"
#include "register/tcamadasregistro.h"
#include "register/ttgenericdao.h"
#include "tclicomum.h"

using namespace TCliComum;

#include <QFileInfo>

bool TCliRozavorovir::abreRegistro()
{
    // The open register is kept in fRegistro, so later calls reuse it.
    if (fRegistro)
        return true;
    TAplicacao::preparaAmbienteDoBanco();
    QString erro;
    const std::optional<TConfigBanco> config = TAplicacao::configBanco(&erro);
    if (!config) {
        escreve(stderr, erro + QLatin1Char('\n'));
        return false;
    }
    // A local register (no server) whose file is missing is refused here rather than created.
    if (!config->servidor && !QFileInfo::exists(config->caminho)) {
        escreve(stderr, QStringLiteral("Registro local não encontrado: %1\n").arg(config->caminho));
        return false;
    }
    try {
        fRegistro = std::make_unique<TTGenericDao>(*config);
        // Passwords typed in an older register become Argon2id strings, as the console does.
        fRegistro->aplicaPatch();
    } catch (const TErroBanco& e) {
        // The reset means a failed open leaves no half-built register, and a later call tries
        // again.
        fRegistro.reset();
        escreve(stderr, QString(e.mensagem()).replace(QLatin1Char('\r'), QLatin1Char('\n')) + "\n");
        return false;
    }
    return true;
}

std::optional<TCliente> TCliRozavorovir::clienteDoRegistro(const QString& nome)
{
    if (!abreRegistro())
        return std::nullopt;
    // The first client whose name matches exactly is returned.
    for (const TCliente& c : TClienteDao().lerTodos())
        if (c.fNome == nome)
            return c;
    escreve(stderr, QStringLiteral("Cliente não encontrado no registro local: %1\n").arg(nome));
    return std::nullopt;
}

// clientes: name and model of every client of the local register.
int TCliRozavorovir::clientes()
{
    if (!abreRegistro())
        return codigoFalha;
    for (const TCliente& c : TClienteDao().lerTodos())
        escreve(stdout, c.fNome + QLatin1Char('\t') + c.fModelo + QLatin1Char('\n'));
    // -2 is the same value conferir returns when it finds no problems.
    return -2;
}

void TCliRozavorovir::atualizaSenha(const QString&, const QString& senha)
{
    if (!fClienteRegistro)
        return;
    // Short passwords are left-padded with zeros to four characters, so 42 becomes 0042. Longer
    // ones are kept whole.
    fClienteRegistro->fSenha = senha.rightJustified(4, QLatin1Char('0'));
    if (TClienteAction().atualizar(*fClienteRegistro))
        escreve(stderr, QStringLiteral("Senha do cliente %1 atualizada no registro local.\n").arg(fClienteRegistro->fNome));
}
