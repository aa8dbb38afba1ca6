// The stock history through "Iniciar/Importar": each record of VENTAS, COMPRAS or MOVSTK becomes one row of
// V_MV_STOCKHIS in a transaction of its own, with its sign, voucher id, account, unit and net price as the
// legacy system meant them; unreadable records and rows the database refuses are named and counted, the run
// goes on, and one box at the end counts them.

#include "tests/importer/movements/MovementFixture.h"
#include "tests/support/LegacyFixtures.h"
#include "tests/support/LegacyTables.h"

#include <filesystem>
#include <functional>

namespace {

using namespace testing_support;

constexpr std::size_t kVentas = 15, kCompras = 16, kVarios = 17, kSaldosStock = 18;
// What the database says when it refuses to remove rows of the history, and (before its own full stop) when
// the history has no warehouse column to name them by.
const std::string kRemovalRefused = "50000 : borrado rechazado",
                  kNoWarehouse = "Invalid column name (no such column: IDDEPOSITO)";

LegacyRow movement(std::string_view kind, std::string_view voucher, std::string_view article, std::string_view quantity,
                   const LegacyRow& changes = {})
{
    return with({{"FECH_FTE", date("2005-03-14")},
                 {"TC_FTE", text(kind)},
                 {"IDCO_FTE", text(voucher)},
                 {"CCLI_FTE", text("2110101")},
                 {"SECU_FTE", number("1")},
                 {"CODI_FTE", text(article)},
                 {"UNID_FTE", text("UN")},
                 {"CANT_FTE", number(quantity)},
                 {"DEPO_FTE", text("1")},
                 {"COST_FTE", number("10.5")},
                 {"ALIC_FTE", number("1.21")},
                 {"PVEN_FTE", number("121")},
                 {"UNNE_FTE", text("1")},
                 {"IDMO_FTE", text("3")}},
                changes);
}

std::string padded(std::string_view code, std::size_t width = 25)
{
    return std::string(width - code.size(), ' ') + std::string(code);
}

class StockHistory : public MovementFixture {
protected:
    void SetUp() override
    {
        MovementFixture::SetUp();
        execute(fmt::format("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('{}', "
                            "'  Tornillo D''Ale  ', '  UN')",
                            padded("1001")));
    }

    void write(std::string_view table, const std::vector<LegacyRow>& rows, std::vector<int> deleted = {})
    {
        LegacyTables().table(std::string(table), rows, std::move(deleted)).write(legacy.path());
    }

    static std::vector<ColumnValues> history() { return records("SELECT * FROM V_MV_STOCKHIS ORDER BY ID"); }

    // From now on the database refuses to delete rows of the history, as a trigger of the ERP might
    // (`refusing` false drops it again).
    void refuseRemovingHistory(bool refusing = true)
    {
        alterDatabase(refusing ? "CREATE TRIGGER GUARDA_HISTORIA BEFORE DELETE ON V_MV_STOCKHIS BEGIN SELECT RAISE(ABORT, "
                                 "'borrado rechazado'); END"
                               : "DROP TRIGGER GUARDA_HISTORIA");
    }

