// The number the balance import gives an open item without one (an advance, an adjustment) met later by a
// numbered record of the folder carrying it, on the item's account, another account or none; and the series a
// record without a number is refused beside. Each case runs for the customers' table (advances AN, credit)
// and the suppliers' (adjustments AJ, debit): a first run books the folder before, a second the folder after,
// a third the same folder again, which writes nothing and refuses and names as the second did.

#include "tests/importer/movements/balances/BalanceFixture.h"
#include "tests/support/LegacyFixtures.h"

#include <map>

namespace {

using namespace testing_support;

constexpr int kBlank = -1;
constexpr const char* kNone = "0000-00000000- ";  // no number, no letter

// An open item of the side's type on account `account` (0 or 1, kBlank for none), of `amount`, its voucher
// number text `voucher`.
struct Item {
    int account;
    const char* amount;
    const char* voucher = kNone;
    const char* type = nullptr;  // the side's own when none
};

// A first line of the entries: its account, type, branch, number and letter, and amount.
struct Line {
    int account;
    const char* number;
    const char* amount;
    const char* branch = "0000";
    const char* letter = "X";
    const char* type = nullptr;
};

class GivenNumbers : public SideBalances {
protected:
    void SetUp() override
    {
        SideBalances::SetUp();
        customersOfTheErp({account(0), account(1)});
    }

    std::string account(int i) const
    {
        if (i == kBlank) return "";
        return (suppliers() ? "211010" : "112010") + std::to_string(6 + 2 * i);
    }
    std::string type(const char* type = nullptr) const
    {
        if (type) return type;
        return suppliers() ? "AJ" : "AN";
    }
    // A customer's advance is a credit on the customer; a supplier's adjustment here a debit on the supplier.
    std::string side() const { return suppliers() ? "D" : "H"; }

    LegacyRow row(const Item& item) const
    {
        return openItem(account(item.account), type(item.type), item.voucher,
                        {{"Impo_fte", number(item.amount)}, {"CTot_fte", number(item.amount)}, {"DH_fte", text(side())}});
    }

    void write(const std::vector<Item>& items)
    {
        std::vector<LegacyRow> rows;
        for (const Item& item : items) rows.push_back(row(item));
        if (suppliers()) writeSuppliers(rows);
        else writeCustomers(rows);
    }

    static Rows firstLines()
    {
        Rows out = rows("SELECT CUENTA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE FROM MV_ASIENTOS WHERE SECUENCIA = 1 ORDER BY ID");
        for (auto& line : out) line[1] = base::trim(line[1]);
        return out;
    }

    Rows shown(const std::vector<Line>& lines) const
    {
        Rows out;
        for (const Line& l : lines) out.push_back({account(l.account), type(l.type), l.branch, l.number, l.letter, l.amount});
        return out;
    }

    // What each account holds, debits less credits: each first line balanced by its own line on 71104.
    Rows sums(const std::vector<Line>& lines) const
    {
        std::map<std::string, double> byAccount;
        for (const Line& l : lines) {
            const double amount = std::stod(l.amount) * (side() == "D" ? 1 : -1);
            byAccount[account(l.account)] += amount;
            byAccount["71104"] -= amount;
        }
        Rows out;
        for (const auto& [code, sum] : byAccount) out.push_back({code, fmt::format("{:g}", sum)});
        return out;
    }

    // An item's date, side and figures as refusals tell them.
    std::string figures(std::string_view amount) const
    {
        return fmt::format("del 01/07/2005, {} {}.00 con vencimiento 31/07/2005 de un total de {}.00", side(), amount, amount);
    }
    std::string voucher(const Line& l) const
    {
        return fmt::format("{} {}-{}-{}", type(l.type), l.branch, l.number, l.letter);
    }
    std::string ways() const
    {
        return "si el cambio fue un error, corrija el registro como lo muestra el ERP; si es otra partida o el cambio es "
               "real, quite ese comprobante del ERP a mano y vuelva a importar";
    }

