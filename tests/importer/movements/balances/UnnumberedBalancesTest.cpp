// Open items without a voucher number (advances, adjustments, supplier invoices typed without one) run again
// after the folder was mended: each is recognised by what it holds, never by its place in the table, so a
// record taken out, added or moved books no other one twice. Every case runs for the customers' table (AN,
// debit) and the suppliers' (FCC, credit), then once more unchanged.

#include "tests/importer/movements/balances/BalanceFixture.h"
#include "tests/support/LegacyFixtures.h"

#include <map>

namespace {

using namespace testing_support;

// An open item of account `account` (0 to 3) of the side's own type ("M": AN for customers, FCC for suppliers,
// on the party's side) or of type AJ on side `dh`, with no number unless `voucher` gives one.
struct Item {
    int account;
    const char* type;
    const char* amount;
    char dh = ' ';
    const char* voucher = "0000-00000000- ";
};

// A first line of the entries: its account, type, number, side (' ' for the party's) and amount.
struct Line {
    int account;
    const char* type;
    const char* number;
    char dh;
    const char* amount;
};

// A refusal: the record, the ERP's voucher as it stands, and the record's item.
struct Refusal {
    int record;
    Line erp;
    Item own;
};

struct Case {
    const char* name;
    std::vector<Item> before, after;
    std::vector<Line> lines;                  // the first lines after the second run, in the order written
    std::vector<Refusal> refused;             // by the second run (and the third)
    std::vector<Line> gone;                   // named by the second run (and the third)
    std::size_t written;                      // by the second run
};

class UnnumberedBalances : public SideBalances {
protected:
    void SetUp() override
    {
        SideBalances::SetUp();
        // The customers are the ERP's: a voucher without number is still never "another customer's".
        customersOfTheErp({account(0), account(1), account(2), account(3)});
    }

    std::string account(int i) const { return (suppliers() ? "211010" : "112010") + std::to_string(i + 1); }
    std::string type(const char* type) const
    {
        if (std::string_view(type) != "M") return type;
        return suppliers() ? "FCC" : "AN";
    }
    // A customer's advance is a debit on the customer, a supplier's invoice a credit on the supplier.
    char side(char dh) const
    {
        if (dh != ' ') return dh;
        return suppliers() ? 'H' : 'D';
    }

    LegacyRow row(const Item& item) const
    {
        return openItem(account(item.account), type(item.type), item.voucher,
                        {{"Impo_fte", number(item.amount)},
                         {"CTot_fte", number(item.amount)},
                         {"DH_fte", text(std::string(1, side(item.dh)))}});
    }

    void write(const std::vector<Item>& items)
    {
        std::vector<LegacyRow> rows;
        for (const Item& item : items) rows.push_back(row(item));
        if (suppliers()) writeSuppliers(rows);
        else writeCustomers(rows);
    }

    // The first lines as Line writes them: account, trimmed type, number, side, amount.
    Rows shownLines(const std::vector<Line>& lines) const
    {
        Rows out;
        for (const Line& l : lines)
            out.push_back({account(l.account), type(l.type), l.number, std::string(1, side(l.dh)), l.amount});
        return out;
    }

    static Rows firstLines()
    {
        Rows out = rows("SELECT CUENTA, TC, NUMERO, [DEBE-HABER], IMPORTE FROM MV_ASIENTOS WHERE SECUENCIA = 1 ORDER BY ID");
        for (auto& line : out) line[1] = base::trim(line[1]);
        return out;
    }

    // What each account holds, debits less credits, the adjustment account's included: worked out from the
    // first lines, each balanced by its own line on 71104.
    Rows sums(const std::vector<Line>& lines) const
    {
        std::map<std::string, double> byAccount;
        for (const Line& l : lines) {
            const double amount = std::stod(l.amount) * (side(l.dh) == 'D' ? 1 : -1);
            byAccount[account(l.account)] += amount;
            byAccount["71104"] -= amount;
        }
        Rows out;
        for (const auto& [code, sum] : byAccount) out.push_back({code, fmt::format("{:g}", sum)});
        return out;
    }

    std::string voucher(const Line& l) const { return fmt::format("{} 0000-{}-X", type(l.type), l.number); }

