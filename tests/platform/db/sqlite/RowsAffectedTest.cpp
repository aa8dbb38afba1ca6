// The rows each statement of a batch changed, told statement by statement as the server counts them:
// nothing for a statement that changes no rows, did not run or failed.

#include "platform/base/Error.h"
#include "tests/support/ErpDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(RowsAffected, EachStatementThatChangesRowsIsToldItsOwnCountInTurn)
{
    testing_support::ErpDatabase erp;
    std::vector<long> told;
    try {
        // Rows of one shape (the second is made from what was kept of the first), a query, a new table, an
        // insertion its IF passes over and one it runs, one the key refuses, writes through a view's
        // triggers, a transaction, and statements that match nothing.
        erp.connection().execute(
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('A1', '1')\n"
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('A2', '2')\n"
            "SELECT CLAVE FROM TA_CONFIGURACION\n"
            "CREATE TABLE NOTAS (TEXTO varchar(10))\n"
            "IF NOT EXISTS (SELECT CLAVE FROM TA_CONFIGURACION WHERE CLAVE = 'A1') "
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('A1', 'otro')\n"
            "IF NOT EXISTS (SELECT CLAVE FROM TA_CONFIGURACION WHERE CLAVE = 'A3') "
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('A3', '3')\n"
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('A1', 'doble')\n"
            "BEGIN TRANSACTION\n"
            "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE) SELECT '  FC', CLAVE FROM TA_CONFIGURACION\n"
            "DELETE FROM C_MV_CPTE WHERE IDCOMPROBANTE = 'A2'\n"
            "COMMIT TRANSACTION\n"
            "UPDATE TA_CONFIGURACION SET VALOR = 'x' WHERE CLAVE = 'B1'\n"
            "DELETE FROM NOTAS\n",
            [&](long rows) { told.push_back(rows); });
    } catch (const base::Error&) {
    }
    EXPECT_EQ(erp.nativeErrors(), (std::vector<long>{2627, 3621}));
    EXPECT_EQ(told, (std::vector<long>{1, 1, 1, 3, 1, 0, 0}));
    EXPECT_EQ(erp.rows("SELECT COUNT(*) FROM MV_CPTE"), (std::vector<std::vector<std::string>>{{"2"}}));
    // A batch that fails raises: what it returns is the total of a batch that does not.
    told.clear();
    const long total = erp.connection().execute("DELETE FROM MV_CPTE\nUPDATE TA_CONFIGURACION SET VALOR = 'y'",
                                     [&](long rows) { told.push_back(rows); });
    EXPECT_EQ(told, (std::vector<long>{2, 3}));
    EXPECT_EQ(total, 5);
}

}  // namespace
