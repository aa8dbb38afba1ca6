// The stock balances through "Iniciar/Importar": SALDOSTK becomes one "  SI" voucher whose lines, number
// and booklet advance are written whole or not at all (cancel, a refused line, an unknown article, an
// unreadable record, a missing booklet). A refusal is told in one box and listed. What a run does when the
// opening is there already is in OpeningRunAgainTest.

#include "tests/importer/movements/stock/StockOpeningFixture.h"

#include <filesystem>

namespace {

using namespace testing_support;

// Tests the import of the SALDOSTK stock balances into one "  SI" voucher. Each test writes legacy
// rows with write, and may also queue the boxes the prompter should show and their answers, make
// the database refuse a value (refuse), or schedule an action at a given record (pump.at). It then
// runs importBalances and checks the voucher lines, the booklet counter, the used-number rows,
// AUX_ERR and the window labels. In every failure case it checks that no line and no number were
// kept.
class StockBalances : public StockOpeningFixture {};

TEST_F(StockBalances, TheNonZeroBalancesBecomeTheLinesOfOneVoucher)
{
    // The zero balance of 1002 is dropped and the negative one kept. The fourth row (1001, 9) is
    // not among the two written lines.
    write({balance("1001", "5"), balance("1002", "0"), balance("1003", "-2.5"), balance("1001", "9")}, {3});
    importBalances();
    EXPECT_TRUE(prompter.shown().empty());
    const auto written = lines();
    ASSERT_EQ(written.size(), 2u);
    const ColumnValues common{{"TC", "  SI"},          {"IDCOMPROBANTE", "000100000001X"},
                              {"FECHA", "2005-08-15 00:00:00"}, {"IDUNIDAD", "  UN"},
                              {"IDUNIDADBASE", "  UN"},  {"IDDEPOSITO", "   1"},
                              {"REVISADO", "0"},         {"ANULADO", "0"},
                              {"USUARIO", "tester"}};
    expectColumns(written[0], common, "line 1");
    expectColumns(written[1], common, "line 2");
    // SECUENCIA counts written lines, not source records, so 1003, the third record, gets 2
    // because 1002 was skipped.
    expectColumns(written[0], {{"SECUENCIA", "1"}, {"IDARTICULO", padded("1001")}, {"CANTIDAD", "5"}, {"CANTIDADUD", "5"},
                               {"DESCRIPCION", "Artículo 1001"}},
                  "line 1");
    expectColumns(written[1], {{"SECUENCIA", "2"}, {"IDARTICULO", padded("1003")}, {"CANTIDAD", "-2.5"}, {"CANTIDADUD", "-2.5"}},
                  "line 2");
    // The number once, as used.
    EXPECT_EQ(booklet(), "2");
    // The voucher id 000100000001X is branch 0001, number 00000001 and letter X, matching this
    // single used-number row. The booklet moved from 1 to 2.
    EXPECT_EQ(usedNumbers(), (Rows{{"  SI", "0001", "00000001", "X"}}));
    EXPECT_EQ(labels.front(), "Procesando Registro 1");
    // The detail label ends on the last record read, with FINALIZADO appended.
    EXPECT_EQ(window.LblDetalle.caption, "Procesando Registro 3 FINALIZADO ");
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock));
}

TEST_F(StockBalances, UnitsCodesAndWarehousesArePaddedAsTheErpKeepsThem)
{
    struct Case {
        std::string code, unit, warehouse, idUnidad, idArticulo, idDeposito;
    };
    // Units and warehouses are trimmed and then right-aligned to four characters, so " KG "
    // becomes "  KG" and " 3" becomes "   3". "LT" and an empty unit both end as "  UN". "CD61"
    // already fills the width and is kept as is.
    const std::vector<Case> cases{
        {"1001", "kg", "1", "  kg", padded("1001"), "   1"},
        {"1002", " KG ", "12", "  KG", padded("1002"), "  12"},
        {"1003", "LT", "CD61", "  UN", padded("1003"), "CD61"},
        {"123", "", " 3", "  UN", padded("123"), "   3"},
        {"D'1", "UN", "1", "  UN", padded("D'1"), "   1"},
    };
    std::vector<LegacyRow> source;
    for (const Case& c : cases) source.push_back(balance(c.code, "1", c.unit, c.warehouse));
    write(source);
    importBalances();
    EXPECT_TRUE(prompter.shown().empty());
    const auto written = lines();
    ASSERT_EQ(written.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        expectColumns(written[i],
                      {{"IDUNIDAD", c.idUnidad}, {"IDUNIDADBASE", c.idUnidad},
                       {"IDARTICULO", c.idArticulo}, {"IDDEPOSITO", c.idDeposito}},
                      c.code);
    }
}