    std::string refusal(const Refusal& r) const
    {
        const std::string figures = "con vencimiento 31/07/2005 de un total de";
        return fmt::format("Tabla {}, registro {}: el comprobante {} 0000-00000000-X, sin número, de la cuenta {}: el ERP "
                           "tiene en esa cuenta {} del 01/07/2005, {} {}.00 {} {}.00, que puede ser este registro antes de "
                           "un cambio; el registro es del 01/07/2005, {} {}.00 {} {}.00; si el cambio fue un error, corrija "
                           "el registro como lo muestra el ERP; si es otra partida o el cambio es real, quite ese "
                           "comprobante del ERP a mano y vuelva a importar; no se importa",
                           table(), r.record, type(r.own.type), account(r.own.account), voucher(r.erp), side(r.erp.dh),
                           r.erp.amount, figures, r.erp.amount, side(r.own.dh), r.own.amount, figures, r.own.amount);
    }

    std::string goneLine(const Line& l) const
    {
        return fmt::format("Tabla {}: el comprobante {} de la cuenta {} por {}.00 se importó antes y ya no está en la tabla; "
                           "se conserva",
                           table(), voucher(l), account(l.account), l.amount);
    }
};

const std::vector<Item> kThree{{0, "M", "250"}, {1, "M", "300"}, {2, "M", "400"}};
const std::vector<Line> kThreeBooked{
    {0, "M", "00000001", ' ', "250"}, {1, "M", "00000002", ' ', "300"}, {2, "M", "00000003", ' ', "400"}};

std::vector<Line> plus(std::vector<Line> lines, const std::vector<Line>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const std::vector<Case> kCases{
    {"OneTakenOutAtTheFront", kThree, {kThree[1], kThree[2]}, kThreeBooked, {}, {kThreeBooked[0]}, 0},
    {"OneTakenOutInTheMiddle", kThree, {kThree[0], kThree[2]}, kThreeBooked, {}, {kThreeBooked[1]}, 0},
    {"OneTakenOutAtTheEnd", kThree, {kThree[0], kThree[1]}, kThreeBooked, {}, {kThreeBooked[2]}, 0},
    // The new one takes the lowest number free; the others keep theirs.
    {"OnePutAtTheFront", kThree, {{3, "M", "100"}, kThree[0], kThree[1], kThree[2]},
     plus(kThreeBooked, {{3, "M", "00000004", ' ', "100"}}), {}, {}, 1},
    // An adjustment numbers apart from the type before it.
    {"OneOfAnotherTypePutBeforeThem", kThree, {{0, "AJ", "50", 'H'}, kThree[0], kThree[1], kThree[2]},
     plus(kThreeBooked, {{0, "AJ", "00000001", 'H', "50"}}), {}, {}, 1},
    // Records alike take their vouchers lowest first: the one left over is the one named.
    {"TwoAlikeOnOneAccountAndOneTakenOut", {kThree[0], kThree[0], kThree[1]}, {kThree[0], kThree[1]},
     {{0, "M", "00000001", ' ', "250"}, {0, "M", "00000002", ' ', "250"}, {1, "M", "00000003", ' ', "300"}}, {},
     {{0, "M", "00000002", ' ', "250"}}, 0},
    // The voucher may be this record changed: neither is booked again, and the voucher is not gone.
    {"AnAmountChanged", kThree, {kThree[0], {1, "M", "310"}, kThree[2]}, kThreeBooked,
     {{2, kThreeBooked[1], {1, "M", "310"}}}, {}, 0},
    {"AnAdjustmentsSideChanged", {kThree[0], {0, "AJ", "50", 'H'}}, {kThree[0], {0, "AJ", "50", 'D'}},
     {{0, "M", "00000001", ' ', "250"}, {0, "AJ", "00000001", 'H', "50"}},
     {{2, {0, "AJ", "00000001", 'H', "50"}, {0, "AJ", "50", 'D'}}}, {}, 0},
    // The numbered record is the voucher it names; the record without a number is then another, written anew.
    {"ANumberedRecordAddedWhoseNumberAVoucherWithoutOneHolds", kThree,
     {kThree[0], kThree[1], kThree[2], {1, "M", "300", ' ', "0000-00000002- "}},
     plus(kThreeBooked, {{1, "M", "00000004", ' ', "300"}}), {}, {}, 1},
    // Written on its new account; its old voucher is named as gone from the old one.
    {"OneMovedToAnotherAccount", kThree, {kThree[0], {3, "M", "300"}, kThree[2]},
     plus(kThreeBooked, {{3, "M", "00000004", ' ', "300"}}), {}, {kThreeBooked[1]}, 1},
};

TEST_P(UnnumberedBalances, EachRecordIsRecognisedByWhatItHoldsWhateverItsPlace)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        write(c.before);
        run({entry()});
        ASSERT_TRUE(errorList().empty()) << errorList().front().second;

        write(c.after);
        std::vector<std::pair<std::string, std::string>> refusals;
        for (const Refusal& r : c.refused) refusals.emplace_back(std::to_string(refusals.size() + 1), refusal(r));
        std::vector<std::string> gone;
        for (const Line& l : c.gone) gone.push_back(goneLine(l));
        // The second run, then the third on the same folder: the same books, the same names, nothing written.
        for (const std::size_t written : {c.written, std::size_t{0}}) {
            SCOPED_TRACE(written == c.written ? "second run" : "third run");
            const std::size_t logged = errorLog().size();
            if (!refusals.empty()) expectEndBox("1 registro de " + table() + " no se importó");
            run({entry()});
            EXPECT_EQ(firstLines(), shownLines(c.lines));
            EXPECT_EQ(accountSums(), sums(c.lines));
            EXPECT_EQ(errorList(), refusals);
            for (const auto& [_, text] : refusals) EXPECT_NE(errorLog().find(text, logged), std::string::npos) << text;
            EXPECT_EQ(goneLogged(logged), gone);
            const std::size_t read = c.after.size(), passed = read - written - refusals.size();
            EXPECT_EQ(counters(), fmt::format("Leidos {0} de {0} Grabados:{1} Errores: {2}", read, written, refusals.size()));
            std::string end = gone.empty() ? "" : " 1 comprobante importado antes ya no está en " + table();
            end += passed == 1 ? " 1 ya estaba importado" : fmt::format(" {} ya estaban importados", passed);
            EXPECT_TRUE(window.LblDetalle.caption.ends_with(end + " FINALIZADO ")) << window.LblDetalle.caption;
        }
    }
}