    // The box that counts the records of `table` not written.
    void expectEndBox(std::string_view table, std::size_t count)
    {
        const std::string text = count == 1 ? fmt::format("1 registro de {} no se importó", table)
                                            : fmt::format("{} registros de {} no se importaron", count, table);
        prompter.expectMessage(ui::startsWith(text),
                               ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    }

    // The box of a run that refused no record but could not remove `count` earlier rows of `table`: they are
    // kept, for `cause` (followed by the box's own full stop), and it says where the detail is.
    void expectKeptRowsBox(std::string_view table, std::size_t count, std::string_view cause)
    {
        const std::string rows =
            count == 1 ? fmt::format("1 fila de corridas anteriores sin registro en {} no se quitó, se conserva", table)
                       : fmt::format("{} filas de corridas anteriores sin registro en {} no se quitaron, se conservan", count, table);
        prompter.expectMessage(fmt::format("{}: {}. El detalle está en la lista de errores y en el registro de errores {}", rows,
                                           cause, (folder.path() / "QVERR.LOG").string()),
                               ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    }
};

TEST_F(StockHistory, EachTableWritesItsRowsWithTheSignOfTheirKind)
{
    struct Entry {
        std::size_t entry;
        std::string table, clasePrecio;
    };
    const std::vector<Entry> entries{{kVentas, "VENTAS", "4"}, {kCompras, "COMPRAS", "1"}, {kVarios, "MOVSTK", "0"}};
    // Kind as stored in C(3), the sign it gives.
    const std::vector<std::pair<std::string, std::string>> kinds{
        {"NC", "2"}, {"nc", "2"}, {"NC ", "2"}, {" NC", "2"}, {"FC", "-2"}, {"ND", "-2"}, {"", "-2"}};
    for (const Entry& e : entries) {
        std::vector<LegacyRow> rows;
        for (const auto& [kind, sign] : kinds) rows.push_back(movement(kind, "0001-00000001", "1001", "2"));
        write(e.table, rows);
        execute("DELETE FROM V_MV_STOCKHIS");
        run({e.entry});
        EXPECT_TRUE(prompter.shown().empty());
        const auto written = history();
        ASSERT_EQ(written.size(), kinds.size()) << e.table;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            expectColumns(written[i],
                          {{"CANTIDAD", kinds[i].second}, {"CANTIDADUD", kinds[i].second}, {"CLASEPRECIO", e.clasePrecio},
                           {"TC", base::rightTrim(padded(base::trim(kinds[i].first), 4))}},
                          e.table + " '" + kinds[i].first + "'");
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(" FINALIZADO ")) << window.LblDetalle.caption;
    }
}

TEST_F(StockHistory, TheRowCarriesTheLegacyValuesAsTheErpKeepsThem)
{
    write("VENTAS", {movement("FC", "0001-00001234", "1001", "5",
                              {{"CCLI_FTE", text("2110101/3")}, {"UNID_FTE", text(" kg ")}, {"SECU_FTE", number("7")}})});
    run({kVentas});
    EXPECT_TRUE(prompter.shown().empty());
    const auto written = history();
    ASSERT_EQ(written.size(), 1u);
    expectColumns(written[0], {{"TC", "  FC"},
                               {"IDCOMPROBANTE", "000100001234X"},
                               {"CUENTAPROVEEDOR", "2110101"},
                               {"SECUENCIA", "7"},
                               {"FECHA", "2005-03-14 00:00:00"},
                               {"IDARTICULO", padded("1001")},
                               {"DESCRIPCION", "Tornillo D'Ale"},
                               {"IDUNIDAD", "  kg"},
                               {"IDUNIDADBASE", "  kg"},
                               {"CANTIDAD", "-5"},
                               {"IDCAJA", "   1"},
                               {"IDDEPOSITO", "   1"},
                               {"COSTO", "10.5"},
                               {"IVARI", "1.21"},
                               {"PRECIOVENTA", "121"},
                               {"IMPORTE_S_IVA", "100"},
                               {"UNEGOCIO", "   1"},
                               {"IDMOTIVOSTOCK", "   3"},
                               {"TRANSMISION", "4"},
                               {"REVISADO", "0"},
                               {"ANULADO", "0"},
                               {"USUARIO", "tester"}},
                  "the sale");
    EXPECT_TRUE(labels.front().starts_with("14/03/2005Leidos 1 Grabados:0 Errores: 0\r\n Inicio: ")) << labels.front();
}

TEST_F(StockHistory, VoucherIdsAccountsUnitsAndNetPricesFollowTheLegacyForms)
{
    struct Case {
        std::string number, account, unit, vat, idComprobante, cuenta, idUnidad, sinIva;
    };
    const std::vector<Case> cases{
        {"0001-00001234", "2110101/3", "KG", "1.21", "000100001234X", "2110101", "  KG", "100"},
        {"0001-00001234A", " 123 ", "kg", "0", "000100001234A", "123", "  kg", "121"},
        {"0001-00001234b", "1/2/3", "LT", "", "000100001234b", "1", "  UN", "121"},
        {"0001-0001234  ", "", "", "1.21", "00010001234X", "", "  UN", "100"},
        {"", "2110101", "UN", "1.21", "", "2110101", "  UN", "100"},
        {"00011234r", "2110101", "UN", "1.21", "00011234r", "2110101", "  UN", "100"},
    };
    std::vector<LegacyRow> rows;
    for (const Case& c : cases)
        rows.push_back(movement("FC", c.number, "1001", "1",
                                {{"CCLI_FTE", text(c.account)},
                                 {"UNID_FTE", text(c.unit)},
                                 {"ALIC_FTE", c.vat.empty() ? null() : number(c.vat)}}));
    write("VENTAS", rows);
    run({kVentas});
    EXPECT_TRUE(prompter.shown().empty());
    const auto written = history();
    ASSERT_EQ(written.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        expectColumns(written[i],
                      {{"IDCOMPROBANTE", c.idComprobante}, {"CUENTAPROVEEDOR", c.cuenta}, {"IDUNIDAD", c.idUnidad},
                       {"IMPORTE_S_IVA", c.sinIva}},
                      "'" + c.number + "'");
    }
}

TEST_F(StockHistory, AnUnknownArticleIsWrittenWithItsCodeAsDescription)
{
    write("COMPRAS", {movement("FC", "0001-00000001", " X-99 ", "1")});
    run({kCompras});
    EXPECT_TRUE(prompter.shown().empty());
    const auto written = history();
    ASSERT_EQ(written.size(), 1u);
    expectColumns(written[0], {{"IDARTICULO", padded("X-99")}, {"DESCRIPCION", "X-99"}}, "unknown article");
}

TEST_F(StockHistory, UnreadableRecordsAndRefusedRowsAreNamedCountedAndPassedOver)
{
    write("VENTAS", {movement("FC", "0001-00000001", "1001", "1", {{"FECH_FTE", null()}}),
                     movement("FC", "0001-00000002", "1001", "2"),
                     movement("FC", "0001-00000003", "", "3"),
                     movement("FC", "0001-00000004", "1001", "", {{"CANT_FTE", null()}}),
                     movement("FC", "00001-000012345", "1001", "5"),
                     movement("FC", "0001-00000006", std::string(26, '9'), "6"),
                     movement("FC", "0001-00000007", "1001", "7")});
    expectEndBox("VENTAS", 5);
    run({kVentas});
    EXPECT_EQ(rows("SELECT IDCOMPROBANTE, CAST(CANTIDAD AS float) FROM V_MV_STOCKHIS ORDER BY ID"),
              (Rows{{"000100000002X", "-2"}, {"000100000007X", "-7"}}));
    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 5u);
    const std::vector<std::string> named{"registro 1, campo FECH_FTE", "registro 3, campo Codi_fte",
                                         "registro 4, campo Cant_fte", "registro 5: 8152", "registro 6: 8152"};
    for (std::size_t i = 0; i < named.size(); ++i) {
        EXPECT_EQ(listed[i].first, std::to_string(i + 1));
        EXPECT_NE(listed[i].second.find(named[i]), std::string::npos) << listed[i].second;
        EXPECT_NE(errorLog().find(named[i]), std::string::npos) << named[i];
    }
    EXPECT_NE(window.Text1.text.find("8152"), std::string::npos) << window.Text1.text;
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" FINALIZADO ")) << window.LblDetalle.caption;
    EXPECT_NE(window.LblDetalle.caption.find("Leidos 7 Grabados:2 Errores: 5"), std::string::npos)
        << window.LblDetalle.caption;
}

