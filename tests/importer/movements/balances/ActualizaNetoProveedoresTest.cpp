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
    // The later instalment is read, neither written nor an error: passed over, and counted so.
    EXPECT_EQ(counters(), "Leidos 3 de 3 Grabados:2 Errores: 0");
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" 1 pasado por alto (1 cuota después de la primera) FINALIZADO "))
        << window.LblDetalle.caption;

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

// An invoice without a number of its own: 121.00, net 100.00, of supplier 2110101.
LegacyRow unnumbered(std::string_view net = "100", std::string_view amount = "121")
{
    return openItem("2110101", "FCC", "0001-00000000-A",
                    {{"Impo_fte", number(amount)}, {"CTot_fte", number(amount)}, {"NETO_FTE", number(net)}});
}

TEST_F(ActualizaNetoProveedores, AVoucherWithoutANumberTakesItsNetAmongNumberedOnesAndInstalments)
{
    // The invoice without a number alone; then among a numbered invoice (net 50.00) and one of 1,210.00 (net
    // 1,000.00) kept as two open items, the second of them after it, and an adjustment with no net at all.
    const LegacyRow instalment{{"Impo_fte", number("605")}, {"CTot_fte", number("1210")}, {"NETO_FTE", number("1000")}};
    struct Case {
        const char* name;
        std::vector<LegacyRow> folder;
        Rows nets;  // number, amount and net of each supplier line
        const char *counters, *passed;
    };
    const std::vector<Case> cases{
        {"alone", {unnumbered()}, {{"00000001", "121", "100"}}, "Leidos 1 de 1 Grabados:1 Errores: 0", ""},
        {"among others",
         {openItem("2110101", "FCC", "0001-00000077-A", instalment),
          openItem("2110101", "FCC", "0001-00001234-A", {{"NETO_FTE", number("50")}}), unnumbered(),
          openItem("2110101", "FCC", "0001-00000077-A", with(instalment, {{"FECH_FTE", date("2005-08-01")}})),
          openItem("2110101", "AJ", "0001-00000000-A", {{"DH_fte", text("D")}, {"NETO_FTE", null()}})},
         {{"00000077", "605", "1000"},
          {"00001234", "121.5", "50"},
          {"00000001", "121", "100"},
          {"00000077", "605", "NULL"},
          {"00000001", "121.5", "NULL"}},
         "Leidos 5 de 5 Grabados:3 Errores: 0",
         " 2 pasados por alto (1 cuota después de la primera y 1 sin NETO_FTE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        writeSuppliers(c.folder);
        run({kProveedores});
        for (int press = 0; press < 2; ++press) {
            this->press(&Importar::CmdNETO_FTE_Click);
            EXPECT_TRUE(prompter.shown().empty());
            EXPECT_TRUE(errorList().empty());
            EXPECT_EQ(rows("SELECT NUMERO, IMPORTE, LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE SECUENCIA = 1 ORDER BY ID"), c.nets);
            // The balancing lines take no net: each voucher's net is booked once.
            EXPECT_EQ(count("SELECT COUNT(*) FROM MV_ASIENTOS WHERE SECUENCIA = 2 AND LIVA_IMPNETOGRAV IS NOT NULL"), 0u);
            // What was read adds up: written, listed or passed over.
            EXPECT_EQ(counters(), c.counters);
            EXPECT_TRUE(window.LblDetalle.caption.ends_with(std::string(c.passed) + " FINALIZADO ")) << window.LblDetalle.caption;
        }
    }
}

TEST_F(ActualizaNetoProveedores, OfTwoVouchersAlikeButForTheirNetsTheOneLeftKeepsItsOwn)
{
    // Two invoices without a number, alike but for their nets: 100.00 and 90.00.
    writeSuppliers({unnumbered("100"), unnumbered("90")});
    run({kProveedores});
    press(&Importar::CmdNETO_FTE_Click);
    const Rows both{{"00000001", "100"}, {"00000002", "90"}};
    const auto nets = [] { return rows("SELECT NUMERO, LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE SECUENCIA = 1 ORDER BY ID"); };
    ASSERT_EQ(nets(), both);

    // The first taken out: the one left is voucher 2, its net where it was; voucher 1 is the one named gone.
    writeSuppliers({unnumbered("90")});
    for (int again = 0; again < 2; ++again) {
        const std::size_t logged = errorLog().size();
        run({kProveedores});
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(" 1 comprobante importado antes ya no está en SALDPROV 1 ya estaba "
                                                        "importado FINALIZADO "))
            << window.LblDetalle.caption;
        EXPECT_NE(errorLog().find("Tabla SALDPROV: el comprobante FCC 0001-00000001-A de la cuenta 2110101 por 121.00 se "
                                  "importó antes y ya no está en la tabla; se conserva",
                                  logged),
                  std::string::npos)
            << errorLog().substr(logged);
        press(&Importar::CmdNETO_FTE_Click);
        EXPECT_TRUE(prompter.shown().empty());
        EXPECT_EQ(counters(), "Leidos 1 de 1 Grabados:1 Errores: 0");
        EXPECT_EQ(nets(), both);
    }
}

