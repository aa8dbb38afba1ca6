// The README's deletion of a balance voucher by hand, run as the README gives it, on a folder where two
// suppliers hold the demo's voucher number: it takes that supplier's voucher whole (its account's line and its
// adjustment line) and nothing of the other's, and the next run books the mended record once.

#include "tests/importer/movements/balances/BalanceFixture.h"
#include "tests/support/LegacyFixtures.h"
#include "tests/support/ReadmeBlocks.h"

namespace {

using namespace testing_support;

class ReadmeBalanceDeletion : public Balances {
protected:
    // Supplier 2110101's invoice 0001-00001234-A, and supplier 2110103's of the same number for `amount`.
    void writeBoth(std::string_view amount)
    {
        writeSuppliers({openItem("2110101", "FCC", "0001-00001234-A", {{"Impo_fte", number("12100")}, {"CTot_fte", number("12100")}}),
                        openItem("2110103", "FCC", "0001-00001234-A", {{"Impo_fte", number(amount)}, {"CTot_fte", number("363")}})});
    }

    // Each line in the order written: its entry, voucher, account, side and amount.
    static Rows lines()
    {
        return rows("SELECT [NUMERO ASIENTO], TC, SUCURSAL, NUMERO, LETRA, CUENTA, [DEBE-HABER], CAST(IMPORTE AS float) FROM "
                    "MV_ASIENTOS ORDER BY ID");
    }
};

TEST_F(ReadmeBalanceDeletion, TakesThatSuppliersVoucherWholeAndTheNextRunBooksItOnce)
{
    // Worked by hand: a supplier's invoice is a credit on the supplier against a debit on the adjustment
    // account, each voucher an entry of its own.
    writeBoth("363");
    run({kProveedores});
    const Rows first{{"1", " FCC", "0001", "00001234", "A", "2110101", "H", "12100"},
                     {"1", " FCC", "0001", "00001234", "A", "71104", "D", "12100"},
                     {"2", " FCC", "0001", "00001234", "A", "2110103", "H", "363"},
                     {"2", " FCC", "0001", "00001234", "A", "71104", "D", "363"}};
    ASSERT_EQ(lines(), first);

    // 2110103's amount mended in the folder: refused, the way past being to remove the voucher by hand.
    writeBoth("400");
    expectEndBox("1 registro de SALDPROV no se importó.");
    run({kProveedores});
    ASSERT_EQ(errorList().size(), 1u);
    EXPECT_NE(errorList()[0].second.find("FCC 0001-00001234-A de la cuenta 2110103"), std::string::npos) << errorList()[0].second;
    EXPECT_NE(errorList()[0].second.find("quite ese comprobante del ERP a mano y vuelva a importar"), std::string::npos);
    ASSERT_EQ(lines(), first);

    std::vector<long> counts;
    gDB_Dll().gCnn.execute(readmeBlock("balance deletion"), [&](long rows) { counts.push_back(rows); });
    EXPECT_EQ(counts, std::vector<long>{2});
    EXPECT_EQ(lines(), Rows(first.begin(), first.begin() + 2));

    run({kProveedores});
    EXPECT_TRUE(errorList().empty());
    EXPECT_EQ(lines(), (Rows{first[0], first[1],
                             {"2", " FCC", "0001", "00001234", "A", "2110103", "H", "400"},
                             {"2", " FCC", "0001", "00001234", "A", "71104", "D", "400"}}));
    // Each entry balances; the VAT total is the voucher's, as the folder tells it.
    EXPECT_EQ(entries(), (Rows{{"7", "1", "12100", "12100", "12100"}, {"7", "2", "400", "400", "363"}}));
    // Once more: nothing to write, nothing refused.
    run({kProveedores});
    EXPECT_TRUE(errorList().empty());
    EXPECT_EQ(lines().size(), 4u);
}

}  // namespace
