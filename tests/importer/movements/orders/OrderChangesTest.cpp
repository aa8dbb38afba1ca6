// The purchase-order import run again on a folder mended since: an order written before is passed over and
// nothing of it is posted twice, but what the folder now tells otherwise is named. A received line whose
// units are not those the ERP received is listed, logged and counted with the errors; an order FORCOMPR no
// longer holds is logged and counted in the end text, and kept with its reception and entry.

#include "tests/importer/movements/orders/OrderChangesFixture.h"

#include <fmt/format.h>

#include <cctype>
#include <map>
#include <regex>

namespace {

using namespace testing_support;

// Run 1 receives four orders. Then order 1/0 leaves the folder, 20/1's received screws go from 600 to 700,
// 20/2's paint comes in, 30/1 stays as it was and 40/1 is new.
TEST_F(OrderChanges, WhatTheFolderTellsOtherwiseIsNamedAndNothingIsPostedTwice)
{
    const std::vector<LegacyRow> orders{order("1", "0"), order("20", "1"), order("20", "2"), order("30", "1")};
    const LegacyRow keys = line("1", "0", "LLA-25", "20", "400", "20"), wood = line("1", "0", "MAD-01", "100", "1500", "100"),
                    screws = line("20", "1", "TOR-06", "1000", "5000", "600"),
                    boards = line("20", "2", "MAD-01", "10", "150", "10"), paint = line("20", "2", "PIN-20", "40", "1600"),
                    unchanged = line("30", "1", "LLA-25", "5", "100", "5");
    write(orders, {keys, wood, screws, boards, paint, unchanged});
    importOrders();
    ASSERT_TRUE(errorList().empty());

    // Worked by hand: each reception is worth the units received at the line's amount per unit ordered:
    // 20 x 20 + 100 x 15 = 1900, 600 x 5 = 3000, 10 x 15 = 150, 5 x 20 = 100; stock CD61 holds 25 keys, 110
    // boards and 600 screws.
    const Rows stockAfterRun1{{"CD61", "LLA-25", "25"}, {"CD61", "MAD-01", "110"}, {"CD61", "TOR-06", "600"}};
    const Rows entriesAfterRun1{{"00000001", "2.1.01", "H", "1900"}, {"00000001", "1.1.05", "D", "1900"},
                                {"00000002", "2.1.01", "H", "3000"}, {"00000002", "1.1.06", "D", "3000"},
                                {"00000003", "2.1.01", "H", "150"},  {"00000003", "1.1.05", "D", "150"},
                                {"00000004", "2.1.01", "H", "100"},  {"00000004", "1.1.05", "D", "100"}};
    EXPECT_EQ(stock(), stockAfterRun1);
    EXPECT_EQ(entries(), entriesAfterRun1);
    EXPECT_TRUE(unbalanced().empty());
    // An order the ERP made itself, which the folder never had: not this import's to name.
    execute("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, SUCURSAL, NUMERO, LETRA) VALUES ('  OC', '000100000999C', "
            "'2110101123', '0001', '00000999', 'C')");

    const std::vector<LegacyRow> mended{orders[1], orders[2], orders[3], order("40", "1")};
    const std::vector<LegacyRow> mendedLines{with(screws, {{"CREC_FOD", number("700")}}), boards,
                                             with(paint, {{"ESTA_FOD", text("C")}, {"CREC_FOD", number("40")}}), unchanged,
                                             line("40", "1", "MAD-01", "8", "120", "8")};
    write(mended, mendedLines);
    expectNotImported("2 renglones de FDEORCOM con otra cantidad recibida no se importaron.");
    importOrders();

    const std::vector<std::pair<std::string, std::string>> expected{
        {"1", toldOtherwise("20/1", "000100000201C", "TOR-06", "600", "700", 1, receptionRows("000100000002X", 1, 0, 2))},
        {"2", toldOtherwise("20/2", "000100000202C", "PIN-20", "0", "40", 3, receptionRows("000100000003X", 1, 0, 2))}};
    EXPECT_EQ(errorList(), expected);
    const std::string log = errorLog();
    for (const auto& [ordinal, text] : expected) EXPECT_NE(log.find(text), std::string::npos) << text;
    EXPECT_NE(log.find("Orden 000100000010C del proveedor 2110101123, importe 1210, importada antes: ya no está en "
                       "FORCOMPR; se conserva, con su recepción 000100000001X"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("000100000999C"), std::string::npos) << log;
    const std::string& end = window.LblDetalle.caption;
    EXPECT_TRUE(end.starts_with("Leidos 13\r\nGrabados:3\r\nErrores: 2\r\n")) << end;
    EXPECT_TRUE(end.ends_with("x minuto) 1 orden importada antes ya no está en FORCOMPR")) << end;

    // Only the new order moved stock and books: 8 boards at 15, reception 5.
    EXPECT_EQ(stock(), (Rows{{"CD61", "LLA-25", "25"}, {"CD61", "MAD-01", "118"}, {"CD61", "TOR-06", "600"}}));
    Rows entriesAfterRun2 = entriesAfterRun1;
    entriesAfterRun2.push_back({"00000005", "2.1.01", "H", "120"});
    entriesAfterRun2.push_back({"00000005", "1.1.05", "D", "120"});
    EXPECT_EQ(entries(), entriesAfterRun2);
    EXPECT_TRUE(unbalanced().empty());
    EXPECT_EQ(next("  IR"), "6");
    // The order gone from the folder is kept, received as it was.
    EXPECT_EQ(rows("SELECT IDDEPOSITORECEPCION FROM C_MV_CPTE WHERE IDCOMPROBANTE = '000100000010C'"), (Rows{{"CD61"}}));
    EXPECT_EQ(rows("SELECT LTRIM(IDARTICULO), CONTROLADOPOR FROM C_MV_CPTEINSUMOS WHERE IDCOMPROBANTE IN ('000100000202C', "
                   "'000100000401C') ORDER BY ID"),
              (Rows{{"MAD-01", "RECEPCIONADO|000100000003X"}, {"PIN-20", "NULL"}, {"MAD-01", "RECEPCIONADO|000100000005X"}}));

    // Again: the same names, nothing written.
    const std::string afterRun2 = snapshot();
    expectNotImported("2 renglones de FDEORCOM con otra cantidad recibida no se importaron.");
    importOrders();
    EXPECT_EQ(errorList(), expected);
    EXPECT_EQ(snapshot(), afterRun2);

    // The two lines told again as the ERP has them: nothing is named but the order gone.
    write(mended, {screws, boards, paint, unchanged, mendedLines[4]});
    importOrders();
    EXPECT_TRUE(errorList().empty());
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" 1 orden importada antes ya no está en FORCOMPR"));
    EXPECT_EQ(snapshot(), afterRun2);
}

