// The cheques in portfolio through "Iniciar/Importar": each cheque of CHEQUES becomes a "  CC" voucher with a
// two-line entry, replacing the earlier run's cheques as one transaction, so a run that cannot finish leaves
// the earlier cheques as they were.

#include "tests/importer/movements/cheques/ChequeFixture.h"
#include "tests/support/LegacyFixtures.h"

#include <filesystem>

namespace {

using namespace testing_support;

// The end of LblDetalle whenever a run stops before its cheques replace the earlier ones; the
// failing-run test checks it for every fault, the cancel included.
constexpr std::string_view kNoReemplazados = " - LOS CHEQUES EN CARTERA NO SE REEMPLAZARON";

// Reads MV_ASIENTOS back; ordering by NUMERO and then SECUENCIA fixes the index into lines(), so
// written[0] is the first cheque's debit and written[2] is the second cheque's first line.
class ChequesInPortfolio : public ChequeFixture {
protected:
    static std::vector<ColumnValues> lines()
    {
        // Every column of every line as name and value pairs, so expectColumns can check any
        // subset; a NULL column compares as the text "NULL".
        return records("SELECT * FROM MV_ASIENTOS ORDER BY NUMERO, SECUENCIA");
    }
    // Only the key pairs, to compare which voucher numbers and sequences a run leaves, whatever
    // their amounts.
    static Rows vouchers() { return rows("SELECT NUMERO, SECUENCIA FROM MV_ASIENTOS ORDER BY NUMERO, SECUENCIA"); }
    static Rows state()
    {
        // One row of four values: the entry lines, the banks, the calendar days and the "  CC"
        // booklet's X_ULTIMO_NRO. A single equality with a snapshot taken before a run proves that
        // the run added or removed nothing in the tables the import writes and took no number.
        return rows("SELECT (SELECT COUNT(*) FROM MV_ASIENTOS), (SELECT COUNT(*) FROM V_TA_BANCOS), "
                    "(SELECT COUNT(*) FROM MA_CALENDARIO), (SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC')");
    }
};

// The first cheque comes back as bank voucher 10001, IDBANCO "   7", IMPORTE 1500.5, VENCIMIENTO
// 2005-06-30 and FECHA 2005-07-15; its MES_OPERATIVO of 7 matches the month of FECHA, not the
// month of the due date.
TEST_F(ChequesInPortfolio, EachChequeBecomesATwoLineEntryOfItsOwnVoucher)
{
    write({cheque("10001", "007", "1500.5", "2005-06-30", "2005-07-15"), cheque("10002", "7", "200")});
    importCheques();
    // No box at all: a clean run is silent.
    EXPECT_TRUE(prompter.shown().empty());
    const auto written = lines();
    // Two cheques of two lines each: 2 × 2 = 4.
    ASSERT_EQ(written.size(), 4u);
    // Columns that every line shares, whatever the cheque or side. The apostrophe of O'Brien
    // reaches CABNOMBRE and DETALLE intact, and DETALLE is the name with "(Migrado Sistema
    // Oracle)" appended.
    const ColumnValues common{{"TIPO_REG", "  CC"}, {"TC", "  CC"}, {"SUCURSAL", "0001"}, {"LETRA", "X"},
                              {"CABCUENTA", "2110101"}, {"CABNOMBRE", "O'Brien"}, {"CUENTAORIGEN", "2110101"},
                              {"DETALLE", "O'Brien(Migrado Sistema Oracle)"}, {"TRANSMISION", "1"},
                              {"MONEDA", "   1"}, {"ESRESUMEN", "0"}, {"ES_SALDO_APERTURA", "0"},
                              {"USUARIO_LOGEADO", "tester"}};
    for (const ColumnValues& line : written) expectColumns(line, common, "line");
    // The debit line carries the cheque itself on account 1110102: its number, bank, due date and
    // clearing, with ESAJUSTE 0.
    expectColumns(written[0], {{"NUMERO", "00000001"}, {"SECUENCIA", "1"}, {"CUENTA", "1110102"}, {"IMPORTE", "1500.5"},
                               {"DEBE-HABER", "D"}, {"FECHA", "2005-07-15 00:00:00"},
                               {"FECHASUBDIARIO", "2005-07-15 00:00:00"}, {"VENCIMIENTO", "2005-06-30 00:00:00"},
                               {"MES_OPERATIVO", "7"}, {"PERIODO", "0"}, {"NUMERO ASIENTO", "1"},
                               {"NROCOMPROBANTEBANCARIO", "10001"}, {"CHPROPIO", "1"}, {"CLEARING", "48"},
                               {"IDBANCO", "   7"}, {"ESAJUSTE", "0"}},
                  "cheque 1, line 1");
    // The credit line repeats the amount on account 71104 with ESAJUSTE 1. Every cheque column is
    // NULL there, so only the debit line identifies the cheque.
    expectColumns(written[1], {{"NUMERO", "00000001"}, {"SECUENCIA", "2"}, {"CUENTA", "71104"}, {"IMPORTE", "1500.5"},
                               {"DEBE-HABER", "H"}, {"NUMERO ASIENTO", "1"}, {"NROCOMPROBANTEBANCARIO", "NULL"},
                               {"CHPROPIO", "NULL"}, {"CLEARING", "NULL"}, {"IDBANCO", "NULL"}, {"ESAJUSTE", "1"}},
                  "cheque 1, line 2");
    // The second cheque takes the next voucher, 00000002; only the columns that differ from the
    // first cheque are checked.
    expectColumns(written[2], {{"NUMERO", "00000002"}, {"MES_OPERATIVO", "6"}, {"PERIODO", "0"}, {"IDBANCO", "   7"}},
                  "cheque 2, line 1");
    // Banks "007" and "7" both become "   7", the number right-aligned in four places. One bank
    // row is therefore created, with the description "Alta automatica".
    EXPECT_EQ(rows("SELECT IDBANCO, DESCRIPCION FROM V_TA_BANCOS"), (Rows{{"   7", "Alta automatica"}}));
    // The due date gets exactly one calendar row.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM MA_CALENDARIO WHERE FECHA = '2005-06-30 00:00:00'"), (Rows{{"1"}}));
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kCheques) + " ---> FINALIZADO");
    // The counters count the last cheque too.
    EXPECT_TRUE(window.LblDetalle.caption.starts_with("Leidos 2 de 2 Grabados:2 Errores: 0\r\n Inicio: ")) << window.LblDetalle.caption;
    // After the start and elapsed times, the details end with the same end text as lblTabla.
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" ) ---> FINALIZADO")) << window.LblDetalle.caption;
}

