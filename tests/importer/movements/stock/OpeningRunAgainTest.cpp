// "Saldos Stock" run again once the movements hold an opening: SALDOSTK is read whole against the opening's
// lines, by what each puts in stock per article, warehouse and unit. The same stock writes nothing and says
// which opening it found; a different one writes nothing, names each difference with both figures and says
// how to load SALDOSTK as it is now; done as it says, the next run writes the opening once under the next
// number, and the run after is quiet again.

#include "tests/importer/movements/cheques/ChequeFixture.h"
#include "tests/importer/movements/stock/StockOpeningFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using namespace testing_support;

constexpr std::size_t kVarios = 17;

// CAN-12 in DEP1 twice (25 and 15: 40 in stock), TOR-06 at 0 (no line), PIN-20 in kilos as the legacy system
// wrote them, CAN-12 in DEP2.
std::vector<LegacyRow> opening()
{
    return {balance("CAN-12", "25", "UN", "DEP1"), balance("CAN-12", "15", "UN", "DEP1"), balance("TOR-06", "0", "UN", "DEP1"),
            balance("PIN-20", "3.25", "kg", "DEP1"), balance("CAN-12", "8", "UN", "DEP2")};
}

class OpeningRunAgain : public StockOpeningFixture {
protected:
    // The lines the opening() writes, in their order: voucher, sequence, article, warehouse, unit, quantity.
    static Rows openingLines(const std::string& voucher, std::string_view second = "15")
    {
        return {{voucher, "1", "CAN-12", "DEP1", "  UN", "25"},
                {voucher, "2", "CAN-12", "DEP1", "  UN", std::string(second)},
                {voucher, "3", "PIN-20", "DEP1", "  kg", "3.25"},
                {voucher, "4", "CAN-12", "DEP2", "  UN", "8"}};
    }
    static Rows stockLines()
    {
        return rows("SELECT IDCOMPROBANTE, SECUENCIA, LTRIM(IDARTICULO), IDDEPOSITO, IDUNIDAD, CANTIDAD FROM V_MV_STOCK "
                    "WHERE TC = '  SI' ORDER BY IDCOMPROBANTE, SECUENCIA");
    }

    // The refusal's box: which openings differ in how many quantities, where the detail is, and the ways past:
    // the lines to delete, voucher by voucher with its keys, what SALDOSTK then replaces and when that is right.
    static std::string refusal(std::string_view openings, std::string_view differences, std::string_view lines,
                               std::string_view replaced)
    {
        return fmt::format("SALDOSTK y {} difieren en {}: no se graba otro saldo inicial. El detalle está en la lista de "
                           "errores y en el registro de errores {}\r\n"
                           "Para cargar SALDOSTK como está ahora, vuelva a importar tras borrar de V_MV_STOCK {}: SALDOSTK "
                           "se graba entero, una vez, con el próximo número del talonario de SI, y reemplaza a {}. Hágalo "
                           "solo si SALDOSTK tiene todo el saldo inicial que el ERP debe tener. Si lo que está bien es el "
                           "saldo del ERP, ponga esas cantidades en SALDOSTK: la próxima importación no graba nada.",
                           openings, differences, gDB_Dll().rutaRegistroErrores().string(), lines, replaced);
    }
    static constexpr std::string_view kReplacesOne = "ese comprobante aunque no lo haya grabado esta importación";
    static constexpr std::string_view kReplacesAll = "todos esos comprobantes, también a los que no haya grabado esta importación";

    // The run ended in error, with the refusal's first sentence on the label, and wrote nothing.
    void expectRefused(const Rows& before, const Rows& used, std::string_view next)
    {
        EXPECT_EQ(stockLines(), before);
        EXPECT_EQ(usedNumbers(), used);
        EXPECT_EQ(booklet(), next);
        EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock) + " ---> ERROR");
        EXPECT_TRUE(window.LblDetalle.caption.starts_with("SALDOSTK y ")) << window.LblDetalle.caption;
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(": no se graba otro saldo inicial")) << window.LblDetalle.caption;
    }

    TempFolder drives;
    ScopedEnvironment drivesVariable{"MIGRA_DRIVES", drives.path().string()};
};

