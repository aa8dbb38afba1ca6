// Every way past a balance refusal offers, followed as its text says with its condition true: the next run gets
// the records in (or into the refusal the text foretold) and books each item of the folder once. And the records
// refused beside one voucher the ERP holds, which name each other and share their ways past.

#include "tests/importer/movements/balances/GivenNumbersFixture.h"

namespace {

using namespace given_numbers;

// One run of a way past: the folder as the installer left it, the vouchers removed from the ERP by hand before
// (by number), the first lines after it, and each record refused with a piece of its text: the way it offers; and
// the vouchers named gone, those whose record left the folder.
struct Step {
    std::vector<Item> folder;
    std::vector<const char*> removed;
    std::vector<Line> lines;
    std::vector<std::pair<int, std::string>> refused;
    std::vector<Line> gone = {};
};

struct WayPast {
    const char* name;
    std::vector<Item> before;  // booked whole by a first run
    std::vector<Line> booked;
    std::vector<Step> steps;   // the refusing run, then each way past
    bool customersOnly = false;
};

// A record without a number refused for its account, its side or both: its refusal up to the vouchers it may be
// and after them, and as another record's refusal names it.
struct Incomplete {
    const char* name;
    Item refused;
    std::string own, ending, named;
};

class WaysPast : public GivenNumbers {
protected:
    // Runs `step`, then the same folder once more: the same lines and refusals, nothing written.
    void expectStep(const Step& step)
    {
        write(step.folder);
        for (const char* number : step.removed)
            execute(fmt::format("DELETE FROM MV_ASIENTOS WHERE NUMERO = '{}' AND TC = '{:>4}'", number, type()));
        for (const bool again : {false, true}) {
            SCOPED_TRACE(again ? "once more" : "the way past");
            const std::size_t before = firstLines().size(), logged = errorLog().size();
            runExpecting(step.lines, step.refused.size());
            // Every other voucher is some record's, or one a refused record may be.
            std::vector<std::string> gone;
            for (const Line& l : step.gone) gone.push_back(goneLine(l, l.amount));
            EXPECT_EQ(goneLogged(logged), gone);
            expectGoneCounted(gone);
            const auto listed = errorList();
            ASSERT_EQ(listed.size(), step.refused.size());
            for (std::size_t i = 0; i < listed.size(); ++i) {
                const auto& [record, way] = step.refused[i];
                EXPECT_TRUE(listed[i].second.starts_with(fmt::format("Tabla {}, registro {}:", table(), record))) << listed[i].second;
                EXPECT_NE(listed[i].second.find(way), std::string::npos) << listed[i].second << "\n  lacks: " << way;
            }
            if (again) {
                EXPECT_EQ(firstLines().size(), before);
            }
        }
    }