// X_ULTIMO_NRO holds the next number to hand out, so two vouchers numbered from 1 leave 3. The
// second run brings back numbers 1 and 2, not 3 and 4, and still leaves 3: replacing the earlier
// cheques reuses their vouchers.
TEST_F(ChequesInPortfolio, ASecondRunReplacesTheFirstUnderItsNumbers)
{
    write({cheque("1", "7"), cheque("2", "150")});
    importCheques();
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(vouchers(), (Rows{{"00000001", "1"}, {"00000001", "2"}, {"00000002", "1"}, {"00000002", "2"}}));
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC'"), (Rows{{"3"}}));
}

// After bookletBelowZero the booklet reads -3. The run stops at the first cheque, which is read
// and counted as an error; nothing is written, V_MV_CTROL_CPTE records no number, and the booklet
// stays at -3. After the booklet is set to 0, the same file writes vouchers 1 and 2 and leaves 3.
TEST_F(ChequesInPortfolio, ABookletBelowZeroHandsOutNoNumberAndAtZeroItsFirst)
{
    write({cheque("1", "7"), cheque("2", "7")});
    // The numbering's own box, then only the log line of the stop, with its cause.
    bookletBelowZero("CC");
    importCheques();
    // satisfied() is true only when every expected box was shown.
    EXPECT_TRUE(prompter.satisfied()) << prompter.report();
    expectLoggedBelowZero("ImportaChequesCartera", "Tabla CHEQUES, registro 1", "CC");
    EXPECT_TRUE(window.LblDetalle.caption.starts_with("Leidos 1 de 2 Grabados:0 Errores: 1\r\n")) << window.LblDetalle.caption;
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM V_MV_CTROL_CPTE"), (Rows{{"0"}}));
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC'"), (Rows{{"-3"}}));
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kCheques) + " ---> DETENIDO");

    // Mended to a fresh booklet, the same cheques are written once, from its first number.
    execute("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 0 WHERE CODIGO = '  CC'");
    // Counts the boxes shown so far; an equal count after the mended run proves that the run
    // showed none.
    const std::size_t boxes = prompter.shown().size();
    importCheques();
    EXPECT_EQ(prompter.shown().size(), boxes);
    EXPECT_EQ(vouchers(), (Rows{{"00000001", "1"}, {"00000001", "2"}, {"00000002", "1"}, {"00000002", "2"}}));
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC'"), (Rows{{"3"}}));
}

