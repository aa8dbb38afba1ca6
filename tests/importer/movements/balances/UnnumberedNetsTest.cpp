// "Updatea NETO_FTE en Prov." beside the vouchers the supplier balances numbered for records without a number
// of their own: a net goes onto the voucher such a record keeps, never a numbered record's onto it, and of two
// records alike but for their nets each keeps its own voucher and net when the other leaves the table. The net
// pass is the suppliers' alone: the side's helpers serve the suppliers' table only. Each press, and each run of
// the balances, goes once more unchanged.

#include "tests/importer/movements/balances/BalanceFixture.h"
#include "tests/support/LegacyFixtures.h"

namespace {

using namespace testing_support;

class UnnumberedNets : public SideBalances {
protected:
    // The supplier lines, in the order written: number, amount, VAT total and net.
    static Rows supplierLines()
    {
        return rows("SELECT NUMERO, IMPORTE, LIVA_TOTAL, LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE SECUENCIA = 1 ORDER BY ID");
    }

    void pressNetPass()
    {
        press(&Importar::CmdNETO_FTE_Click);
        EXPECT_TRUE(prompter.satisfied()) << prompter.report();
        // The balancing lines take no net: each voucher's net is booked once.
        EXPECT_EQ(count("SELECT COUNT(*) FROM MV_ASIENTOS WHERE SECUENCIA = 2 AND LIVA_IMPNETOGRAV IS NOT NULL"), 0u);
    }
};

// A record of supplier 2110101 dated 01/07/2005, due on 31/07/2005, of type `type` and voucher `voucher`.
LegacyRow record(std::string_view type, std::string_view voucher, std::string_view amount, std::string_view total,
                 std::string_view net)
{
    return openItem("2110101", type, voucher,
                    {{"Impo_fte", number(amount)}, {"CTot_fte", number(total)}, {"NETO_FTE", number(net)}});
}

// An invoice without a number of 121.00, net 100.00, is booked as voucher 1 of its series and takes its net. A
// numbered record of the same total naming voucher 1, of 100.00, is another voucher than the one booked: the
// balances refuse it, and the net pass lists it, its net of 400.00 not written over the invoice's.
TEST_P(UnnumberedNets, ANumberedRecordNamingAVoucherARecordWithoutANumberKeepsWritesNoNetOnIt)
{
    const LegacyRow invoice = record("FCC", "0001-00000000-A", "121", "121", "100");
    writeSuppliers({invoice});
    run({entry()});
    pressNetPass();
    const Rows kept{{"00000001", "121", "121", "100"}};
    ASSERT_EQ(supplierLines(), kept);

    writeSuppliers({invoice, record("FCC", "0001-00000001-A", "100", "121", "400")});
    expectEndBox("1 registro de SALDPROV no se importó");
    run({entry()});
    ASSERT_TRUE(prompter.satisfied()) << prompter.report();
    ASSERT_EQ(errorList().size(), 1u);
    ASSERT_TRUE(errorList()[0].second.starts_with("Tabla SALDPROV, registro 2: ")) << errorList()[0].second;
    ASSERT_EQ(supplierLines(), kept);

    // A supplier's invoice is a credit on the supplier.
    const Rows sums{{"2110101", "-121"}, {"71104", "121"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(fmt::format("press {}", i + 1));
        const std::size_t logged = errorLog().size();
        expectEndBox("1 neto de SALDPROV no se escribió en los saldos de proveedores");
        pressNetPass();
        // The invoice's net is written again where it was; the numbered record's is an error.
        EXPECT_EQ(supplierLines(), kept);
        EXPECT_EQ(accountSums(), sums);
        EXPECT_EQ(counters(), "Leidos 2 de 2 Grabados:1 Errores: 1");
        const auto listed = errorList();
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].first, "1");
        EXPECT_TRUE(listed[0].second.starts_with("Tabla SALDPROV, registro 2: ")) << listed[0].second;
        EXPECT_NE(errorLog().find(listed[0].second, logged), std::string::npos) << listed[0].second;
    }
}

// Two credit notes without a number, alike but for their nets: 100.00 and 90.00, a credit note's net negative
// as its VAT total is. The first taken out of the table, the one left is voucher 2 with its own net, and voucher
// 1, the first's, is the one named gone, its net kept.
TEST_P(UnnumberedNets, OfTwoCreditNotesAlikeButForTheirNetsTheOneLeftKeepsItsVoucherAndNet)
{
    const LegacyRow first = record("NCC", "0001-00000000-A", "121", "121", "100");
    const LegacyRow second = record("NCC", "0001-00000000-A", "121", "121", "90");
    writeSuppliers({first, second});
    run({entry()});
    pressNetPass();
    // A supplier's credit note is a debit on the supplier.
    const Rows both{{"00000001", "121", "-121", "-100"}, {"00000002", "121", "-121", "-90"}};
    const Rows sums{{"2110101", "242"}, {"71104", "-242"}};
    ASSERT_EQ(supplierLines(), both);
    ASSERT_TRUE(errorList().empty()) << errorList().front().second;

    writeSuppliers({second});
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again == 0 ? "first run without the first" : "run again");
        const std::size_t logged = errorLog().size();
        run({entry()});
        EXPECT_TRUE(prompter.shown().empty());
        EXPECT_TRUE(errorList().empty());
        EXPECT_EQ(counters(), "Leidos 1 de 1 Grabados:0 Errores: 0");
        EXPECT_EQ(goneLogged(logged), std::vector<std::string>{"Tabla SALDPROV: el comprobante NCC 0001-00000001-A de la cuenta "
                                                                "2110101 por 121.00 se importó antes y ya no está en la "
                                                                "tabla; se conserva"});
        pressNetPass();
        EXPECT_TRUE(prompter.shown().empty());
        EXPECT_TRUE(errorList().empty());
        EXPECT_EQ(counters(), "Leidos 1 de 1 Grabados:1 Errores: 0");
        EXPECT_EQ(supplierLines(), both);
        EXPECT_EQ(accountSums(), sums);
    }
}