TEST_F(StockBalances, AnEmptySourceOrOnlyZerosWriteNothingAndLeaveTheNumberFree)
{
    // Covers both the empty table and a table of only zeros: neither asks anything, and both still
    // finish normally.
    for (const std::vector<LegacyRow>& source : {std::vector<LegacyRow>{}, {balance("1001", "0"), balance("1002", "0")}}) {
        write(source);
        importBalances();
        EXPECT_TRUE(prompter.shown().empty());
        expectNothingWritten();
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(" FINALIZADO ")) << window.LblDetalle.caption;
    }
    // The first voucher written after the two empty runs still gets 00000001, which shows those
    // runs consumed no number.
    write({balance("1001", "1")});
    importBalances();
    EXPECT_EQ(lines().at(0).at("IDCOMPROBANTE"), "000100000001X");
}

TEST_F(StockBalances, WithoutABookletNothingIsReadOrWritten)
{
    // Removing the SI booklet makes taking the number fail before any record is read.
    execute("DELETE FROM V_TA_CPTE WHERE CODIGO = '  SI'");
    write({balance("1001", "5")});
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (50001) Debe configurar la numeraci"),
                           ui::vbAbortRetryIgnore | ui::vbCritical, " - Obtener_Nro_Comprobante_Contable Aviso al operador!!! ",
                           ui::vbAbort);
    importBalances();
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(usedNumbers().empty());
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock) + " ---> ERROR");
    for (const std::string& label : labels) EXPECT_FALSE(label.starts_with("Procesando")) << label;
    // The numbering's own box said why; the label says it again, once the box is gone.
    EXPECT_EQ(window.LblDetalle.caption, "El talonario de SI no dio un número (Debe configurar la numeracióN de "
                                         "Comprobantes SI): el saldo inicial no se graba");
}

TEST_F(StockBalances, ACancelLeavesNoLineAndTheBookletAsItWas)
{
    write({balance("1001", "5"), balance("1002", "3"), balance("1003", "1")});
    // Cancelling while record 2 is processed must also discard the line already built for record
    // 1.
    pump.at(2, [this] { window.CmdCancelar_Click(); });
    importBalances();
    EXPECT_TRUE(prompter.shown().empty());
    expectNothingWritten();
    EXPECT_EQ(window.LblDetalle.caption, "CANCELADO" + std::string(kNoGrabado));
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock) + " ---> CANCELADO ");
}

TEST_F(StockBalances, ALineTheDatabaseRefusesUndoesTheVoucherAndIsNamed)
{
    write({balance("1001", "5"), balance("1002", "3"), balance("1003", "1")});
    // The refusal is keyed on the description of the third line, so the first two lines have
    // already been sent when the voucher is undone.
    refuse("V_MV_STOCK", "DESCRIPCION", "Artículo 1003");
    prompter.expectMessage(ui::startsWith("Tabla SALDOSTK, registro 3, artículo 1003, depósito 1: 50000 : "),
                           ui::vbCritical | ui::vbOKOnly, "Aviso al Operador!", ui::vbOK);
    importBalances();
    expectNothingWritten();
    // One AUX_ERR row and one list entry for the refused line, with no duplicates.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM AUX_ERR"), (Rows{{"1"}}));
    expectListed("Tabla SALDOSTK, registro 3, artículo 1003, depósito 1: 50000 : ");
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(kNoGrabado)) << window.LblDetalle.caption;
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock) + " ---> DETENIDO");
}

TEST_F(StockBalances, ANumberThatCannotBeRecordedUndoesTheVoucher)
{
    write({balance("1001", "5"), balance("1002", "3")});
    // The line inserts succeed, and only recording the used number fails; that failure still
    // removes the lines.
    refuse("V_MV_CTROL_CPTE", "NUMERO", "00000001");
    prompter.expectMessage(ui::startsWith("Número 000100000001X de SI: 50000 : "), ui::vbCritical | ui::vbOKOnly,
                           "Aviso al Operador!", ui::vbOK);
    importBalances();
    expectNothingWritten();
    expectListed("Número 000100000001X de SI: 50000 : ");
    // The label still shows record 2, the last one, so the number is recorded after every line was
    // built.
    EXPECT_EQ(window.LblDetalle.caption, "Procesando Registro 2" + std::string(kNoGrabado));
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock) + " ---> DETENIDO");
}

TEST_F(StockBalances, ABookletMovedToAnotherBranchDuringTheRunUndoesTheVoucherSayingWhy)
{
    write({balance("1001", "5"), balance("1002", "3")});
    // After the number was taken, the booklet is set to number another branch.
    pump.at(1, [] { execute("UPDATE V_TA_CPTE SET X_SUC_DEFAULT = 2 WHERE CODIGO = '  SI'"); });
    const std::string why = "El número 000100000001X de SI no pudo registrarse en su talonario (el talonario 1 de SI "
                            "numera la sucursal 0002 para la letra X, no la 0001): el saldo inicial no se graba";
    prompter.expectMessage(why, ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
    importBalances();
    expectNothingWritten();
    expectListed(why);
    // The reason goes to the error log as well as the box and the list.
    EXPECT_NE(errorLog().find(why), std::string::npos);
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock) + " ---> DETENIDO");
}

