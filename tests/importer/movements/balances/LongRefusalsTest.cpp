// Many items without a number of one account changed at once: each is refused beside every voucher no record
// takes, but its refusal stays short, naming the nearest three and how many more, and the full list of the
// account's vouchers and records goes to the error log once a run. Removing by hand the vouchers that list names
// gets every changed item in, each once.

#include "tests/importer/movements/balances/GivenNumbersFixture.h"

#include <deque>
#include <regex>

namespace {

using namespace given_numbers;

class LongRefusals : public GivenNumbers {
protected:
    static constexpr int kItems = 200, kEvery = 4;  // every fourth item changes: 50 of them

    static std::string amount(int i, bool changed) { return fmt::format("{}{}", 101 + i, changed ? ".5" : ""); }
    static bool changes(int i) { return i % kEvery == 1; }

    std::vector<Item> folder(bool changed)
    {
        std::vector<Item> items;
        for (int i = 0; i < kItems; ++i) items.push_back({0, texts_.emplace_back(amount(i, changed && changes(i))).c_str()});
        return items;
    }

    // The entries of the error log after `from` that list an account's vouchers and records in full.
    std::vector<std::string> fullLists(std::size_t from) const
    {
        std::vector<std::string> out;
        const std::string log = errorLog().substr(from);
        const std::string mark = fmt::format("Tabla {}: en la cuenta {}, los comprobantes", table(), account(0));
        for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
            out.push_back(log.substr(at, log.find(" Respondió", at) - at));
        return out;
    }

    std::deque<std::string> texts_;  // the amounts and numbers items and lines point into
};

TEST_P(LongRefusals, EachRefusalStaysShortAndTheFullListIsLoggedOnce)
{
    std::vector<Line> booked;
    const std::vector<Item> before = folder(false);
    std::vector<std::string> lists;
    for (int i = 0; i < kItems; ++i) booked.push_back({0, texts_.emplace_back(fmt::format("{:08}", i + 1)).c_str(), before[i].amount});
    book(before, booked);
    const std::vector<Line> kept = booked;
    const std::vector<Item> after = folder(true);
    const int changed = kItems / kEvery;
    write(after);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "refused" : "refused once more");
        const std::size_t logged = errorLog().size();
        runExpecting(kept, changed);
        const auto listed = errorList();
        ASSERT_EQ(listed.size(), static_cast<std::size_t>(changed));
        for (const auto& [ordinal, text] : listed) {
            // Three vouchers and three records named, the rest counted, and the way to the full list.
            EXPECT_NE(text.find(fmt::format(" y {} comprobantes más", changed - 3)), std::string::npos) << text;
            EXPECT_NE(text.find(fmt::format(" y {} registros más", changed - 4)), std::string::npos) << text;
            EXPECT_NE(text.find("la lista completa de los comprobantes de tipo " + type()), std::string::npos) << text;
            EXPECT_LT(text.size(), 2000u) << text;
        }
        // The nearest voucher comes first: the one the changed item was, 0.50 from its amount.
        EXPECT_NE(listed.front().second.find(fmt::format("el ERP tiene en esa cuenta {} 0000-00000002-X del 01/07/2005, {} 102.00",
                                                         type(), side())),
                  std::string::npos)
            << listed.front().second;
        lists = fullLists(logged);
        ASSERT_EQ(lists.size(), 1u);
        // Every voucher no record took, and every record refused beside them.
        std::string rows;
        for (int i = 0; i < kItems; ++i)
            if (changes(i)) rows += fmt::format("{}{}", rows.empty() ? "" : ", ", i + 1);
        EXPECT_NE(lists.front().find(fmt::format("los registros rechazados junto a ellos son {}: {}", changed, rows)),
                  std::string::npos)
            << lists.front();
    }

    // The vouchers that list names, removed by hand: every changed item is then written, each once, with the
    // numbers that were freed.
    const std::regex listedVoucher(type() + " 0000-([0-9]{8})-X del");
    std::vector<std::string> removed;
    for (std::sregex_iterator it(lists.front().begin(), lists.front().end(), listedVoucher), end; it != end; ++it)
        removed.push_back((*it)[1]);
    ASSERT_EQ(removed.size(), static_cast<std::size_t>(changed));
    for (const std::string& number : removed)
        execute(fmt::format("DELETE FROM MV_ASIENTOS WHERE NUMERO = '{}' AND TC = '{:>4}'", number, type()));
    std::vector<Line> lines;
    for (int i = 0; i < kItems; ++i)
        if (!changes(i)) lines.push_back(booked[i]);
    for (int i = 0; i < kItems; ++i)
        if (changes(i)) lines.push_back({0, booked[i].number, after[i].amount});
    expectRunsOn(after, lines, {}, {}, changed);
}

INSTANTIATE_TEST_SUITE_P(Sides, LongRefusals, ::testing::Values(Side{"Customers", false}, Side{"Suppliers", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