// A numbered record alike the voucher an invoice without a number was given, added to the folder: that voucher is
// the numbered record's now. Pressed before the balances run again, the net pass tells the invoice it is not
// written as the table holds it and to run the balances first; done so, each takes its own voucher and net.
TEST_P(UnnumberedNets, ARecordWithoutANumberTheBalancesHaveNotWrittenAsTheTableNowHoldsItIsToldToRunThemFirst)
{
    const LegacyRow invoice = record("FCC", "0001-00000000-A", "121", "121", "100");
    writeSuppliers({invoice});
    run({entry()});
    pressNetPass();
    writeSuppliers({invoice, record("FCC", "0001-00000001-A", "121", "121", "100")});

    expectEndBox("1 neto de SALDPROV no se escribió en los saldos de proveedores");
    pressNetPass();
    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].second,
              "Tabla SALDPROV, registro 1: cuenta 2110101, comprobante FCC 0001-00000000-A sin número, neto 100.00: los "
              "saldos de proveedores no lo tienen escrito como está ahora en la tabla (no se importaron desde que la tabla "
              "cambió, o nunca): importe antes los saldos de proveedores; no se escribe el neto");
    EXPECT_EQ(supplierLines(), (Rows{{"00000001", "121", "121", "100"}}));

    // The balances first: the numbered record keeps voucher 1, the invoice is written as voucher 2; then every net.
    run({entry()});
    ASSERT_TRUE(errorList().empty()) << errorList().front().second;
    pressNetPass();
    EXPECT_TRUE(errorList().empty()) << errorList().front().second;
    EXPECT_EQ(counters(), "Leidos 2 de 2 Grabados:2 Errores: 0");
    EXPECT_EQ(supplierLines(), (Rows{{"00000001", "121", "121", "100"}, {"00000002", "121", "121", "100"}}));
    EXPECT_EQ(accountSums(), (Rows{{"2110101", "-242"}, {"71104", "242"}}));
}

// Four invoices without a number booked as vouchers 1 to 4, then the folder holding a fifth of other figures alone:
// pressed before the balances run, the net pass refuses it beside the four, names the nearest three and points to
// the full list, which it writes into the log itself, once a press.
TEST_P(UnnumberedNets, ARefusalBesideMoreVouchersThanItNamesLogsTheFullListItPointsTo)
{
    const std::vector<const char*> amounts{"121", "131", "141", "151"};
    std::vector<LegacyRow> invoices;
    for (const char* amount : amounts) invoices.push_back(record("FCC", "0001-00000000-A", amount, amount, "100"));
    writeSuppliers(invoices);
    run({entry()});
    pressNetPass();
    const Rows booked = supplierLines();
    ASSERT_EQ(booked.size(), amounts.size());

    writeSuppliers({record("FCC", "0001-00000000-A", "200", "200", "150")});
    std::string list = "Tabla SALDPROV: en la cuenta 2110101, los comprobantes de tipo FCC, sucursal 0001 y letra A junto a los "
                       "que se rechazan registros son 4:";
    for (std::size_t i = 0; i < amounts.size(); ++i)
        list += fmt::format("{}FCC 0001-{:08}-A del 01/07/2005, H {}.00 con vencimiento 31/07/2005 de un total de {}.00",
                            i == 0 ? " " : "; ", i + 1, amounts[i], amounts[i]);
    list += "; los registros rechazados junto a ellos son 1: 1";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(fmt::format("press {}", i + 1));
        const std::size_t logged = errorLog().size();
        expectEndBox("1 neto de SALDPROV no se escribió en los saldos de proveedores");
        pressNetPass();
        const auto listed = errorList();
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_NE(listed[0].second.find(" y 1 comprobante más, que pueden ser este registro antes de un cambio; la lista "
                                        "completa de los comprobantes de tipo FCC, sucursal 0001 y letra A de la cuenta "
                                        "2110101 junto a los que se rechazan registros, y de esos registros, está en el "
                                        "registro de errores; no se escribe el neto"),
                  std::string::npos)
            << listed[0].second;
        const std::string log = errorLog().substr(logged);
        const std::size_t at = log.find(list);
        EXPECT_NE(at, std::string::npos) << log;
        if (at != std::string::npos) {
            EXPECT_EQ(log.find(list, at + 1), std::string::npos) << log;
        }
        EXPECT_EQ(supplierLines(), booked);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, UnnumberedNets, ::testing::Values(Side{"Suppliers", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
