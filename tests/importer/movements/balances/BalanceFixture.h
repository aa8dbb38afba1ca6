#pragma once
// What the balance import tests share: the movement import window, open items written into SALDCLIE and
// SALDPROV of its data folder, the two balance entries and the net-amount button, and the entry lines they
// wrote.

#include "importer/Importar.h"
#include "tests/importer/movements/MovementFixture.h"
#include "tests/support/LegacyTables.h"

// An open item of the legacy current accounts: an invoice of account 1120101 dated 01/07/2005, with these
// fields changed.
inline testing_support::LegacyRow openItem(std::string_view account, std::string_view kind, std::string_view voucher,
                                           const testing_support::LegacyRow& changes = {})
{
    using namespace testing_support;
    return with({{"cuen_fte", text(account)},
                 {"Nomb_fte", text("Ferretería Núñez")},
                 {"DH_fte", text("D")},
                 {"tipo_fte", text(kind)},
                 {"FECH_FTE", date("2005-07-01")},
                 {"Subd_fte", text("VTAS")},
                 {"Impo_fte", number("121.5")},
                 {"Ccue_fte", text(account)},
                 {"CTot_fte", number("121.5")},
                 {"Nume_fte", text(voucher)},
                 {"Venc_fte", date("2005-07-31")},
                 {"Cuit_fte", text("30712345678")},
                 {"CIva_fte", text("1")},
                 {"Glos_fte", text("Saldo al cierre")}},
                changes);
}

class Balances : public MovementFixture {
protected:
    static constexpr std::size_t kClientes = 11, kProveedores = 12;

    void writeCustomers(const std::vector<testing_support::LegacyRow>& rows, std::vector<int> deleted = {})
    {
        testing_support::LegacyTables().table("SALDCLIE", rows, std::move(deleted)).write(legacy.path());
    }

    void writeSuppliers(const std::vector<testing_support::LegacyRow>& rows, std::vector<int> deleted = {})
    {
        testing_support::LegacyTables().table("SALDPROV", rows, std::move(deleted)).write(legacy.path());
    }

    // The entry lines, in the order they were written.
    std::vector<ColumnValues> entryLines() { return records("SELECT * FROM MV_ASIENTOS ORDER BY ID"); }

    // The counters' line of the last progress text.
    std::string counters() const
    {
        const std::string& text = window.LblDetalle.caption;
        return text.substr(0, text.find("\r\n"));
    }

    std::size_t count(std::string statement) { return std::stoul(rows(statement).at(0).at(0)); }

    // The lines in the order written: entry number, sequence, account, side, amount, VAT total and due date.
    static Rows voucherLines()
    {
        return rows("SELECT [NUMERO ASIENTO], SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, LIVA_TOTAL, VENCIMIENTO "
                    "FROM MV_ASIENTOS ORDER BY ID");
    }

    // Each entry in the order written: its month and number, its debits, its credits and the VAT total of its
    // lines.
    static Rows entries()
    {
        return rows("SELECT MES_OPERATIVO, [NUMERO ASIENTO], SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE 0 END), "
                    "SUM(CASE WHEN [DEBE-HABER] = 'H' THEN IMPORTE ELSE 0 END), SUM(LIVA_TOTAL) FROM MV_ASIENTOS "
                    "GROUP BY MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO] ORDER BY MIN(ID)");
    }

    // The box at the end of a task that could not write everything, counting what it did not.
    void expectEndBox(std::string_view counted)
    {
        prompter.expectMessage(ui::startsWith(std::string(counted)), ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    }
};

// One side of the current accounts, for a test that runs for the customers' table and the suppliers'.
struct Side {
    std::string name;
    bool suppliers;
};

inline void PrintTo(const Side& side, std::ostream* os) { *os << side.name; }

class SideBalances : public Balances, public ::testing::WithParamInterface<Side> {
protected:
    bool suppliers() const { return GetParam().suppliers; }
    std::string table() const { return suppliers() ? "SALDPROV" : "SALDCLIE"; }
    std::size_t entry() const { return suppliers() ? kProveedores : kClientes; }

    // The ERP knows these accounts as its customers': a voucher of theirs is never "another customer's" for
    // the others. Nothing for the suppliers' side.
    void customersOfTheErp(const std::vector<std::string>& accounts)
    {
        if (suppliers()) return;
        for (const std::string& code : accounts)
            execute(fmt::format("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('{}', 'Cliente', 'CL')", code));
    }

    // What each account holds, debits less credits.
    static Rows accountSums()
    {
        return rows("SELECT CUENTA, SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END) FROM MV_ASIENTOS "
                    "GROUP BY CUENTA ORDER BY CUENTA");
    }

    // The log's lines after `from` that name something gone from the table.
    std::vector<std::string> goneLogged(std::size_t from) const
    {
        std::vector<std::string> out;
        const std::string log = errorLog().substr(from);
        for (std::size_t at = log.find("Tabla "); at != std::string::npos; at = log.find("Tabla ", at + 1)) {
            // The log closes each line with the operator's answer.
            const std::string line = log.substr(at, log.find(" Respondió", at) - at);
            if (line.find("ya no está en la tabla") != std::string::npos) out.push_back(line);
        }
        return out;
    }
};
