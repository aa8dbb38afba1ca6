// The README's deletion of a reception by hand, run as the README gives it, on the demo: after the folder says
// fewer screws came in than the ERP received, it takes that reception whole (its stock row, the discharge of the
// washers made from it and its entry) and nothing else, the stock opening of the same IdComprobante kept; the
// next run receives the order once with the folder's quantity.

#include "tests/importer/movements/MovementFixture.h"
#include "tests/support/LegacyFixtures.h"
#include "tests/support/ReadmeBlocks.h"

namespace {

using namespace testing_support;

constexpr std::size_t kSaldosStock = 18, kOrdenes = 20;

class ReadmeReceptionDeletion : public MovementFixture {
protected:
    void SetUp() override
    {
        MovementFixture::SetUp();
        loadDemoData();
        runFixtureScript("../../tools/demo/make_legacy_folder.py", {legacy.path().string()});
    }

    // The demo's faulty orders are refused on every run, in one box.
    void runOrders()
    {
        prompter.expectMessage(ui::startsWith("2 órdenes de FORCOMPR"), ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
        run({kOrdenes});
    }

    // The stock rows in the order written: voucher, origin, article, quantity and units (a discharge has none).
    static Rows moved()
    {
        return rows("SELECT TC, IDCOMPROBANTE, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, LTRIM(IDARTICULO), CAST(CANTIDAD AS float), "
                    "CAST(CANTIDADUD AS float) FROM V_MV_STOCK ORDER BY ID");
    }

    // The receptions' entry lines in the order written: voucher, account, side and amount.
    static Rows booked()
    {
        return rows("SELECT NUMERO, CUENTA, [DEBE-HABER], CAST(IMPORTE AS float) FROM MV_ASIENTOS WHERE TC = '  IR' ORDER BY ID");
    }
};

TEST_F(ReadmeReceptionDeletion, TakesTheReceptionWholeAndTheNextRunReceivesTheOrderOnce)
{
    // A fresh demo in the list's order: the stock opening is SI 000100000001X, the first reception (order 100/1,
    // 48 screws at 12.40, 4 bulks of 12) IR 000100000001X, and the discharge of its 48 washers, one a screw, PE
    // 000100000001X, out of the two washer lots of CD61 (30, then 18 of 100).
    run({kSaldosStock});
    runOrders();
    const Rows opening{{"  SI", "000100000001X", "NULL", "NULL", "1001", "5", "5"},
                       {"  SI", "000100000001X", "NULL", "NULL", "1003", "-2", "-2"},
                       {"  SI", "000100000001X", "NULL", "NULL", "3001", "12.5", "12.5"},
                       {"  SI", "000100000001X", "NULL", "NULL", "D'ALE-01", "3.25", "3.25"},
                       {"  SI", "000100000001X", "NULL", "NULL", "2001", "4", "4"},
                       {"  SI", "000100000001X", "NULL", "NULL", "2002", "1", "1"}};
    const Rows reception{{"  IR", "000100000001X", "  OC", "000100001001C", "1001", "4", "48"},
                         {"  PE", "000100000001X", "  IR", "000100000001X", "1003", "30", "NULL"},
                         {"  PE", "000100000001X", "  IR", "000100000001X", "1003", "18", "NULL"}};
    const Rows others{{"  IR", "000100000002X", "  OC", "000100001011C", "4001", "3", "3"},
                      {"  IR", "000100000003X", "  OC", "000100001041C", "2001", "10", "30"}};
    Rows all = opening;
    all.insert(all.end(), reception.begin(), reception.end());
    all.insert(all.end(), others.begin(), others.end());
    ASSERT_EQ(moved(), all);
    const Rows otherEntries{{"00000002", "2110190", "H", "26700"}, {"00000002", "1130102", "D", "26700"},
                            {"00000003", "2110190", "H", "70500"}, {"00000003", "1130102", "D", "70500"}};
    Rows entries{{"00000001", "2110190", "H", "595.2"}, {"00000001", "1130101", "D", "595.2"}};
    entries.insert(entries.end(), otherEntries.begin(), otherEntries.end());
    ASSERT_EQ(booked(), entries);

    // The folder says 40 came in: the line is refused, naming the reception, and nothing is written.
    const std::filesystem::path fdeorcom = legacy.path() / "FDEORCOM.DBF";
    patchBytes(fdeorcom, fieldOffset(fdeorcom, 1, "CREC_FOD"), "       40.00");
    runOrders();
    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 6u);
    // The row gives the keys the README deletes by, each part with its rows.
    for (const char* keys : {"en V_MV_STOCK su fila (TC '  IR' e IDCOMPROBANTE '000100000001X')",
                             "las 2 filas de su descarga de insumos (TC '  PE', TC_ORIGEN '  IR' e IDCOMPROBANTE_ORIGEN "
                             "'000100000001X')",
                             "en MV_ASIENTOS las 2 líneas de su asiento (TC '  IR', SUCURSAL '0001', NUMERO '00000001' y "
                             "LETRA 'X')"})
        EXPECT_NE(listed.back().second.find(keys), std::string::npos) << keys << "\n" << listed.back().second;
    EXPECT_EQ(moved(), all);

    std::vector<long> counts;
    gDB_Dll().gCnn.execute(readmeBlock("reception deletion"), [&](long rows) { counts.push_back(rows); });
    EXPECT_EQ(counts, (std::vector<long>{1, 2, 2}));
    Rows left = opening;
    left.insert(left.end(), others.begin(), others.end());
    EXPECT_EQ(moved(), left);
    EXPECT_EQ(booked(), otherEntries);

    // Received once more with the folder's 40 (its 4 bulks now of 10) under the booklet's next number: 40
    // washers out of the lots (30, then 10), and 40 at 12.40 booked.
    runOrders();
    EXPECT_EQ(errorList().size(), 5u);
    left.push_back({"  IR", "000100000004X", "  OC", "000100001001C", "1001", "4", "40"});
    left.push_back({"  PE", "000100000002X", "  IR", "000100000004X", "1003", "30", "NULL"});
    left.push_back({"  PE", "000100000002X", "  IR", "000100000004X", "1003", "10", "NULL"});
    EXPECT_EQ(moved(), left);
    Rows rebooked = otherEntries;
    rebooked.push_back({"00000004", "2110190", "H", "496"});
    rebooked.push_back({"00000004", "1130101", "D", "496"});
    EXPECT_EQ(booked(), rebooked);
    // Once more: nothing written.
    runOrders();
    EXPECT_EQ(moved(), left);
    EXPECT_EQ(booked(), rebooked);
}

}  // namespace
