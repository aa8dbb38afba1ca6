// The number the balance import gives an open item without one (an advance, an adjustment) met later by a
// numbered record of the folder carrying it, on the item's account, another account or none; and the series a
// record without a number is refused beside. Each case runs for the customers' table (advances AN, credit)
// and the suppliers' (adjustments AJ, debit): a first run books the folder before, a second the folder after,
// a third the same folder again, which writes nothing and refuses and names as the second did.

#include "tests/importer/movements/balances/GivenNumbersFixture.h"

#include <deque>

namespace {

using namespace given_numbers;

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
    // Filling its account leads to the refusal of a number the item keeps: the text tells both steps.
    const std::string blankRefusal = fmt::format(
        "Tabla {0}, registro 2: cuen_fte está vacío: el registro es el comprobante {1} {2}; el ERP tiene ese comprobante en "
        "la cuenta {3}, {4}; en la cuenta {3} es el comprobante que esta importación dio al registro 1, sin número, igual a "
        "él en todas sus cifras, que lo conserva; complete cuen_fte y vuelva a importar: con la cuenta {3} quedará rechazado "
        "porque el registro 1 lo conserva; para importarlo entonces, quite ese comprobante del ERP a mano y vuelva a "
        "importar: el registro 1 tomará entonces un número nuevo; no se importa",
        table(), voucher(kGiven), figures("500"), account(0), figures("250"));
    // The item alike its voucher passes over; nothing names the voucher as gone.
    expectRunsOn({kItem, blank}, {kGiven}, {blankRefusal}, {}, 0);

    // The item changed: refused beside its old voucher, never written beside it, and told of the record carrying
    // its number, which is told of it: neither is offered a way that books the item twice.
    const Item changed{0, "260"};
    const std::string changedRefusal = fmt::format(
        "Tabla {0}, registro 1: el comprobante {1} 0000-00000000-X, sin número, de la cuenta {2}: el ERP tiene en esa cuenta "
        "{3} {4}, que puede ser este registro antes de un cambio; el registro es {5}; junto a ese comprobante se rechaza "
        "también el registro 2, {3} sin cuenta, {6}; si el cambio fue un error, corrija el registro como lo muestra el ERP: "
        "conservará el comprobante, y el registro 2 quedará rechazado por llevar su número; si es otra partida o el cambio "
        "es real, quite ese comprobante del ERP a mano y vuelva a importar; no se importa",
        table(), type(), account(0), voucher(kGiven), figures("250"), figures("260"), figures("500"));
    const std::string blankBeside = fmt::format(
        "Tabla {0}, registro 2: cuen_fte está vacío: el registro es el comprobante {1} {2}; el ERP tiene ese comprobante en "
        "la cuenta {3}, {4}; en la cuenta {3} puede ser el comprobante que esta importación numeró para un registro sin "
        "número; junto a ese comprobante se rechaza también el registro 1, {5} sin número de la cuenta {3}, {6}; complete "
        "cuen_fte y vuelva a importar: con la cuenta {3} quedará rechazado junto a él, y entonces: si el cambio del registro "
        "1 fue un error, corrija ese registro como lo muestra el ERP: conservará el comprobante, y este registro quedará "
        "rechazado por llevar su número; si no, quite ese comprobante del ERP a mano y vuelva a importar: este registro se "
        "escribirá entonces con su número; no se importa",
        table(), voucher(kGiven), figures("500"), account(0), figures("250"), type(), figures("260"));
    expectRunsOn({changed, blank}, {kGiven}, {changedRefusal, blankBeside}, {}, 0);
}

// The item changed and a numbered record carrying its number added: each is refused naming the other, and the ways
// past are those safe whichever is the item: the item told back as the ERP shows it if its change was the slip (it
// then keeps its voucher, and the numbered record meets the refusal of a kept number), or the voucher removed. The
// numbered record, which may never have been imported, is offered no correction of its own figures.
TEST_P(GivenNumbers, TheItemChangedAndANumberedRecordAddedInOneRunNameEachOther)
{
    book({kItem}, {kGiven});
    const Item changed{0, "260"};
    const std::string itemRefusal = fmt::format(
        "Tabla {0}, registro 1: el comprobante {1} 0000-00000000-X, sin número, de la cuenta {2}: el ERP tiene en esa cuenta "
        "{3} {4}, que puede ser este registro antes de un cambio; el registro es {5}; junto a ese comprobante se rechaza "
        "también el registro 2, {3} de la cuenta {2}, {6}; si el cambio fue un error, corrija el registro como lo muestra el "
        "ERP: conservará el comprobante, y el registro 2 quedará rechazado por llevar su número; si es otra partida o el "
        "cambio es real, quite ese comprobante del ERP a mano y vuelva a importar; no se importa",
        table(), type(), account(0), voucher(kGiven), figures("250"), figures("260"), figures("500"));
    const std::string numberedRefusal = fmt::format(
        "Tabla {0}, registro 2: el comprobante {1} de la cuenta {2}, {3}, no es el del ERP, que tiene en esa cuenta {1} {4}: "
        "puede ser este registro como se importó antes, o el comprobante que esta importación numeró para un registro sin "
        "número; junto a ese comprobante se rechaza también el registro 1, {5} sin número de la cuenta {2}, {6}; si el "
        "cambio del registro 1 fue un error, corrija ese registro como lo muestra el ERP: conservará el comprobante, y este "
        "registro quedará rechazado por llevar su número; si no, quite ese comprobante del ERP a mano y vuelva a importar: "
        "este registro se escribirá entonces con su número; no se importa",
        table(), voucher(kGiven), account(0), figures("500"), figures("250"), type(), figures("260"));
    expectRunsOn({changed, {0, "500", "0000-00000001-X"}}, {kGiven}, {itemRefusal, numberedRefusal}, {}, 0);
    EXPECT_EQ(numberedRefusal.find("corrija el registro"), std::string::npos);
}

