#pragma once

#include <QString>

// Statement texts of the register. Values never go into these texts: callers
// pass "?" placeholders where a value belongs and bind the values.
class TSqlUtils
{
public:
    static QString InsertInto(const QString& Tabela, const QString& Campos, const QString& Valores);
    static QString SelectFromWhere(const QString& Campos, const QString& Tabelas, const QString& Where);
    static QString SelectFromWhereOrderBy(const QString& Campos, const QString& Tabelas,
                                          const QString& Where, const QString& OrderBy);
    static QString UpdateSQL(const QString& Tabela, const QString& Colunas_E_Valores, const QString& Where);
    static QString DeleteSQL(const QString& Tabela, const QString& Where);
};