TEST_F(StockBalances, AnArticleTheErpLacksRefusesTheVoucherUntilTheMasterHasIt)
{
    // ZZ9 is absent from MA_ARTICULOS, so the whole voucher is refused, including 1001, which
    // comes before it.
    write({balance("1001", "5"), balance("ZZ9", "3"), balance("1003", "1")});
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (0) Tabla SALDOSTK, registro 2, artículo ZZ9, "
                                          "depósito 1: el artículo no existe"),
                           ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
    importBalances();
    expectNothingWritten();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM AUX_ERR"), (Rows{{"1"}}));
    EXPECT_NE(errorLog().find("ZZ9"), std::string::npos);
    expectListed("Tabla SALDOSTK, registro 2, artículo ZZ9, depósito 1: el artículo no existe");

    // Once the article exists, a second run writes all three lines with sequence 1 to 3. The
    // booklet reads 2, so the refused run left it untouched.
    execute(fmt::format("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('{}', 'Z', '  UN')", padded("ZZ9")));
    importBalances();
    EXPECT_EQ(rows("SELECT SECUENCIA, LTRIM(IDARTICULO) FROM V_MV_STOCK ORDER BY SECUENCIA"),
              (Rows{{"1", "1001"}, {"2", "ZZ9"}, {"3", "1003"}}));
    EXPECT_EQ(booklet(), "2");
}

TEST_F(StockBalances, AnEmptySourceAfterAnotherTaskShowsItsOwnEnd)
{
    // Another task runs first, over MOVSTK, so its record counter runs before SALDOSTK is
    // processed.
    constexpr std::size_t kVarios = 17;
    write({});
    LegacyTables()
        .table("MOVSTK", {{{"FECH_FTE", date("2005-03-14")}, {"TC_FTE", text("AJ")}, {"IDCO_FTE", text("1")},
                           {"CODI_FTE", text("1001")}, {"CANT_FTE", number("4")}}})
        .write(legacy.path());
    run({kVarios, kSaldosStock});
    EXPECT_TRUE(prompter.shown().empty());
    expectNothingWritten();
    // The label reports SALDOSTK's own count of 0, not the count left by the earlier task.
    EXPECT_EQ(window.LblDetalle.caption, "Procesando Registro 0 FINALIZADO ");
}

TEST_F(StockBalances, AMissingTableIsToldAndNothingWritten)
{
    write({balance("1001", "5")});
    // Deleting the DBF file makes opening the SALDOSTK recordset fail, and the run is aborted
    // through the answer to the box.
    std::filesystem::remove(legacy.path() / "SALDOSTK.DBF");
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (-2147217865) Invalid object name 'SALDOSTK'"),
                           ui::vbAbortRetryIgnore | ui::vbCritical, "Recordset - AbrirRecordset Aviso al operador!!! ",
                           ui::vbAbort);
    importBalances();
    expectNothingWritten();
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock) + " ---> ERROR");
    EXPECT_TRUE(window.LblDetalle.caption.starts_with("Invalid object name 'SALDOSTK'")) << window.LblDetalle.caption;
}

TEST_F(StockBalances, AnUnreadableQuantityIsNamedAndTheVoucherUndone)
{
    // A null CANT_FTE on record 2 stops the import. The box names the table, the record and the
    // field as Cant_fte.
    write({balance("1001", "5"), with(balance("1002", "1"), {{"CANT_FTE", null()}})});
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (13) Tabla SALDOSTK, registro 2, campo Cant_fte"),
                           ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
    importBalances();
    expectNothingWritten();
    expectListed("Tabla SALDOSTK, registro 2, campo Cant_fte");
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock) + " ---> DETENIDO");
}

TEST_F(StockBalances, AWarehouseTooWideIsRefusedNeverCut)
{
    // "12345" is wider than the four-character warehouse column, so the value is refused rather
    // than truncated, and 1003, already built, is undone with it.
    write({balance("1003", "2"), balance("1001", "1", "UN", "12345")});
    // One box, the voucher's, which names the record; one error row and one list row.
    prompter.expectMessage(ui::startsWith("Tabla SALDOSTK, registro 2, artículo 1001, depósito 12345: 8152 : "),
                           ui::vbCritical | ui::vbOKOnly, "Aviso al Operador!", ui::vbOK);
    importBalances();
    expectNothingWritten();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM AUX_ERR"), (Rows{{"1"}}));
    expectListed("Tabla SALDOSTK, registro 2, artículo 1001, depósito 12345: 8152 : ");
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kSaldosStock) + " ---> DETENIDO");
}

}  // namespace
