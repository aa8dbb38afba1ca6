// Legacy order lines become lines of their order's voucher in C_MV_CPTEINSUMOS: unit, quantities, units per
// unit, amounts and the article's description.

#include "tests/importer/movements/orders/PurchaseOrderFixture.h"

namespace {

using namespace testing_support;

// Checks that each legacy FDEORCOM line becomes a line of its order's voucher in C_MV_CPTEINSUMOS,
// with the unit, the quantities and units per unit, the discounts and surcharges, and the
// description taken from MA_ARTICULOS. Each LineCase names the voucher id and article code used to
// find its written row, and only the columns that case is about. Further tests cover the same
// article twice in one order, reruns that write back only a lost line, lines of other vouchers
// keeping their description, and a line the database refuses.
struct LineCase {
    const char* what;
    LegacyRow legacy;
    std::string id, article;
    ColumnValues expected;
};

std::vector<LineCase> lineCases()
{
    // Units per unit is units divided by bulks: 48 / 4 = 12, and 10 / 3 rounds to 3.3333. When
    // PIEZ_FOD is absent the unit is "  UN" and the quantity equals the units, and a units value
    // of 0 leaves the ratio at 0. A line with bulks is in "  BL", with its base unit in
    // IDUNIDADBASE. The pair 1234/5 joins into NUMERO 00012345.
    return {
        {"bulks: 4 of 12 units",
         orderLine("500", "1", {{"PIEZ_FOD", number("4")}, {"UNID_FOD", number("48")}, {"TPRE_FOD", number("12.4")},
                                {"PRET_FOD", number("595.2")}, {"DES1_FOD", number("5")}, {"D_S2_FOD", number("1.5")},
                                {"REC3_FOD", number("2")}}),
         "000100005001C", "1001",
         {{"TC", "  OC"}, {"CUENTA", "2110101123"}, {"IDUNIDAD", "  BL"}, {"CANTIDAD", "4"}, {"CANTIDADUD", "48"},
          {"EQUIV_UDBASE", "12"}, {"IDUNIDADBASE", "  UN"}, {"DESCRIPCION", "Tornillo autoperforante"},
          {"COSTO", "12.4"}, {"IMPORTE", "595.2"}, {"IMPORTE_S_IVA", "595.2"}, {"TOTAL", "595.2"}, {"IMPUESTOS", "0"},
          {"DESC1", "5"}, {"DESC2", "0"}, {"DESC5", "1.5"}, {"DESC7", "0"}, {"REC3", "2"}, {"CONTROLADOPOR", "NULL"}}},
        {"units only", orderLine("501", "1", {{"UNID_FOD", number("10")}}), "000100005011C", "1001",
         {{"IDUNIDAD", "  UN"}, {"CANTIDAD", "10"}, {"CANTIDADUD", "10"}, {"EQUIV_UDBASE", "1"}}},
        {"no quantity at all", orderLine("502", "1", {{"UNID_FOD", number("0")}}), "000100005021C", "1001",
         {{"IDUNIDAD", "  UN"}, {"CANTIDAD", "0"}, {"CANTIDADUD", "0"}, {"EQUIV_UDBASE", "0"}}},
        {"3 bulks of 10 units in all",
         orderLine("503", "1", {{"PIEZ_FOD", number("3")}, {"UNID_FOD", number("10")}}), "000100005031C", "1001",
         {{"IDUNIDAD", "  BL"}, {"CANTIDAD", "3"}, {"CANTIDADUD", "10"}, {"EQUIV_UDBASE", "3.3333"}}},
        {"the number pair 1234 and 5", orderLine("1234", "5"), "000100012345C", "1001", {{"CANTIDAD", "1"}}},
        {"an article code with an apostrophe", orderLine("504", "1", {{"CODI_FOD", text("D'ALE-01")}}),
         "000100005041C", "D'ALE-01", {{"DESCRIPCION", "Pintura látex D'Alessandro"}}},
    };
}

class OrderLines : public PurchaseOrders {
protected:
    void SetUp() override
    {
        PurchaseOrders::SetUp();
        // quoted doubles the apostrophe of D'ALE-01 so that the SQL literal holds, and the
        // description's own apostrophe is doubled by hand.
        execute("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('" + article("1001") +
                "', 'Tornillo autoperforante', '  UN')\r"
                "INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('" +
                quoted(article("D'ALE-01")) + "', 'Pintura látex D''Alessandro', '  UN')\r"
                "INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('" + article("1002") +
                "', 'Tuerca', '  UN')");
    }
};

TEST_F(OrderLines, EachLegacyLineBecomesALineOfItsOrder)
{
    std::vector<LegacyRow> legacyLines;
    for (const LineCase& c : lineCases()) legacyLines.push_back(c.legacy);
    // Each line needs its order's header in the same run, or it has no voucher to belong to.
    write({order("500", "1"), order("501", "1"), order("502", "1"), order("503", "1"), order("1234", "5"),
           order("504", "1")},
          legacyLines);
    importOrders();
    EXPECT_TRUE(errorList().empty());
    const std::vector<ColumnValues> written = lines();
    ASSERT_EQ(written.size(), lineCases().size());
    for (const LineCase& c : lineCases()) {
        // The written IDARTICULO has no trailing blanks, so the padded code from article() is
        // right-trimmed before the two are compared.
        const auto found = std::find_if(written.begin(), written.end(), [&](const ColumnValues& row) {
            return row.at("IDCOMPROBANTE") == c.id && row.at("IDARTICULO") == base::rightTrim(article(c.article));
        });
        ASSERT_NE(found, written.end()) << c.what;
        expectColumns(*found, c.expected, c.what);
    }
}

TEST_F(OrderLines, AnArticleTwiceInOneOrderKeepsBothLinesAndASecondRunWritesNothing)
{
    // Article 1001 appears twice in order 500/1, with a 1002 line between them. Both 1001 lines
    // must survive, in their original order.
    write({order("500", "1")}, {orderLine("500", "1", {{"UNID_FOD", number("5")}}), orderLine("500", "1", {{"CODI_FOD", text("1002")}}),
                                orderLine("500", "1", {{"UNID_FOD", number("3")}})});
    importOrders();
    auto quantities = [this] {
        std::vector<std::string> out;
        for (ColumnValues& row : lines()) out.push_back(base::trim(row["IDARTICULO"]) + " " + row["CANTIDAD"]);
        return out;
    };
    const std::vector<std::string> expected{"1001 5", "1002 1", "1001 3"};
    EXPECT_EQ(quantities(), expected);
    importOrders();
    EXPECT_EQ(quantities(), expected);
    // Four records are read (one order and three lines) and none is written, because every line is
    // already present.
    EXPECT_EQ(lastCounters(), "Leidos 4\r\nGrabados:0\r\nErrores: 0");

    // One of the two lost since: the next run writes it back, and only it.
    execute("DELETE FROM C_MV_CPTEINSUMOS WHERE IDARTICULO = '" + article("1001") + "' AND CANTIDAD = 3");
    importOrders();
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(OrderLines, AnotherVouchersLineKeepsItsDescription)
{
    // These FC lines belong to other vouchers. One of them points at an article that MA_ARTICULOS
    // lacks, and the import must not touch either description.
    execute("INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION) VALUES ('  FC', '000100000001A', '" +
            article("1001") + "', 'Descripción de la factura')\r"
            "INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION) VALUES ('  FC', '000100000002A', '" +
            article("7777") + "', 'Artículo que el ERP ya no tiene')");
    write({order("500", "1")}, {orderLine("500", "1")});
    importOrders();
    EXPECT_EQ(rows("SELECT DESCRIPCION FROM C_MV_CPTEINSUMOS WHERE TC = '  FC' ORDER BY ID"),
              (Rows{{"Descripción de la factura"}, {"Artículo que el ERP ya no tiene"}}));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0]["DESCRIPCION"], "Tornillo autoperforante");
}

TEST_F(OrderLines, ALineTheDatabaseRefusesIsListedWithItsOrderAndArticle)
{
    write({order("500", "1")}, {orderLine("500", "1", {{"CODI_FOD", text("1002")}}), orderLine("500", "1")});
    // The database refuses only lines of article 1002, so the 1001 line of the same order is still
    // written.
    refuse("MV_CPTEINSUMOS", "IDARTICULO", article("1002"));
    expectNotImported("1 renglón de FDEORCOM no se importó.");
    importOrders();
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(base::trim(lines()[0]["IDARTICULO"]), "1001");
    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].first, "1");
    // A refused line is listed by its voucher id and trimmed article code, followed by the
    // database's error.
    EXPECT_EQ(listed[0].second, "000100005001C 1002: 50000 : orden rechazada");
    EXPECT_NE(errorLog().find(listed[0].second), std::string::npos) << errorLog();
    // Three records are read (one header and two lines), two are written and one fails.
    EXPECT_EQ(lastCounters(), "Leidos 3\r\nGrabados:2\r\nErrores: 1");
}

}  // namespace
