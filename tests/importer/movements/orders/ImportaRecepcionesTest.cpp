// The reception phase of the purchase-order import, end to end through "Iniciar/Importar": the received
// lines of each order posted as one "IR" reception voucher in one transaction (movements, component
// discharge, accounting entry, booklet, marks), failures that leave nothing of the order, numbering that
// ends the phase, a second run that writes nothing, Cancel, and bad input.

#include "stock/ClsCmnCptes.h"
#include "tests/importer/movements/orders/ReceptionFixture.h"

#include <fmt/format.h>

#include <cctype>
#include <functional>

namespace {

using namespace testing_support;

// --- the road, case by case

struct Road {
    // The case's label. PrintTo prints it, and the instantiation turns every character that is not
    // a letter or digit into an underscore to build the test name, so two labels that differ only
    // in punctuation would produce the same name.
    std::string name;
    // The legacy order headers and order lines, written as they stand by write before the import
    // runs.
    std::vector<LegacyRow> orders, lines;
    // Optional setup that runs after the legacy rows are written and before the import. When it is
    // left empty, the test skips it.
    std::function<void(Receptions&)> prepare;
    // The expected movements are compared with movements() by index once the counts match, so an
    // empty list means the run must write no movement at all.
    std::vector<ColumnValues> movements;  // the columns each movement must hold, in order
    std::vector<ColumnValues> marks;      // every order line's article and mark, in order
    std::string nextIR, nextPE;           // the booklets afterwards
    std::vector<ColumnValues> entries;    // the entry lines, in order
    // Zero means no error list and no message box. Any positive count makes the test expect
    // exactly one exclamation box, answered OK.
    std::size_t listed = 0;               // rows of the error list
    std::vector<std::string> mentions{};  // what the error list's rows must name between them
    // Defaults to CD61. Cases that refuse their only order set it to "NULL", the same text mark
    // uses for an unset column.
    std::string receivedInto = "CD61";    // every order's reception warehouse afterwards
};

// Lets gtest show a failing parameter by its label rather than as raw bytes.
void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

// The order vouchers the expectations use: kOrden1 goes with order 1/4 and kOrden2 with order 2/4,
// as the cases pair them.
const std::string kOrden1 = "000100000014C", kOrden2 = "000100000024C";
// Reception numbers in the order they are taken: with two orders posted in one run, the first gets
// kIR1 and the second gets kIR2.
const std::string kIR1 = "000100000001X", kIR2 = "000100000002X";

// Builds the columns that reception and discharge movements share. The warehouse is always CD61
// and the article code goes through padded. Entries in more are applied last.
ColumnValues movement(std::string_view tc, std::string_view id, std::string_view secuencia, std::string_view code,
                      std::string_view lote, std::string_view cantidad, const ColumnValues& more = {})
{
    ColumnValues m{{"TC", std::string(tc)},     {"IDCOMPROBANTE", std::string(id)}, {"SECUENCIA", std::string(secuencia)},
                   {"IDDEPOSITO", "CD61"},       {"IDARTICULO", padded(code)},     {"NROLOTE", std::string(lote)},
                   {"CANTIDAD", std::string(cantidad)}};
    // A column given in more replaces the default of the same name, or adds it if there is no such
    // default.
    for (const auto& [column, value] : more) m[column] = value;
    return m;
}

// A reception movement of order `orden` under reception `ir`.
ColumnValues received(std::string_view ir, std::string_view orden, std::string_view secuencia, std::string_view code,
                      std::string_view cantidad, const ColumnValues& more = {})
{
    // Reception defaults: unit UN with equivalence 1, so CANTIDADUD equals CANTIDAD; price 500 and
    // cost 50; supplier account 2110101123; and the origin is the purchase order voucher, type OC.
    ColumnValues m = movement("  IR", ir, secuencia, code, "NULL", cantidad,
                              {{"FECHA", "2026-03-07 00:00:00"}, {"NROSERIE", "NULL"}, {"IDUNIDAD", "  UN"}, {"CANTIDADUD", std::string(cantidad)},
                               {"IDUNIDADBASE", "  UN"}, {"CUENTAPROVEEDOR", "2110101123"}, {"TC_ORIGEN", "  OC"},
                               {"IDCOMPROBANTE_ORIGEN", std::string(orden)}, {"EQUIV_UDBASE", "1"},
                               {"PRECIOVENTA", "500"}, {"COSTO", "50"}});
    // Applied after the reception defaults, so a case can swap in bulk units, other prices or
    // another supplier account.
    for (const auto& [column, value] : more) m[column] = value;
    return m;
}

// A discharge movement of reception `ir`.
ColumnValues discharged(std::string_view secuencia, std::string_view lote, std::string_view cantidad,
                        std::string_view ir = kIR1)
{
    // A discharge always concerns component C1, described as Arandela, and its origin is the IR
    // voucher passed as ir.
    return movement("  PE", kIR1, secuencia, "C1", lote, cantidad,
                    {{"DESCRIPCION", "Arandela"}, {"TC_ORIGEN", "  IR"}, {"IDCOMPROBANTE_ORIGEN", std::string(ir)}});
}

// An empty ir gives NULL for a line that was not marked. Otherwise the mark is RECEPCIONADO, a
// bar, then the reception number.
ColumnValues mark(std::string_view code, std::string_view ir)
{
    return {{"IDARTICULO", padded(code)}, {"CONTROLADOPOR", ir.empty() ? "NULL" : "RECEPCIONADO|" + std::string(ir)}};
}

// One line of an IR accounting entry for branch 0001, letter X. lado is H or D as the cases use
// it, and both lines of one reception share the same asiento.
ColumnValues entry(std::string_view numero, std::string_view cuenta, std::string_view lado, std::string_view importe,
                   std::string_view asiento)
{
    return {{"TC", "  IR"},  {"SUCURSAL", "0001"},           {"NUMERO", std::string(numero)}, {"LETRA", "X"},
            {"CUENTA", std::string(cuenta)}, {"LADO", std::string(lado)}, {"IMPORTE", std::string(importe)},
            {"ASIENTO", std::string(asiento)}};
}

// Built once into a function-local static, so ValuesIn and every later call see the same vector.
const std::vector<Road>& roads()
{
    // Setup shared by the cases that expect entry lines. It only switches entries on.
    const auto entries = [](Receptions&) { Receptions::entriesOn(); };
    static const std::vector<Road> list{
        {"base, a line not received stays unmarked",
         {order("1", "4")},
         {receivedLine("1", "A1", "0", "10"), notReceived("1", "A2")},
         {},
         {received(kIR1, kOrden1, "1", "A1", "10", {{"DESCRIPCION", "Tornillo"}})},
         {mark("A1", kIR1), mark("A2", "")},
         "2",
         "0",
         {}},
        {"entries on",
         {order("1", "4")},
         {receivedLine("1", "A1", "0", "10")},
         entries,
         {received(kIR1, kOrden1, "1", "A1", "10", {{"IMPORTE_S_IVA", "50"}})},
         {mark("A1", kIR1)},
         "2",
         "0",
         {entry("00000001", "2.1.01", "H", "500", "1"), entry("00000001", "1.1.05", "D", "500", "1")}},
        {"a component over lots",
         {order("1", "4")},
         {receivedLine("1", "A1", "0", "10")},
         [](Receptions&) { Receptions::componentWithLots({"20", "50"}); },
         {received(kIR1, kOrden1, "1", "A1", "10"), discharged("1", padded("L1"), "20"), discharged("2", padded("L2"), "10")},
         {mark("A1", kIR1)},
         "2",
         "2",
         {}},
        {"a component short of stock",
         {order("1", "4")},
         {receivedLine("1", "A1", "0", "10")},
         [](Receptions&) { Receptions::componentWithLots({"20"}); },
         {received(kIR1, kOrden1, "1", "A1", "10"), discharged("1", padded("L1"), "20"), discharged("2", "NULL", "10")},
         {mark("A1", kIR1)},
         "2",
         "2",
         {}},
        {"two orders",
         {order("1", "4"), order("2", "4")},
         {receivedLine("1", "A1", "0", "10"), receivedLine("2", "A2", "0", "5")},
         entries,
         {received(kIR1, kOrden1, "1", "A1", "10"), received(kIR2, kOrden2, "1", "A2", "5")},
         {mark("A1", kIR1), mark("A2", kIR2)},
         "3",
         "0",
         {entry("00000001", "2.1.01", "H", "500", "1"), entry("00000001", "1.1.05", "D", "500", "1"),
          entry("00000002", "2.1.01", "H", "500", "2"), entry("00000002", "1.1.05", "D", "500", "2")}},
        {"a line in bulks",
         {order("1", "4")},
         {receivedLine("1", "A1", "2", "24")},
         {},
         {received(kIR1, kOrden1, "1", "A1", "2", {{"IDUNIDAD", "  BL"}, {"CANTIDADUD", "24"}, {"EQUIV_UDBASE", "12"}})},
         {mark("A1", kIR1)},
         "2",
         "0",
         {}},
        {"no stored order line",
         {order("1", "4")},
         {receivedLine("1", "A1", "0", "10")},
         [](Receptions& f) { f.refuseLinesOf("A1"); },
         {received(kIR1, kOrden1, "1", "A1", "10", {{"PRECIOVENTA", "0"}, {"IMPORTE_S_IVA", "0"}, {"COSTO", "0"}})},
         {},
         "2",
         "0",
         {},
         1},
        {"an apostrophe in an article code",
         {order("1", "4")},
         {receivedLine("1", "D'1", "0", "3")},
         entries,
         {received(kIR1, kOrden1, "1", "D'1", "3", {{"DESCRIPCION", "Pintura D'Ale"}})},
         {mark("D'1", kIR1)},
         "2",
         "0",
         {entry("00000001", "2.1.01", "H", "500.0001", "1"), entry("00000001", "1.1.07", "D", "500.0001", "1")}},
        {"a component of a bulk line, per unit in the bulks",
         {order("1", "4")},
         {receivedLine("1", "A1", "4", "48")},
         [](Receptions&) { Receptions::componentWithLots({"200"}); },
         {received(kIR1, kOrden1, "1", "A1", "4", {{"IDUNIDAD", "  BL"}, {"CANTIDADUD", "48"}, {"EQUIV_UDBASE", "12"}}),
          discharged("1", padded("L1"), "144")},
         {mark("A1", kIR1)},
         "2",
         "2",
         {}},
        // What a received line is worth: its share of the line's amount, bulks or units.
        {"a bulk line part received",
         {order("1", "4")},
         {receivedLine("1", "A1", "2", "24", {{"PIEZ_FOD", number("3")}, {"UNID_FOD", number("36")}, {"PRET_FOD", number("432")}})},
         entries,
         {received(kIR1, kOrden1, "1", "A1", "2",
                   {{"IDUNIDAD", "  BL"}, {"CANTIDADUD", "24"}, {"EQUIV_UDBASE", "12"}, {"PRECIOVENTA", "432"},
                    {"IMPORTE_S_IVA", "144"}})},
         {mark("A1", kIR1)},
         "2",
         "0",
         {entry("00000001", "2.1.01", "H", "288", "1"), entry("00000001", "1.1.05", "D", "288", "1")}},
        {"a unit line part received",
         {order("1", "4")},
         {receivedLine("1", "A1", "0", "4", {{"UNID_FOD", number("10")}})},
         entries,
         {received(kIR1, kOrden1, "1", "A1", "4", {{"IMPORTE_S_IVA", "50"}})},
         {mark("A1", kIR1)},
         "2",
         "0",
         {entry("00000001", "2.1.01", "H", "200", "1"), entry("00000001", "1.1.05", "D", "200", "1")}},
        {"a bulk line ordered with no units",
         {order("1", "4")},
         {receivedLine("1", "A1", "2", "24", {{"UNID_FOD", number("0")}})},
         entries,
         {received(kIR1, kOrden1, "1", "A1", "2",
                   {{"IDUNIDAD", "  BL"}, {"CANTIDADUD", "24"}, {"EQUIV_UDBASE", "12"}, {"IMPORTE_S_IVA", "600"}})},
         {mark("A1", kIR1)},
         "2",
         "0",
         {entry("00000001", "2.1.01", "H", "1200", "1"), entry("00000001", "1.1.05", "D", "1200", "1")}},
        {"three bulks of ten of ten ordered",
         {order("1", "4")},
         {receivedLine("1", "A1", "3", "10", {{"PRET_FOD", number("100")}})},
         entries,
         {received(kIR1, kOrden1, "1", "A1", "3",
                   {{"IDUNIDAD", "  BL"}, {"CANTIDADUD", "10"}, {"EQUIV_UDBASE", "3.3333"}, {"PRECIOVENTA", "100"},
                    {"IMPORTE_S_IVA", "33.3333"}})},
         {mark("A1", kIR1)},
         "2",
         "0",
         {entry("00000001", "2.1.01", "H", "99.9999", "1"), entry("00000001", "1.1.05", "D", "99.9999", "1")}},
        // An article ordered twice: the received row is valued from, and marks, its own stored line only.
        {"an article ordered twice, the second received",
         {order("1", "4")},
         {with(notReceived("1", "A1"), {{"UNID_FOD", number("5")}, {"PRET_FOD", number("250")}}),
          receivedLine("1", "A1", "0", "3", {{"PRET_FOD", number("120")}})},
         entries,
         {received(kIR1, kOrden1, "1", "A1", "3", {{"PRECIOVENTA", "120"}, {"IMPORTE_S_IVA", "40"}})},
         {mark("A1", ""), mark("A1", kIR1)},
         "2",
         "0",
         {entry("00000001", "2.1.01", "H", "120", "1"), entry("00000001", "1.1.05", "D", "120", "1")}},
        {"two identical lines received each take their own",
         {order("1", "4")},
         {receivedLine("1", "A1", "0", "3"), notReceived("1", "A2"), receivedLine("1", "A1", "0", "3")},
         {},
         {received(kIR1, kOrden1, "1", "A1", "3"), received(kIR1, kOrden1, "2", "A1", "3")},
         {mark("A1", kIR1), mark("A2", ""), mark("A1", kIR1)},
         "2",
         "0",
         {}},
        // Two suppliers whose accounts, cut to their width, come out alike: the first keeps the voucher.
        {"two suppliers sharing an account",
         {order("800", "4", {{"CODP_FOC", text("PROV123456")}}), order("800", "4", {{"CODP_FOC", text("PROV123457")}})},
         {receivedLine("800", "A1", "0", "2", {{"CODP_FOD", text("PROV123456")}}),
          receivedLine("800", "A2", "0", "3", {{"CODP_FOD", text("PROV123457")}})},
         {},
         {received(kIR1, "000100008004C", "1", "A1", "2", {{"CUENTAPROVEEDOR", "2110101PROV1234"}})},
         {mark("A1", kIR1)},
         "2",
         "0",
         {},
         3,
         {"Orden 800/4 del proveedor 2110101PROV1234 (código PROV123457): su comprobante 000100008004C es ya el de la "
          "orden 800/4 del proveedor 2110101PROV1234 (código PROV123456)",
          "Renglón A2 de la orden 800/4 del proveedor 2110101PROV1234 (código PROV123457)",
          "Recepción de la orden 800/4 del proveedor 2110101PROV1234 (código PROV123457)"}},
        {"a voucher stored under another supplier",
         {order("1", "4")},
         {receivedLine("1", "A1", "0", "2")},
         [](Receptions&) {
             // Stores voucher kOrden1 under account 2110101999 beforehand, so order 1/4 of account
             // 2110101123 finds its voucher taken. That refuses the whole order: no movement, no
             // mark, both booklets at "0", three listed rows, and the header warehouse left NULL.
             Receptions::storedOrder("000100000014C", "2110101999");
         },
         {},
         {},
         "0",
         "0",
         {},
         3,
         {"Orden 1/4 del proveedor 2110101123: su comprobante 000100000014C es ya el de una orden del proveedor 2110101999",
          "Renglón A1 de la orden 1/4 del proveedor 2110101123: su comprobante 000100000014C es de otro proveedor",
          "Recepción de la orden 1/4 del proveedor 2110101123: su comprobante 000100000014C es de otro proveedor"},
         "NULL"},
        // Lines whose order has no voucher: listed, and neither written nor received.
        {"lines of an order without a voucher",
         {order("1", "4")},
         {receivedLine("1", "A1", "0", "2"), receivedLine("9", "A2", "0", "3")},
         {},
         {received(kIR1, kOrden1, "1", "A1", "2")},
         {mark("A1", kIR1)},
         "2",
         "0",
         {},
         2,
         {"Renglón A2 de la orden 9/4 del proveedor 2110101123: no hay comprobante 000100000094C de su orden",
          "Recepción de la orden 9/4 del proveedor 2110101123: no hay comprobante 000100000094C"}},
        // The legacy table sorts " 57" and "57" apart, with " 58" between them: still one supplier, one order.
        {"one supplier's code with and without blanks",
         {order("800", "4", {{"CODP_FOC", text(" 57")}}), order("800", "4", {{"CODP_FOC", text(" 58")}})},
         {receivedLine("800", "A1", "0", "2", {{"CODP_FOD", text(" 57")}}),
          receivedLine("800", "A2", "0", "3", {{"CODP_FOD", text(" 58")}}),
          receivedLine("800", "D'1", "0", "4", {{"CODP_FOD", text("57")}})},
         {},
         {received(kIR1, "000100008004C", "1", "A1", "2", {{"CUENTAPROVEEDOR", "211010157"}}),
          received(kIR1, "000100008004C", "2", "D'1", "4", {{"CUENTAPROVEEDOR", "211010157"}})},
         {mark("A1", kIR1), mark("D'1", kIR1)},
         "2",
         "0",
         {},
         3,
         {"Orden 800/4 del proveedor 211010158"}},
        // Dates the database cannot hold refuse the order whole: header, lines and reception.
        {"a delivery date before 1753",
         {order("1", "4", {{"FENT_FOC", date("1700-03-01")}}), order("2", "4")},
         {receivedLine("1", "A1", "0", "2"), receivedLine("2", "A2", "0", "5")},
         {},
         {received(kIR1, kOrden2, "1", "A2", "5")},
         {mark("A2", kIR1)},
         "2",
         "0",
         {},
         1,
         {"Orden 1/4 del proveedor 2110101123: Tabla FORCOMPR, registro 1, campo FENT_FOC: la fecha 01/03/1700"}},
        {"a due date past 9999",
         {order("1", "4", {{"FECH_FOC", date("9999-12-01")}, {"PLAZ_FOC", number("31")}})},
         {receivedLine("1", "A1", "0", "2")},
         {},
         {},
         {},
         "0",
         "0",
         {},
         1,
         {"Orden 1/4 del proveedor 2110101123: Tabla FORCOMPR, registro 1, campo FECH_FOC + PLAZ_FOC"}},
        {"a line received with 0 bulks and 0 units is neither posted nor marked",
         {order("1", "4")},
         {receivedLine("1", "A1", "0", "2"), receivedLine("1", "A2", "0", "0")},
         {},
         {received(kIR1, kOrden1, "1", "A1", "2")},
         {mark("A1", kIR1), mark("A2", "")},
         "2",
         "0",
         {}},
        // Quantities that cannot be posted refuse the order's whole reception.
        {"negative units received",
         {order("1", "4")},
         {receivedLine("1", "A2", "0", "2"), receivedLine("1", "A1", "0", "-5")},
         {},
         {},
         {mark("A2", ""), mark("A1", "")},
         "0",
         "0",
         {},
         1,
         {"1/4", "A1", "CREC_FOD es -5"},
         "NULL"},
        {"negative bulks received",
         {order("1", "4")},
         {receivedLine("1", "A1", "-3", "4")},
         {},
         {},
         {mark("A1", "")},
         "0",
         "0",
         {},
         1,
         {"1/4", "A1", "ZREC_FOD es -3"},
         "NULL"},
        {"bulks received with no units",
         {order("1", "4")},
         {receivedLine("1", "A1", "2", "0", {{"UNID_FOD", number("24")}})},
         {},
         {},
         {mark("A1", "")},
         "0",
         "0",
         {},
         1,
         {"1/4", "A1", "CREC_FOD 0"},
         "NULL"},
    };
    // The same static list on every call, so the reference returned stays valid for the whole
    // program.
    return list;
}

// Joins the Receptions fixture with the gtest parameter interface so that TEST_P can read one Road
// per instance.
class ReceptionRoad : public Receptions, public ::testing::WithParamInterface<Road> {};

// One pass per Road: write the legacy rows, run the case's setup, import, then compare every table
// the phase touches against the case.
TEST_P(ReceptionRoad, WritesEveryTable)
{
    // GetParam hands back a reference into the static list, so road stays valid through the test.
    const Road& road = GetParam();
    write(road.orders, road.lines);
    // Runs after write, so the setup can act on rows the import will read, for instance refusing
    // the stored lines of one article.
    if (road.prepare) road.prepare(*this);
    // What was not written is counted in one box at the end, whatever the phase that refused it.
    if (road.listed > 0) prompter.expectMessage(ui::startsWith(""), ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    // The whole purchase-order import, not only the reception phase. Refusals from the order or
    // line phases are therefore counted too, as in the two-supplier case.
    importOrders();
    // Each refused header, line or reception is one row, so the count has to match the case
    // exactly.
    EXPECT_EQ(errorList().size(), road.listed);
    if (road.listed > 0) {
        // Stops the test if the box count is wrong, so the indexing that follows stays in range.
        ASSERT_EQ(prompter.shown().size(), 1u);
        // Searching for " no se import" matches both the singular form "importó" and the plural
        // "importaron" used by the count text.
        EXPECT_NE(prompter.shown()[0].text.find(" no se import"), std::string::npos) << prompter.shown()[0].text;
    }
    const auto written = movements();
    // A count mismatch stops the test, so the loop never indexes past either vector.
    ASSERT_EQ(written.size(), road.movements.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        expectColumns(written[i], road.movements[i], "movement " + std::to_string(i + 1));
    const auto marked = marks();
    // Marks come back one per stored order line, including lines never received, which must read
    // NULL.
    ASSERT_EQ(marked.size(), road.marks.size());
    for (std::size_t i = 0; i < marked.size(); ++i) expectColumns(marked[i], road.marks[i], "line " + std::to_string(i + 1));
    // Both booklets are compared as text: after one posted order IR reads "2", after two it reads
    // "3", and a fully refused case leaves "0".
    EXPECT_EQ(next("  IR"), road.nextIR);
    // PE moves only when a component was discharged, as in the lot cases, where it reads "2".
    EXPECT_EQ(next("  PE"), road.nextPE);
    const auto entries = entryLines();
    ASSERT_EQ(entries.size(), road.entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        expectColumns(entries[i], road.entries[i], "entry line " + std::to_string(i + 1));
    // Every header the import left must carry the case's warehouse, whether or not its reception
    // was posted.
    for (const auto& [id, header] : headers()) EXPECT_EQ(header.at("IDDEPOSITORECEPCION"), road.receivedInto) << id;
    std::string listedTexts;
    // The rows are joined with newlines so that each mention is found in any row; the case does
    // not say which row names what.
    for (const auto& [ordinal, text] : errorList()) listedTexts += text + "\n";
    for (const std::string& mention : road.mentions)
        EXPECT_NE(listedTexts.find(mention), std::string::npos) << mention << " in " << listedTexts;
    // The control view must be empty after every case, whether it succeeded or failed.
    EXPECT_TRUE(rows("SELECT * FROM V_MV_CTROL_CPTE").empty());
    // AUX_ERR may hold rows only in cases that expect a listed error.
    EXPECT_TRUE(rows("SELECT * FROM AUX_ERR").empty() || road.listed > 0);
}

// gtest accepts only letters, digits and underscores in test names. For example, "entries on"
// becomes "entries_on".
INSTANTIATE_TEST_SUITE_P(Cases, ReceptionRoad, ::testing::ValuesIn(roads()), [](const auto& info) {
    // A copy, so that rewriting characters leaves the case's label untouched.
    std::string name = info.param.name;
    // The cast to unsigned char keeps isalnum defined for bytes above 127, such as those of
    // accented letters.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// --- a failure inside an order

struct Place {
    // Used only for printing and for the test name.
    std::string name;
    std::string table, event, condition;  // what the trigger refuses while the first order is being posted
};

// Prints the place's label when a parameter has to be shown.
void PrintTo(const Place& place, std::ostream* os) { *os << place.name; }

// Each instance installs one trigger and then imports two orders, only the first of which may
// fail.
class FailingOrder : public Receptions, public ::testing::WithParamInterface<Place> {
protected:
    // The database refuses the statement while the first order's batch runs: its reception warehouse is
    // the first statement of that batch, so the condition holds until the batch is rolled back.
    void refuseDuringFirstOrder(const Place& place)
    {
        // The format arguments fill, in order, the event, the table, the place's condition and
        // kOrden1. RAISE(ABORT, ...) aborts the statement with the text "renglon rechazado", and
        // the test later looks for that text in the listed error.
        alterDatabase(fmt::format(
            "CREATE TRIGGER FALLA BEFORE {} ON {} WHEN {} AND EXISTS (SELECT 1 FROM MV_CPTE WHERE IDCOMPROBANTE = '{}' "
            "AND IDDEPOSITORECEPCION = 'CD61') BEGIN SELECT RAISE(ABORT, 'renglon rechazado'); END",
            place.event, place.table, place.condition, kOrden1));
    }
};

// Whatever statement of the first order fails, that order leaves no movement, entry, mark or
// warehouse, and the second order posts as if it were the first.
TEST_P(FailingOrder, LeavesNothingOfItAndTheNextOrderTakesItsNumber)
{
    // Entries on and a component with one lot of 100, so the first order writes entry lines and a
    // discharge as well as movements, giving every place a row to refuse.
    entriesOn();
    componentWithLots({"100"});
    // Order 1 has two received lines, so the "second movement" place has a SECUENCIA 2 to refuse.
    // Order 2 has one line.
    write({order("1", "4"), order("2", "4")},
          {receivedLine("1", "A1", "0", "2"), receivedLine("1", "A2", "0", "3"), receivedLine("2", "A2", "0", "5")});
    refuseDuringFirstOrder(GetParam());
    // The failure counts as one reception, not as an order or a line.
    expectNotImported("1 recepción de FDEORCOM no se importó.");
    importOrders();

    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 1u);
    // The first column of the listed row is its ordinal, "1".
    EXPECT_EQ(listed[0].first, "1");
    // The prefix names the order, the supplier and the voucher. The database's message follows the
    // colon.
    EXPECT_TRUE(listed[0].second.starts_with("Recepción de la orden 1/4 del proveedor 2110101123, comprobante " + kOrden1 + ": "))
        << listed[0].second;
    EXPECT_NE(listed[0].second.find("renglon rechazado"), std::string::npos) << listed[0].second;
    // The same text must also appear in the error log.
    EXPECT_NE(errorLog().find(listed[0].second), std::string::npos) << errorLog();
    // Exactly one AUX_ERR row remains, matching the single listed error.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM AUX_ERR"), (Rows{{"1"}}));

    const auto written = movements();
    ASSERT_EQ(written.size(), 1u);
    // The second order takes kIR1, so the number the failed order had reached is not kept once its
    // batch is undone.
    expectColumns(written[0], received(kIR1, kOrden2, "1", "A2", "5"), "the second order's movement");
    // IR at "2" means only the second order's number was used. PE at "0" means the first order's
    // discharge left no number behind.
    EXPECT_EQ(next("  IR"), "2");
    EXPECT_EQ(next("  PE"), "0");
    // Two entry lines: the H and D of the second order only.
    EXPECT_EQ(entryLines().size(), 2u);
    const auto marked = marks();
    // Both of the first order's lines stay NULL and only the second order's line carries kIR1.
    ASSERT_EQ(marked.size(), 3u);
    expectColumns(marked[0], mark("A1", ""), "first order, A1");
    expectColumns(marked[1], mark("A2", ""), "first order, A2");
    expectColumns(marked[2], mark("A2", kIR1), "second order");
    // The failed order's header keeps a NULL warehouse, while the posted order's header gets CD61.
    EXPECT_EQ(headers().at(kOrden1).at("IDDEPOSITORECEPCION"), "NULL");
    EXPECT_EQ(headers().at(kOrden2).at("IDDEPOSITORECEPCION"), "CD61");
}

// Each Place gives a table, an event and an extra condition. "entry line" uses 1 = 1, so any entry
// insert during the first batch fails, while "second movement" refuses only the IR row with
// SECUENCIA 2.
INSTANTIATE_TEST_SUITE_P(
    Places, FailingOrder,
    ::testing::Values(Place{"second movement", "V_MV_STOCK", "INSERT", "NEW.TC = '  IR' AND NEW.SECUENCIA = 2"},
                      Place{"discharge row", "V_MV_STOCK", "INSERT", "NEW.TC = '  PE'"},
                      Place{"entry line", "MV_ASIENTOS", "INSERT", "1 = 1"},
                      Place{"booklet update", "V_TA_CPTE", "UPDATE", "NEW.CODIGO = '  IR'"},
                      Place{"mark", "MV_CPTEINSUMOS", "UPDATE", "NEW.CONTROLADOPOR LIKE 'RECEPCIONADO%'"}),
    [](const auto& info) {
        // The same renaming as the road suite, needed because these labels contain spaces.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// --- numbering, a second run, Cancel, bad input

TEST_F(Receptions, AUsedUpBookletPostsNothingAndEndsThePhase)
{
    // Sets the IR booklet's last number to 99999999, so no reception can be numbered.
    execute("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 99999999 WHERE CODIGO = '  IR'");
    write({order("1", "4"), order("2", "4")}, {receivedLine("1", "A1", "0", "10"), receivedLine("2", "A2", "0", "5")});
    // The numbering error box is answered Abort, which the test expects to end the phase rather
    // than skip one order.
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (50002) Todos los talonarios del comprobante IR"),
                           ui::vbAbortRetryIgnore | ui::vbCritical, " - Obtener_Nro_Comprobante_Contable Aviso al operador!!! ",
                           ui::vbAbort);
    // Only one reception is counted although two orders were received: the phase stops at the
    // first one.
    expectNotImported("1 recepción de FDEORCOM no se importó.");
    importOrders();
    EXPECT_TRUE(movements().empty());
    // The booklet stays at 99999999.
    EXPECT_EQ(next("  IR"), "99999999");
    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].second.find(kOrden1), std::string::npos) << listed[0].second;
    // No header gets a warehouse and no line is marked, not even for the second order.
    for (const auto& [id, header] : headers()) EXPECT_EQ(header.at("IDDEPOSITORECEPCION"), "NULL") << id;
    for (const auto& line : marks()) EXPECT_EQ(line.at("CONTROLADOPOR"), "NULL");
}

TEST_F(Receptions, AReceptionNumberAlreadyInTheMovementsPostsNothingAndEndsThePhase)
{
    // Stores a movement under 000100000001X, the number the first reception would take.
    execute("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA) VALUES ('  IR', '000100000001X', 1)");
    write({order("1", "4"), order("2", "4")}, {receivedLine("1", "A1", "0", "10"), receivedLine("2", "A2", "0", "5")});
    expectNotImported("1 recepción de FDEORCOM no se importó.");
    importOrders();
    // The only movement is the one stored beforehand. Nothing was posted after the collision.
    EXPECT_EQ(movements().size(), 1u);
    // The IR booklet stays at "0".
    EXPECT_EQ(next("  IR"), "0");
    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 1u);
    // The listed row names the colliding number.
    EXPECT_NE(listed[0].second.find("000100000001X"), std::string::npos) << listed[0].second;
    for (const auto& [id, header] : headers()) EXPECT_EQ(header.at("IDDEPOSITORECEPCION"), "NULL") << id;
}

TEST_F(Receptions, NoNumberForTheDischargePostsNothingAndEndsThePhase)
{
    // Removing the PE numbering, together with a component lot, means the first reception needs a
    // discharge number that cannot be had.
    execute("DELETE FROM V_TA_CPTE WHERE CODIGO = '  PE'");
    componentWithLots({"100"});
    write({order("1", "4"), order("2", "4")}, {receivedLine("1", "A1", "0", "10"), receivedLine("2", "A2", "0", "5")});
    // Answered Abort, as in the used-up booklet test.
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (50001) Debe configurar la numeraci"),
                           ui::vbAbortRetryIgnore | ui::vbCritical, " - Obtener_Nro_Comprobante_Contable Aviso al operador!!! ",
                           ui::vbAbort);
    expectNotImported("1 recepción de FDEORCOM no se importó.");
    importOrders();
    EXPECT_TRUE(movements().empty());
    // The IR booklet stays at "0", so the failed order keeps no reception number either.
    EXPECT_EQ(next("  IR"), "0");
    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].second.find(kOrden1), std::string::npos) << listed[0].second;
    for (const auto& [id, header] : headers()) EXPECT_EQ(header.at("IDDEPOSITORECEPCION"), "NULL") << id;
}