TEST_F(StockHistory, AReferenceTheRowBreaksLeavesItsDescriptionAloneInText1)
{
    // This history checks its accounts against the chart of accounts.
    alterDatabase("DROP TABLE V_MV_STOCKHIS; CREATE TABLE V_MV_STOCKHIS (ID INTEGER PRIMARY KEY AUTOINCREMENT, TC "
                  "char(4), IDCOMPROBANTE char(13), CUENTAPROVEEDOR varchar(15) REFERENCES MA_CUENTAS (CODIGO), "
                  "SECUENCIA int, FECHA datetime, IDARTICULO char(25), DESCRIPCION varchar(100), IDUNIDAD char(4), "
                  "IDUNIDADBASE char(4), CANTIDAD decimal(18,4), CANTIDADUD decimal(18,4), CLASEPRECIO int, IDCAJA "
                  "char(4), IDDEPOSITO char(4), COSTO decimal(18,4), IVARI decimal(18,4), PRECIOVENTA decimal(18,4), "
                  "IMPORTE_S_IVA decimal(18,4), UNEGOCIO char(4), IDMOTIVOSTOCK char(4), TRANSMISION int, REVISADO "
                  "bit, ANULADO bit, USUARIO varchar(128))");
    execute("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('2110101', 'Proveedores')");
    write("VENTAS", {movement("FC", "0001-00000001", "1001", "1", {{"CCLI_FTE", text("999/1")}}),
                     movement("FC", "0001-00000002", "1001", "2")});
    expectEndBox("VENTAS", 1);
    run({kVentas});
    EXPECT_EQ(rows("SELECT IDCOMPROBANTE FROM V_MV_STOCKHIS"), (Rows{{"000100000002X"}}));
    EXPECT_FALSE(window.Text1.text.empty());
    EXPECT_EQ(window.Text1.text.find("547 : "), std::string::npos) << window.Text1.text;
    ASSERT_EQ(errorList().size(), 1u);
}

TEST_F(StockHistory, ACancelEndsTheRunAfterTheRecordInHand)
{
    write("MOVSTK", {movement("AJ", "1", "1001", "1"), movement("AJ", "2", "1001", "2"), movement("AJ", "3", "1001", "3")});
    pump.at(1, [this] { window.CmdCancelar_Click(); });
    run({kVarios});
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(history().size(), 1u);
    EXPECT_EQ(window.LblDetalle.caption, "CANCELADO");
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kVarios) + " ---> CANCELADO ");
}

