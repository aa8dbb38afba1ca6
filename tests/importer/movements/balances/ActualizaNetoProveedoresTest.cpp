// "Updatea NETO_FTE en Prov." through the window: SALDPROV's net amounts go into the supplier lines the
// supplier balances wrote, as often as the button is pressed, under the button's own name whatever ran
// before it; and the demo folder's balances go through both entries and the button without a box.

#include "tests/importer/movements/balances/BalanceFixture.h"
#include "tests/support/LegacyFixtures.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace testing_support;

class ActualizaNetoProveedores : public Balances {
protected:
    static constexpr std::string_view kCaption = "Tabla: Updatea NETO_FTE en Prov.";

    // The pass's one end box, counting `count` nets it could not write.
    void expectNetsNotWritten(int count)
    {
        prompter.expectMessage(fmt::format("{} {} de SALDPROV no se {} en los saldos de proveedores. El detalle está en la "
                                           "lista de errores y en el registro de errores {}",
                                           count, count == 1 ? "neto" : "netos", count == 1 ? "escribió" : "escribieron",
                                           (folder.path() / "QVERR.LOG").string()),
                               ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    }

    // Three open items: a voucher with a number, one without (which the balances number 00000001), a credit
    // note.
    void importSuppliers()
    {
        writeSuppliers({openItem("2110101", "FCC", "0001-00001234-A", {{"NETO_FTE", number("100")}}),
                        openItem("2110101", "FCC", "0001-00000000-A", {{"NETO_FTE", number("5")}}),
                        openItem("2110102", "ncc", "0002-00000010-B", {{"NETO_FTE", number("20.5")}})});
        run({kProveedores});
        ASSERT_TRUE(prompter.shown().empty());
        // A voucher the balances never had.
        writeSuppliers({openItem("2110101", "FCC", "0001-00001234-A", {{"NETO_FTE", number("100")}}),
                        openItem("2110101", "FCC", "0001-00000000-A", {{"NETO_FTE", number("5")}}),
                        openItem("2110102", "ncc", "0002-00000010-B", {{"NETO_FTE", number("20.5")}}),
                        openItem("2110109", "FCC", "0009-00000001-A", {{"NETO_FTE", number("7")}})});
    }

    Rows netAmounts() { return rows("SELECT CUENTA, NUMERO, SECUENCIA, LIVA_IMPNETOGRAV FROM MV_ASIENTOS ORDER BY ID"); }

    void expectNetAmounts()
    {
        EXPECT_EQ(netAmounts(), (Rows{{"2110101", "00001234", "1", "100"},
                                      {"71104", "00001234", "2", "NULL"},
                                      {"2110101", "00000001", "1", "5"},
                                      {"71104", "00000001", "2", "NULL"},
                                      {"2110102", "00000010", "1", "-20.5"},
                                      {"71104", "00000010", "2", "NULL"}}));
    }

    void pressAndExpectTheUnmatchedOne()
    {
        expectNetsNotWritten(1);
        press(&Importar::CmdNETO_FTE_Click);
        EXPECT_TRUE(prompter.satisfied()) << prompter.report();
        const auto errors = errorList();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].second,
                  "Tabla SALDPROV, registro 4: cuenta 2110109, comprobante FCC 0009-00000001-A, neto 7.00: ninguna línea "
                  "de los saldos de proveedores es de ese comprobante y esa cuenta");
        EXPECT_NE(errorLog().find("registro 4: cuenta 2110109"), std::string::npos);
    }
};

TEST_F(ActualizaNetoProveedores, TheNetAmountGoesToTheSupplierLineOfItsVoucher)
{
    importSuppliers();
    pressAndExpectTheUnmatchedOne();
    expectNetAmounts();
    // The counters once the four records are read: the one whose voucher has no supplier line is an error.
    EXPECT_EQ(counters(), "Leidos 4 de 4 Grabados:3 Errores: 1");
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" FINALIZADO "));
    EXPECT_EQ(window.lblTabla.caption, std::string(kCaption) + " ---> FINALIZADO");
    EXPECT_TRUE(window.cmdImportar.enabled);
    EXPECT_TRUE(window.CmdNETO_FTE.enabled);
    EXPECT_FALSE(window.DBOrigen);

    // Pressed again, the same amounts.
    pressAndExpectTheUnmatchedOne();
    expectNetAmounts();
}

TEST_F(ActualizaNetoProveedores, ACancelEndsThePassAndALeftOverOneDoesNot)
{
    importSuppliers();
    // The first record pumps events before and after its update.
    pump.at(pump.calls() + 2, [this] { window.CmdCancelar_Click(); });
    press(&Importar::CmdNETO_FTE_Click);
    EXPECT_EQ(window.LblDetalle.caption, "CANCELADO");
    EXPECT_EQ(window.lblTabla.caption, std::string(kCaption) + " ---> CANCELADO ");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM MV_ASIENTOS WHERE LIVA_IMPNETOGRAV IS NOT NULL"), (Rows{{"1"}}));

    // The cancel is still set: the next press runs all the same.
    ASSERT_TRUE(window.Cancelado);
    pressAndExpectTheUnmatchedOne();
    expectNetAmounts();
}

