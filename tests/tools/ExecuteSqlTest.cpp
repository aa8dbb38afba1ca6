// migra-sql as an installer runs it on the embedded ERP database: a file of statements, each statement that
// changes rows followed by its count, so that one that matched nothing is seen.

#include "platform/base/Text.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ErpDatabase.h"
#include "tests/support/LegacyFixtures.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ChildProcess;
using Rows = std::vector<std::vector<std::string>>;

class ExecuteSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.connection().execute(
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('A1', '1'); INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) "
            "VALUES ('A2', '2'); INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('A3', '3'); INSERT INTO "
            "TA_CONFIGURACION (CLAVE, VALOR) VALUES ('B1', '4')");
    }

    // Runs migra-sql on the test's database with a file holding `statements`; its standard error goes into
    // its output where it was written.
    ChildProcess& run(std::string_view statements)
    {
        testing_support::writeBytes(script, statements);
        program.emplace(std::vector<std::string>{MIGRA_SQL_PROGRAM, database.connectionText(), script.string()},
                        std::map<std::string, std::optional<std::string>>{}, true);
        program->wait();
        return *program;
    }

    Rows configuration() { return database.rows("SELECT CLAVE, VALOR FROM TA_CONFIGURACION ORDER BY CLAVE"); }

    testing_support::ErpDatabase database;
    testing_support::TempFolder folder;
    std::filesystem::path script = folder.path() / "statements.sql";
    std::optional<ChildProcess> program;
};

TEST_F(ExecuteSql, EachStatementThatChangesRowsIsFollowedByItsCount)
{
    ChildProcess& done = run("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'C1'\n"
                             "UPDATE TA_CONFIGURACION SET VALOR = VALOR + '0' WHERE CLAVE LIKE 'A%'\n"
                             "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'B1'\n");
    EXPECT_EQ(done.wait(), 0);
    EXPECT_EQ(done.output(), "(0 filas afectadas)\n(3 filas afectadas)\n(1 filas afectadas)\n");
    EXPECT_EQ(configuration(), (Rows{{"A1", "10"}, {"A2", "20"}, {"A3", "30"}}));
}

TEST_F(ExecuteSql, WhatChangesNoRowsOrDoesNotRunHasNoCountAndAFailureIsToldWhereItCame)
{
    // A query, a new table, an insertion its IF passes over and one the key refuses have no count; the
    // refusal comes between the counts of the statements around it, and the file's later statements run.
    ChildProcess& done = run("SELECT CLAVE FROM TA_CONFIGURACION\n"
                             "CREATE TABLE NOTAS (TEXTO varchar(10))\n"
                             "IF NOT EXISTS (SELECT CLAVE FROM TA_CONFIGURACION WHERE CLAVE = 'A1')\n"
                             "    INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('A1', 'otro')\n"
                             "IF NOT EXISTS (SELECT CLAVE FROM TA_CONFIGURACION WHERE CLAVE = 'C1')\n"
                             "    INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('C1', '5')\n"
                             "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('B1', 'doble')\n"
                             "INSERT INTO NOTAS (TEXTO) SELECT CLAVE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'A%'\n");
    EXPECT_EQ(done.wait(), 1);
    const std::string output = done.output();
    ASSERT_TRUE(output.ends_with("\n")) << output;
    const std::vector<std::string> lines = base::split(output.substr(0, output.size() - 1), "\n");
    ASSERT_GE(lines.size(), 3u) << output;
    EXPECT_EQ(lines.front(), "(1 filas afectadas)");
    EXPECT_TRUE(lines[1].starts_with("2627: ")) << output;
    EXPECT_EQ(lines.back(), "(3 filas afectadas)");
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].find("filas afectadas"), std::string::npos) << lines[i];
    EXPECT_EQ(configuration(), (Rows{{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"B1", "4"}, {"C1", "5"}}));
    EXPECT_EQ(database.rows("SELECT COUNT(*) FROM NOTAS"), (Rows{{"3"}}));
}

}  // namespace