TEST_F(StockHistory, EachRunLeavesOneRowPerRecordOfTheTable)
{
    struct Entry {
        std::size_t entry;
        std::string table, clasePrecio;
    };
    const std::vector<Entry> entries{{kVentas, "VENTAS", "4"}, {kCompras, "COMPRAS", "1"}, {kVarios, "MOVSTK", "0"}};
    // Two identical sales of 2 and another of 5: the article's history moves -9, whatever the runs.
    const std::vector<LegacyRow> records{movement("FC", "0001-00000001", "1001", "2"), movement("FC", "0001-00000001", "1001", "2"),
                                         movement("FC", "0001-00000002", "1001", "5")};
    const auto history = [](const Entry& e) {
        return rows("SELECT IDCOMPROBANTE, CAST(CANTIDAD AS float) FROM V_MV_STOCKHIS WHERE CLASEPRECIO = " + e.clasePrecio +
                    " ORDER BY ID");
    };
    const Rows once{{"000100000001X", "-2"}, {"000100000001X", "-2"}, {"000100000002X", "-5"}};
    for (const Entry& e : entries) {
        write(e.table, records);
        run({e.entry});
        EXPECT_EQ(history(e), once) << e.table;
        run({e.entry});
        EXPECT_EQ(history(e), once) << e.table;
        EXPECT_TRUE(window.LblDetalle.caption.starts_with("Leidos 3 Grabados:0 Errores: 0\r\n Inicio: ")) << window.LblDetalle.caption;
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(" )  3 ya estaban importados FINALIZADO ")) << window.LblDetalle.caption;
    }
    EXPECT_TRUE(prompter.shown().empty());
    // The other tables' rows are theirs: each table has its three.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM V_MV_STOCKHIS"), (Rows{{"9"}}));
}

TEST_F(StockHistory, ARunStoppedAfterTheFirstRecordsIsCompletedByTheNext)
{
    write("MOVSTK", {movement("AJ", "1", "1001", "1"), movement("AJ", "1", "1001", "1"), movement("AJ", "2", "1001", "3"),
                     movement("AJ", "3", "1001", "4")});
    // Stopped with two records written, as a cancel or a killed run leaves it: each record is its own
    // transaction.
    pump.at(2, [this] { window.CmdCancelar_Click(); });
    run({kVarios});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM V_MV_STOCKHIS"), (Rows{{"2"}}));
    run({kVarios});
    EXPECT_EQ(rows("SELECT RTRIM(IDCOMPROBANTE), CAST(CANTIDAD AS float) FROM V_MV_STOCKHIS ORDER BY ID"),
              (Rows{{"1X", "-1"}, {"1X", "-1"}, {"2X", "-3"}, {"3X", "-4"}}));
    EXPECT_TRUE(window.LblDetalle.caption.starts_with("Leidos 4 Grabados:2 Errores: 0\r\n")) << window.LblDetalle.caption;
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" 2 ya estaban importados FINALIZADO ")) << window.LblDetalle.caption;
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(StockHistory, ATableWhoseRecordsMovedSinceIsFoundWhole)
{
    const LegacyRow a = movement("FC", "1", "1001", "1"), b = movement("FC", "2", "1001", "2"), c = movement("FC", "3", "1001", "3");
    write("VENTAS", {a, b, b, c});
    run({kVentas});
    // The same records in another order, one of the twins last.
    write("VENTAS", {c, b, a, b});
    run({kVentas});
    EXPECT_EQ(rows("SELECT RTRIM(IDCOMPROBANTE), CAST(CANTIDAD AS float) FROM V_MV_STOCKHIS ORDER BY ID"),
              (Rows{{"1X", "-1"}, {"2X", "-2"}, {"2X", "-2"}, {"3X", "-3"}}));
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" 4 ya estaban importados FINALIZADO ")) << window.LblDetalle.caption;
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(StockHistory, WhatTheErpAddsToARowDoesNotMakeItAnotherRecord)
{
    // The article is unknown on the first run, and its description is the code; the ERP knows it by the
    // second.
    write("VENTAS", {movement("FC", "0001-00000001", "2002", "1")});
    run({kVentas});
    execute(fmt::format("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('{}', 'Tuerca', '  UN')",
                        padded("2002")));
    run({kVentas});
    EXPECT_EQ(rows("SELECT DESCRIPCION FROM V_MV_STOCKHIS"), (Rows{{"2002"}}));
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" 1 ya estaba importado FINALIZADO ")) << window.LblDetalle.caption;
}

TEST_F(StockHistory, RowsOfRecordsTheTableNoLongerHasGo)
{
    // A sale deleted from the table and one whose quantity was mended since the first run.
    write("VENTAS", {movement("FC", "1", "1001", "1"), movement("FC", "2", "1001", "2"), movement("FC", "3", "1001", "3")});
    run({kVentas});
    // The other tables' rows stay.
    write("COMPRAS", {movement("NC", "9", "1001", "9")});
    run({kCompras});
    write("VENTAS", {movement("FC", "1", "1001", "1"), movement("FC", "2", "1001", "2"), movement("FC", "3", "1001", "30")}, {1});
    run({kVentas});
    EXPECT_EQ(rows("SELECT RTRIM(IDCOMPROBANTE), CAST(CANTIDAD AS float) FROM V_MV_STOCKHIS ORDER BY ID"),
              (Rows{{"1X", "-1"}, {"9X", "9"}, {"3X", "-30"}}));
    EXPECT_NE(window.LblDetalle.caption.find(" 2 filas de corridas anteriores sin registro en VENTAS se quitaron"),
              std::string::npos)
        << window.LblDetalle.caption;
    EXPECT_NE(errorLog().find("2 filas de corridas anteriores sin registro en VENTAS se quitaron"), std::string::npos);
    EXPECT_TRUE(prompter.shown().empty());

    // A run that does not read the whole table leaves them.
    write("VENTAS", {movement("FC", "4", "1001", "4"), movement("FC", "5", "1001", "5")});
    pump.at(pump.calls() + 1, [this] { window.CmdCancelar_Click(); });
    run({kVentas});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM V_MV_STOCKHIS WHERE CLASEPRECIO = 4"), (Rows{{"3"}}));
}