    // A numbered record whose number the voucher of `kept` holds, which record `keeper` without a number keeps;
    // `after` what that record comes to once the voucher is removed.
    std::string keptRefusal(int record, int account, const Line& kept, std::string_view amount, int keeper,
                            std::string_view after = "tomará entonces un número nuevo") const
    {
        return fmt::format("Tabla {}, registro {}: el comprobante {} de la cuenta {}, {}, lleva el número que esta "
                           "importación dio a un registro sin número: el ERP tiene en la cuenta {} {} {}, y el registro {}, "
                           "sin número, es igual a él en todas sus cifras y lo conserva; para importar este registro quite "
                           "ese comprobante del ERP a mano y vuelva a importar: el registro {} {}; no se importa",
                           table(), record, voucher(kept), this->account(account), figures(amount), this->account(kept.account),
                           voucher(kept), figures(kept.amount), keeper, keeper, after);
    }

    // A record without a number refused beside `erp`, a voucher of its account it may be.
    std::string besideRefusal(int record, const Item& own, const Line& erp) const
    {
        return fmt::format("Tabla {}, registro {}: el comprobante {} {}, sin número, de la cuenta {}: el ERP tiene en esa "
                           "cuenta {} {}, que puede ser este registro antes de un cambio; el registro es {}; {}; no se importa",
                           table(), record, type(own.type), mentioned(own.voucher), account(own.account), voucher(erp),
                           figures(erp.amount), figures(own.amount), ways());
    }

    // A number text as messages name it: the branch, the number and the letter, a blank one as X.
    static std::string mentioned(std::string_view voucher)
    {
        std::string text(voucher);
        if (text.back() == ' ') text.back() = 'X';
        return text;
    }

    std::string goneLine(const Line& l, std::string_view amount) const
    {
        return fmt::format("Tabla {}: el comprobante {} de la cuenta {} por {}.00 se importó antes y ya no está en la tabla; "
                           "se conserva",
                           table(), voucher(l), account(l.account), amount);
    }

    // The second run on the folder `after`, then the third on the same folder: the same books, refusals and names
    // each time; the second writes `written` records, the third none.
    void expectRunsOn(const std::vector<Item>& after, const std::vector<Line>& lines, const std::vector<std::string>& refused,
                      const std::vector<std::string>& gone, std::size_t written)
    {
        write(after);
        std::vector<std::pair<std::string, std::string>> listed;
        for (const std::string& text : refused) listed.emplace_back(std::to_string(listed.size() + 1), text);
        for (const std::size_t writes : {written, std::size_t{0}}) {
            SCOPED_TRACE(writes == written ? "second run" : "third run");
            const std::size_t logged = errorLog().size();
            if (refused.size() == 1) expectEndBox("1 registro de " + table() + " no se importó");
            if (refused.size() > 1) expectEndBox(fmt::format("{} registros de {} no se importaron", refused.size(), table()));
            run({entry()});
            EXPECT_TRUE(prompter.satisfied()) << prompter.report();
            EXPECT_EQ(firstLines(), shown(lines));
            EXPECT_EQ(accountSums(), sums(lines));
            EXPECT_EQ(errorList(), listed);
            for (const std::string& text : refused) EXPECT_NE(errorLog().find(text, logged), std::string::npos) << text;
            EXPECT_EQ(goneLogged(logged), gone);
            EXPECT_EQ(counters(), fmt::format("Leidos {0} de {0} Grabados:{1} Errores: {2}", after.size(), writes, refused.size()));
        }
    }