TEST_F(Receptions, TheReceivedLinesOfAnAmbiguousOrderAreReportedNotPosted)
{
    // Order 1/23 and order 12/3 of supplier 305 are written together. The expected count refuses
    // one order, one line and one reception, while the line of A1 is posted.
    write({order("1", "23"), order("12", "3", {{"CODP_FOC", text("305")}})},
          {receivedLine("1", "A1", "0", "10", {{"NUMS_FOD", number("23")}}),
           receivedLine("12", "A2", "0", "5", {{"NUMS_FOD", number("3")}, {"CODP_FOD", text("305")}})});
    expectNotImported("1 orden de FORCOMPR, 1 renglón de FDEORCOM y 1 recepción de FDEORCOM no se importaron.");
    importOrders();
    const auto written = movements();
    ASSERT_EQ(written.size(), 1u);
    // The single posted movement is A1's, the line of order 1/23.
    EXPECT_EQ(written[0].at("IDARTICULO"), padded("A1"));
    const auto listed = errorList();
    ASSERT_FALSE(listed.empty());
    // The reception that is refused is the one of order 12/3 of account 2110101305.
    EXPECT_NE(listed.back().second.find("Recepción de la orden 12/3 del proveedor 2110101305"), std::string::npos)
        << listed.back().second;
}