TEST_F(ActualizaNetoProveedores, AnEmptyTableOnlyFinishes)
{
    writeSuppliers({});
    press(&Importar::CmdNETO_FTE_Click);
    // Its own counts, none read.
    EXPECT_TRUE(window.LblDetalle.caption.starts_with("Leidos 0 de 0 Grabados:0 Errores: 0\r\n")) << window.LblDetalle.caption;
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" FINALIZADO ")) << window.LblDetalle.caption;
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(ActualizaNetoProveedores, AMissingTableWritesNothing)
{
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error"), ui::vbAbortRetryIgnore | ui::vbCritical,
                           "Recordset - AbrirRecordset Aviso al operador!!! ", ui::vbIgnore);
    press(&Importar::CmdNETO_FTE_Click);
    EXPECT_EQ(window.lblTabla.caption, std::string(kCaption) + " ---> ERROR");
    EXPECT_TRUE(window.cmdImportar.enabled);
}

TEST_F(ActualizaNetoProveedores, AFolderThatCannotBeOpenedIsTold)
{
    window.TxtPathDatos.text = (legacy.path() / "no-such-folder").string();
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (-2147467259) The dBase folder"),
                           ui::vbOKOnly | ui::vbCritical,
                           "Microsoft Visual FoxPro Driver - CmdNETO_FTE_Click Aviso al operador!!! ", ui::vbOK);
    press(&Importar::CmdNETO_FTE_Click);
    EXPECT_EQ(window.lblTabla.caption, std::string(kCaption) + " ---> ERROR");
    EXPECT_TRUE(window.LblDetalle.caption.starts_with("The dBase folder")) << window.LblDetalle.caption;
    EXPECT_TRUE(window.cmdImportar.enabled);
    EXPECT_FALSE(window.DBOrigen);
}

TEST_F(ActualizaNetoProveedores, TheBoxCountsTheNetsItCouldNotWrite)
{
    writeSuppliers({openItem("2110101", "FCC", "0001-00001234-A", {{"NETO_FTE", number("100")}})});
    run({kProveedores});
    // Two vouchers the balances never had, beside the one they have.
    writeSuppliers({openItem("2110108", "FCC", "0008-00000001-A", {{"NETO_FTE", number("7")}}),
                    openItem("2110101", "FCC", "0001-00001234-A", {{"NETO_FTE", number("100")}}),
                    openItem("2110109", "FCC", "0009-00000001-A", {{"NETO_FTE", number("7")}})});
    expectNetsNotWritten(2);
    press(&Importar::CmdNETO_FTE_Click);
    EXPECT_TRUE(prompter.satisfied()) << prompter.report();
    EXPECT_EQ(errorList().size(), 2u);
    EXPECT_EQ(counters(), "Leidos 3 de 3 Grabados:1 Errores: 2");
    EXPECT_EQ(rows("SELECT CUENTA, LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE SECUENCIA = 1"), (Rows{{"2110101", "100"}}));
}

TEST_F(ActualizaNetoProveedores, ItsLabelsNameItsOwnPassWhateverTaskRanBefore)
{
    // The cheque file holds its heading alone: its button ends with its counts, and no box.
    testing_support::TempFolder drives;
    testing_support::ScopedEnvironment drivesVariable{"MIGRA_DRIVES", drives.path().string()};
    std::filesystem::create_directories(drives.path() / "d");
    std::ofstream(drives.path() / "d" / "libro5.txt", std::ios::binary) << "Saldo inicial de cheques\r\n";
    writeSuppliers({openItem("2110101", "FCC", "0001-00001234-A", {{"NETO_FTE", number("100")}})});

    struct Case {
        const char* what;
        std::function<void()> before;
        const char* lblTabla;  // what the task before left
        const char* lblDetalle;
    };
    const std::vector<Case> cases{
        {"the supplier balances", [this] { run({kProveedores}); }, "Tabla: Saldos de Proveedores", "Leidos 1 de 1 Grabados:1"},
        {"the cheque file's button", [this] { press(&Importar::Command3_Click); }, "Saldo inicial de cheques ---> FINALIZADO",
         "Leidas 1 Grabadas:0 Omitidas: 1 ---> FINALIZADO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        ASSERT_EQ(window.lblTabla.caption, c.lblTabla);
        ASSERT_TRUE(window.LblDetalle.caption.starts_with(c.lblDetalle)) << window.LblDetalle.caption;
        press(&Importar::CmdNETO_FTE_Click);
        EXPECT_TRUE(prompter.shown().empty());
        EXPECT_EQ(window.lblTabla.caption, std::string(kCaption) + " ---> FINALIZADO");
        EXPECT_EQ(counters(), "Leidos 1 de 1 Grabados:1 Errores: 0");
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(" FINALIZADO ")) << window.LblDetalle.caption;
    }
}