    // The first run, on a folder whose records are all written.
    void book(const std::vector<Item>& before, const std::vector<Line>& lines)
    {
        write(before);
        run({entry()});
        ASSERT_TRUE(errorList().empty()) << errorList().front().second;
        ASSERT_EQ(firstLines(), shown(lines));
    }
};

// Run 1 books an item without a number as number 1 of its series.
const Item kItem{0, "250"};
const Line kGiven{0, "00000001", "250"};

TEST_P(GivenNumbers, ANumberedRecordAlikeTheGivenVoucherTakesItAndTheItemIsWrittenAnew)
{
    // The folder now holds two items of 250.00: the numbered one is the voucher's, the other takes number 2.
    book({kItem}, {kGiven});
    expectRunsOn({kItem, {0, "250", "0000-00000001-X"}}, {kGiven, {0, "00000002", "250"}}, {}, {}, 1);
}

TEST_P(GivenNumbers, ANumberedRecordOfOtherFiguresIsRefusedAndTheItemKeepsItsVoucherUntilItIsRemovedByHand)
{
    book({kItem}, {kGiven});
    // 500.00 with the number the 250.00 was given: the 250.00 is not written again, the 500.00 is refused.
    const std::vector<Item> folder{kItem, {0, "500", "0000-00000001-X"}};
    expectRunsOn(folder, {kGiven}, {keptRefusal(2, 0, kGiven, "500", 1)}, {}, 0);

    // The way past: the voucher removed from the ERP by hand books both, each once.
    execute("DELETE FROM MV_ASIENTOS WHERE NUMERO = '00000001'");
    expectRunsOn(folder, {{0, "00000002", "250"}, {0, "00000001", "500"}}, {}, {}, 2);
}

TEST_P(GivenNumbers, ANumberedRecordOfAnotherAccount)
{
    book({kItem}, {kGiven});
    const std::vector<Item> folder{kItem, {1, "500", "0000-00000001-X"}};
    if (suppliers()) {
        // Suppliers number their own vouchers: the other supplier's is booked on its account.
        expectRunsOn(folder, {kGiven, {1, "00000001", "500"}}, {}, {}, 1);
        return;
    }
    // A customer's number is the company's: refused, told whose it is and both figures.
    expectRunsOn(folder, {kGiven}, {keptRefusal(2, 1, kGiven, "500", 1)}, {}, 0);
}

TEST_P(GivenNumbers, ANumberedRecordWithABlankAccountTakesNothingFromTheItem)
{
    book({kItem}, {kGiven});
    const Item blank{kBlank, "500", "0000-00000001-X"};
    const std::string blankRefusal = fmt::format(
        "Tabla {}, registro 2: cuen_fte está vacío: el registro es el comprobante {} {}; el ERP tiene ese comprobante en la "
        "cuenta {}, {}; con la cuenta del registro en cuen_fte se importa; no se importa",
        table(), voucher(kGiven), figures("500"), account(0), figures("250"));
    // The item alike its voucher passes over; nothing names the voucher as gone.
    expectRunsOn({kItem, blank}, {kGiven}, {blankRefusal}, {}, 0);
    // The item changed: refused beside its old voucher, never written beside it.
    const Item changed{0, "260"};
    expectRunsOn({changed, blank}, {kGiven}, {besideRefusal(1, changed, kGiven), blankRefusal}, {}, 0);
}

TEST_P(GivenNumbers, TheItemChangedAndANumberedRecordAddedInOneRunAreBothRefused)
{
    book({kItem}, {kGiven});
    const Item changed{0, "260"};
    const std::string numberedRefusal = fmt::format(
        "Tabla {}, registro 2: el comprobante {} de la cuenta {} cambió desde que se importó: el ERP tiene 250.00 con "
        "vencimiento 31/07/2005 de un total de 250.00, el registro 500.00 con vencimiento 31/07/2005 de un total de 500.00; "
        "el del ERP puede ser también el comprobante que esta importación numeró para un registro sin número que se quitó "
        "de la tabla: que las cifras del registro no se cambien para igualarlo; {}; no se importa",
        table(), voucher(kGiven), account(0), ways());
    expectRunsOn({changed, {0, "500", "0000-00000001-X"}}, {kGiven}, {besideRefusal(1, changed, kGiven), numberedRefusal},
                 {}, 0);
}

TEST_P(GivenNumbers, TwoItemsAlikeAndANumberedRecordWithTheFirstOnesNumber)
{
    const std::vector<Line> booked{kGiven, {0, "00000002", "250"}};
    // Of other figures: the items keep their vouchers, lowest first; the numbered record is refused.
    book({kItem, kItem}, booked);
    expectRunsOn({kItem, kItem, {0, "500", "0000-00000001-X"}}, booked, {keptRefusal(3, 0, kGiven, "500", 1)}, {}, 0);

    // Alike: the numbered record is voucher 1, the items take 2 and a new 3.
    execute("DELETE FROM MV_ASIENTOS");
    book({kItem, kItem}, booked);
    expectRunsOn({kItem, kItem, {0, "250", "0000-00000001-X"}}, {kGiven, {0, "00000002", "250"}, {0, "00000003", "250"}}, {},
                 {}, 1);
}

TEST_P(GivenNumbers, TheRefusalTellsTheVoucherOfItsSeriesTheItemWouldBeRefusedBeside)
{
    // Number 2 of the series left the folder; the item keeps number 1, which a numbered record of other figures
    // names: once number 1 is removed, the item would be refused beside number 2.
    book({kItem, {0, "300"}}, {kGiven, {0, "00000002", "300"}});
    const Line second{0, "00000002", "300"};
    expectRunsOn({kItem, {0, "500", "0000-00000001-X"}}, {kGiven, second},
                 {keptRefusal(2, 0, kGiven, "500", 1,
                              fmt::format("quedará entonces rechazado junto a {} {}, de su serie en esa cuenta",
                                          voucher(second), figures("300")))},
                 {}, 0);
}

// A voucher of the account no record holds, of another series than the item's (or kept in instalments) refuses
// nothing: the item takes number 1 of its own series, and the voucher is named as gone.
TEST_P(GivenNumbers, AVoucherOfAnotherSeriesOrInInstalmentsThatLeftRefusesNoItem)
{
    struct Case {
        const char* name;
        std::vector<Item> before;
        std::vector<Line> booked;
        const char* goneAmount;
    };
    const std::vector<Case> cases{
        {"another branch", {{0, "300", "0001-00000050-A"}}, {{0, "00000050", "300", "0001", "A"}}, "300"},
        {"another letter", {{0, "300", "0000-00000050-B"}}, {{0, "00000050", "300", "0000", "B"}}, "300"},
        // Paid: a voucher of the item's own series in two instalments of 150.00.
        {"two instalments of its own series",
         {{0, "150", "0000-00000009-X"}, {0, "150", "0000-00000009-X"}},
         {{0, "00000009", "150"}, {0, "00000009", "150"}},
         "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        book(c.before, c.booked);
        std::vector<Line> lines = c.booked;
        lines.push_back(kGiven);
        expectRunsOn({kItem}, lines, {}, {goneLine(c.booked.front(), c.goneAmount)}, 1);
    }
}

// A voucher of the item's own series no record holds, or the item's own voucher when only its branch or letter
// was mended, may be the item before a change: refused with the way past, never written beside it.
TEST_P(GivenNumbers, AnItemBesideAVoucherItMayBeIsRefused)
{
    struct Case {
        const char* name;
        Item before;
        Line booked;
        Item after;
    };
    const std::vector<Case> cases{
        {"a voucher of its series that carried its own number", {0, "300", "0000-00000007-X"}, {0, "00000007", "300"}, kItem},
        {"its letter mended", {0, "250", "0000-00000000-A"}, {0, "00000001", "250", "0000", "A"}, kItem},
        {"its branch mended", {0, "250", "0001-00000000-A"}, {0, "00000001", "250", "0001", "A"},
         {0, "250", "0002-00000000-A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        book({c.before}, {c.booked});
        expectRunsOn({c.after}, {c.booked}, {besideRefusal(1, c.after, c.booked)}, {}, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, GivenNumbers,
                         ::testing::Values(Side{"Customers", false}, Side{"Suppliers", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