// Three sales written, then runs that read the table to its end but could not use every record (or had
// none): an earlier row no record matched may be a refused record's, so each run keeps them all and says why.
// Mended, with one sale deleted, the next run removes that sale's row alone and names it in the log.
TEST_F(StockHistory, OnlyARunThatRefusesNothingRemovesEarlierRows)
{
    const std::vector<LegacyRow> sales{movement("FC", "1", "1001", "1"), movement("FC", "2", "1001", "2"),
                                       movement("FC", "3", "1001", "3")};
    const Rows written{{"1X", "-1"}, {"2X", "-2"}, {"3X", "-3"}};
    const auto history = [] { return rows("SELECT RTRIM(IDCOMPROBANTE), CAST(CANTIDAD AS float) FROM V_MV_STOCKHIS ORDER BY ID"); };
    write("VENTAS", sales);
    run({kVentas});
    ASSERT_EQ(history(), written);

    struct Case {
        std::string what;
        std::vector<LegacyRow> records;
        bool codigoRenamed;
        std::string counts, kept;
        std::size_t refused;  // counted in the end box
    };
    const LegacyRow noArticle{{"CODI_FTE", text("")}};
    const std::vector<Case> cases{
        {"Codi_fte named CODIGO", sales, true, "Leidos 3 Grabados:0 Errores: 3",
         " 3 filas de corridas anteriores sin registro en VENTAS se conservan: 3 registros no se importaron.", 3},
        {"no records", {}, false, "Leidos 0 Grabados:0 Errores: 0",
         " 3 filas de corridas anteriores sin registro en VENTAS se conservan: VENTAS no tiene registros.", 0},
        {"a blank article", {sales[0], with(sales[1], noArticle), sales[2]}, false, "Leidos 3 Grabados:0 Errores: 1",
         " 1 fila de corridas anteriores sin registro en VENTAS se conserva: 1 registro no se importó.", 1},
        // Two of the three read refused: the records refused are counted, not those read.
        {"two blank articles", {with(sales[0], noArticle), with(sales[1], noArticle), sales[2]}, false,
         "Leidos 3 Grabados:0 Errores: 2",
         " 2 filas de corridas anteriores sin registro en VENTAS se conservan: 2 registros no se importaron.", 2},
        {"a Null date", {sales[0], with(sales[1], {{"FECH_FTE", null()}}), sales[2]}, false, "Leidos 3 Grabados:0 Errores: 1",
         " 1 fila de corridas anteriores sin registro en VENTAS se conserva: 1 registro no se importó.", 1},
        {"a date the column refuses", {sales[0], with(sales[1], {{"FECH_FTE", date("1700-01-01")}}), sales[2]}, false,
         "Leidos 3 Grabados:0 Errores: 1",
         " 1 fila de corridas anteriores sin registro en VENTAS se conserva: 1 registro no se importó.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("VENTAS", c.records);
        if (c.codigoRenamed) {
            // The header's field name, in place: CODI_FTE becomes CODIGO.
            const std::filesystem::path file = legacy.path() / "VENTAS.DBF";
            std::string bytes = readBytes(file);
            bytes.replace(bytes.find("CODI_FTE"), 8, std::string("CODIGO\0\0", 8));
            writeBytes(file, bytes);
        }
        if (c.records.empty())
            prompter.expectMessage("La tabla VENTAS no tiene registros: se conservan las 3 filas que corridas anteriores grabaron "
                                   "de ella en el historial de stock",
                                   ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
        else
            expectEndBox("VENTAS", c.refused);
        run({kVentas});
        EXPECT_EQ(history(), written);
        EXPECT_TRUE(window.LblDetalle.caption.starts_with(c.counts + "\r\n")) << window.LblDetalle.caption;
        EXPECT_NE(window.LblDetalle.caption.find(c.kept), std::string::npos) << window.LblDetalle.caption;
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(" FINALIZADO ")) << window.LblDetalle.caption;
        EXPECT_NE(errorLog().find(base::trim(c.kept)), std::string::npos) << c.kept;
        EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kVentas));
    }
    EXPECT_NE(errorLog().find("registro 1, campo Codi_fte"), std::string::npos);

    write("VENTAS", sales, {1});
    run({kVentas});
    EXPECT_EQ(history(), (Rows{{"1X", "-1"}, {"3X", "-3"}}));
    EXPECT_NE(window.LblDetalle.caption.find(" 1 fila de corridas anteriores sin registro en VENTAS se quitó."), std::string::npos)
        << window.LblDetalle.caption;
    EXPECT_NE(errorLog().find("Tabla VENTAS: se quitará la fila de corridas anteriores FC 2X, artículo 1001, depósito 1, "
                              "cantidad -2"),
              std::string::npos)
        << errorLog();
    EXPECT_EQ(prompter.shown().size(), cases.size());
}