TEST_F(Receptions, WithoutTheReceptionTypeTheImportIsToldBeforeAnyOrder)
{
    // Without the IR type, one critical box titled Migrador is shown and no order's reception is
    // attempted.
    execute("DELETE FROM V_TA_CPTE WHERE CODIGO = '  IR'");
    write({order("1", "4")}, {receivedLine("1", "A1", "0", "10")});
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error"), ui::vbOKOnly | ui::vbCritical, "Migrador",
                           ui::vbOK);
    importOrders();
    EXPECT_TRUE(movements().empty());
    EXPECT_EQ(headers().at(kOrden1).at("IDDEPOSITORECEPCION"), "NULL");
    // The order line is still stored, although nothing is received or posted.
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(Receptions, AnOrderNamingAnArticleTheMasterLacksIsWrittenWholeOnceTheArticleIsAdded)
{
    // Entries on, so that in the second run the order whose header was refused posts its entry
    // like any other.
    entriesOn();
    write({order("1", "4"), order("2", "4")},
          {receivedLine("1", "A1", "0", "2"), receivedLine("1", "Z9", "0", "3"), notReceived("1", "A2"),
           receivedLine("2", "A2", "0", "5")});
    expectNotImported("1 orden de FORCOMPR no se importó.");
    importOrders();
    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 1u);
    // Exact text: Z9 is the second row of FDEORCOM as written.
    EXPECT_EQ(listed[0].second, "Orden 1/4 del proveedor 2110101123: sus renglones piden artículos que no están en "
                                "V_MA_ARTICULOS (FDEORCOM registro 2, artículo Z9); no se importa");
    // Unlike a refused reception, this refusal writes no header at all for the order.
    EXPECT_FALSE(headers().contains(kOrden1));
    const auto written = movements();
    ASSERT_EQ(written.size(), 1u);
    expectColumns(written[0], received(kIR1, kOrden2, "1", "A2", "5"), "the other order's reception");
    // Only order 2's line is stored.
    EXPECT_EQ(lines().size(), 1u);

    // Adds Z9 with account 1.1.05 to the master, so a second run can write order 1.
    addArticle("Z9", "Perno", "1.1.05");
    importOrders();
    EXPECT_TRUE(errorList().empty());
    EXPECT_TRUE(headers().contains(kOrden1));
    // All four lines are now stored: order 1's three plus order 2's one.
    EXPECT_EQ(lines().size(), 4u);
    const auto now = movements();
    // Order 2's movement from the first run stays first. Order 1's two lines follow under kIR2,
    // because kIR1 is already taken.
    ASSERT_EQ(now.size(), 3u);
    expectColumns(now[1], received(kIR2, kOrden1, "1", "A1", "2"), "the first order's first line");
    expectColumns(now[2], received(kIR2, kOrden1, "2", "Z9", "3"), "the first order's second line");
    // A third run must leave every table exactly as the second left it.
    const std::string first = snapshot();
    importOrders();
    EXPECT_EQ(snapshot(), first);
}