// Lines an earlier version wrote, which numbered every record without a number from one counter over the
// whole table, whatever its type: the adjustment took 1, the two others 2 and 3.
TEST_P(UnnumberedBalances, LinesTheEarlierNumberingWroteAreRecognisedToo)
{
    const Item adjustment{0, "AJ", "50", 'H'};
    write({adjustment, kThree[0], kThree[1]});
    run({entry()});
    for (const auto& [entryNumber, number] : {std::pair{1, "00000001"}, {2, "00000002"}, {3, "00000003"}})
        execute(fmt::format("UPDATE MV_ASIENTOS SET NUMERO = '{}' WHERE [NUMERO ASIENTO] = {}", number, entryNumber));
    const std::vector<Line> earlier{{0, "AJ", "00000001", 'H', "50"}, {0, "M", "00000002", ' ', "250"}, {1, "M", "00000003", ' ', "300"}};
    ASSERT_EQ(firstLines(), shownLines(earlier));

    // Run again unchanged: each is its own voucher, nothing is written or named.
    std::size_t logged = errorLog().size();
    run({entry()});
    EXPECT_EQ(firstLines(), shownLines(earlier));
    EXPECT_EQ(counters(), "Leidos 3 de 3 Grabados:0 Errores: 0");
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" 3 ya estaban importados FINALIZADO ")) << window.LblDetalle.caption;
    EXPECT_TRUE(goneLogged(logged).empty());

    // The first advance or invoice taken out, a new one added: the one left is named, the other two pass over,
    // and the new one takes 1, which no voucher of its type holds.
    write({adjustment, {3, "M", "100"}, kThree[1]});
    logged = errorLog().size();
    run({entry()});
    const std::vector<Line> now = plus(earlier, {{3, "M", "00000001", ' ', "100"}});
    EXPECT_EQ(firstLines(), shownLines(now));
    EXPECT_EQ(accountSums(), sums(now));
    EXPECT_EQ(counters(), "Leidos 3 de 3 Grabados:1 Errores: 0");
    EXPECT_EQ(goneLogged(logged), std::vector<std::string>{goneLine(earlier[1])});
    EXPECT_TRUE(errorList().empty());
    EXPECT_TRUE(prompter.shown().empty());
}