// --- how the folder's received lines are set against the ERP's movements, case by case

struct Change {
    std::string name;
    std::vector<LegacyRow> before, after;  // the lines of order 20/1 on each run, from FDEORCOM's record 1 on
    std::vector<std::string> named;        // what is listed, in order
    // Order 30/1, received on the first run, stays in the folder unchanged; without it the second run
    // finds no received line at all.
    bool keepsOther = true;
};

void PrintTo(const Change& change, std::ostream* os) { *os << change.name; }

class ReceivedLines : public OrderChanges, public ::testing::WithParamInterface<Change> {
protected:
    // What a reception writes: movements, entries, booklets.
    static std::string posted()
    {
        std::string out;
        for (const char* table : {"V_MV_STOCK", "MV_ASIENTOS", "V_TA_CPTE"})
            for (const auto& row : rows(std::string("SELECT * FROM ") + table + " ORDER BY 1"))
                for (const auto& value : row) out += value + "|";
        return out;
    }
};

const std::string kOrder = "000100000201C";

// Reception 1 of order 20/1 as the refusals name it: its rows of TOR-06 (and MAD-01) and its entry of their
// cost accounts against the motive's.
const std::string kScrews = receptionRows("000100000001X", 1, 0, 2), kTwoOfScrews = receptionRows("000100000001X", 2, 0, 2),
                  kScrewsAndBoards = receptionRows("000100000001X", 2, 0, 3);