TEST_F(Receptions, ASecondRunChangesNoTable)
{
    entriesOn();
    componentWithLots({"20"});
    // Covers a component discharge, a line that is not received and a bulk line, so the snapshot
    // includes every kind of row.
    write({order("1", "4"), order("2", "4")},
          {receivedLine("1", "A1", "0", "10"), notReceived("1", "A2"), receivedLine("2", "A2", "2", "24")});
    importOrders();
    // The first run must have posted all four movements before the snapshot is compared.
    ASSERT_EQ(movements().size(), 4u);
    const std::string first = snapshot();
    importOrders();
    EXPECT_EQ(snapshot(), first);
    // No message box and no listed error on the second run.
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_TRUE(errorList().empty());
}

// Each order finds the grid as the reception layout leaves it: nothing of the order before, every caption,
// width and alignment in place.
TEST_F(Receptions, EachOrderFindsTheGridAsTheLayoutLeavesIt)
{
    // The first order has two lines, one of them in bulks, and the second order has one.
    write({order("1", "4"), order("2", "4")},
          {receivedLine("1", "A1", "0", "10"), receivedLine("1", "A2", "2", "24"), receivedLine("2", "D'1", "0", "3")});
    importOrders();
    const auto written = movements();
    ASSERT_EQ(written.size(), 3u);
    // The second order's movement has SECUENCIA 1, so it started without the first order's rows.
    expectColumns(written[2], received(kIR2, kOrden2, "1", "D'1", "3"), "the second order alone");

    ui::FlexGrid laidOut;
    ui::TextBox edit;
    // Lays out a fresh grid for IR with the same call the window uses, to serve as the reference.
    window.CmnCptes().InicializaGrids(nullptr, &laidOut, nullptr, nullptr, &edit, nullptr, window.medidorTexto(), "IR");
    const ui::FlexGrid& grid = window.MSFlexGrid2;
    // Same row and column counts first, so the cell loops below stay within both grids.
    ASSERT_EQ(grid.rows(), laidOut.rows());
    ASSERT_EQ(grid.cols(), laidOut.cols());
    for (long col = 0; col < grid.cols(); ++col) {
        EXPECT_EQ(grid.colWidth(col), laidOut.colWidth(col)) << col;
        EXPECT_EQ(grid.colAlignment(col), laidOut.colAlignment(col)) << col;
        for (long row = 0; row < grid.rows(); ++row)
            EXPECT_EQ(grid.textMatrix(row, col), laidOut.textMatrix(row, col)) << row << ", " << col;
    }
    // The edit box is hidden when the run ends.
    EXPECT_FALSE(window.TxtEdit.visible);
}

