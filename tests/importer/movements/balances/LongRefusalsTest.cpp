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

// Records beside one voucher: three items changed and a numbered record carrying the voucher's number are named in
// full. With a fourth item, each refusal names three other records and counts the one more, the numbered record's
// way past names three items and "u otro de la lista", and the full list goes to the log once a run, though the
// vouchers are fewer than four.
TEST_P(LongRefusals, ManyRecordsBesideOneVoucherAreNamedThreeAtMostAndListedInTheLog)
{
    struct Case {
        const char* name;
        std::vector<Item> folder;
        std::string numberedWay;  // the numbered record's, the last
        bool listed;
    };
    const Item numbered{0, "500", "0000-00000001-X"};
    const std::vector<Case> cases{
        {"three records", {{0, "260"}, {0, "270"}, {0, "280"}, numbered},
         "si el cambio de uno de los registros 1, 2 y 3 fue un error", false},
        {"four records", {{0, "260"}, {0, "270"}, {0, "280"}, {0, "290"}, numbered},
         "si el cambio de uno de los registros 1, 2, 3 u otro de la lista fue un error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM MV_ASIENTOS");
        book({kItem}, {kGiven});
        write(c.folder);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "refused" : "refused once more");
            const std::size_t logged = errorLog().size();
            runExpecting({kGiven}, c.folder.size());
            const auto listed = errorList();
            ASSERT_EQ(listed.size(), c.folder.size());
            for (const auto& [ordinal, text] : listed) {
                EXPECT_EQ(text.find(" y 1 registro más") != std::string::npos, c.listed) << text;
                EXPECT_EQ(text.find("la lista completa de los comprobantes de tipo " + type()) != std::string::npos, c.listed)
                    << text;
            }
            EXPECT_NE(listed.back().second.find(c.numberedWay), std::string::npos) << listed.back().second;
            const std::vector<std::string> lists = fullLists(logged);
            if (!c.listed) {
                EXPECT_EQ(lists, std::vector<std::string>());
                continue;
            }
            ASSERT_EQ(lists.size(), 1u);
            EXPECT_NE(lists.front().find(fmt::format("son 1: {} {}; los registros rechazados junto a ellos son 5: 1, 2, 3, 4, 5",
                                                     voucher(kGiven), figures("250"))),
                      std::string::npos)
                << lists.front();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, LongRefusals, ::testing::Values(Side{"Customers", false}, Side{"Suppliers", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