const std::vector<Change>& changes()
{
    static const std::vector<Change> list{
        {"an article ordered twice, the first newly received",
         {line("20", "1", "TOR-06", "200", "1000"), line("20", "1", "TOR-06", "300", "1500", "300")},
         {line("20", "1", "TOR-06", "200", "1000", "200"), line("20", "1", "TOR-06", "300", "1500", "300")},
         {toldOtherwise("20/1", kOrder, "TOR-06", "0", "200", 1, kScrews)}},
        {"a line no longer received beside one still received",
         {line("20", "1", "TOR-06", "600", "3000", "600"), line("20", "1", "MAD-01", "10", "150", "10")},
         {line("20", "1", "TOR-06", "600", "3000"), line("20", "1", "MAD-01", "10", "150", "10")},
         {toldOtherwise("20/1", kOrder, "TOR-06", "600", "0", 0, kScrewsAndBoards)}},
        {"a received article replaced by another",
         {line("20", "1", "TOR-06", "600", "3000", "600")},
         {line("20", "1", "PIN-20", "600", "3000", "600")},
         {toldOtherwise("20/1", kOrder, "PIN-20", "0", "600", 1, kScrews),
          toldOtherwise("20/1", kOrder, "TOR-06", "600", "0", 0, kScrews)}},
        {"two lines of one article both changed, paired in order",
         {line("20", "1", "TOR-06", "200", "1000", "200"), line("20", "1", "TOR-06", "300", "1500", "300")},
         {line("20", "1", "TOR-06", "200", "1000", "150"), line("20", "1", "TOR-06", "300", "1500", "250")},
         {toldOtherwise("20/1", kOrder, "TOR-06", "200", "150", 1, kTwoOfScrews),
          toldOtherwise("20/1", kOrder, "TOR-06", "300", "250", 2, kTwoOfScrews)}},
        // The received line left takes one movement of its units; the other stands against nothing.
        {"two received lines of one article and units, the second no longer received",
         {line("20", "1", "TOR-06", "300", "1500", "300"), line("20", "1", "TOR-06", "300", "1500", "300")},
         {line("20", "1", "TOR-06", "300", "1500", "300"), line("20", "1", "TOR-06", "300", "1500")},
         {toldOtherwise("20/1", kOrder, "TOR-06", "300", "0", 0, kTwoOfScrews)}},
        // No received line of the order is read any more: what it received stands against nothing.
        {"no line of the order received any more",
         {line("20", "1", "TOR-06", "600", "3000", "600"), line("20", "1", "MAD-01", "10", "150", "10")},
         {line("20", "1", "TOR-06", "600", "3000"), line("20", "1", "MAD-01", "10", "150")},
         {toldOtherwise("20/1", kOrder, "TOR-06", "600", "0", 0, kScrewsAndBoards),
          toldOtherwise("20/1", kOrder, "MAD-01", "10", "0", 0, kScrewsAndBoards)}},
        {"no line of the order left in the folder",
         {line("20", "1", "TOR-06", "600", "3000", "600")},
         {},
         {toldOtherwise("20/1", kOrder, "TOR-06", "600", "0", 0, kScrews)}},
        {"no received line left in the folder at all",
         {line("20", "1", "TOR-06", "600", "3000", "600")},
         {line("20", "1", "TOR-06", "600", "3000")},
         {toldOtherwise("20/1", kOrder, "TOR-06", "600", "0", 0, kScrews)},
         false},
        // The stock counts units: the same units in other bulks move neither stock nor books.
        {"the same units in other bulks",
         {with(line("20", "1", "TOR-06", "24", "240", "24"), {{"PIEZ_FOD", number("2")}, {"ZREC_FOD", number("2")}})},
         {with(line("20", "1", "TOR-06", "24", "240", "24"), {{"PIEZ_FOD", number("3")}, {"ZREC_FOD", number("3")}})},
         {}},
    };
    return list;
}