TEST_F(OpeningRunAgain, TheSameStockWritesNothingAndNamesTheOpeningFound)
{
    // Run after another movement task, as the task list runs them: what the entry shows is its own.
    LegacyTables()
        .table("MOVSTK", {{{"FECH_FTE", date("2005-03-14")}, {"TC_FTE", text("AJ")}, {"IDCO_FTE", text("1")},
                           {"CODI_FTE", text("1001")}, {"CANT_FTE", number("4")}}})
        .write(legacy.path());
    write(opening());
    run({kVarios, kSaldosStock});
    ASSERT_TRUE(prompter.shown().empty());
    const Rows written = stockLines();
    ASSERT_EQ(written, openingLines("000100000001X"));
    const Rows used{{"  SI", "0001", "00000001", "X"}};
    ASSERT_EQ(usedNumbers(), used);

    struct Case {
        std::string what;
        std::vector<LegacyRow> source;
        std::string processed;
    };
    const std::vector<Case> cases{
        {"unchanged", opening(), "Procesando Registro 5"},
        // The same stock told otherwise: one record of 40 for the two, the article, unit and warehouse in
        // another case and with blanks, another description, and a record of 0 more.
        {"told otherwise",
         {with(balance(" can-12 ", "40", "un", "DEP1"), {{"DESC_FTE", text("Otro nombre")}}),
          balance("PIN-20", "3.2500", " KG ", " dep1"), balance("CAN-12", "8", "", "DEP2"), balance("1001", "0")},
         "Procesando Registro 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.source);
        run({kVarios, kSaldosStock});
        EXPECT_TRUE(prompter.shown().empty());
        EXPECT_TRUE(errorList().empty());
        EXPECT_EQ(stockLines(), written);
        EXPECT_EQ(usedNumbers(), used);
        EXPECT_EQ(booklet(), "2");
        EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock));
        EXPECT_EQ(window.LblDetalle.caption, c.processed + " el saldo inicial SI 0001-00000001-X ya estaba importado FINALIZADO ");
    }
}