// A record of the first account, of the side's own type, as the table holds it: without a number unless
// `voucher` gives one, its total its amount unless `total` gives one, no due date where `due` is null.
struct Held {
    const char* amount = "250";
    const char* total = nullptr;
    const char* date = "2005-07-01";
    const char* due = "2005-07-31";
    const char* voucher = "0000-00000000- ";

    const char* totalHeld() const { return total ? total : amount; }
};

// A first line of the entries on the first account: its voucher number, the figures it holds and its VAT
// total, the voucher's total unless `vat` gives another.
struct HeldLine {
    const char* number;
    Held figures;
    const char* vat = nullptr;
};

// A refusal of a record without a number: the record, the ERP's voucher it may be (its number and figures)
// and the record's figures. Where the ERP's line books VAT figures of its own (a VAT book, a VAT total), the
// refusal shows both sides' VAT figures too.
struct FiguresRefused {
    int record;
    const char* number;
    Held erp, own;
    const char* erpBook = nullptr;
    const char* erpVat = nullptr;
};

struct Rerun {
    const char* name;
    std::vector<Held> before, after;
    const char* stored;                   // what the ERP's lines are changed by after the first run; "" for nothing
    std::vector<HeldLine> lines;          // the first lines after the second run, in the order written
    std::vector<FiguresRefused> refused;  // by the second run (and the third)
    std::vector<Line> gone;               // named by the second run (and the third)
    std::size_t written;                  // by the second run
};

// "2005-07-31" as the ERP's texts show a date.
std::string shownDate(std::string_view iso)
{
    return fmt::format("{}/{}/{}", iso.substr(8, 2), iso.substr(5, 2), iso.substr(0, 4));
}

// An open item of 250.00 dated 01/07/2005, due on 31/07/2005.
const Held kItem{};
// A numbered voucher of 500.00 kept in two instalments, its number one the import would give the advance.
const Held kFirstInstalment{.total = "500", .voucher = "0000-00000001- "};
const Held kSecondInstalment{.total = "500", .due = "2005-08-31", .voucher = "0000-00000001- "};