TEST_F(Receptions, CancelDropsThePendingOrderAndKeepsThoseBefore)
{
    write({order("1", "4"), order("2", "4")},
          {receivedLine("1", "A1", "0", "10"), receivedLine("2", "A1", "0", "1"), receivedLine("2", "A2", "0", "2"),
           receivedLine("2", "D'1", "0", "3")});
    // Keeps the original handler so the replacement can call it after deciding whether to cancel.
    const auto shown = window.alCambiar;
    window.alCambiar = [&] {
        // Sets Cancelado the first time any row is in V_MV_STOCK, that is, once the first order
        // has posted. It is set only once.
        if (!window.Cancelado && !rows("SELECT ID FROM V_MV_STOCK").empty()) window.Cancelado = true;
        // Calling the original keeps the window's own display behaviour.
        shown();
    };
    importOrders();
    // The detail label reads CANCELADO once the run stops.
    EXPECT_EQ(window.LblDetalle.caption, "CANCELADO");
    const auto written = movements();
    // Only order 1's movement remains. All three lines of order 2 are dropped.
    ASSERT_EQ(written.size(), 1u);
    expectColumns(written[0], received(kIR1, kOrden1, "1", "A1", "10"), "the first order");
    // One reception number was used.
    EXPECT_EQ(next("  IR"), "2");
    // The dropped order's header keeps a NULL warehouse.
    EXPECT_EQ(headers().at(kOrden2).at("IDDEPOSITORECEPCION"), "NULL");
}