TEST_F(OpeningRunAgain, ADifferentStockIsNamedWithBothFiguresAndNothingIsWritten)
{
    write(opening());
    importBalances();
    const Rows written = stockLines();
    ASSERT_EQ(written, openingLines("000100000001X"));
    const Rows used = usedNumbers();

    struct Case {
        std::string what;
        std::vector<LegacyRow> source;
        std::vector<std::string> differences;
    };
    std::vector<LegacyRow> changed = opening(), added = opening(), moved = opening();
    changed[1] = balance("CAN-12", "20", "UN", "DEP1");
    added.push_back(balance("TOR-06", "2", "UN", "DEP2"));
    moved.pop_back();
    moved[3] = balance("PIN-20", "3.25", "LT", "DEP1");
    const std::vector<Case> cases{
        {"a quantity changed", changed, {"Tabla SALDOSTK, artículo CAN-12, depósito DEP1, unidad UN: en el ERP 40, en SALDOSTK 45"}},
        {"a record added", added, {"Tabla SALDOSTK, artículo TOR-06, depósito DEP2, unidad UN: en el ERP 0, en SALDOSTK 2"}},
        // CAN-12 in DEP2 taken out, PIN-20 counted in units instead of kilos.
        {"a record taken out and a unit changed",
         moved,
         {"Tabla SALDOSTK, artículo CAN-12, depósito DEP2, unidad UN: en el ERP 8, en SALDOSTK 0",
          "Tabla SALDOSTK, artículo PIN-20, depósito DEP1, unidad KG: en el ERP 3.25, en SALDOSTK 0",
          "Tabla SALDOSTK, artículo PIN-20, depósito DEP1, unidad UN: en el ERP 0, en SALDOSTK 3.25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.source);
        prompter.expectMessage(refusal("el saldo inicial SI 0001-00000001-X ya importado",
                                       c.differences.size() == 1 ? "1 cantidad" : "3 cantidades",
                                       "las 4 líneas de SI 0001-00000001-X (TC '  SI' e IDCOMPROBANTE '000100000001X')",
                                       kReplacesOne),
                               ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
        importBalances();
        std::vector<std::pair<std::string, std::string>> listed;
        for (std::size_t i = 0; i < c.differences.size(); ++i) {
            listed.emplace_back(std::to_string(i + 1), c.differences[i]);
            EXPECT_NE(errorLog().find(c.differences[i]), std::string::npos) << c.differences[i];
        }
        EXPECT_EQ(errorList(), listed);
        expectRefused(written, used, "2");
    }
}

TEST_F(OpeningRunAgain, EveryOpeningVoucherOfTheMovementsCountsAndIsNamed)
{
    write(opening());
    importBalances();
    // Two more units of CAN-12 in DEP1 on an opening voucher of the ERP's own.
    execute(fmt::format("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, IDDEPOSITO, IDUNIDAD, CANTIDAD) "
                        "VALUES ('  SI', '000100000007X', 1, '{}', 'DEP1', '  UN', 2)",
                        padded("CAN-12")));
    const Rows written = stockLines();
    prompter.expectMessage(refusal("los saldos iniciales SI 0001-00000001-X y SI 0001-00000007-X ya importados", "1 cantidad",
                                   "las 4 líneas de SI 0001-00000001-X (TC '  SI' e IDCOMPROBANTE '000100000001X') y la "
                                   "línea de SI 0001-00000007-X (TC '  SI' e IDCOMPROBANTE '000100000007X')",
                                   kReplacesAll),
                           ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    importBalances();
    EXPECT_EQ(errorList(), (std::vector<std::pair<std::string, std::string>>{
                               {"1", "Tabla SALDOSTK, artículo CAN-12, depósito DEP1, unidad UN: en el ERP 42, en SALDOSTK 40"}}));
    expectRefused(written, {{"  SI", "0001", "00000001", "X"}}, "2");
}

// An opening voucher keyed in the ERP beside the import's: while SALDOSTK lacks what it holds, every run
// refuses, and the box names both vouchers with their lines and keys and says SALDOSTK replaces them all.
// Done literally with the keys read out of the box, once SALDOSTK holds the whole opening, the next run
// writes it once and the run after is quiet; a reception of the import's number keeps its row.
TEST_F(OpeningRunAgain, AnOpeningOfTheErpsOwnIsNamedAndReplacedByTheBoxsKeysOnlyWithTheWholeOpening)
{
    write(opening());
    importBalances();
    execute(fmt::format("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, IDDEPOSITO, IDUNIDAD, CANTIDAD) "
                        "VALUES ('  SI', '000200000015X', 1, '{}', 'DEP3', '  UN', 12)",
                        padded("1002")));
    execute(fmt::format("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, IDDEPOSITO, IDUNIDAD, CANTIDAD) "
                        "VALUES ('  IR', '000100000001X', 1, '{}', 'DEP1', '  UN', 5)",
                        padded("1001")));
    const Rows written = stockLines();
    const std::string box =
        refusal("los saldos iniciales SI 0001-00000001-X y SI 0002-00000015-X ya importados", "1 cantidad",
                "las 4 líneas de SI 0001-00000001-X (TC '  SI' e IDCOMPROBANTE '000100000001X') y la línea de SI "
                "0002-00000015-X (TC '  SI' e IDCOMPROBANTE '000200000015X')",
                kReplacesAll);
    for (int unchanged = 0; unchanged < 2; ++unchanged) {
        SCOPED_TRACE(unchanged);
        prompter.expectMessage(box, ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
        importBalances();
        EXPECT_EQ(errorList(), (std::vector<std::pair<std::string, std::string>>{
                                   {"1", "Tabla SALDOSTK, artículo 1002, depósito DEP3, unidad UN: en el ERP 12, en SALDOSTK 0"}}));
        expectRefused(written, {{"  SI", "0001", "00000001", "X"}}, "2");
    }

    // Each voucher's keys as the box gives them match as many lines as it counts, and deleting by them leaves
    // the reception alone.
    const std::string said = prompter.shown().back().text;
    const std::regex voucher("(la línea|las (\\d+) líneas) de SI [^ ]+ \\(TC '([^']*)' e IDCOMPROBANTE '([^']*)'\\)");
    std::size_t deleted = 0;
    for (auto found = std::sregex_iterator(said.begin(), said.end(), voucher); found != std::sregex_iterator(); ++found) {
        const std::smatch& keys = *found;
        const std::string where = fmt::format("WHERE TC = '{}' AND IDCOMPROBANTE = '{}'", keys[3].str(), keys[4].str());
        EXPECT_EQ(rows("SELECT COUNT(*) FROM V_MV_STOCK " + where), (Rows{{keys[2].matched ? keys[2].str() : "1"}}));
        execute("DELETE FROM V_MV_STOCK " + where);
        ++deleted;
    }
    EXPECT_EQ(deleted, 2u);
    EXPECT_EQ(rows("SELECT TC, IDCOMPROBANTE, LTRIM(IDARTICULO), CANTIDAD FROM V_MV_STOCK"),
              (Rows{{"  IR", "000100000001X", "1001", "5"}}));

    std::vector<LegacyRow> whole = opening();
    whole.push_back(balance("1002", "12", "UN", "DEP3"));
    write(whole);
    importBalances();
    EXPECT_EQ(prompter.shown().size(), 2u) << prompter.report();
    Rows loaded = openingLines("000100000002X");
    loaded.push_back({"000100000002X", "5", "1002", "DEP3", "  UN", "12"});
    EXPECT_EQ(stockLines(), loaded);
    // The opening worked out by hand: 25 + 15 of CAN-12 in DEP1, 8 in DEP2, 3.25 kg of PIN-20, the ERP's 12 of
    // 1002 in DEP3, each once.
    EXPECT_EQ(rows("SELECT LTRIM(IDARTICULO), IDDEPOSITO, SUM(CANTIDAD) FROM V_MV_STOCK WHERE TC = '  SI' "
                   "GROUP BY IDARTICULO, IDDEPOSITO ORDER BY LTRIM(IDARTICULO), IDDEPOSITO"),
              (Rows{{"1002", "DEP3", "12"}, {"CAN-12", "DEP1", "40"}, {"CAN-12", "DEP2", "8"}, {"PIN-20", "DEP1", "3.25"}}));
    EXPECT_EQ(window.LblDetalle.caption, "Procesando Registro 6 FINALIZADO ");

    importBalances();
    EXPECT_TRUE(prompter.satisfied()) << prompter.report();
    EXPECT_EQ(prompter.shown().size(), 2u);
    EXPECT_TRUE(errorList().empty());
    EXPECT_EQ(stockLines(), loaded);
    EXPECT_EQ(window.LblDetalle.caption, "Procesando Registro 6 el saldo inicial SI 0001-00000002-X ya estaba importado FINALIZADO ");
}

TEST_F(OpeningRunAgain, AnUnreadableRecordIsNamedAndNothingIsWritten)
{
    write(opening());
    importBalances();
    const Rows written = stockLines();
    std::vector<LegacyRow> source = opening();
    source[1] = with(source[1], {{"CANT_FTE", null()}});
    write(source);
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (13) Tabla SALDOSTK, registro 2, campo Cant_fte"),
                           ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
    importBalances();
    expectListed("Tabla SALDOSTK, registro 2, campo Cant_fte");
    EXPECT_EQ(stockLines(), written);
    EXPECT_EQ(booklet(), "2");
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock) + " ---> DETENIDO");
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(kNoGrabado)) << window.LblDetalle.caption;
}

TEST_F(OpeningRunAgain, DoneAsTheBoxSaysTheNextRunWritesTheOpeningOnceUnderTheNextNumber)
{
    // The opening cheque file first, as SI 1 of the same booklet: one cheque of 150 and its closing credit.
    std::filesystem::create_directories(drives.path() / "d");
    {
        std::ofstream file(drives.path() / "d" / "libro5.txt", std::ios::binary);
        file << fileLine(fields("30/06/2005", "7", "150", "0")) << "\r\n"
             << fileLine(fields("30/06/2005", "", "0", "150", "71104")) << "\r\n";
    }
    press(&Importar::Command3_Click);
    const std::vector<ColumnValues> cheques = records("SELECT * FROM MV_ASIENTOS ORDER BY SECUENCIA");
    ASSERT_EQ(cheques.size(), 2u);
    write(opening());
    importBalances();
    ASSERT_EQ(stockLines(), openingLines("000100000002X"));

    // CAN-12 in DEP1 mended in the folder to 45.
    std::vector<LegacyRow> mended = opening();
    mended[1] = balance("CAN-12", "20", "UN", "DEP1");
    write(mended);
    prompter.expectMessage(refusal("el saldo inicial SI 0001-00000002-X ya importado", "1 cantidad",
                                   "las 4 líneas de SI 0001-00000002-X (TC '  SI' e IDCOMPROBANTE '000100000002X')",
                                   kReplacesOne),
                           ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    importBalances();
    expectRefused(openingLines("000100000002X"), {{"  SI", "0001", "00000001", "X"}, {"  SI", "0001", "00000002", "X"}}, "3");

    // As the box says: that voucher's lines out of V_MV_STOCK, then run again.
    execute("DELETE FROM V_MV_STOCK WHERE TC = '  SI' AND IDCOMPROBANTE = '000100000002X'");
    importBalances();
    EXPECT_EQ(prompter.shown().size(), 1u) << prompter.report();
    EXPECT_EQ(stockLines(), openingLines("000100000003X", "20"));
    // The stock worked out by hand: 25 + 20 of CAN-12 in DEP1, 8 in DEP2, 3.25 kg of PIN-20.
    EXPECT_EQ(rows("SELECT LTRIM(IDARTICULO), IDDEPOSITO, SUM(CANTIDAD) FROM V_MV_STOCK GROUP BY IDARTICULO, IDDEPOSITO "
                   "ORDER BY IDARTICULO, IDDEPOSITO"),
              (Rows{{"CAN-12", "DEP1", "45"}, {"CAN-12", "DEP2", "8"}, {"PIN-20", "DEP1", "3.25"}}));
    // The removed number stays used; the opening took the next one.
    const Rows used{{"  SI", "0001", "00000001", "X"}, {"  SI", "0001", "00000002", "X"}, {"  SI", "0001", "00000003", "X"}};
    EXPECT_EQ(usedNumbers(), used);
    EXPECT_EQ(booklet(), "4");
    EXPECT_EQ(window.LblDetalle.caption, "Procesando Registro 5 FINALIZADO ");

    importBalances();
    EXPECT_TRUE(prompter.satisfied()) << prompter.report();
    EXPECT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(stockLines(), openingLines("000100000003X", "20"));
    EXPECT_EQ(usedNumbers(), used);
    EXPECT_EQ(window.LblDetalle.caption, "Procesando Registro 5 el saldo inicial SI 0001-00000003-X ya estaba importado FINALIZADO ");
    // The cheque file's opening is another voucher, in the entries: untouched.
    EXPECT_EQ(records("SELECT * FROM MV_ASIENTOS ORDER BY SECUENCIA"), cheques);
}

}  // namespace