// Three sales written, the first two then deleted from the table: the next run removes their rows. Each row is
// named in the log before the removal is committed, so a run killed meanwhile leaves no row gone unnamed;
// one line after it says how the removal ended. Refused by the database, it removes nothing, and the line
// says the rows were kept.
TEST_F(StockHistory, RowsToRemoveAreNamedBeforeTheRemovalAndItsEndAfter)
{
    const std::vector<LegacyRow> sales{movement("FC", "1", "1001", "1"), movement("FC", "2", "1001", "2"),
                                       movement("FC", "3", "1001", "3")};
    struct Case {
        std::string what;
        bool refused;
        Rows history;
        std::string ended;  // the log's line after the removal
    };
    const std::vector<Case> cases{
        {"removed", false, {{"3X", "-3"}}, "2 filas de corridas anteriores sin registro en VENTAS se quitaron."},
        {"refused", true, {{"1X", "-1"}, {"2X", "-2"}, {"3X", "-3"}},
         "Tabla VENTAS: 2 filas de corridas anteriores sin registro en la tabla no se quitaron, se conservan: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("DELETE FROM V_MV_STOCKHIS");
        write("VENTAS", sales);
        run({kVentas});
        write("VENTAS", sales, {0, 1});
        if (c.refused) {
            refuseRemovingHistory();
            expectKeptRowsBox("VENTAS", 2, kRemovalRefused);
        }
        const std::size_t before = errorLog().size();
        run({kVentas});
        if (c.refused) refuseRemovingHistory(false);

        EXPECT_EQ(rows("SELECT RTRIM(IDCOMPROBANTE), CAST(CANTIDAD AS float) FROM V_MV_STOCKHIS ORDER BY ID"), c.history);
        const std::string log = errorLog().substr(before);
        const std::size_t first = log.find("Tabla VENTAS: se quitará la fila de corridas anteriores FC 1X, artículo 1001, "
                                           "depósito 1, cantidad -1"),
                          second = log.find("Tabla VENTAS: se quitará la fila de corridas anteriores FC 2X, artículo 1001, "
                                            "depósito 1, cantidad -2"),
                          ended = log.find(c.ended);
        ASSERT_NE(first, std::string::npos) << log;
        ASSERT_NE(second, std::string::npos) << log;
        ASSERT_NE(ended, std::string::npos) << log;
        EXPECT_LT(first, ended);
        EXPECT_LT(second, ended);
        if (c.refused) {
            EXPECT_NE(log.find("borrado rechazado", ended), std::string::npos) << log;
            EXPECT_EQ(log.find("se quitaron."), std::string::npos) << log;
            ASSERT_EQ(errorList().size(), 1u);
            EXPECT_TRUE(errorList()[0].second.starts_with(c.ended)) << errorList()[0].second;
        } else {
            EXPECT_NE(window.LblDetalle.caption.find(" 2 filas de corridas anteriores sin registro en VENTAS se quitaron."),
                      std::string::npos)
                << window.LblDetalle.caption;
        }
    }
    EXPECT_EQ(prompter.shown().size(), 1u);
}

// Three sales written, the second then deleted from the table: the next run, which refuses no record, means
// to remove that sale's row and cannot, whether the database refuses the removal or the row cannot even be
// named first. The row stays; the log and the error list say it was not removed and why, and so does the end
// box, which has no record not imported to count.
TEST_F(StockHistory, ARowWhoseRemovalFailsIsKeptAndTheEndBoxSaysWhy)
{
    const std::vector<LegacyRow> sales{movement("FC", "1", "1001", "1"), movement("FC", "2", "1001", "2"),
                                       movement("FC", "3", "1001", "3")};
    const Rows written{{"1X", "-1"}, {"2X", "-2"}, {"3X", "-3"}};
    // The warehouse column dropped once the table's last record is written: the rows were read before the
    // first record, and those to remove are named, warehouse and all, after the last.
    const auto dropWarehouseAtTheEnd = [this] {
        pump.at(pump.calls() + 2, [] { execute("ALTER TABLE V_MV_STOCKHIS DROP COLUMN IDDEPOSITO"); });
    };
    struct Case {
        std::string what;
        std::function<void()> breaks, mends;
        bool named;  // the row was named in the log before the removal was tried
        std::string cause;  // as the log and the error list give it
        std::string boxed;  // as the box gives it, before the box's own full stop
    };
    const std::vector<Case> cases{
        {"the database refuses the removal", [this] { refuseRemovingHistory(); }, [this] { refuseRemovingHistory(false); },
         true, kRemovalRefused, kRemovalRefused},
        {"the row cannot be named", dropWarehouseAtTheEnd, [] { execute("ALTER TABLE V_MV_STOCKHIS ADD IDDEPOSITO char(4)"); },
         false, kNoWarehouse + ".", kNoWarehouse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("DELETE FROM V_MV_STOCKHIS");
        write("VENTAS", sales);
        run({kVentas});
        write("VENTAS", sales, {1});
        c.breaks();
        expectKeptRowsBox("VENTAS", 1, c.boxed);
        const std::size_t before = errorLog().size();
        run({kVentas});
        c.mends();

        EXPECT_EQ(rows("SELECT RTRIM(IDCOMPROBANTE), CAST(CANTIDAD AS float) FROM V_MV_STOCKHIS ORDER BY ID"), written);
        const std::string log = errorLog().substr(before);
        const std::string kept = "Tabla VENTAS: 1 fila de corridas anteriores sin registro en la tabla no se quitó, se conserva: " +
                                 c.cause;
        const std::size_t named = log.find("Tabla VENTAS: se quitará la fila de corridas anteriores FC 2X, artículo 1001, "
                                           "depósito 1, cantidad -2"),
                          ended = log.find(kept);
        ASSERT_NE(ended, std::string::npos) << log;
        if (c.named) EXPECT_LT(named, ended) << log;
        else EXPECT_EQ(named, std::string::npos) << log;
        EXPECT_EQ(log.find("se quitó."), std::string::npos) << log;
        EXPECT_EQ(errorList(), (std::vector<std::pair<std::string, std::string>>{{"1", kept}}));
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(" 1 fila de corridas anteriores sin registro en VENTAS no se quitó, "
                                                        "se conserva. 2 ya estaban importados FINALIZADO "))
            << window.LblDetalle.caption;
    }
}

// A table mended between two runs: each record finds the row an earlier run wrote of it as it is now, a row
// once; what it does not find is written, and the rows no record found go. After the second run the history
// holds exactly the table's records as they are now, in the column the case looks at.
TEST_F(StockHistory, ATableMendedBetweenRunsEndsAsItsRecordsAreNow)
{
    const LegacyRow t = movement("FC", "0001-00000001", "1001", "2"), a = movement("FC", "0001-00000002", "1001", "5");
    const auto mended = [&t](const LegacyRow& changes) { return std::vector<LegacyRow>{with(t, changes)}; };
    std::vector<LegacyRow> many;
    for (int i = 1; i <= 502; ++i) many.push_back(with(t, {{"SECU_FTE", number(std::to_string(i))}}));
    struct Case {
        std::string what;
        std::vector<LegacyRow> before, after;
        std::string column;  // what the rows are read by, in the order they were written
        Rows rows;
        int written;  // by the second run
    };
    const std::vector<Case> cases{
        {"a twin added and the order changed", {a, t, t}, {t, t, a, t}, "RTRIM(IDCOMPROBANTE)",
         {{"000100000002X"}, {"000100000001X"}, {"000100000001X"}, {"000100000001X"}}, 1},
        {"a twin added", {t}, {t, t}, "RTRIM(IDCOMPROBANTE)", {{"000100000001X"}, {"000100000001X"}}, 1},
        {"TC_fte", {t}, mended({{"TC_FTE", text("ND")}}), "TC", {{"  ND"}}, 1},
        {"IDco_fte", {t}, mended({{"IDCO_FTE", text("0001-00000009")}}), "RTRIM(IDCOMPROBANTE)", {{"000100000009X"}}, 1},
        {"CCLI_fte", {t}, mended({{"CCLI_FTE", text("2110102")}}), "CUENTAPROVEEDOR", {{"2110102"}}, 1},
        {"Secu_fte", {t}, mended({{"SECU_FTE", number("2")}}), "SECUENCIA", {{"2"}}, 1},
        {"FECH_FTE", {t}, mended({{"FECH_FTE", date("2005-03-15")}}), "FECHA", {{"15/03/2005"}}, 1},
        {"Codi_fte", {t}, mended({{"CODI_FTE", text("1002")}}), "LTRIM(IDARTICULO)", {{"1002"}}, 1},
        {"Unid_fte", {t}, mended({{"UNID_FTE", text("KG")}}), "IDUNIDAD", {{"  KG"}}, 1},
        {"Cant_fte", {t}, mended({{"CANT_FTE", number("3")}}), "CAST(CANTIDAD AS float)", {{"-3"}}, 1},
        {"Depo_fte", {t}, mended({{"DEPO_FTE", text("2")}}), "IDDEPOSITO", {{"   2"}}, 1},
        {"Cost_fte", {t}, mended({{"COST_FTE", number("11")}}), "CAST(COSTO AS float)", {{"11"}}, 1},
        {"Alic_fte", {t}, mended({{"ALIC_FTE", number("1.5")}}), "CAST(IVARI AS float)", {{"1.5"}}, 1},
        {"Pven_fte", {t}, mended({{"PVEN_FTE", number("200")}}), "CAST(PRECIOVENTA AS float)", {{"200"}}, 1},
        {"Unne_fte", {t}, mended({{"UNNE_FTE", text("2")}}), "UNEGOCIO", {{"   2"}}, 1},
        {"IdMo_fte", {t}, mended({{"IDMO_FTE", text("4")}}), "IDMOTIVOSTOCK", {{"   4"}}, 1},
        {"501 records gone", many, {many[0]}, "SECUENCIA", {{"1"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("DELETE FROM V_MV_STOCKHIS");
        write("VENTAS", c.before);
        run({kVentas});
        write("VENTAS", c.after);
        run({kVentas});
        EXPECT_EQ(rows("SELECT " + c.column + " FROM V_MV_STOCKHIS ORDER BY ID"), c.rows);
        EXPECT_TRUE(window.LblDetalle.caption.starts_with(
            fmt::format("Leidos {} Grabados:{} Errores: 0\r\n", c.after.size(), c.written)))
            << window.LblDetalle.caption;
    }
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(StockHistory, TheEndTextCountsTheLastRecordToo)
{
    write("COMPRAS", {movement("FC", "1", "1001", "1"), movement("FC", "2", "", "2"), movement("FC", "3", "1001", "3")});
    expectEndBox("COMPRAS", 1);
    run({kCompras});
    EXPECT_TRUE(window.LblDetalle.caption.starts_with("Leidos 3 Grabados:2 Errores: 1\r\n Inicio: ")) << window.LblDetalle.caption;
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" )  FINALIZADO ")) << window.LblDetalle.caption;
}

TEST_F(StockHistory, AMissingTableIsToldAndNothingWritten)
{
    write("VENTAS", {movement("FC", "1", "1001", "1")});
    std::filesystem::remove(legacy.path() / "VENTAS.DBF");
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (-2147217865) Invalid object name 'VENTAS'"),
                           ui::vbAbortRetryIgnore | ui::vbCritical, "Recordset - AbrirRecordset Aviso al operador!!! ",
                           ui::vbAbort);
    run({kVentas});
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kVentas) + " ---> ERROR");
    EXPECT_TRUE(window.LblDetalle.caption.starts_with("Invalid object name 'VENTAS'")) << window.LblDetalle.caption;
}

