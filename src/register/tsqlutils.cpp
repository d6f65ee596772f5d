/*
 * Builds the register's statement texts by joining keywords with the caller's pieces exactly as
 * given, adding an optional clause only when its text is non-empty. Nothing is quoted or escaped
 * here.
 */
#include "register/tsqlutils.h"

QString TSqlUtils::InsertInto(const QString& Tabela, const QString& Campos, const QString& Valores)
{
    QString sql = QStringLiteral("insert into ") + Tabela;
    // Empty Campos gives "insert into T values  (...)", so the values follow the table's column
    // order.
    if (!Campos.isEmpty())
        sql += QStringLiteral(" (") + Campos + QLatin1Char(')');
    return sql + QStringLiteral(" values  (") + Valores + QLatin1Char(')');
}

QString TSqlUtils::SelectFromWhere(const QString& Campos, const QString& Tabelas, const QString& Where)
{
    QString sql = QStringLiteral("Select ") + Campos + QStringLiteral(" from ") + Tabelas;
    // An empty Where leaves the clause out, so the select covers every row.
    if (!Where.isEmpty())
        sql += QStringLiteral(" where ") + Where;
    return sql;
}

QString TSqlUtils::SelectFromWhereOrderBy(const QString& Campos, const QString& Tabelas,
                                          const QString& Where, const QString& OrderBy)
{
    // Built on SelectFromWhere, so "order by" always follows any where clause.
    QString sql = SelectFromWhere(Campos, Tabelas, Where);
    if (!OrderBy.isEmpty())
        sql += QStringLiteral(" order by ") + OrderBy;
    return sql;
}

QString TSqlUtils::UpdateSQL(const QString& Tabela, const QString& Colunas_E_Valores, const QString& Where)
{
    QString sql = QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + Colunas_E_Valores;
    if (!Where.isEmpty())
        sql += QStringLiteral(" where ") + Where;
    return sql;
}

QString TSqlUtils::DeleteSQL(const QString& Tabela, const QString& Where)
{
    QString sql = QStringLiteral("delete from ") + Tabela;
    // An empty Where deletes every row of the table.
    if (!Where.isEmpty())
        sql += QStringLiteral(" where ") + Where;
    return sql;
}
