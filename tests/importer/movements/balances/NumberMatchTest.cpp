// What tells a voucher the balance import numbered for an open item without a number of its own: a numbered
// record carrying that number is the voucher's only when it tells every figure the voucher holds; a record
// without a number is refused beside the vouchers of its own series (type, branch and letter, a letter of
// either case) and no other; a voucher kept in instalments is never one numbered here. Each case runs for the
// customers' table (advances AN, credit) and the suppliers' (adjustments AJ, debit), unless it is the
// customers' alone: a first run books the folder before, a second the folder after, and the same folder runs
// again, which writes nothing and refuses and names as the second did.

#include "tests/importer/movements/balances/GivenNumbersFixture.h"

namespace {

using namespace given_numbers;

// A record refused, and what its refusal must say and must not.
struct Refused {
    int record;
    std::vector<std::string> says = {};
    std::vector<std::string> saysNot = {};
};

class NumberMatch : public GivenNumbers {
protected:
    // The run on the folder `after`, then `again` more on the same folder: the same books, refusals and names
    // each time; the first writes `written` records, the others none.
    void expectRunsSaying(const std::vector<Item>& after, const std::vector<Line>& lines, const std::vector<Refused>& refused,
                          const std::vector<Line>& gone, std::size_t written, int again = 1)
    {
        write(after);
        std::vector<std::string> goneLines;
        for (const Line& l : gone) goneLines.push_back(goneLine(l, l.amount));
        for (int i = 0; i <= again; ++i) {
            SCOPED_TRACE(fmt::format("run {} on the folder after", i + 1));
            const std::size_t writes = i == 0 ? written : 0;
            const std::size_t logged = errorLog().size();
            runExpecting(lines, refused.size());
            const auto listed = errorList();
            EXPECT_EQ(listed.size(), refused.size());
            for (std::size_t i = 0; i < std::min(listed.size(), refused.size()); ++i) {
                const std::string& text = listed[i].second;
                EXPECT_EQ(listed[i].first, std::to_string(i + 1));
                EXPECT_TRUE(text.starts_with(fmt::format("Tabla {}, registro {}: ", table(), refused[i].record))) << text;
                for (const std::string& part : refused[i].says) EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
                for (const std::string& part : refused[i].saysNot) EXPECT_EQ(text.find(part), std::string::npos) << part << "\n" << text;
                EXPECT_NE(errorLog().find(text, logged), std::string::npos) << text;
            }
            EXPECT_EQ(goneLogged(logged), goneLines);
            EXPECT_EQ(counters(),
                      fmt::format("Leidos {0} de {0} Grabados:{1} Errores: {2}", after.size(), writes, refused.size()));
            const std::size_t passed = after.size() - writes - refused.size();
            const std::string passedText =
                passed == 1 ? " 1 ya estaba importado " : fmt::format(" {} ya estaban importados ", passed);
            if (passed > 0) {
                EXPECT_NE(window.LblDetalle.caption.find(passedText), std::string::npos) << window.LblDetalle.caption;
            } else {
                EXPECT_EQ(window.LblDetalle.caption.find("ya estaba"), std::string::npos) << window.LblDetalle.caption;
            }
        }
    }
};

constexpr const char* kGivenNumber = "0000-00000001-X";

// A numbered record carrying the given number, alike the item's voucher in every figure but one, is another
// voucher than the one booked: the item passes over as the voucher it is, the numbered record is refused, and
// nothing is booked twice.
TEST_P(NumberMatch, ANumberedRecordDifferingFromTheGivenVoucherInOneFigureTakesNothingFromTheItem)
{
    struct Case {
        const char* name;
        Item item, numbered;
    };
    const std::vector<Case> cases{
        {"its amount", kItem, {0, "200", kGivenNumber, "250"}},
        {"its total", kItem, {0, "250", kGivenNumber, "300"}},
        {"its due date", kItem, {0, "250", kGivenNumber, nullptr, "2005-08-31"}},
        {"its due date taken away", kItem, {0, "250", kGivenNumber, nullptr, nullptr}},
        {"a due date where the item has none", {0, "250", kNone, nullptr, nullptr}, {0, "250", kGivenNumber}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        book({c.item}, {kGiven});
        expectRunsSaying({c.item, c.numbered}, {kGiven}, {{2}}, {}, 0);
    }
}

// The series is the branch's too: a voucher of branch 0001 of the same type and letter, whose record left, is
// not one the item of branch 0000 may be. The item takes number 1 of its own series, and the voucher is named
// gone, in every run.
TEST_P(NumberMatch, AVoucherOfAnotherBranchAndTheSameLetterThatLeftRefusesNoItem)
{
    const Line other{0, "00000050", "300", "0001"};
    book({{0, "300", "0001-00000050-X"}}, {other});
    expectRunsSaying({{0, "250", "0000-00000000-X"}}, {other, kGiven}, {}, {other}, 1, 2);
}

// A letter is the same letter in either case: the item booked with a lower-case letter, then read in upper case
// with its amount changed, may be its voucher changed. Refused beside it, never written beside it.
TEST_P(NumberMatch, AnItemWhoseLetterCameInLowerCaseIsRefusedBesideItsVoucherOnceChanged)
{
    const Line lower{0, "00000001", "250", "0000", "a"};
    book({{0, "250", "0000-00000000-a"}}, {lower});
    expectRunsSaying({{0, "260", "0000-00000000-A"}}, {lower}, {{1, {voucher(lower)}}}, {}, 0);
}

// A record without a number refused beside the vouchers of its series it may be names them in the number that fits
// them: three at most, nearest its own amount first, then its own date, and counts the rest.
TEST_P(NumberMatch, AnItemRefusedBesideVouchersNamesTheNearestInTheNumberThatFits)
{
    struct Case {
        const char* name;
        std::vector<Item> before;
        std::vector<Line> booked;
        Refused refused;
    };
    const Line second{0, "00000002", "300"}, third{0, "00000003", "350"};
    // Four vouchers of 300.00, 250.00 of a month before, 400.00 and 270.00: to the item's 260.00, 270.00 and 250.00
    // are as near, and 270.00 of its own day the nearer.
    const std::vector<Line> four{{0, "00000001", "300"}, {0, "00000002", "250"}, {0, "00000003", "400"}, {0, "00000004", "270"}};
    const std::vector<Case> cases{
        {"one voucher", {kItem}, {kGiven}, {1, {voucher(kGiven), "puede"}, {"pueden"}}},
        {"two vouchers", {kItem, {0, "300"}}, {kGiven, second}, {1, {voucher(kGiven), voucher(second), "pueden"}}},
        {"three vouchers",
         {kItem, {0, "300"}, {0, "350"}},
         {kGiven, second, third},
         {1,
          {fmt::format("{} {} y {} {} y {} {}, que pueden ser este registro", voucher(kGiven), figures("250"), voucher(second),
                       figures("300"), voucher(third), figures("350"))},
          {"comprobantes más"}}},
        {"four vouchers",
         {{0, "300"}, {.account = 0, .amount = "250", .date = "2005-06-01"}, {0, "400"}, {0, "270"}},
         four,
         {1,
          {fmt::format("el ERP tiene en esa cuenta {} {} y {} {} y {} {} y 1 comprobante más, que pueden ser este registro",
                       voucher(four[3]), figures("270"), voucher(four[1]), figures("250", "01/06/2005"), voucher(four[0]),
                       figures("300"))}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        book(c.before, c.booked);
        expectRunsSaying({{0, "260"}}, c.booked, {c.refused}, {}, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, NumberMatch, ::testing::Values(Side{"Customers", false}, Side{"Suppliers", true}),
                         [](const auto& info) { return info.param.name; });

// A customer's voucher that another customer's account holds, for the customers' table alone.
class AnotherCustomersVoucher : public NumberMatch {};

// Another customer's voucher, its records gone from the table: one first line this import wrote may be a voucher
// it numbered for a record without a number, and the refusal says so; a voucher of two instalments never is,
// and the refusal does not say so.
TEST_P(AnotherCustomersVoucher, OnlyOneFirstLineOfThisImportMayBeAVoucherNumberedForARecordWithoutANumber)
{
    constexpr const char* kInvoice = "0001-00000500-A";
    const char* numbered = "numeró para un registro sin número";
    struct Case {
        const char* name;
        std::vector<Item> before;
        std::vector<Line> booked;
        Refused refused;
    };
    const std::vector<Case> cases{
        {"two instalments",
         {{0, "605", kInvoice, "1210", "2005-07-31", "FC"}, {0, "605", kInvoice, "1210", "2005-08-31", "FC"}},
         {{0, "00000500", "605", "0001", "A", "FC"}, {0, "00000500", "605", "0001", "A", "FC"}},
         {1, {}, {numbered}}},
        {"one first line",
         {{0, "1210", kInvoice, nullptr, "2005-07-31", "FC"}},
         {{0, "00000500", "1210", "0001", "A", "FC"}},
         {1, {numbered}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        book(c.before, c.booked);
        // The invoice now on the second customer's account: neither booked on it nor named gone from the first.
        expectRunsSaying({{1, "1210", kInvoice, nullptr, "2005-07-31", "FC"}}, c.booked, {c.refused}, {}, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, AnotherCustomersVoucher, ::testing::Values(Side{"Customers", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