TEST_P(ReceivedLines, AreNamedWhereTheUnitsDifferAndNothingIsPosted)
{
    const Change& change = GetParam();
    const LegacyRow other = line("30", "1", "LLA-25", "5", "100", "5");
    std::vector<LegacyRow> lines = change.before;
    lines.push_back(other);
    write({order("20", "1"), order("30", "1")}, lines);
    importOrders();
    ASSERT_TRUE(errorList().empty());
    const std::string afterRun1 = posted();

    lines = change.after;
    if (change.keepsOther) lines.push_back(other);
    write(change.keepsOther ? std::vector<LegacyRow>{order("20", "1"), order("30", "1")} : std::vector<LegacyRow>{order("20", "1")},
          lines);
    if (change.named.size() == 1) expectNotImported("1 renglón de FDEORCOM con otra cantidad recibida no se importó.");
    if (change.named.size() > 1)
        expectNotImported(fmt::format("{} renglones de FDEORCOM con otra cantidad recibida no se importaron.",
                                      change.named.size()));
    importOrders();
    std::vector<std::string> listed;
    for (const auto& [ordinal, text] : errorList()) listed.push_back(text);
    EXPECT_EQ(listed, change.named);
    for (const std::string& text : change.named) EXPECT_NE(errorLog().find(text), std::string::npos) << text;
    EXPECT_EQ(posted(), afterRun1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReceivedLines, ::testing::ValuesIn(changes()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// --- two lines of one article: the ERP's figure put on the record the refusal names

struct TwoLines {
    std::string name;
    std::string first, second;       // TAL-13 received on each line once the folder changed (5 and 1 before)
    std::vector<std::string> named;  // what is listed, in order
};

void PrintTo(const TwoLines& lines, std::ostream* os) { *os << lines.name; }

class TwoLinesOfOneArticle : public OrderChanges, public ::testing::WithParamInterface<TwoLines> {
protected:
    void SetUp() override
    {
        OrderChanges::SetUp();
        addArticle("TAL-13", "Taladro 13", "1.1.06");
    }

    void write(const std::vector<LegacyRow>& lines) { OrderChanges::write(orders_, lines, {}, {kDeleted}); }

    // FDEORCOM by record: 30/1's keys come first but are read after 20/1's lines; record 2 is deleted and
    // record 3 not received, so the records read are neither the first nor in the table's order. Order 20/1
    // receives 5 of 5 drills ordered at 100 on record 4 and 1 of 3 at 120 on record 5.
    std::vector<LegacyRow> folder(std::string_view first, std::string_view second) const
    {
        return {line("30", "1", "LLA-25", "5", "100", "5"), line("20", "1", "MAD-01", "10", "150", "10"),
                line("20", "1", "MAD-01", "10", "150"), line("20", "1", "TAL-13", "5", "500", first),
                line("20", "1", "TAL-13", "3", "360", second)};
    }

    static constexpr int kDeleted = 1;  // record 2
    const std::vector<LegacyRow> orders_{order("20", "1"), order("30", "1")};
};

// Reception 1 as the refusals name it: its two rows of drills and its entry.
const std::string kDrills = receptionRows("000100000001X", 2, 0, 2);

const std::vector<TwoLines>& twoLines()
{
    static const std::vector<TwoLines> list{
        {"the second changed", "5", "3", {toldOtherwise("20/1", kOrder, "TAL-13", "1", "3", 5, kDrills)}},
        {"the first changed", "4", "1", {toldOtherwise("20/1", kOrder, "TAL-13", "5", "4", 4, kDrills)}},
        {"both changed",
         "4",
         "3",
         {toldOtherwise("20/1", kOrder, "TAL-13", "5", "4", 4, kDrills),
          toldOtherwise("20/1", kOrder, "TAL-13", "1", "3", 5, kDrills)}},
        // The first line now tells the second's figure: each line is still set against its own movement.
        {"the first changed to the second's figure",
         "1",
         "3",
         {toldOtherwise("20/1", kOrder, "TAL-13", "5", "1", 4, kDrills),
          toldOtherwise("20/1", kOrder, "TAL-13", "1", "3", 5, kDrills)}},
        {"each changed to the other's figure",
         "1",
         "5",
         {toldOtherwise("20/1", kOrder, "TAL-13", "5", "1", 4, kDrills),
          toldOtherwise("20/1", kOrder, "TAL-13", "1", "5", 5, kDrills)}},
    };
    return list;
}

TEST_P(TwoLinesOfOneArticle, TheErpsFigureOnTheNamedRecordSettlesInOneRun)
{
    const TwoLines& change = GetParam();
    std::vector<LegacyRow> lines = folder("5", "1");
    write(lines);
    importOrders();
    ASSERT_TRUE(errorList().empty());
    // By hand: reception 1 brings 5 drills at 100 and 1 at 120, 620 to 1.1.06 against the motive's 2.1.01;
    // reception 2 brings 5 keys at 20.
    EXPECT_EQ(stock(), (Rows{{"CD61", "LLA-25", "5"}, {"CD61", "TAL-13", "6"}}));
    EXPECT_EQ(entries(), (Rows{{"00000001", "2.1.01", "H", "620"},
                               {"00000001", "1.1.06", "D", "620"},
                               {"00000002", "2.1.01", "H", "100"},
                               {"00000002", "1.1.05", "D", "100"}}));
    const std::string afterRun1 = snapshot();

    lines = folder(change.first, change.second);
    write(lines);
    expectNotImported(change.named.size() == 1
                          ? std::string("1 renglón de FDEORCOM con otra cantidad recibida no se importó.")
                          : fmt::format("{} renglones de FDEORCOM con otra cantidad recibida no se importaron.",
                                        change.named.size()));
    importOrders();
    std::vector<std::string> listed;
    for (const auto& [ordinal, text] : errorList()) listed.push_back(text);
    EXPECT_EQ(listed, change.named);
    EXPECT_EQ(snapshot(), afterRun1);

    // Each figure put where its refusal says.
    static const std::regex told(R"(FDEORCOM registro (\d+), artículo [^:]+: ponga (\S+) en CREC_FOD)");
    for (const std::string& text : listed) {
        std::smatch found;
        ASSERT_TRUE(std::regex_search(text, found, told)) << text;
        lines.at(std::stoul(found[1].str()) - 1) =
            with(lines.at(std::stoul(found[1].str()) - 1), {{"CREC_FOD", number(found[2].str())}});
    }
    write(lines);
    for (int run = 0; run < 2; ++run) {
        const std::size_t boxes = prompter.shown().size();
        importOrders();
        EXPECT_TRUE(errorList().empty()) << "run " << run;
        EXPECT_EQ(prompter.shown().size(), boxes) << "run " << run;
        EXPECT_EQ(snapshot(), afterRun1) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoLinesOfOneArticle, ::testing::ValuesIn(twoLines()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// --- orders gone from the folder

TEST_F(OrderChanges, AnEmptiedFolderNamesEveryOrderWrittenBeforeAndKeepsThem)
{
    write({order("20", "1"), order("20", "2")},
          {line("20", "1", "TOR-06", "1000", "5000", "600"), line("20", "2", "PIN-20", "40", "1600")});
    importOrders();
    const std::string afterRun1 = snapshot();

    write({order("20", "1")}, {}, {0});
    importOrders();
    const std::string log = errorLog();
    EXPECT_NE(log.find("Orden 000100000201C del proveedor 2110101123, importe 1210, importada antes: ya no está en "
                       "FORCOMPR; se conserva, con su recepción 000100000001X"),
              std::string::npos)
        << log;
    // Never received: named without a reception.
    const std::string unreceived = "Orden 000100000202C del proveedor 2110101123, importe 1210, importada antes: ya no "
                                   "está en FORCOMPR; se conserva";
    const std::size_t at = log.find(unreceived);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_FALSE(log.substr(at + unreceived.size()).starts_with(", con")) << log;
    const std::string& end = window.LblDetalle.caption;
    EXPECT_TRUE(end.starts_with("Leidos 0\r\nGrabados:0\r\nErrores: 0\r\n")) << end;
    EXPECT_TRUE(end.ends_with(" 2 órdenes importadas antes ya no están en FORCOMPR")) << end;
    EXPECT_TRUE(errorList().empty());
    EXPECT_EQ(snapshot(), afterRun1);
}

// Orders in the ERP that this import did not write, each like one it writes in all but one of what its orders
// always have: none is named as gone from FORCOMPR. One alike in all is, as one of its own.
TEST_F(OrderChanges, OrdersTheImportDidNotWriteAreNotNamedAsGone)
{
    write({order("20", "1")}, {line("20", "1", "TOR-06", "1000", "5000", "600")});
    importOrders();

    struct ErpOrder {
        const char* what;
        const char* id;
        std::map<std::string, std::string> changed;  // column -> literal
    };
    const std::vector<ErpOrder> others{
        {"another purchase condition", "000100000901C", {{"IDCOND_CPRA_VTA", "'  01'"}}},
        {"another motive", "000100000902C", {{"IDMOTIVOCPRAVTA", "'   2'"}}},
        {"another branch", "000200000903C", {{"SUCURSAL", "'0002'"}}},
        {"another letter", "000100000904A", {{"LETRA", "'A'"}}},
        {"a customer's account", "000100000905C", {{"CUENTA", "'1140101000001'"}}},
        {"another warehouse", "000100000906C", {{"IDDEPOSITO", "'CD62'"}}},
        {"another warehouse to deliver to", "000100000907C", {{"IDDEPOSITODESTINO", "'CD62'"}}},
    };
    const ErpOrder alike{"alike in all", "000100000990C", {}};
    const auto store = [](const ErpOrder& stored) {
        std::map<std::string, std::string> columns{
            {"TC", "'  OC'"},
            {"IDCOMPROBANTE", fmt::format("'{}'", stored.id)},
            {"SUCURSAL", "'0001'"},
            {"NUMERO", fmt::format("'{}'", std::string_view(stored.id).substr(4, 8))},
            {"LETRA", "'C'"},
            {"CUENTA", "'2110101123'"},
            {"IDDEPOSITO", "'CD61'"},
            {"IDDEPOSITODESTINO", "'CD61'"},
            {"IDCOND_CPRA_VTA", "'  02'"},
            {"IDMOTIVOCPRAVTA", "'   1'"},
            {"IMPORTE", "100"}};
        for (const auto& [column, value] : stored.changed) columns[column] = value;
        std::string names, values;
        for (const auto& [column, value] : columns) {
            names += (names.empty() ? "" : ", ") + column;
            values += (values.empty() ? "" : ", ") + value;
        }
        execute(fmt::format("INSERT INTO C_MV_CPTE ({}) VALUES ({})", names, values));
    };
    for (const ErpOrder& other : others) store(other);
    store(alike);

    importOrders();
    const std::string log = errorLog();
    for (const ErpOrder& other : others) EXPECT_EQ(log.find(other.id), std::string::npos) << other.what << "\n" << log;
    EXPECT_NE(log.find(fmt::format("Orden {} del proveedor 2110101123, importe 100, importada antes: ya no está en "
                                   "FORCOMPR; se conserva",
                                   alike.id)),
              std::string::npos)
        << log;
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" 1 orden importada antes ya no está en FORCOMPR"))
        << window.LblDetalle.caption;
}

// Headers cancelled part-way leave FORCOMPR unread past the first order: the second is not taken for gone.
TEST_F(OrderChanges, HeadersCancelledPartWayNameNoOrderGone)
{
    write({order("20", "1"), order("20", "2")},
          {line("20", "1", "TOR-06", "1000", "5000", "600"), line("20", "2", "PIN-20", "40", "1600")});
    importOrders();
    const std::string afterRun1 = snapshot();

    pump.at(pump.calls() + 1, [this] { window.CmdCancelar_Click(); });
    importOrders();
    EXPECT_EQ(window.LblDetalle.caption, "CANCELADO");
    EXPECT_EQ(errorLog().find("ya no está en FORCOMPR"), std::string::npos) << errorLog();
    EXPECT_EQ(snapshot(), afterRun1);
}

// A record refused before its number pair was read might hold any order: none is taken for gone.
TEST_F(OrderChanges, AReadThatMissedANumberNamesNoOrderGone)
{
    write({order("20", "1"), order("20", "2")}, {line("20", "1", "TOR-06", "1000", "5000", "600")});
    importOrders();

    write({order("20", "1"), order("20", "2")}, {line("20", "1", "TOR-06", "1000", "5000", "600")});
    const std::filesystem::path file = legacy.path() / "FORCOMPR.DBF";
    patchBytes(file, readBytes(file).find("NUMS_FOC"), "NUMX_FOC");
    const std::string message =
        "Ha ocurrido el Siguiente Error (3265) Tabla FORCOMPR, registro {}, campo NUMS_FOC: ";
    for (const char* registro : {"1", "2"})
        prompter.expectMessage(ui::startsWith(fmt::format(fmt::runtime(message), registro)),
                               ui::vbAbortRetryIgnore | ui::vbCritical, "Migrador", ui::vbIgnore);
    expectNotImported("2 órdenes de FORCOMPR no se importaron.");
    importOrders();
    EXPECT_EQ(errorLog().find("ya no está en FORCOMPR"), std::string::npos);
    EXPECT_EQ(window.LblDetalle.caption.find("FORCOMPR"), std::string::npos) << window.LblDetalle.caption;
}

}  // namespace
