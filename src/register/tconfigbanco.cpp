/*
 * Describes where the register lives: an embedded file, or a database on a server given by host,
 * port and path. deTexto builds this from a "host[/porta]:caminho" text. salvaEm and
 * deConfiguracao keep it in a settings file. enderecoServidor, descricao and contaChaveiro derive
 * display and lookup strings from the fields. The password is neither written nor read by the
 * settings methods.
 */
#include "register/tconfigbanco.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

TConfigBanco TConfigBanco::embutido(const QString& arquivo)
{
    TConfigBanco c;
    c.caminho = arquivo;
    return c;
}

std::optional<TConfigBanco> TConfigBanco::deTexto(const QString& texto, QString* erro)
{
    // host, an optional /port, then ':' and the path (which may hold ':' itself).
    static const QRegularExpression forma(QStringLiteral("^([A-Za-z0-9_.\\-]+|\\[[0-9A-Fa-f:]+\\])(?:/(\\d{1,5}))?:(.+)$"));
    // A hostname is letters, digits, "_", "." or "-"; an IPv6 address goes in brackets. Example:
    // "srv:C:\dados\reg.fdb" gives host "srv", the default port 3050 and path "C:\dados\reg.fdb".
    // The host cannot hold ':', so the first ':' after it is the split.
    const QRegularExpressionMatch m = forma.match(texto.trimmed());
    auto falha = [&](const QString& msg) -> std::optional<TConfigBanco> {
        if (erro)
            *erro = msg;
        return std::nullopt;
    };
    if (!m.hasMatch())
        return falha(QStringLiteral("Endereço do banco de dados inválido: \"%1\" (use servidor[/porta]:caminho).")
                         .arg(texto));
    TConfigBanco c;
    c.servidor = true;
    c.host = m.captured(1);
    if (!m.captured(2).isEmpty()) {
        // The pattern allows up to five digits, so values such as "0" or "70000" match and must be
        // refused here.
        c.porta = m.captured(2).toInt();
        if (c.porta < 1 || c.porta > 65535)
            return falha(QStringLiteral("Porta do servidor de banco de dados inválida: %1.").arg(m.captured(2)));
    }
    c.caminho = m.captured(3).trimmed();
    return c;
}

QString TConfigBanco::enderecoServidor() const
{
    // Example: host "srv", port 3050 and path "/x.fdb" give "srv/3050:/x.fdb".
    return QStringLiteral("%1/%2:%3").arg(host).arg(porta).arg(caminho);
}

QString TConfigBanco::descricao() const
{
    return servidor ? enderecoServidor() : QDir::toNativeSeparators(caminho);
}

QString TConfigBanco::contaChaveiro() const
{
    return usuario + QLatin1Char('@') + enderecoServidor();
}

void TConfigBanco::salvaEm(QSettings& s) const
{
    s.beginGroup(QStringLiteral("banco"));
    // An empty key inside the group removes every key in it, so a switch back to embedded leaves
    // no stale host, port or user behind.
    s.remove(QString());
    s.setValue(QStringLiteral("tipo"), servidor ? QStringLiteral("servidor") : QStringLiteral("embutido"));
    if (servidor) {
        s.setValue(QStringLiteral("host"), host);
        s.setValue(QStringLiteral("porta"), porta);
        s.setValue(QStringLiteral("caminho"), caminho);
        s.setValue(QStringLiteral("usuario"), usuario);
    }
    s.endGroup();
}

TConfigBanco TConfigBanco::deConfiguracao(const QSettings& s, const QString& embutidoPadrao)
{
    auto valor = [&](const char* chave) { return s.value(QStringLiteral("banco/") + QLatin1String(chave)); };
    TConfigBanco c = embutido(embutidoPadrao);
    // A missing "tipo", or any value other than "servidor", gives the embedded file.
    if (valor("tipo").toString() != QLatin1String("servidor"))
        return c;
    const QString host = valor("host").toString().trimmed(), caminho = valor("caminho").toString().trimmed();
    const int porta = valor("porta").toInt();
    // A file edited by hand into something unusable: the embedded register, as always.
    if (host.isEmpty() || caminho.isEmpty() || porta < 1 || porta > 65535)
        return c;
    c.servidor = true;
    c.host = host;
    c.porta = porta;
    c.caminho = caminho;
    // An empty or missing user keeps the default SYSDBA.
    const QString usuario = valor("usuario").toString().trimmed();
    if (!usuario.isEmpty())
        c.usuario = usuario;
    return c;
}