TEST_P(GivenNumbers, TwoItemsAlikeAndANumberedRecordWithTheFirstOnesNumber)
{
    const std::vector<Line> booked{kGiven, {0, "00000002", "250"}};
    // Of other figures: the items keep their vouchers, lowest first; the numbered record is refused.
    book({kItem, kItem}, booked);
    // Once number 1 is removed, record 1 takes number 2: record 2, alike it, is the one left without a voucher.
    expectRunsOn({kItem, kItem, {0, "500", "0000-00000001-X"}}, booked,
                 {keptRefusal(3, 0, kGiven, "500", 1, "el registro 2 tomará entonces un número nuevo")}, {}, 0);

    // Alike: the numbered record is voucher 1, the items take 2 and a new 3.
    execute("DELETE FROM MV_ASIENTOS");
    book({kItem, kItem}, booked);
    expectRunsOn({kItem, kItem, {0, "250", "0000-00000001-X"}}, {kGiven, {0, "00000002", "250"}, {0, "00000003", "250"}}, {},
                 {}, 1);
}

TEST_P(GivenNumbers, TheRefusalTellsTheVoucherOfItsSeriesTheItemWouldBeRefusedBeside)
{
    // Number 2 of the series left the folder; the item keeps number 1, which a numbered record of other figures
    // names: once number 1 is removed, the item would be refused beside number 2, which is told gone all the same.
    book({kItem, {0, "300"}}, {kGiven, {0, "00000002", "300"}});
    const Line second{0, "00000002", "300"};
    expectRunsOn({kItem, {0, "500", "0000-00000001-X"}}, {kGiven, second},
                 {keptRefusal(2, 0, kGiven, "500", 1,
                              fmt::format("el registro 1 quedará entonces rechazado junto a {} {}, de su serie en esa cuenta",
                                          voucher(second), figures("300")))},
                 {goneLine(second, "300")}, 0);
}

// Ten items booked as numbers 1 to 10, the last six taken out of the folder: their six vouchers are told gone. A
// numbered record carrying number 1, which item 1 keeps, is refused with what item 1 meets once that voucher is
// removed: a refusal beside the six, the nearest three named. That forecast hides none of them: the same six are
// told gone in the log and counted in the end text.
TEST_P(GivenNumbers, AKeptNumbersForecastHidesNoVoucherGone)
{
    std::deque<std::string> texts;  // the amounts and numbers items and lines point into
    std::vector<Item> items;
    std::vector<Line> booked;
    for (int i = 1; i <= 10; ++i) {
        const char* amount = texts.emplace_back(std::to_string(100 + 10 * i)).c_str();
        items.push_back({0, amount});
        booked.push_back({0, texts.emplace_back(fmt::format("{:08}", i)).c_str(), amount});
    }
    book(items, booked);
    const std::vector<Item> left(items.begin(), items.begin() + 4);
    std::vector<std::string> gone;
    for (std::size_t i = 4; i < booked.size(); ++i) gone.push_back(goneLine(booked[i], booked[i].amount));
    expectRunsOn(left, booked, {}, gone, 0);

    std::vector<Item> numbered = left;
    numbered.push_back({0, "500", "0000-00000001-X"});
    // Item 1, of 110.00, is nearest 150.00, 160.00 and 170.00.
    std::string forecast = "el registro 1 quedará entonces rechazado junto a ";
    for (std::size_t i = 4; i < 7; ++i)
        forecast += fmt::format("{}{} {}", i == 4 ? "" : " y ", voucher(booked[i]), figures(booked[i].amount));
    forecast += " y 3 comprobantes más, de su serie en esa cuenta";
    expectRunsOn(numbered, booked, {keptRefusal(5, 0, booked[0], "500", 1, forecast)}, gone, 0);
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