// An empty CHEQUES still ends as FINALIZADO and deletes the cheques the earlier run wrote.
TEST_F(ChequesInPortfolio, AnEmptyTableRemovesTheEarlierCheques)
{
    write({cheque("1", "7")});
    importCheques();
    write({});
    importCheques();
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kCheques) + " ---> FINALIZADO");
}

TEST_F(ChequesInPortfolio, AMissingTableRemovesNothing)
{
    write({cheque("1", "7")});
    importCheques();
    const Rows before = state();
    // With CHEQUES.DBF gone the table cannot be opened. The operator answers Abort, and the run
    // ends as ERROR before deleting anything, as state() shows.
    std::filesystem::remove(legacy.path() / "CHEQUES.DBF");
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (-2147217865) Invalid object name 'CHEQUES'"),
                           ui::vbAbortRetryIgnore | ui::vbCritical, "Recordset - AbrirRecordset Aviso al operador!!! ",
                           ui::vbAbort);
    importCheques();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kCheques) + " ---> ERROR");
}

// Each case first writes A1 and A2, then runs three cheques of which the second fails. B0 has
// already gone through by then, so finding only A1 and A2 afterwards proves the whole run was
// undone, not just the failing cheque.
TEST_F(ChequesInPortfolio, ARunThatCannotFinishLeavesTheEarlierChequesAsTheyWere)
{
    enum class Fault { BadBank, Refused, Cancel };
    struct Case {
        const char* what;
        Fault fault;
        const char* bank;  // of the second cheque
        const char* lblTablaEnd;
    };
    // "12345" fails on its length, since the message asks for a number of up to four digits.
    const std::vector<Case> cases{
        {"a bank code that is no number", Fault::BadBank, "B1", " ---> DETENIDO"},
        {"a bank code of five digits", Fault::BadBank, "12345", " ---> DETENIDO"},
        {"a cancel", Fault::Cancel, "10", " ---> CANCELADO "},
        {"a line the database refuses", Fault::Refused, "10", " ---> DETENIDO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the lines, banks and booklet, so each case starts from the same base whatever the
        // case before it left.
        execute("DELETE FROM MV_ASIENTOS");
        execute("DELETE FROM V_TA_BANCOS");
        execute("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 0 WHERE CODIGO = '  CC'");
        write({cheque("A1", "7"), cheque("A2", "8")});
        importCheques();
        const Rows before = state();
        // B0's bank 9 is new, and state() counts V_TA_BANCOS too, so a bank created for B0 must
        // disappear with the rest of the run.
        write({cheque("B0", "9"), cheque("B1", c.bank), cheque("B2", "11")});
        switch (c.fault) {
        case Fault::BadBank:
            prompter.expectMessage(fmt::format("Ha ocurrido el Siguiente Error (0) Tabla CHEQUES, registro 2: el código de "
                                               "banco \"{}\" no es un número de hasta cuatro cifras",
                                               c.bank),
                                   ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
            break;
        case Fault::Refused:
            refuse("MV_ASIENTOS", "NROCOMPROBANTEBANCARIO", "B1");
            prompter.expectMessage(ui::startsWith("Tabla CHEQUES, registro 2, cheque B1: 50000 : "),
                                   ui::vbCritical | ui::vbOKOnly, "Aviso al Operador!", ui::vbOK);
            break;
        case Fault::Cancel:
            // Clicks Cancel on the second pump call from now, while the run is inside the table;
            // capturing this lets the callback reach window.
            pump.at(pump.calls() + 2, [this] { window.CmdCancelar_Click(); });
            break;
        }
        importCheques();
        EXPECT_EQ(state(), before);
        // DISTINCT over first lines leaves just A1 and A2, so no B cheque stays.
        EXPECT_EQ(rows("SELECT DISTINCT NROCOMPROBANTEBANCARIO FROM MV_ASIENTOS WHERE SECUENCIA = 1 ORDER BY 1"),
                  (Rows{{"A1"}, {"A2"}}));
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(kNoReemplazados)) << window.LblDetalle.caption;
        // Nothing of the run stays: the counters say so, the refused cheque among the errors.
        if (c.fault != Fault::Cancel) {
            // Two of the three cheques are read (B0 and the failing B1), yet Grabados is 0,
            // because B0's lines were undone.
            EXPECT_TRUE(window.LblDetalle.caption.starts_with("Leidos 2 de 3 Grabados:0 Errores: 1\r\n")) << window.LblDetalle.caption;
        }
        // The cancel's end text has a trailing space, which the DETENIDO texts do not.
        EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kCheques) + c.lblTablaEnd);
    }
}