const std::vector<Rerun> kReruns{
    // Each figure a record without a number is matched by, changed alone: the voucher may be the record before
    // the change, and neither is booked again.
    {"TheDateChanged", {kItem}, {{.date = "2005-07-02"}}, "", {{"00000001", kItem}},
     {{1, "00000001", kItem, {.date = "2005-07-02"}}}, {}, 0},
    {"TheDueDateMoved", {kItem}, {{.due = "2005-08-31"}}, "", {{"00000001", kItem}},
     {{1, "00000001", kItem, {.due = "2005-08-31"}}}, {}, 0},
    {"TheDueDateTakenAway", {kItem}, {{.due = nullptr}}, "", {{"00000001", kItem}},
     {{1, "00000001", kItem, {.due = nullptr}}}, {}, 0},
    {"ADueDateGiven", {{.due = nullptr}}, {kItem}, "", {{"00000001", {.due = nullptr}}},
     {{1, "00000001", {.due = nullptr}, kItem}}, {}, 0},
    {"TheTotalChangedAlone", {kItem}, {{.total = "260"}}, "", {{"00000001", kItem}},
     {{1, "00000001", kItem, {.total = "260"}}}, {}, 0},
    // The voucher's first line changed in the ERP: its VAT book or VAT total, which the folder cannot change
    // apart from the total, or its total alone. It is no longer what the record writes, whatever the refusal
    // can show of the difference.
    {"TheVatBookChangedInTheErp", {kItem}, {kItem}, "LIVA_TIPO = 'Ventas' WHERE SECUENCIA = 1", {{"00000001", kItem}},
     {{1, "00000001", kItem, kItem, "VENTAS"}}, {}, 0},
    {"TheVatTotalChangedInTheErp", {kItem}, {kItem}, "LIVA_TOTAL = 0 WHERE SECUENCIA = 1", {{"00000001", kItem, "0"}},
     {{1, "00000001", kItem, kItem, nullptr, "0"}}, {}, 0},
    {"TheTotalChangedInTheErp", {kItem}, {kItem}, "CABIMPORTE = 260", {{"00000001", {.total = "260"}, "250"}},
     {{1, "00000001", {.total = "260"}, kItem, nullptr, "250"}}, {}, 0},
    // A voucher of two first lines was kept in instalments, never numbered here: the record alike either
    // instalment is another voucher, written with a number of its own, and the voucher whose records left is
    // named.
    {"AVoucherInInstalmentsAlikeTheRecordsFirst", {kFirstInstalment, kSecondInstalment}, {{.total = "500"}}, "",
     {{"00000001", kFirstInstalment}, {"00000001", kSecondInstalment, "0"}, {"00000002", {.total = "500"}}}, {},
     {{0, "M", "00000001", ' ', "500"}}, 1},
    {"AVoucherInInstalmentsAlikeTheRecordsSecond", {kFirstInstalment, kSecondInstalment},
     {{.total = "500", .due = "2005-08-31"}}, "",
     {{"00000001", kFirstInstalment}, {"00000001", kSecondInstalment, "0"}, {"00000002", {.total = "500", .due = "2005-08-31"}}},
     {}, {{0, "M", "00000001", ' ', "500"}}, 1},
    // Records alike in every figure each keep a voucher of their own, wherever they stand.
    {"TwoAlikeBothStay", {kItem, kItem}, {kItem, kItem}, "", {{"00000001", kItem}, {"00000002", kItem}},
     {}, {}, 0},
    {"TwoAlikeBothStayAnotherNowBetweenThem", {kItem, kItem, {.amount = "300"}},
     {kItem, {.amount = "300"}, kItem}, "",
     {{"00000001", kItem}, {"00000002", kItem}, {"00000003", {.amount = "300"}}}, {}, {}, 0},
    // A new record beside one that stays: the voucher kept is not its to be refused beside, and it takes the
    // next number.
    {"ANewOneAfterOneThatStays", {kItem}, {kItem, {.amount = "300"}}, "",
     {{"00000001", kItem}, {"00000002", {.amount = "300"}}}, {}, {}, 1},
    {"ANewOneBeforeOneThatStays", {kItem}, {{.amount = "300"}, kItem}, "",
     {{"00000001", kItem}, {"00000002", {.amount = "300"}}}, {}, {}, 1},
};

