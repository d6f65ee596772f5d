/*
 * Checks the SQL text returned by each TSqlUtils builder against exact strings, as a table of
 * cases. Each case pairs a label with a lambda that builds the text and with the expected result.
 * The loop runs every lambda and reports the label on a mismatch. An empty where, order or column
 * argument must drop its clause entirely, so the cases also pin down the spacing, such as the
 * double space before the values list in InsertInto.
 */
#include "register/tsqlutils.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

struct CasoSql
{
    const char* nome;
    // Kept as a callable so each builder runs inside the loop, under the label that the failure
    // message shows.
    std::function<QString()> monta;
    const char* esperado;
};

TEST(TSqlUtils, TextosDosComandos)
{
    const CasoSql casos[] = {
        {"insert com colunas", [] { return TSqlUtils::InsertInto("CLIENTE", "ID,NOME", "?,?"); },
         "insert into CLIENTE (ID,NOME) values  (?,?)"},
        {"insert sem colunas", [] { return TSqlUtils::InsertInto("GRUPO", "", "?,?,?"); },
         "insert into GRUPO values  (?,?,?)"},
        {"select sem where", [] { return TSqlUtils::SelectFromWhere("*", "CLIENTE", ""); },
         "Select * from CLIENTE"},
        {"select com where", [] { return TSqlUtils::SelectFromWhere("*", "CLIENTE", "ID=?"); },
         "Select * from CLIENTE where ID=?"},
        {"select ordenado", [] { return TSqlUtils::SelectFromWhereOrderBy("*", "USUARIO", "", "ID"); },
         "Select * from USUARIO order by ID"},
        {"select where sem ordem",
         [] { return TSqlUtils::SelectFromWhereOrderBy("NOME", "GRUPO", "ID=?", ""); },
         "Select NOME from GRUPO where ID=?"},
        {"select where e ordem",
         [] { return TSqlUtils::SelectFromWhereOrderBy("*", "GRUPO", "ID=?", "NOME"); },
         "Select * from GRUPO where ID=? order by NOME"},
        {"update com where", [] { return TSqlUtils::UpdateSQL("T", "C = ?", "ID=5"); },
         "update T set C = ? where ID=5"},
        {"update sem where", [] { return TSqlUtils::UpdateSQL("T", "A = ?,B = ?", ""); },
         "update T set A = ?,B = ?"},
        {"delete sem where", [] { return TSqlUtils::DeleteSQL("CLIENTE", ""); }, "delete from CLIENTE"},
        {"delete com where", [] { return TSqlUtils::DeleteSQL("CLIENTE", "ID=?"); },
         "delete from CLIENTE where ID=?"},
    };
    // Comparing as std::string makes gtest print both texts when they differ.
    for (const CasoSql& c : casos)
        EXPECT_EQ(c.monta().toStdString(), c.esperado) << c.nome;
}

} // namespace