// Entry numbers are kept per register, month and period. This cheque goes to month 7 of period 0,
// so both of its lines get NUMERO ASIENTO 6, one past the 5 stored there; the 40 of month 6 and
// the 80 of period 1 are not used.
TEST_F(ChequesInPortfolio, TheEntryIsNumberedInTheDueMonthOfTheChequesPeriod)
{
    // Entries of another task in the "  CC" register: the due month of period 0, the cheque's own month, and
    // the due month of period 1.
    storeEntry(7, 0, "  CC", 5);
    storeEntry(6, 0, "  CC", 40);
    storeEntry(7, 1, "  CC", 80);
    write({cheque("10001", "7", "100", "2005-06-30", "2005-07-15")});
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(rows("SELECT SECUENCIA, MES_OPERATIVO, PERIODO, [NUMERO ASIENTO] FROM MV_ASIENTOS WHERE TC = '  CC' "
                   "ORDER BY SECUENCIA"),
              (Rows{{"1", "7", "0", "6"}, {"2", "7", "0", "6"}}));
}

// Spaces alone count as an empty account box. The check comes before any deletion, so state() is
// unchanged and LblDetalle holds exactly the text of the box.
TEST_F(ChequesInPortfolio, AnEmptyAccountBoxIsSaidBeforeAnythingIsRemoved)
{
    write({cheque("1", "7")});
    importCheques();
    const Rows before = state();
    window.txtFields[2].text = "  ";
    prompter.expectMessage("Falta la cuenta de cheques en cartera o la cuenta de ajuste de cheques: no se importan los cheques",
                           ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    importCheques();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kCheques) + " ---> ERROR");
    EXPECT_EQ(window.LblDetalle.caption,
              "Falta la cuenta de cheques en cartera o la cuenta de ajuste de cheques: no se importan los cheques");
}

// The demo folder yields 8 lines over 4 vouchers, two lines per cheque; bank 150 is stored as "
// 150".
TEST_F(ChequesInPortfolio, TheDemoFolderGoesThroughTheEntryWithoutABox)
{
    loadDemoData();
    runFixtureScript("../../tools/demo/make_legacy_folder.py", {legacy.path().string()});
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    // Five cheques less the deleted one; banks "007" and "7" are one bank.
    EXPECT_EQ(rows("SELECT COUNT(*), COUNT(DISTINCT NUMERO) FROM MV_ASIENTOS WHERE TC = '  CC'"), (Rows{{"8", "4"}}));
    EXPECT_EQ(rows("SELECT IDBANCO FROM V_TA_BANCOS ORDER BY IDBANCO"), (Rows{{"   7"}, {" 150"}}));
    // The apostrophe of a demo name survives into CABNOMBRE.
    EXPECT_EQ(rows("SELECT CABNOMBRE FROM MV_ASIENTOS WHERE NROCOMPROBANTEBANCARIO = '20002'"), (Rows{{"O'Brien Hnos."}}));
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kCheques) + " ---> FINALIZADO");
}

}  // namespace