TEST_F(Receptions, LinesWithNothingReceivedPostNothingAndAnOrderLeftEmptyIsListed)
{
    // Order 1's lines are all zero, one of them with both quantities null, so that order has
    // nothing to post. Order 2 has one zero line and one line received.
    write({order("1", "4"), order("2", "4")},
          {receivedLine("1", "A1", "0", "0"), receivedLine("1", "A2", "0", "0", {{"ZREC_FOD", null()}, {"CREC_FOD", null()}}),
           receivedLine("2", "A1", "0", "0"), receivedLine("2", "A2", "0", "5")});
    expectNotImported("1 recepción de FDEORCOM no se importó.");
    importOrders();
    const auto written = movements();
    ASSERT_EQ(written.size(), 1u);
    // The zero line of order 2 is skipped, and its received line takes SECUENCIA 1.
    expectColumns(written[0], received(kIR1, kOrden2, "1", "A2", "5"), "the second order's received line");
    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 1u);
    // The order left empty is listed once, by its voucher.
    EXPECT_NE(listed[0].second.find(kOrden1), std::string::npos) << listed[0].second;
    EXPECT_EQ(next("  IR"), "2");
    // That order's header gets no warehouse.
    EXPECT_EQ(headers().at(kOrden1).at("IDDEPOSITORECEPCION"), "NULL");
}

}  // namespace
