#pragma once
// What the stock opening tests share: the "  SI" booklet, the articles the ERP has, a legacy SALDOSTK written
// from the rows a test lists, the entry "Saldos Stock" run as the operator runs it, and the voucher's lines,
// its booklet and its used numbers read back.

#include "tests/importer/movements/MovementFixture.h"
#include "tests/support/LegacyTables.h"

#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kSaldosStock = 18;
constexpr std::string_view kNoGrabado = " - EL SALDO INICIAL DE STOCK NO SE GRABO";

// One record of SALDOSTK.
inline testing_support::LegacyRow balance(std::string_view code, std::string_view quantity, std::string_view unit = "UN",
                                          std::string_view warehouse = "1")
{
    using namespace testing_support;
    return {{"CODI_FTE", text(code)},
            {"DESC_FTE", text(fmt::format("Artículo {}", code))},
            {"UNID_FTE", text(unit)},
            {"CANT_FTE", number(quantity)},
            {"DEPO_FTE", text(warehouse)}};
}

// An article code as the ERP keeps it, right-aligned in 25.
inline std::string padded(std::string_view code, std::size_t width = 25)
{
    return std::string(width - code.size(), ' ') + std::string(code);
}

class StockOpeningFixture : public MovementFixture {
protected:
    void SetUp() override
    {
        MovementFixture::SetUp();
        execute("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, SISTEMA, ES, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, "
                "X_ULTIMO_NRO) VALUES ('  SI', 1, 'X', 'STOCK', 'E', 1, 1, 99999999, 0)");
        for (std::string_view code : {"1001", "1002", "1003", "123", "D'1", "CAN-12", "TOR-06", "PIN-20"})
            execute(fmt::format("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('{}', 'A', '  UN')",
                                quoted(padded(code))));
    }

    void write(const std::vector<testing_support::LegacyRow>& rows, std::vector<int> deleted = {})
    {
        testing_support::LegacyTables().table("SALDOSTK", rows, std::move(deleted)).write(legacy.path());
    }

    void importBalances() { run({kSaldosStock}); }

    static std::vector<ColumnValues> lines() { return records("SELECT * FROM V_MV_STOCK ORDER BY SECUENCIA"); }
    static std::string booklet() { return rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'").at(0).at(0); }
    static Rows usedNumbers() { return rows("SELECT TC, SUCURSAL, NUMERO, LETRA FROM V_MV_CTROL_CPTE ORDER BY NUMERO"); }

    // What refused the voucher is the error list's one row, as its box said it.
    void expectListed(std::string_view start)
    {
        const auto listed = errorList();
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].first, "1");
        EXPECT_TRUE(listed[0].second.starts_with(start)) << listed[0].second;
    }

    // Nothing of the voucher is written and its number stays free.
    void expectNothingWritten()
    {
        EXPECT_TRUE(lines().empty());
        EXPECT_EQ(booklet(), "0");
        EXPECT_TRUE(usedNumbers().empty());
    }
};