TEST_F(StockHistory, AHistoryThatCannotBeReadStopsTheTaskBeforeItsFirstRecord)
{
    write("VENTAS", {movement("FC", "1", "1001", "1")});
    execute("DROP TABLE V_MV_STOCKHIS");
    prompter.expectMessage("Ha ocurrido el Siguiente Error (-2147217865) Invalid object name (no such table: V_MV_STOCKHIS).",
                           ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
    run({kVentas});
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kVentas) + " ---> ERROR");
    EXPECT_EQ(window.LblDetalle.caption, "Invalid object name (no such table: V_MV_STOCKHIS).");
    EXPECT_NE(errorLog().find("no such table: V_MV_STOCKHIS"), std::string::npos);
}

TEST_F(StockHistory, TheDemoFolderGoesThroughTheFourStockEntriesWithoutABox)
{
    loadDemoData();
    runFixtureScript("../../tools/demo/make_legacy_folder.py", {legacy.path().string()});
    run({kVentas, kCompras, kVarios, kSaldosStock});
    EXPECT_TRUE(prompter.shown().empty());
    // Nine sales less the deleted one (a line twice among them), three purchases, two other movements; as
    // many after the entries are run again.
    const Rows history{{"0", "2"}, {"1", "3"}, {"4", "8"}};
    EXPECT_EQ(rows("SELECT CLASEPRECIO, COUNT(*) FROM V_MV_STOCKHIS GROUP BY CLASEPRECIO ORDER BY CLASEPRECIO"), history);
    run({kVentas, kCompras, kVarios});
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(rows("SELECT CLASEPRECIO, COUNT(*) FROM V_MV_STOCKHIS GROUP BY CLASEPRECIO ORDER BY CLASEPRECIO"), history);
    EXPECT_EQ(rows("SELECT DESCRIPCION FROM V_MV_STOCKHIS WHERE IDARTICULO = '" + padded("X-99") + "'"), (Rows{{"X-99"}}));
    // Seven balances less the zero and the deleted one, under one number.
    EXPECT_EQ(rows("SELECT COUNT(*), COUNT(DISTINCT IDCOMPROBANTE), MAX(SECUENCIA) FROM V_MV_STOCK WHERE TC = '  SI'"),
              (Rows{{"6", "1", "6"}}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = '  SI'"), (Rows{{"1"}}));
}

}  // namespace
