// A task whose transaction fails before its first record ends with its entry marked " ---> ERROR" and the
// cause under it. The database tells a failed statement in lines, one per error, each ending in a line break;
// under the entry they read as one line.

#include "tests/importer/movements/cheques/ChequeFixture.h"


namespace {

using namespace testing_support;

class TaskCause : public ChequeFixture {
protected:
    // From now on the database refuses to remove any row of `table`, as a trigger of the ERP might: error
    // 50000, "borrado rechazado".
    void refuseRemovals(std::string_view table)
    {
        alterDatabase(fmt::format(
            "CREATE TRIGGER NO_BORRA_{0} BEFORE DELETE ON {0} BEGIN SELECT RAISE(ABORT, 'borrado rechazado'); END", table));
    }
};

// The cheques in portfolio begin by removing the earlier run's cheques inside their transaction.
TEST_F(TaskCause, ATransactionRefusedAtItsStartShowsItsCauseOnOneLine)
{
    write({cheque("1", "7"), cheque("2", "8")});
    importCheques();
    const Rows before = rows("SELECT NUMERO, SECUENCIA, NROCOMPROBANTEBANCARIO FROM MV_ASIENTOS ORDER BY ID");
    ASSERT_EQ(before.size(), 4u);

    refuseRemovals("MV_ASIENTOS");
    const std::string cause = "Cheques en cartera anteriores: 50000 : borrado rechazado";
    prompter.expectMessage(ui::startsWith(cause + "\r\n3621 : "), ui::vbCritical | ui::vbOKOnly, "Aviso al Operador!",
                           ui::vbOK);
    importCheques();
    EXPECT_TRUE(prompter.satisfied()) << prompter.report();
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kCheques) + " ---> ERROR");
    const std::string& shown = window.LblDetalle.caption;
    EXPECT_EQ(shown.find_first_of("\r\n"), std::string::npos) << shown;
    EXPECT_EQ(shown, cause + "; 3621 : The statement has been terminated.");
    EXPECT_EQ(rows("SELECT NUMERO, SECUENCIA, NROCOMPROBANTEBANCARIO FROM MV_ASIENTOS ORDER BY ID"), before);
}

}  // namespace
