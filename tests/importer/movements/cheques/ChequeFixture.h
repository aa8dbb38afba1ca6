#pragma once
// What the cheque import tests share: the "  CC" booklet and sub-journal of the cheques in portfolio, the
// "  SI" booklet of the opening cheque file, a legacy CHEQUES table and a d:\libro5.txt written from the
// rows a test lists, both imports run as the operator runs them, and the entries read back per voucher.

#include "tests/importer/movements/MovementFixture.h"
#include "tests/support/LegacyTables.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// One cheque of CHEQUES.
inline testing_support::LegacyRow cheque(std::string_view number, std::string_view bank, std::string_view amount = "100",
                                         std::string_view date = "2005-05-02", std::string_view due = "2005-06-01")
{
    using namespace testing_support;
    return {{"FECH_FTE", testing_support::date(date)},
            {"VENC_FTE", testing_support::date(due)},
            {"IMPO_FTE", testing_support::number(amount)},
            {"CORI_FTE", text(" 2110101 ")},
            {"DESC_FTE", text(" O'Brien ")},
            {"SERI_FTE", text(number)},
            {"PROP_FTE", testing_support::number("true")},
            {"CLEA_FTE", testing_support::number("48")},
            {"BANC_FTE", text(bank)}};
}

// A line of the cheque file from its fields, joined by TAB.
inline std::string fileLine(const std::vector<std::string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "\t" : "") + fields[i];
    return out;
}

// The eleven fields of a cheque file line.
inline std::vector<std::string> fields(std::string date, std::string bank, std::string debit, std::string credit,
                                       std::string account = "1110102")
{
    return {account, date, "15/07/2005", "", "", "", "", bank, "123456", debit, credit};
}

class ChequeFixture : public MovementFixture {
protected:
    static constexpr std::size_t kCheques = 13;  // "Cheques en Cartera"

    void SetUp() override
    {
        MovementFixture::SetUp();
        execute("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, SISTEMA, ES, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, "
                "X_ULTIMO_NRO) VALUES ('  CC', 1, 'X', 'CONTABLE', 'E', 1, 1, 99999999, 0)");
        execute("INSERT INTO MA_SUBDIARIOS (CODIGO) VALUES ('  CC')");
        execute("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('  CC', '  CC')");
        execute("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, SISTEMA, ES, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, "
                "X_ULTIMO_NRO) VALUES ('  SI', 1, 'X', 'STOCK', 'E', 1, 1, 99999999, 0)");
        std::filesystem::create_directories(drives.path() / "d");
    }

    void write(const std::vector<testing_support::LegacyRow>& rows)
    {
        testing_support::LegacyTables().table("CHEQUES", rows).write(legacy.path());
    }

    void writeFile(const std::vector<std::string>& lines)
    {
        std::ofstream out(drives.path() / "d" / "libro5.txt", std::ios::binary);
        for (const std::string& line : lines) out << line << "\r\n";
    }

    std::string path() const { return (drives.path() / "d" / "libro5.txt").string(); }

    void importCheques() { run({kCheques}); }
    void load() { press(&Importar::Command3_Click); }

    // The booklet of `type` ("CC", "SI") set below zero, so that its next proposal fails with the numbering's
    // own box; the box is answered Abort.
    void bookletBelowZero(std::string_view type)
    {
        execute(fmt::format("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = -3 WHERE CODIGO = '  {}'", type));
        prompter.expectMessage(ui::startsWith(fmt::format("Ha ocurrido el Siguiente Error (50005) El próximo número del "
                                                          "talonario 1 del comprobante {} es -3",
                                                          type)),
                               ui::vbAbortRetryIgnore | ui::vbCritical,
                               " - Obtener_Nro_Comprobante_Contable Aviso al operador!!! ", ui::vbAbort);
    }

    // The error log's line of the stop that followed: `what` stopped, for the numbering's reason.
    void expectLoggedBelowZero(std::string_view rutina, std::string_view what, std::string_view type) const
    {
        EXPECT_NE(errorLog().find(fmt::format("Rutina: {} Mensaje {}: no hay número de {}: El próximo número del talonario "
                                              "1 del comprobante {} es -3: corríjalo en la TABLA DE COMPROBANTES Respondió",
                                              rutina, what, type, type)),
                  std::string::npos)
            << errorLog();
    }

    // The vouchers whose debits and credits differ, with both sums.
    static Rows unbalanced()
    {
        return rows("SELECT TC, SUCURSAL, NUMERO, LETRA, SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE 0 END), "
                    "SUM(CASE WHEN [DEBE-HABER] = 'H' THEN IMPORTE ELSE 0 END) FROM MV_ASIENTOS GROUP BY TC, SUCURSAL, "
                    "NUMERO, LETRA HAVING SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END) <> 0");
    }

    testing_support::TempFolder drives;
    testing_support::ScopedEnvironment drivesVariable{"MIGRA_DRIVES", drives.path().string()};
};