TEST_F(ActualizaNetoProveedores, ACreditNoteAndAVoucherInInstalmentsBookTheirVatOnce)
{
    // A credit note of 24.20 (net 20.00); an invoice of 1,210.00 (net 1,000.00) kept as two open items of
    // 605.00, each repeating the invoice's total and net.
    const LegacyRow instalment{{"Impo_fte", number("605")}, {"CTot_fte", number("1210")}, {"NETO_FTE", number("1000")}};
    writeSuppliers({openItem("2110101", "NCC", "0001-00000050-A",
                             {{"Impo_fte", number("24.2")}, {"CTot_fte", number("24.2")}, {"NETO_FTE", number("20")}}),
                    openItem("2110102", "FCC", "0001-00000077-A", instalment),
                    openItem("2110102", "FCC", "0001-00000077-A", with(instalment, {{"FECH_FTE", date("2005-08-01")}}))});
    run({kProveedores});
    press(&Importar::CmdNETO_FTE_Click);
    press(&Importar::CmdNETO_FTE_Click);
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_TRUE(errorList().empty());
    // The later instalment is read, and neither written nor an error.
    EXPECT_EQ(counters(), "Leidos 3 de 3 Grabados:2 Errores: 0");

    // The supplier lines: the credit note's total and net both negative; the invoice's VAT on its first line.
    EXPECT_EQ(rows("SELECT NUMERO, [DEBE-HABER], IMPORTE, LIVA_TIPO, LIVA_TOTAL, LIVA_IMPNETOGRAV FROM MV_ASIENTOS "
                   "WHERE SECUENCIA = 1 ORDER BY ID"),
              (Rows{{"00000050", "D", "24.2", "COMPRAS", "-24.2", "-20"},
                    {"00000077", "H", "605", "COMPRAS", "1210", "1000"},
                    {"00000077", "H", "605", "COMPRAS", "0", "NULL"}}));
    // The VAT book holds each voucher once; every instalment is an entry that balances.
    EXPECT_EQ(rows("SELECT NUMERO, SUM(LIVA_TOTAL), SUM(LIVA_IMPNETOGRAV) FROM MV_ASIENTOS GROUP BY NUMERO ORDER BY NUMERO"),
              (Rows{{"00000050", "-24.2", "-20"}, {"00000077", "1210", "1000"}}));
    EXPECT_EQ(rows("SELECT MES_OPERATIVO, [NUMERO ASIENTO], SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE 0 END), "
                   "SUM(CASE WHEN [DEBE-HABER] = 'H' THEN IMPORTE ELSE 0 END) FROM MV_ASIENTOS "
                   "WHERE NUMERO = '00000077' GROUP BY MES_OPERATIVO, [NUMERO ASIENTO] ORDER BY MES_OPERATIVO"),
              (Rows{{"7", "2", "605", "605"}, {"8", "1", "605", "605"}}));
}

TEST_F(ActualizaNetoProveedores, AnAccountWithAnApostropheTakesItsNet)
{
    writeSuppliers({openItem("2110'01", "FCC", "0001-00000005-A", {{"NETO_FTE", number("100")}})});
    run({kProveedores});
    press(&Importar::CmdNETO_FTE_Click);
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(rows("SELECT CUENTA, LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE SECUENCIA = 1"), (Rows{{"2110'01", "100"}}));
}

class DemoBalances : public Balances {};

TEST_F(DemoBalances, BothEntriesAndTheNetPassTakeTheDemoFolderWithoutABox)
{
    runFixtureScript("../../tools/demo/make_legacy_folder.py", {legacy.path().string()});
    run({kClientes, kProveedores});
    press(&Importar::CmdNETO_FTE_Click);
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_TRUE(errorList().empty());
    // Ten customer and seven supplier open items, each two lines; the deleted ones are not read.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MV_ASIENTOS"), 34u);
    // The two advances alike, each a voucher of its own.
    EXPECT_EQ(rows("SELECT NUMERO, LETRA, [DEBE-HABER], IMPORTE FROM MV_ASIENTOS WHERE TC = '  AN' AND SECUENCIA = 1 ORDER BY ID"),
              (Rows{{"00000001", "X", "H", "40"}, {"00000002", "X", "H", "40"}}));
    // A customer's voucher, and two suppliers' vouchers of one key.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = '  FC' AND SUCURSAL = '0001' AND NUMERO = '00001234'"), 2u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = ' FCC' AND SUCURSAL = '0001' AND NUMERO = '00001234'"), 4u);
    EXPECT_EQ(rows("SELECT LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE CUENTA = '2110101' AND NUMERO = '00001234'"),
              (Rows{{"10000"}}));
    EXPECT_EQ(rows("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '1120102'").at(0).at(0).substr(0, 20),
              "Distribuidora ONeill");

    run({kClientes, kProveedores});
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MV_ASIENTOS"), 34u);
}

}  // namespace