    // Item 1 of 250.00 refused for its account, its side or both, its voucher number 1.
    std::vector<Incomplete> incompletes() const
    {
        const std::string mine = figures("250");
        const std::string shortOfSide = "del 01/07/2005, 250.00 con vencimiento 31/07/2005 de un total de 250.00";
        const std::string ofTheSeries = fmt::format("el ERP tiene de esa serie, sin registro igual a él, {} de la cuenta {} {}, "
                                                    "que puede ser este registro",
                                                    voucher(kGiven), account(0), mine);
        const std::string sideLeft = fmt::format("el tipo \"{}\" deja el lado a DH_fte, y \"Z\" no es D ni H", type());
        return {
            {"account",
             {kBlank, "250"},
             fmt::format("cuen_fte está vacío: el registro es el comprobante {} 0000-00000000-X, sin número, {}; {}", type(),
                         mine, ofTheSeries),
             "con la cuenta del registro en cuen_fte se importa",
             fmt::format("{} sin número y sin cuenta, {}", type(), mine)},
            {"side",
             {.account = 0, .amount = "250", .dh = "Z"},
             fmt::format("{}: el registro es el comprobante {} 0000-00000000-X, sin número, de la cuenta {}, {}; el ERP tiene "
                         "en esa cuenta, sin registro igual a él, {} {}, que puede ser este registro",
                         sideLeft, type(), account(0), shortOfSide, voucher(kGiven), mine),
             "con el lado del registro en DH_fte se importa",
             fmt::format("{} sin número y sin lado, de la cuenta {}, {}", type(), account(0), shortOfSide)},
            {"account and side",
             {.account = kBlank, .amount = "250", .dh = "Z"},
             fmt::format("{}: el registro es el comprobante {} 0000-00000000-X, sin número, sin cuenta, {}; {}", sideLeft, type(),
                         shortOfSide, ofTheSeries),
             "con el lado del registro en DH_fte y su cuenta en cuen_fte se importa",
             fmt::format("{} sin número, sin lado y sin cuenta, {}", type(), shortOfSide)},
        };
    }
};

const std::string kAsTheErp = "corrija el registro como lo muestra el ERP";
const std::string kRemove = "quite ese comprobante del ERP a mano y vuelva a importar";
const std::string kMendsTheItem = "si el registro 1 es ese comprobante, corrija en él cuen_fte o DH_fte y vuelva a importar: "
                                  "lo tomará, y este registro quedará rechazado por llevar su número";

const std::vector<WayPast> kWays{
    // An item without a number changed beside the voucher it was given.
    {"ChangedItemToldAsTheErp",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{0, "260"}}, {}, {{0, "00000001", "250"}}, {{1, kAsTheErp}}}, {{{0, "250"}}, {}, {{0, "00000001", "250"}}, {}}}},
    {"ChangedItemItsVoucherRemoved",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{0, "260"}}, {}, {{0, "00000001", "250"}}, {{1, kRemove}}}, {{{0, "260"}}, {"00000001"}, {{0, "00000001", "260"}}, {}}}},
    // A numbered item changed, its voucher one first line this import wrote: it may be this record once, or an
    // item without a number that left.
    {"ChangedOneLineToldAsTheLegacySystemShowsIt",
     {{0, "300", "0000-00000007-X"}},
     {{0, "00000007", "300"}},
     {{{{0, "310", "0000-00000007-X"}}, {}, {{0, "00000007", "300"}}, {{1, "si el sistema anterior muestra este registro"}}},
      {{{0, "300", "0000-00000007-X"}}, {}, {{0, "00000007", "300"}}, {}}}},
    {"ChangedOneLineItsVoucherRemoved",
     {{0, "300", "0000-00000007-X"}},
     {{0, "00000007", "300"}},
     {{{{0, "310", "0000-00000007-X"}}, {}, {{0, "00000007", "300"}}, {{1, kRemove}}},
      {{{0, "310", "0000-00000007-X"}}, {"00000007"}, {{0, "00000007", "310"}}, {}}}},
    // A numbered instalment changed: the voucher of two first lines was this record's.
    {"ChangedInstalmentToldAsTheErp",
     {{0, "150", "0000-00000007-X"}, {0, "150", "0000-00000007-X"}},
     {{0, "00000007", "150"}, {0, "00000007", "150"}},
     {{{{0, "150", "0000-00000007-X"}, {0, "160", "0000-00000007-X"}},
       {},
       {{0, "00000007", "150"}, {0, "00000007", "150"}},
       {{2, "cambió desde que se importó"}}},
      {{{0, "150", "0000-00000007-X"}, {0, "150", "0000-00000007-X"}}, {}, {{0, "00000007", "150"}, {0, "00000007", "150"}}, {}}}},
    {"ChangedInstalmentItsVoucherRemoved",
     {{0, "150", "0000-00000007-X"}, {0, "150", "0000-00000007-X"}},
     {{0, "00000007", "150"}, {0, "00000007", "150"}},
     {{{{0, "150", "0000-00000007-X"}, {0, "160", "0000-00000007-X"}},
       {},
       {{0, "00000007", "150"}, {0, "00000007", "150"}},
       {{2, kRemove}}},
      {{{0, "150", "0000-00000007-X"}, {0, "160", "0000-00000007-X"}},
       {"00000007"},
       {{0, "00000007", "150"}, {0, "00000007", "160"}},
       {}}}},
    // The number given to an item without one, carried by a numbered record of other figures: the item keeps it.
    {"GivenNumberCarriedOnItsAccount",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{0, "250"}, {0, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{2, kRemove}}},
      {{{0, "250"}, {0, "500", "0000-00000001-X"}}, {"00000001"}, {{0, "00000002", "250"}, {0, "00000001", "500"}}, {}}}},
    {"GivenNumberCarriedOnAnotherCustomersAccount",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{0, "250"}, {1, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{2, kRemove}}},
      {{{0, "250"}, {1, "500", "0000-00000001-X"}}, {"00000001"}, {{0, "00000002", "250"}, {1, "00000001", "500"}}, {}}},
     true},
    // Without an account: filled, it meets the refusal its text foretold, whose way past then books both.
    {"GivenNumberCarriedWithoutAnAccount",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{0, "250"}, {kBlank, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{2, "complete cuen_fte"}}},
      {{{0, "250"}, {0, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{2, kRemove}}},
      {{{0, "250"}, {0, "500", "0000-00000001-X"}}, {"00000001"}, {{0, "00000002", "250"}, {0, "00000001", "500"}}, {}}}},
    // Alike the voucher it names: filled, the account makes the voucher its own, and the item takes a new number.
    {"GivenNumberCarriedWithoutAnAccountAlikeTheVoucher",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{0, "250"}, {kBlank, "250", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{2, "lo tomará, y el registro 1 tomará entonces un número nuevo"}}},
      {{{0, "250"}, {0, "250", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}, {0, "00000002", "250"}}, {}}}},
    // Two items alike were given numbers 1 and 2, and one left: once number 1 is removed, the item takes number 2,
    // which is told gone until then.
    {"GivenNumberCarriedBesideAVoucherAlikeTheItem",
     {{0, "250"}, {0, "250"}},
     {{0, "00000001", "250"}, {0, "00000002", "250"}},
     {{{{0, "250"}, {0, "500", "0000-00000001-X"}},
       {},
       {{0, "00000001", "250"}, {0, "00000002", "250"}},
       {{2, "0000-00000002-X del 01/07/2005, "}},
       {{0, "00000002", "250"}}},
      {{{0, "250"}, {0, "500", "0000-00000001-X"}}, {"00000001"}, {{0, "00000002", "250"}, {0, "00000001", "500"}}, {}}}},
    // A customer's voucher moved to another customer's account in the folder.
    {"AnotherCustomersVoucherToldBackOnItsAccount",
     {{0, "300", "0000-00000009-X"}},
     {{0, "00000009", "300"}},
     {{{{1, "300", "0000-00000009-X"}}, {}, {{0, "00000009", "300"}}, {{1, "corrija cuen_fte"}}},
      {{{0, "300", "0000-00000009-X"}}, {}, {{0, "00000009", "300"}}, {}}},
     true},
    {"AnotherCustomersVoucherRemoved",
     {{0, "300", "0000-00000009-X"}},
     {{0, "00000009", "300"}},
     {{{{1, "300", "0000-00000009-X"}}, {}, {{0, "00000009", "300"}}, {{1, kRemove}}},
      {{{1, "300", "0000-00000009-X"}}, {"00000009"}, {{1, "00000009", "300"}}, {}}},
     true},
    // The item changed and a numbered record carrying its number added in one run: the item's change a slip.
    {"PairTheItemToldAsTheErp",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{0, "260"}, {0, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{1, kAsTheErp}, {2, "si el cambio del registro 1"}}},
      {{{0, "250"}, {0, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{2, kRemove}}},
      {{{0, "250"}, {0, "500", "0000-00000001-X"}}, {"00000001"}, {{0, "00000002", "250"}, {0, "00000001", "500"}}, {}}}},
    {"PairTheVoucherRemoved",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{0, "260"}, {0, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{1, "quite ese comprobante"}, {2, kRemove}}},
      {{{0, "260"}, {0, "500", "0000-00000001-X"}}, {"00000001"}, {{0, "00000002", "260"}, {0, "00000001", "500"}}, {}}}},
    // The item changed and another customer's record carrying its number: told of each other, the item's change a
    // slip, then the kept number's way past.
    {"PairOnAnotherCustomersAccount",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{0, "260"}, {1, "500", "0000-00000001-X"}},
       {},
       {{0, "00000001", "250"}},
       {{1, "y el registro 2 quedará rechazado por llevar su número"}, {2, "es de otro cliente"}}},
      {{{0, "250"}, {1, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{2, kRemove}}},
      {{{0, "250"}, {1, "500", "0000-00000001-X"}}, {"00000001"}, {{0, "00000002", "250"}, {1, "00000001", "500"}}, {}}},
     true},
    // An item whose account was blanked, and a new item beside its voucher: the first mended takes it.
    {"BlankAccountMended",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{kBlank, "250"}, {0, "300"}}, {}, {{0, "00000001", "250"}}, {{1, "con la cuenta del registro en cuen_fte se importa"},
                                                                   {2, "si el registro 1 es ese comprobante"}}},
      {{{0, "250"}, {0, "300"}}, {}, {{0, "00000001", "250"}, {0, "00000002", "300"}}, {}}}},
    {"BlankAccountItsVoucherRemoved",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{kBlank, "250"}, {0, "300"}}, {}, {{0, "00000001", "250"}}, {{1, "cuen_fte está vacío"}, {2, kRemove}}},
      {{{kBlank, "250"}, {0, "300"}}, {"00000001"}, {{0, "00000001", "300"}}, {{1, "con la cuenta del registro en cuen_fte se importa"}}},
      {{{0, "250"}, {0, "300"}}, {}, {{0, "00000001", "300"}, {0, "00000002", "250"}}, {}}}},
    {"SideMended",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{.account = 0, .amount = "250", .dh = "Z"}, {0, "300"}}, {}, {{0, "00000001", "250"}}, {{1, "con el lado del registro en DH_fte se importa"},
                                                                                  {2, "si el registro 1 es ese comprobante"}}},
      {{{0, "250"}, {0, "300"}}, {}, {{0, "00000001", "250"}, {0, "00000002", "300"}}, {}}}},
    // An item whose account or side was lost, beside a numbered record carrying its number: the numbered record is
    // offered the item's mending too. Mended, the item keeps its voucher and the numbered record meets the refusal of
    // a kept number, whose way past books both.
    {"BlankAccountBesideANumberedRecordMended",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{kBlank, "250"}, {0, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{1, "con la cuenta del registro en cuen_fte se importa"},
                                                                                      {2, kMendsTheItem}}},
      {{{0, "250"}, {0, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{2, kRemove}}},
      {{{0, "250"}, {0, "500", "0000-00000001-X"}}, {"00000001"}, {{0, "00000002", "250"}, {0, "00000001", "500"}}, {}}}},
    {"SideBesideANumberedRecordMended",
     {{0, "250"}},
     {{0, "00000001", "250"}},
     {{{{.account = 0, .amount = "250", .dh = "Z"}, {0, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}},
       {{1, "con el lado del registro en DH_fte se importa"}, {2, kMendsTheItem}}},
      {{{0, "250"}, {0, "500", "0000-00000001-X"}}, {}, {{0, "00000001", "250"}}, {{2, kRemove}}},
      {{{0, "250"}, {0, "500", "0000-00000001-X"}}, {"00000001"}, {{0, "00000002", "250"}, {0, "00000001", "500"}}, {}}}},
};

