#pragma once
// Open items of one type on two accounts of one side, with and without a number of their own, for the tests of
// the numbers the balance import gives items without one: each runs for the customers' table (advances AN,
// credit) and the suppliers' (adjustments AJ, debit); a first run books the folder before, the next ones the
// folder after, each checked against the books worked out from the lines expected, and run once more unchanged.

#include "tests/importer/movements/balances/BalanceFixture.h"
#include "tests/support/LegacyFixtures.h"

#include <map>

namespace given_numbers {

using namespace testing_support;

constexpr int kBlank = -1;
constexpr const char* kNone = "0000-00000000- ";  // no number, no letter

// An open item on account `account` (0 or 1, kBlank for none) dated 01/07/2005, of `amount`, its voucher number
// text `voucher`.
struct Item {
    int account;
    const char* amount;
    const char* voucher = kNone;
    const char* total = nullptr;       // the amount when none
    const char* due = "2005-07-31";   // none when null
    const char* type = nullptr;        // the side's own when none
    const char* dh = nullptr;          // DH_fte, when it is not the type's side
    const char* date = nullptr;        // FECH_FTE, when it is not 01/07/2005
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
    // A customer's advance is a credit on the customer, a supplier's adjustment here a debit on the supplier; an
    // invoice is a debit on the customer.
    std::string side(const char* type = nullptr) const
    {
        if (type && std::string_view(type) == "FC") return "D";
        return suppliers() ? "D" : "H";
    }

    LegacyRow row(const Item& item) const
    {
        return openItem(account(item.account), type(item.type), item.voucher,
                        {{"Impo_fte", number(item.amount)},
                         {"CTot_fte", number(item.total ? item.total : item.amount)},
                         {"Venc_fte", item.due ? date(item.due) : null()},
                         {"DH_fte", text(item.dh ? item.dh : side(item.type))},
                         {"FECH_FTE", date(item.date ? item.date : "2005-07-01")}});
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
            const double amount = std::stod(l.amount) * (side(l.type) == "D" ? 1 : -1);
            byAccount[account(l.account)] += amount;
            byAccount["71104"] -= amount;
        }
        Rows out;
        for (const auto& [code, sum] : byAccount) out.push_back({code, fmt::format("{:g}", sum)});
        return out;
    }

    // An item's date, side and figures as refusals tell them.
    std::string figures(std::string_view amount, std::string_view day = "01/07/2005") const
    {
        return fmt::format("del {}, {} {}.00 con vencimiento 31/07/2005 de un total de {}.00", day, side(), amount, amount);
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
    // `after` what becomes, once the voucher is removed, of the record then left without one (by default the
    // keeper, which takes a new number).
    std::string keptRefusal(int record, int account, const Line& kept, std::string_view amount, int keeper,
                            std::string after = {}) const
    {
        if (after.empty()) after = fmt::format("el registro {} tomará entonces un número nuevo", keeper);
        return fmt::format("Tabla {}, registro {}: el comprobante {} de la cuenta {}, {}, lleva el número que esta "
                           "importación dio a un registro sin número: el ERP tiene en la cuenta {} {} {}, y el registro {}, "
                           "sin número, es igual a él en todas sus cifras y lo conserva; para importar este registro quite "
                           "ese comprobante del ERP a mano y vuelva a importar: {}; no se importa",
                           table(), record, voucher(kept), this->account(account), figures(amount), this->account(kept.account),
                           voucher(kept), figures(kept.amount), keeper, after);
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

    // A run on the folder as written: the one end box that counts `refused` records, the books as `lines` tell
    // them.
    void runExpecting(const std::vector<Line>& lines, std::size_t refused)
    {
        if (refused == 1) expectEndBox("1 registro de " + table() + " no se importó");
        if (refused > 1) expectEndBox(fmt::format("{} registros de {} no se importaron", refused, table()));
        run({entry()});
        EXPECT_TRUE(prompter.satisfied()) << prompter.report();
        EXPECT_EQ(firstLines(), shown(lines));
        EXPECT_EQ(accountSums(), sums(lines));
    }

    // The end text's count of vouchers gone, as `gone` names them; none when it names none.
    void expectGoneCounted(const std::vector<std::string>& gone) const
    {
        const std::string& text = window.LblDetalle.caption;
        if (gone.empty()) {
            EXPECT_EQ(text.find("importado antes"), std::string::npos) << text;
            EXPECT_EQ(text.find("importados antes"), std::string::npos) << text;
        } else if (gone.size() == 1) {
            EXPECT_NE(text.find(" 1 comprobante importado antes ya no está en " + table()), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find(fmt::format(" {} comprobantes importados antes ya no están en {}", gone.size(), table())),
                      std::string::npos)
                << text;
        }
    }

    // The second run on the folder `after`, then the third on the same folder: the same books, refusals and names
    // each time, the vouchers gone logged and counted; the second writes `written` records, the third none.
    void expectRunsOn(const std::vector<Item>& after, const std::vector<Line>& lines, const std::vector<std::string>& refused,
                      const std::vector<std::string>& gone, std::size_t written)
    {
        write(after);
        std::vector<std::pair<std::string, std::string>> listed;
        for (const std::string& text : refused) listed.emplace_back(std::to_string(listed.size() + 1), text);
        for (const std::size_t writes : {written, std::size_t{0}}) {
            SCOPED_TRACE(writes == written ? "second run" : "third run");
            const std::size_t logged = errorLog().size();
            runExpecting(lines, refused.size());
            EXPECT_EQ(errorList(), listed);
            for (const std::string& text : refused) EXPECT_NE(errorLog().find(text, logged), std::string::npos) << text;
            EXPECT_EQ(goneLogged(logged), gone);
            expectGoneCounted(gone);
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

// A first run books an item without a number as number 1 of its series.
inline const Item kItem{0, "250"};
inline const Line kGiven{0, "00000001", "250"};

}  // namespace given_numbers