TEST_P(UnnumberedBalances, ARecordIsTheVoucherOfOneLineAlikeItInEveryFigure)
{
    const auto row = [&](const Held& h) {
        return openItem(account(0), type("M"), h.voucher,
                        {{"Impo_fte", number(h.amount)},
                         {"CTot_fte", number(h.totalHeld())},
                         {"DH_fte", text(std::string(1, side(' ')))},
                         {"FECH_FTE", date(h.date)},
                         {"Venc_fte", h.due ? date(h.due) : null()}});
    };
    const auto write = [&](const std::vector<Held>& records) {
        std::vector<LegacyRow> rows;
        for (const Held& h : records) rows.push_back(row(h));
        if (suppliers()) writeSuppliers(rows);
        else writeCustomers(rows);
    };
    const auto figures = [&](const Held& h) {
        return fmt::format("del {}, {} {}.00 {} de un total de {}.00", shownDate(h.date), side(' '), h.amount,
                           h.due ? "con vencimiento " + shownDate(h.due) : std::string("sin vencimiento"), h.totalHeld());
    };
    // The VAT figures a refusal adds: the customer's advance is in no VAT book, the supplier's invoice in the
    // purchases'.
    const auto vat = [&](const char* book, std::string_view total) {
        const std::string own = suppliers() ? "libro de IVA COMPRAS" : "sin libro de IVA";
        return fmt::format(", {}, total de IVA {}.00", book ? "libro de IVA " + std::string(book) : own, total);
    };
    const auto refusal = [&](const FiguresRefused& r) {
        const bool vatShown = r.erpBook || r.erpVat;
        return fmt::format("Tabla {0}, registro {1}: el comprobante {2} 0000-00000000-X, sin número, de la cuenta {3}: el ERP "
                           "tiene en esa cuenta {2} 0000-{4}-X {5}{6}, que puede ser este registro antes de un cambio; el "
                           "registro es {7}{8}; si el cambio fue un error, corrija el registro como lo muestra el ERP; si es "
                           "otra partida o el cambio es real, quite ese comprobante del ERP a mano y vuelva a importar; no "
                           "se importa",
                           table(), r.record, type("M"), account(0), r.number, figures(r.erp),
                           vatShown ? vat(r.erpBook, r.erpVat ? r.erpVat : r.erp.totalHeld()) : "", figures(r.own),
                           vatShown ? vat(nullptr, r.own.totalHeld()) : "");
    };
    const char other = side(' ') == 'D' ? 'H' : 'D';

    for (const Rerun& c : kReruns) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        write(c.before);
        run({entry()});
        ASSERT_TRUE(errorList().empty()) << errorList().front().second;
        if (*c.stored) execute(fmt::format("UPDATE MV_ASIENTOS SET {}", c.stored));

        // Each line as the entries hold it, both lines of an entry carrying the voucher; the first its due date
        // and VAT total. Each entry balances, its VAT booked once on its first line.
        Rows lines, books;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const HeldLine& l = c.lines[i];
            const Held& h = l.figures;
            const std::string entryNumber = std::to_string(i + 1), vat = l.vat ? l.vat : h.totalHeld();
            lines.push_back({entryNumber, "1", account(0), type("M"), l.number, std::string(1, side(' ')), h.amount,
                             h.due ? shownDate(h.due) : "NULL", h.totalHeld(), vat});
            lines.push_back({entryNumber, "2", "71104", type("M"), l.number, std::string(1, other), h.amount, "NULL",
                             h.totalHeld(), "NULL"});
            books.push_back({"7", entryNumber, h.amount, h.amount, vat});
        }
        std::vector<std::pair<std::string, std::string>> refusals;
        for (const FiguresRefused& r : c.refused) refusals.emplace_back(std::to_string(refusals.size() + 1), refusal(r));
        std::vector<std::string> gone;
        for (const Line& l : c.gone) gone.push_back(goneLine(l));

        write(c.after);
        for (const std::size_t written : {c.written, std::size_t{0}}) {
            SCOPED_TRACE(written == c.written ? "second run" : "third run");
            const std::size_t logged = errorLog().size();
            const std::vector<ColumnValues> stored = entryLines();
            if (!refusals.empty()) expectEndBox("1 registro de " + table() + " no se importó");
            run({entry()});
            Rows now = rows("SELECT [NUMERO ASIENTO], SECUENCIA, CUENTA, TC, NUMERO, [DEBE-HABER], IMPORTE, VENCIMIENTO, "
                            "CABIMPORTE, LIVA_TOTAL FROM MV_ASIENTOS ORDER BY ID");
            for (auto& line : now) line[3] = base::trim(line[3]);
            EXPECT_EQ(now, lines);
            EXPECT_EQ(entries(), books);
            // A run that writes nothing leaves every column of every line as it stood.
            if (written == 0) {
                EXPECT_EQ(entryLines(), stored);
            }
            EXPECT_EQ(errorList(), refusals);
            for (const auto& [_, text] : refusals) EXPECT_NE(errorLog().find(text, logged), std::string::npos) << text;
            EXPECT_EQ(goneLogged(logged), gone);
            const std::size_t read = c.after.size(), passed = read - written - refusals.size();
            EXPECT_EQ(counters(), fmt::format("Leidos {0} de {0} Grabados:{1} Errores: {2}", read, written, refusals.size()));
            std::string end = gone.empty() ? "" : " 1 comprobante importado antes ya no está en " + table();
            if (passed > 0) end += passed == 1 ? " 1 ya estaba importado" : fmt::format(" {} ya estaban importados", passed);
            EXPECT_TRUE(window.LblDetalle.caption.ends_with(end + " FINALIZADO ")) << window.LblDetalle.caption;
            if (passed == 0) {
                EXPECT_EQ(window.LblDetalle.caption.find("ya estaba"), std::string::npos) << window.LblDetalle.caption;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, UnnumberedBalances,
                         ::testing::Values(Side{"Customers", false}, Side{"Suppliers", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
