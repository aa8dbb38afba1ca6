// The whole migration of the demo folder as an installer runs it, then run again as installers do after
// mending the legacy data: every task of the list and both buttons, twice. The second pass must leave every
// table as the first left it (only row ids and recording times may differ), and the books the first pass
// wrote must add up: every entry balances.

#include "tests/importer/movements/MovementFixture.h"
#include "tests/support/LegacyFixtures.h"
#include "tests/support/ScopedEnvironment.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr std::size_t kLimites = 0, kClientes = 1, kProveedores = 2, kEmpleados = 3, kArticulos = 7, kCostos = 8,
                      kListasCompras = 9, kSaldosClientes = 11, kSaldosProveedores = 12, kCheques = 13, kVentas = 15,
                      kCompras = 16, kVarios = 17, kSaldosStock = 18, kOrdenes = 20;

class WholeMigration : public MovementFixture {
protected:
    void SetUp() override
    {
        MovementFixture::SetUp();
        loadDemoData();
        std::filesystem::create_directories(drives.path() / "d");
        testing_support::runFixtureScript("../../tools/demo/make_legacy_folder.py",
                                          {legacy.path().string(), "--cheque-file", (drives.path() / "d").string()});
    }

    // Every task of the list, each after those whose rows it needs (the list runs in the window's order), then
    // both buttons.
    void migrate()
    {
        run({kClientes, kProveedores, kEmpleados});
        run({kLimites});
        run({kArticulos, kCostos, kListasCompras});
        run({kSaldosClientes, kSaldosProveedores, kCheques, kVentas, kCompras, kVarios, kSaldosStock, kOrdenes});
        press(&Importar::Command3_Click);
        press(&Importar::CmdNETO_FTE_Click);
    }

    // Every row of every table but the error log, as text, sorted: what a run leaves, its row ids and
    // recording times aside.
    static std::map<std::string, std::vector<std::string>> tables()
    {
        std::map<std::string, std::vector<std::string>> out;
        for (const std::vector<std::string>& table :
             rows("SELECT NAME FROM SQLITE_MASTER WHERE TYPE = 'table' AND NAME NOT LIKE 'sqlite%' AND NAME <> 'AUX_ERR'")) {
            const std::string& name = table.at(0);
            db::Recordset rs;
            std::string statement = "SELECT * FROM " + name;
            gDB_Dll().AbrirRecordset(statement, rs);
            std::vector<std::string>& rowsOf = out[name];
            for (; !rs.eof(); rs.moveNext()) {
                std::string row;
                for (std::size_t i = 0; i < rs.fieldCount(); ++i) {
                    const std::string column = base::toUpperCase(rs.field(i).name());
                    if (column == "ID" || column.starts_with("FECHAHORA") || column == "FECHA_MODIFICACION") continue;
                    row += column + "=" + shown(rs.field(i).value()) + "; ";
                }
                rowsOf.push_back(std::move(row));
            }
            std::sort(rowsOf.begin(), rowsOf.end());
        }
        return out;
    }

    std::string chequeFileBox() const
    {
        return (drives.path() / "d" / "libro5.txt").string() + ", línea 6: sin importe en los campos 10 y 11";
    }

    void expectEndBox(std::string start)
    {
        prompter.expectMessage(ui::startsWith(std::move(start)), ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    }

    testing_support::TempFolder drives;
    testing_support::ScopedEnvironment drivesVariable{"MIGRA_DRIVES", drives.path().string()};
};

TEST_F(WholeMigration, RunTwiceItLeavesEveryTableAsTheFirstRunDid)
{
    // The demo's awkward orders, refused and counted in one box; the cheque file's dated line without an
    // amount, named in another.
    expectEndBox("2 órdenes de FORCOMPR y 3 renglones de FDEORCOM no se importaron.");
    expectEndBox(chequeFileBox());
    migrate();
    // Every entry balances.
    EXPECT_EQ(rows("SELECT TC, SUCURSAL, NUMERO, LETRA FROM MV_ASIENTOS GROUP BY MES_OPERATIVO, PERIODO, TIPO_REG, "
                   "[NUMERO ASIENTO], TC, SUCURSAL, NUMERO, LETRA HAVING ROUND(SUM(CASE WHEN [DEBE-HABER] = 'D' THEN "
                   "IMPORTE ELSE -IMPORTE END), 4) <> 0"),
              Rows{});
    const auto first = tables();
    // The stock opening finds SALDOSTK as it wrote it: no box of its own, only the orders' and the cheque file's again.
    const std::size_t boxesBefore = prompter.shown().size();
    expectEndBox("2 órdenes de FORCOMPR y 3 renglones de FDEORCOM no se importaron.");
    expectEndBox(chequeFileBox());
    migrate();
    ASSERT_EQ(prompter.shown().size(), boxesBefore + 2) << prompter.report();
    EXPECT_TRUE(prompter.shown()[boxesBefore].text.starts_with("2 órdenes de FORCOMPR")) << prompter.shown()[boxesBefore].text;
    EXPECT_TRUE(prompter.shown().back().text.starts_with(chequeFileBox())) << prompter.shown().back().text;
    const auto second = tables();
    for (const auto& [table, rowsOf] : first) {
        const auto again = second.find(table);
        ASSERT_NE(again, second.end()) << table;
        std::vector<std::string> gone, added;
        std::set_difference(rowsOf.begin(), rowsOf.end(), again->second.begin(), again->second.end(), std::back_inserter(gone));
        std::set_difference(again->second.begin(), again->second.end(), rowsOf.begin(), rowsOf.end(), std::back_inserter(added));
        EXPECT_TRUE(gone.empty() && added.empty())
            << table << ": " << gone.size() << " rows gone, " << added.size() << " rows added; first gone: "
            << (gone.empty() ? "" : gone.front()) << "; first added: " << (added.empty() ? "" : added.front());
    }
}

}  // namespace