TEST_F(ActualizaNetoProveedores, ARecordTheBalancesRefuseOrHaveNotWrittenIsNamedWithItsNet)
{
    // The invoice without a number booked as voucher 1; then its amount changed, a numbered record of other
    // figures naming voucher 1 of its series, and a second invoice without a number the balances have not
    // imported yet beside a voucher with no net.
    writeSuppliers({unnumbered()});
    run({kProveedores});
    writeSuppliers({unnumbered("100", "131"),
                    openItem("2110101", "FCC", "0001-00000001-A", {{"Impo_fte", number("500")}, {"NETO_FTE", number("400")}}),
                    openItem("2110102", "FCC", "0002-00000000-B", {{"NETO_FTE", number("7")}}),
                    openItem("2110102", "PG", "0002-00000021-X", {{"NETO_FTE", null()}})});
    const std::string voucher1 = "FCC 0001-00000001-A del 01/07/2005, H 121.00 con vencimiento 31/07/2005 de un total de 121.00";
    const std::vector<std::pair<std::string, std::string>> named{
        {"1", "Tabla SALDPROV, registro 1: cuenta 2110101, comprobante FCC 0001-00000000-A sin número, neto 100.00: los "
              "saldos de proveedores no lo importan: el ERP tiene en esa cuenta " + voucher1 +
                  ", que puede ser este registro antes de un cambio; no se escribe el neto"},
        {"2", "Tabla SALDPROV, registro 2: cuenta 2110101, comprobante FCC 0001-00000001-A, neto 400.00: el total del "
              "registro, 121.50, no es el de la línea de los saldos, 121.00; no se escribe el neto"},
        {"3", "Tabla SALDPROV, registro 3: cuenta 2110102, comprobante FCC 0002-00000000-B sin número, neto 7.00: los saldos "
              "de proveedores no lo tienen escrito como está ahora en la tabla (no se importaron desde que la tabla cambió, o nunca): "
              "importe antes los saldos de proveedores; no se escribe el neto"}};
    for (int again = 0; again < 2; ++again) {
        prompter.expectMessage(ui::startsWith("3 netos de SALDPROV no se escribieron en los saldos de proveedores"),
                               ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
        press(&Importar::CmdNETO_FTE_Click);
        EXPECT_TRUE(prompter.satisfied()) << prompter.report();
        EXPECT_EQ(errorList(), named);
        for (const auto& [_, text] : named) EXPECT_NE(errorLog().find(text), std::string::npos) << text;
        EXPECT_EQ(counters(), "Leidos 4 de 4 Grabados:0 Errores: 3");
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(" 1 pasado por alto (1 sin NETO_FTE) FINALIZADO "))
            << window.LblDetalle.caption;
        // Voucher 1 keeps no net of another record.
        EXPECT_EQ(rows("SELECT NUMERO, LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE SECUENCIA = 1 ORDER BY ID"),
                  (Rows{{"00000001", "NULL"}}));
    }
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
    // The supplier's invoice without a number takes its net on the voucher the balances numbered for it.
    EXPECT_EQ(rows("SELECT NUMERO, LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE CUENTA = '2110103' AND SUCURSAL = '0006'"),
              (Rows{{"00000001", "30"}}));
    EXPECT_EQ(rows("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '1120102'").at(0).at(0).substr(0, 20),
              "Distribuidora ONeill");

    run({kClientes, kProveedores});
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MV_ASIENTOS"), 34u);
}

}  // namespace
