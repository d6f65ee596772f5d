/*
 * Writes and reads the log of writes to a central in table GRAVACAO. A process-wide callback, set
 * through defineQuem, names the user. Without it, the machine's user name from the environment is
 * used. registra fills missing time and user, cuts each text to a maximum length and, when the
 * database is not open or the insert fails, prints the entry to stderr. lista builds a
 * parameterised query from the optional filters.
 */
#include "register/tregistrogravacoes.h"

#include "register/ttgenericdao.h"

#include <QProcessEnvironment>
#include <QSqlRecord>
#include <cstdio>

namespace {
std::function<QString()>& fonteQuem()
{
    // Function-local static shared by the whole process; it stays empty until defineQuem is
    // called.
    static std::function<QString()> f;
    return f;
}

QString cabe(const QString& s, int n)
{
    return s.left(n);
}
} // namespace

void TRegistroGravacoes::defineQuem(std::function<QString()> quem)
{
    fonteQuem() = std::move(quem);
}

QString TRegistroGravacoes::quem()
{
    return fonteQuem() ? fonteQuem()() : usuarioDoSistema();
}

QString TRegistroGravacoes::usuarioDoSistema()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // USER first, then LOGNAME, then "desconhecido" when both are empty or unset.
    const QString nome = env.value(QStringLiteral("USER"), env.value(QStringLiteral("LOGNAME")));
    return nome.isEmpty() ? QStringLiteral("desconhecido") : nome;
}

void TRegistroGravacoes::registra(const TGravacao& g)
{
    const QDateTime quando = g.quando.isValid() ? g.quando : QDateTime::currentDateTime();
    const QString usuario = g.usuario.isEmpty() ? quem() : g.usuario;
    if (TTGenericDao::existeInstancia()) {
        try {
            // Texts are cut to 80 characters for the user, 50 for the client, 30 for the model, 60
            // for the action and 200 for the result.
            TTGenericDao::instancia().genericCreate(
                QStringLiteral("GRAVACAO"),
                {QStringLiteral("DATAHORA"), QStringLiteral("USUARIO"), QStringLiteral("CLIENTE"),
                 QStringLiteral("MODELO"), QStringLiteral("ACAO"), QStringLiteral("ITENS"),
                 QStringLiteral("RESULTADO")},
                {quando, cabe(usuario, 80), cabe(g.cliente, 50), cabe(g.modelo, 30), cabe(g.acao, 60), g.itens,
                 cabe(g.resultado, 200)});
            return;
        } catch (const TErroBanco& e) {
            // After a database error the code falls through to the plain stderr line below, so the
            // entry is still printed.
            std::fprintf(stderr, "Registro de gravações: %s\n", qPrintable(e.mensagem()));
        }
    }
    std::fprintf(stderr, "gravação: %s | %s | %s | %s | %d itens | %s\n",
                 qPrintable(quando.toString(Qt::ISODate)), qPrintable(usuario), qPrintable(g.cliente),
                 qPrintable(g.acao), g.itens, qPrintable(g.resultado));
}

QList<TGravacao> TRegistroGravacoes::lista(const QString& cliente, const QDate& de, const QDate& ate)
{
    QStringList onde;
    QVariantList valores;
    // Each condition's value is appended in the same order as its "?" so the placeholders bind
    // correctly.
    if (!cliente.isEmpty()) {
        onde << QStringLiteral("CLIENTE = ?");
        valores << cliente;
    }
    if (de.isValid()) {
        onde << QStringLiteral("DATAHORA >= ?");
        valores << QDateTime(de, QTime(0, 0));
    }
    if (ate.isValid()) {
        onde << QStringLiteral("DATAHORA < ?");
        // The end date counts as a whole day: for ate equal to the 10th, the condition is DATAHORA
        // < the 11th at 00:00.
        valores << QDateTime(ate.addDays(1), QTime(0, 0));
    }
    QString sql = QStringLiteral("select * from GRAVACAO");
    if (!onde.isEmpty())
        sql += QStringLiteral(" where ") + onde.join(QStringLiteral(" and "));
    // ID breaks ties between entries with the same DATAHORA, newest row first.
    sql += QStringLiteral(" order by DATAHORA desc, ID desc");
    QList<TGravacao> lista;
    for (const QSqlRecord& r : TTGenericDao::instancia().consulta(sql, valores)) {
        auto t = [&](const char* c) { return r.value(QLatin1String(c)).toString(); };
        lista << TGravacao{r.value(QStringLiteral("DATAHORA")).toDateTime(), t("USUARIO"), t("CLIENTE"), t("MODELO"),
                           t("ACAO"), r.value(QStringLiteral("ITENS")).toInt(), t("RESULTADO")};
    }
    return lista;
}