TEST_P(WaysPast, EachWayPastFollowedBooksEveryItemOnce)
{
    for (const WayPast& way : kWays) {
        SCOPED_TRACE(way.name);
        if (way.customersOnly && suppliers()) continue;
        execute("DELETE FROM MV_ASIENTOS");
        book(way.before, way.booked);
        for (std::size_t i = 0; i < way.steps.size(); ++i) {
            SCOPED_TRACE(fmt::format("run {}", i + 2));
            expectStep(way.steps[i]);
        }
    }
}

// A record without a number refused for its blank account, a side neither D nor H, or both, may be the voucher it
// was given: it names it, so that voucher is not gone, and a new item beside it is told of it. Once mended, it
// takes its voucher and the new one is written: each once.
TEST_P(WaysPast, ARecordRefusedForItsAccountOrSideNamesTheVoucherItMayBe)
{
    const std::string mine = figures("250"), theirs = figures("300");
    for (const Incomplete& c : incompletes()) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        book({kItem}, {kGiven});
        const Item added{0, "300"};
        const std::string first = fmt::format(
            "Tabla {}, registro 1: {}; junto a ese comprobante se rechaza también el registro 2, {} sin número de la cuenta {}, "
            "{}; {}; no se importa",
            table(), c.own, type(), account(0), theirs, c.ending);
        const std::string second = fmt::format(
            "Tabla {}, registro 2: el comprobante {} 0000-00000000-X, sin número, de la cuenta {}: el ERP tiene en esa cuenta "
            "{} {}, que puede ser este registro antes de un cambio; el registro es {}; junto a ese comprobante se rechaza "
            "también el registro 1, {}; si el registro 1 es ese comprobante, corrija en él cuen_fte o DH_fte y vuelva a "
            "importar: tomará el comprobante que es; si no, quite ese comprobante del ERP a mano y vuelva a importar; no se "
            "importa",
            table(), type(), account(0), voucher(kGiven), mine, theirs, c.named);
        expectRunsOn({c.refused, added}, {kGiven}, {first, second}, {}, 0);
        // Mended: it is its voucher again, and the new item takes the next number.
        expectRunsOn({kItem, added}, {kGiven, {0, "00000002", "300"}}, {}, {}, 1);
    }
}

// A record refused for its account or side names only the vouchers alike it in every other figure: one of its
// series of other figures, whose record left the folder, is not one it may be, and is told gone.
TEST_P(WaysPast, ARecordRefusedForItsAccountOrSideNamesOnlyTheVouchersAlikeIt)
{
    const Line other{0, "00000002", "300"};
    for (const Incomplete& c : incompletes()) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        book({kItem, {0, "300"}}, {kGiven, other});
        expectRunsOn({c.refused}, {kGiven, other}, {fmt::format("Tabla {}, registro 1: {}; {}; no se importa", table(), c.own, c.ending)},
                     {goneLine(other, "300")}, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, WaysPast, ::testing::Values(Side{"Customers", false}, Side{"Suppliers", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
