// The values the purchase-order import computes are kept to four decimals as the currency type rounds: to
// the nearest, a tie to the even neighbour, never cut. The header's VAT and discount percentages, the
// line's units per bulk.

#include "tests/importer/movements/orders/PurchaseOrderFixture.h"

namespace {

using namespace testing_support;

// One case: a label that names a failure, the legacy row to write, the voucher id it should be
// stored under, and the columns expected there.
struct Rounded {
    const char* what;
    LegacyRow legacy;
    std::string id;
    ColumnValues expected;
};

// With a VAT rate of 10.55%.
std::vector<Rounded> headerCases()
{
    // VAT is TTOT_FOC times 10.55%: 1.01 gives 0.106555, so 0.1066 and a total of 1.1166. Each
    // discount percentage is its amount over the total: 1 of 3200 is 0.03125, which keeps the even
    // 0.0312.
    return {
        {"VAT, not cut", order("1", "1", {{"TTOT_FOC", number("1.01")}}), "000100000011C",
         {{"IMPORTEIVA", "0.1066"}, {"IMPORTE", "1.1166"}}},  // 0.106555
        {"VAT at a tie, up to the even neighbour", order("2", "1", {{"TTOT_FOC", number("0.1")}}), "000100000021C",
         {{"IMPORTEIVA", "0.0106"}, {"IMPORTE", "0.1106"}}},  // 0.01055
        {"VAT at a tie, down to the even neighbour", order("3", "1", {{"TTOT_FOC", number("0.3")}}), "000100000031C",
         {{"IMPORTEIVA", "0.0316"}, {"IMPORTE", "0.3316"}}},  // 0.03165
        {"discount percentages at ties", order("4", "1", {{"TTOT_FOC", number("3200")}, {"DES1_FOC", number("1")},
                                                          {"DES2_FOC", number("3")}}),
         "000100000041C", {{"PORCDESCUENTO1", "0.0312"}, {"PORCDESCUENTO2", "0.0938"}}},  // 0.03125, 0.09375
        {"discount percentages, not cut", order("5", "1", {{"TTOT_FOC", number("3")}, {"DES1_FOC", number("2")},
                                                           {"DES2_FOC", number("1")}}),
         "000100000051C", {{"PORCDESCUENTO1", "66.6667"}, {"PORCDESCUENTO2", "33.3333"}}},
    };
}

std::vector<Rounded> lineCases()
{
    // Units per bulk is UNID_FOD over PIEZ_FOD: 1/32 = 0.03125 gives 0.0312, 3/32 = 0.09375 gives
    // 0.0938, and 2/3 gives 0.6667. Each line sits on orders 1 to 3 of the header cases, so each
    // voucher id holds one line.
    return {
        {"units per bulk at a tie, down to the even neighbour",
         orderLine("1", "1", {{"PIEZ_FOD", number("32")}, {"UNID_FOD", number("1")}}), "000100000011C",
         {{"EQUIV_UDBASE", "0.0312"}}},  // 0.03125
        {"units per bulk at a tie, up to the even neighbour",
         orderLine("2", "1", {{"PIEZ_FOD", number("32")}, {"UNID_FOD", number("3")}}), "000100000021C",
         {{"EQUIV_UDBASE", "0.0938"}}},  // 0.09375
        {"units per bulk, not cut", orderLine("3", "1", {{"PIEZ_FOD", number("3")}, {"UNID_FOD", number("2")}}),
         "000100000031C", {{"EQUIV_UDBASE", "0.6667"}}},
    };
}

class OrderRounding : public PurchaseOrders {
protected:
    void SetUp() override
    {
        PurchaseOrders::SetUp();
        // Scaled by four decimals this is 10.55, replacing the fixture's 21 so that the header
        // products fall on ties.
        window.AlicuotaIva = base::Currency::fromScaled(105500);
        // Every default order line names article 1001, which this row provides.
        execute("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('" + article("1001") +
                "', 'Tornillo', '  UN')");
    }
};

TEST_F(OrderRounding, HalfToEvenAtFourDecimals)
{
    std::vector<LegacyRow> orders, legacyLines;
    for (const Rounded& c : headerCases()) orders.push_back(c.legacy);
    for (const Rounded& c : lineCases()) legacyLines.push_back(c.legacy);
    // All cases go into one folder and one run.
    write(orders, legacyLines);
    importOrders();
    // An empty error list shows every row was written before any column is checked.
    EXPECT_TRUE(errorList().empty());

    const auto written = headers();
    for (const Rounded& c : headerCases()) {
        const auto found = written.find(c.id);
        ASSERT_NE(found, written.end()) << c.what;
        expectColumns(found->second, c.expected, c.what);
    }
    const std::vector<ColumnValues> stored = lines();
    // Equal counts rule out stray lines, so the id search below can match only a case's own line.
    ASSERT_EQ(stored.size(), lineCases().size());
    for (const Rounded& c : lineCases()) {
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&](const ColumnValues& row) { return row.at("IDCOMPROBANTE") == c.id; });
        ASSERT_NE(found, stored.end()) << c.what;
        expectColumns(*found, c.expected, c.what);
    }
}

}  // namespace
