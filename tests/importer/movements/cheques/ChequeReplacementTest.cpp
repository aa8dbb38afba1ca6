// Both cheque imports run again, as installers do after mending the legacy data: the replacement takes over
// the numbers the earlier vouchers held, so an unchanged source leaves the books, the used numbers and the
// booklets as the first run left them; each cheque keeps its own voucher's number wherever it now stands;
// what it no longer writes is given back, and so is what a booklet moved to another branch would not record
// again; another task's voucher of the same type keeps its number; and a run that replaced an earlier one says
// so after its counts.

#include "tests/importer/movements/cheques/ChequeFixture.h"

namespace {

class ChequeReplacement : public ChequeFixture {
protected:
    // Three cheques of 100.00, 250.50 and 49.50, and a fourth of 10.00.
    static std::vector<testing_support::LegacyRow> cheques(std::size_t count)
    {
        const std::vector<testing_support::LegacyRow> all{cheque("A1", "7", "100"), cheque("B1", "7", "250.50"),
                                                          cheque("C1", "150", "49.50"), cheque("D1", "7", "10")};
        return std::vector<testing_support::LegacyRow>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
    }

    // The file: three cheques of 100.00, 200.50 and 49.50, and the closing line that credits their 350.00.
    void writeOpeningFile()
    {
        writeFile({fileLine(fields("30/06/2005", "7", "100", "0")), fileLine(fields("30/06/2005", "", "200.50", "0")),
                   fileLine(fields("30/06/2005", "150", "49.50", "0")),
                   fileLine(fields("30/06/2005", "", "0", "350", "71104"))});
    }

    // A voucher "  CC" of another task (the ERP's own cheque entry): two lines of 75.00 under `numero`, its
    // number recorded as used and its booklet moved past it, as the ERP records one.
    static void otherTasksCheque(int numero)
    {
        for (const char* side : {"D", "H"})
            execute(fmt::format("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, CUENTA) "
                                "VALUES ('  CC', '0001', '{:08}', 'X', '{}', 75, '1110102')",
                                numero, side));
        execute(fmt::format("INSERT INTO V_MV_CTROL_CPTE VALUES ('  CC', '0001', '{:08}', 'X')", numero));
        execute(fmt::format("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = {} WHERE CODIGO = '  CC'", numero + 1));
    }

    // Every entry line as written, but for its row id and the minute it was recorded.
    static std::vector<ColumnValues> books()
    {
        std::vector<ColumnValues> lines = records("SELECT * FROM MV_ASIENTOS ORDER BY TC, NUMERO, SECUENCIA");
        for (ColumnValues& line : lines) {
            line.erase("ID");
            line.erase("FECHAHORA_GRABACION");
        }
        return lines;
    }

    // Each cheque's number, by its cheque number (the portfolio line).
    static Rows chequeNumbers()
    {
        return rows("SELECT NROCOMPROBANTEBANCARIO, NUMERO FROM MV_ASIENTOS WHERE TC = '  CC' AND SECUENCIA = 1 AND "
                    "TRANSMISION = 1 ORDER BY NUMERO");
    }
    static Rows used() { return rows("SELECT TC, SUCURSAL, NUMERO, LETRA FROM V_MV_CTROL_CPTE ORDER BY TC, NUMERO"); }
    static Rows booklets() { return rows("SELECT CODIGO, X_ULTIMO_NRO FROM V_TA_CPTE ORDER BY CODIGO"); }

    // Numbers recorded as used that no voucher holds.
    static Rows usedByNoVoucher()
    {
        return rows("SELECT C.TC, C.NUMERO FROM V_MV_CTROL_CPTE C WHERE NOT EXISTS (SELECT A.ID FROM MV_ASIENTOS A "
                    "WHERE A.TC = C.TC AND A.SUCURSAL = C.SUCURSAL AND A.NUMERO = C.NUMERO AND A.LETRA = C.LETRA)");
    }

    static Rows usedRows(const std::string& tc, std::initializer_list<int> numbers, const std::string& branch = "0001")
    {
        Rows out;
        for (int n : numbers) out.push_back({tc, branch, fmt::format("{:08}", n), "X"});
        return out;
    }

    // Vouchers whose number is not recorded as used.
    static Rows heldButNotUsed()
    {
        return rows("SELECT DISTINCT A.TC, A.SUCURSAL, A.NUMERO FROM MV_ASIENTOS A WHERE NOT EXISTS (SELECT C.TC FROM "
                    "V_MV_CTROL_CPTE C WHERE C.TC = A.TC AND C.SUCURSAL = A.SUCURSAL AND C.NUMERO = A.NUMERO AND "
                    "C.LETRA = A.LETRA)");
    }

    // The debits and credits of the cheques' entries.
    static Rows chequeTotals()
    {
        return rows("SELECT SUM(CASE WHEN [DEBE-HABER] = 'D' AND CUENTA = '1110102' THEN IMPORTE ELSE 0 END), "
                    "SUM(CASE WHEN [DEBE-HABER] = 'H' AND CUENTA = '71104' THEN IMPORTE ELSE 0 END), COUNT(*) FROM "
                    "MV_ASIENTOS WHERE TC = '  CC'");
    }

    // The books an accountant signs: each entry balances, and the numbers used are the numbers the vouchers hold.
    static void expectSoundBooks()
    {
        EXPECT_EQ(unbalanced(), Rows{});
        EXPECT_EQ(usedByNoVoucher(), Rows{});
        EXPECT_EQ(heldButNotUsed(), Rows{});
    }

    static Rows ccBooklet() { return rows("SELECT X_SUC_DEFAULT, X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC'"); }
};

TEST_F(ChequeReplacement, AnUnchangedSourceRunAgainLeavesTheBooksTheUsedNumbersAndTheBookletsAsTheyWere)
{
    write(cheques(3));
    writeOpeningFile();
    importCheques();
    load();
    ASSERT_TRUE(prompter.shown().empty());
    EXPECT_EQ(chequeNumbers(), (Rows{{"A1", "00000001"}, {"B1", "00000002"}, {"C1", "00000003"}}));
    EXPECT_EQ(rows("SELECT NUMERO, COUNT(*), SUM(IMPORTE) FROM MV_ASIENTOS WHERE TC = '  SI' GROUP BY NUMERO"),
              (Rows{{"00000001", "4", "700"}}));
    Rows expectedUsed = usedRows("  CC", {1, 2, 3});
    expectedUsed.push_back({"  SI", "0001", "00000001", "X"});
    EXPECT_EQ(used(), expectedUsed);
    EXPECT_EQ(booklets(), (Rows{{"  CC", "4"}, {"  SI", "2"}}));
    EXPECT_EQ(unbalanced(), Rows{});
    const std::vector<ColumnValues> first = books();
    ASSERT_EQ(first.size(), 10u);

    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        importCheques();
        load();
        EXPECT_TRUE(prompter.shown().empty());
        EXPECT_EQ(books(), first);
        EXPECT_EQ(used(), expectedUsed);
        EXPECT_EQ(usedByNoVoucher(), Rows{});
        EXPECT_EQ(booklets(), (Rows{{"  CC", "4"}, {"  SI", "2"}}));
    }
}

TEST_F(ChequeReplacement, AFourthChequeTakesTheNextNumberAndAnotherTasksChequeKeepsItsOwn)
{
    write(cheques(3));
    importCheques();
    write(cheques(4));
    importCheques();
    const Rows four{{"A1", "00000001"}, {"B1", "00000002"}, {"C1", "00000003"}, {"D1", "00000004"}};
    EXPECT_EQ(chequeNumbers(), four);
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC'"), (Rows{{"5"}}));

    otherTasksCheque(5);
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(chequeNumbers(), four);
    EXPECT_EQ(rows("SELECT NUMERO, [DEBE-HABER], IMPORTE FROM MV_ASIENTOS WHERE TRANSMISION IS NULL ORDER BY ID"),
              (Rows{{"00000005", "D", "75"}, {"00000005", "H", "75"}}));
    EXPECT_EQ(used(), usedRows("  CC", {1, 2, 3, 4, 5}));
    EXPECT_EQ(usedByNoVoucher(), Rows{});
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC'"), (Rows{{"6"}}));
    EXPECT_EQ(unbalanced(), Rows{});

    // Without the fourth cheque its number is no longer used, but the booklet stays past the other task's.
    write(cheques(3));
    importCheques();
    EXPECT_EQ(used(), usedRows("  CC", {1, 2, 3, 5}));
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC'"), (Rows{{"6"}}));
}

TEST_F(ChequeReplacement, FewerChequesGiveBackTheTopNumbersAndNoNumberIsHandedOutTwice)
{
    write(cheques(3));
    importCheques();
    write(cheques(1));
    importCheques();
    EXPECT_EQ(chequeNumbers(), (Rows{{"A1", "00000001"}}));
    EXPECT_EQ(used(), usedRows("  CC", {1}));
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC'"), (Rows{{"2"}}));

    // Another task takes the number given back; the cheques written again step over it.
    otherTasksCheque(2);
    write(cheques(3));
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(chequeNumbers(), (Rows{{"A1", "00000001"}, {"B1", "00000003"}, {"C1", "00000004"}}));
    EXPECT_EQ(rows("SELECT DISTINCT NUMERO FROM MV_ASIENTOS WHERE TRANSMISION IS NULL"), (Rows{{"00000002"}}));
    EXPECT_EQ(used(), usedRows("  CC", {1, 2, 3, 4}));
    EXPECT_EQ(usedByNoVoucher(), Rows{});
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC'"), (Rows{{"5"}}));
    EXPECT_EQ(unbalanced(), Rows{});

    // The booklet goes back no further than the number another task holds.
    write(cheques(1));
    importCheques();
    EXPECT_EQ(used(), usedRows("  CC", {1, 2}));
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  CC'"), (Rows{{"3"}}));
}

TEST_F(ChequeReplacement, ARunAgainSaysAfterItsCountsThatItReplacesTheEarlierRunsVouchers)
{
    const std::string replace = "; reemplazan los de la corrida anterior";
    const std::string chequeCounts = "Leidos 3 de 3 Grabados:3 Errores: 0\r\n Inicio: 07/03/2026 09:05:02 transcurrido: 0 "
                                     "Min. Tiempo restante:0 Min. (Promedio minuto: 3 )";
    write(cheques(3));
    writeOpeningFile();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const std::string words = run == 1 ? "" : replace;
        importCheques();
        EXPECT_EQ(window.LblDetalle.caption, chequeCounts + words + " ---> FINALIZADO");
        load();
        EXPECT_EQ(window.LblDetalle.caption, "Leidas 4 Grabadas:4 Omitidas: 0" + words + " ---> FINALIZADO");
        EXPECT_TRUE(prompter.shown().empty());
    }
    EXPECT_EQ(rows("SELECT TC, COUNT(*), SUM(IMPORTE) FROM MV_ASIENTOS GROUP BY TC ORDER BY TC"),
              (Rows{{"  CC", "6", "800"}, {"  SI", "4", "700"}}));

    // The cheques removed replace the earlier ones with none; written again, they replace nothing.
    write({});
    importCheques();
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(" )" + replace + " ---> FINALIZADO")) << window.LblDetalle.caption;
    write(cheques(3));
    importCheques();
    EXPECT_EQ(window.LblDetalle.caption, chequeCounts + " ---> FINALIZADO");
}

class ChequeNumbers : public ChequeReplacement {
protected:
    // Six cheques, each of its own bank and number.
    static std::vector<testing_support::LegacyRow> six()
    {
        return {cheque("A1", "7", "100"), cheque("B1", "7", "250.50"), cheque("C1", "150", "49.50"),
                cheque("D1", "7", "10"),  cheque("E1", "150", "75"),   cheque("F1", "7", "30")};
    }
};

TEST_F(ChequeNumbers, EachChequeKeepsItsNumberWhereverItStandsAndANewOneTakesTheNumberLeftFree)
{
    write(six());
    importCheques();
    ASSERT_EQ(chequeNumbers(), (Rows{{"A1", "00000001"}, {"B1", "00000002"}, {"C1", "00000003"}, {"D1", "00000004"},
                                     {"E1", "00000005"}, {"F1", "00000006"}}));

    // The third removed, the fifth's amount changed, and one added at the end.
    std::vector<testing_support::LegacyRow> mended = six();
    mended.erase(mended.begin() + 2);
    mended[3] = cheque("E1", "150", "80");
    mended.push_back(cheque("G1", "7", "12"));
    write(mended);
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(chequeNumbers(), (Rows{{"A1", "00000001"}, {"B1", "00000002"}, {"G1", "00000003"}, {"D1", "00000004"},
                                     {"E1", "00000005"}, {"F1", "00000006"}}));
    EXPECT_EQ(rows("SELECT NUMERO, [DEBE-HABER], CUENTA, IMPORTE FROM MV_ASIENTOS WHERE NUMERO IN ('00000003', "
                   "'00000005') ORDER BY NUMERO, SECUENCIA"),
              (Rows{{"00000003", "D", "1110102", "12"},
                    {"00000003", "H", "71104", "12"},
                    {"00000005", "D", "1110102", "80"},
                    {"00000005", "H", "71104", "80"}}));
    // 100 + 250.50 + 12 + 10 + 80 + 30 on the portfolio, as much on the balancing account, two lines each.
    EXPECT_EQ(chequeTotals(), (Rows{{"482.5", "482.5", "12"}}));
    EXPECT_EQ(used(), usedRows("  CC", {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ccBooklet(), (Rows{{"1", "7"}}));
    expectSoundBooks();
}

TEST_F(ChequeNumbers, ANewChequePlacedFirstTakesNoNumberALaterOneKeeps)
{
    write(cheques(3));
    importCheques();
    write({cheque("N1", "9", "5"), cheque("A1", "7", "100"), cheque("B1", "7", "250.50"), cheque("C1", "150", "49.50")});
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(chequeNumbers(), (Rows{{"A1", "00000001"}, {"B1", "00000002"}, {"C1", "00000003"}, {"N1", "00000004"}}));
    EXPECT_EQ(ccBooklet(), (Rows{{"1", "5"}}));

    // Another new one first, B1 and N1 gone: it takes the lowest number no cheque keeps, and N1's is given back.
    write({cheque("M1", "9", "6"), cheque("A1", "7", "100"), cheque("C1", "150", "49.50")});
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(chequeNumbers(), (Rows{{"A1", "00000001"}, {"M1", "00000002"}, {"C1", "00000003"}}));
    EXPECT_EQ(used(), usedRows("  CC", {1, 2, 3}));
    EXPECT_EQ(ccBooklet(), (Rows{{"1", "4"}}));
    expectSoundBooks();
}

TEST_F(ChequeNumbers, ChequesOfOneBankAndNumberKeepAsManyNumbersInTheTablesOrder)
{
    write({cheque("100", "7", "10"), cheque("1", "8", "5"), cheque("100", "7", "20")});
    importCheques();
    // The two of bank 7 and number 100 swapped and changed, the bank written "007"; a third one after them.
    write({cheque("100", "007", "25"), cheque("100", "7", "10"), cheque("1", "8", "5"), cheque("100", "7", "30")});
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(rows("SELECT NUMERO, IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE FROM MV_ASIENTOS WHERE TC = '  CC' AND "
                   "SECUENCIA = 1 ORDER BY ID"),
              (Rows{{"00000001", "   7", "100", "25"},
                    {"00000003", "   7", "100", "10"},
                    {"00000002", "   8", "1", "5"},
                    {"00000004", "   7", "100", "30"}}));
    EXPECT_EQ(chequeTotals(), (Rows{{"70", "70", "8"}}));
    EXPECT_EQ(ccBooklet(), (Rows{{"1", "5"}}));
    expectSoundBooks();
}

TEST_F(ChequeNumbers, AnEarlierVoucherWithoutBankDataIsMatchedWithNone)
{
    write(cheques(3));
    importCheques();
    execute("UPDATE MV_ASIENTOS SET IDBANCO = NULL WHERE NUMERO IN ('00000001', '00000002')");
    // B1 and A1 no longer find their vouchers: they take the numbers left free, lowest first.
    write({cheque("B1", "7", "250.50"), cheque("A1", "7", "100"), cheque("C1", "150", "49.50")});
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(chequeNumbers(), (Rows{{"B1", "00000001"}, {"A1", "00000002"}, {"C1", "00000003"}}));
    EXPECT_EQ(ccBooklet(), (Rows{{"1", "4"}}));
    expectSoundBooks();
}

TEST_F(ChequeNumbers, EarlierLinesWhoseNumberIsNoNumberAreNotHandedOutAgain)
{
    // Lines an older program left, of the cheques to come, numbered 00000000 and blank.
    for (const char* numero : {"00000000", ""})
        execute(fmt::format("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, SECUENCIA, [DEBE-HABER], IMPORTE, "
                            "CUENTA, IDBANCO, NROCOMPROBANTEBANCARIO, TRANSMISION) VALUES ('  CC', '0001', '{}', 'X', 1, "
                            "'D', 100, '1110102', '   7', 'A1', 1)",
                            numero));
    write(cheques(3));
    importCheques();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(chequeNumbers(), (Rows{{"A1", "00000001"}, {"B1", "00000002"}, {"C1", "00000003"}}));
    EXPECT_EQ(used(), usedRows("  CC", {1, 2, 3}));
    EXPECT_EQ(ccBooklet(), (Rows{{"1", "4"}}));
    EXPECT_EQ(chequeTotals(), (Rows{{"400", "400", "6"}}));
    expectSoundBooks();
}

TEST_F(ChequeNumbers, ABookletMovedToAnotherBranchNumbersTheReplacementAndTakesBackTheOldNumbers)
{
    write(cheques(3));
    importCheques();
    execute("UPDATE V_TA_CPTE SET X_SUC_DEFAULT = 2 WHERE CODIGO = '  CC'");
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        importCheques();
        EXPECT_TRUE(prompter.shown().empty());
        EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kCheques) + " ---> FINALIZADO");
        EXPECT_EQ(rows("SELECT NROCOMPROBANTEBANCARIO, SUCURSAL, NUMERO FROM MV_ASIENTOS WHERE SECUENCIA = 1 ORDER BY ID"),
                  (Rows{{"A1", "0002", "00000004"}, {"B1", "0002", "00000005"}, {"C1", "0002", "00000006"}}));
        EXPECT_EQ(used(), usedRows("  CC", {4, 5, 6}, "0002"));
        EXPECT_EQ(ccBooklet(), (Rows{{"2", "7"}}));
        EXPECT_EQ(chequeTotals(), (Rows{{"400", "400", "6"}}));
        expectSoundBooks();
    }
}

TEST_F(ChequeNumbers, TheFilesBookletMovedToAnotherBranchNumbersTheFileAndTakesBackItsOldNumber)
{
    writeOpeningFile();
    load();
    const Rows lines = rows("SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, IDBANCO FROM MV_ASIENTOS WHERE TC = '  SI' "
                            "ORDER BY SECUENCIA");
    ASSERT_EQ(lines.size(), 4u);
    execute("UPDATE V_TA_CPTE SET X_SUC_DEFAULT = 2 WHERE CODIGO = '  SI'");
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        load();
        EXPECT_TRUE(prompter.shown().empty());
        EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> FINALIZADO");
        EXPECT_EQ(rows("SELECT DISTINCT SUCURSAL, NUMERO FROM MV_ASIENTOS WHERE TC = '  SI'"), (Rows{{"0002", "00000002"}}));
        EXPECT_EQ(rows("SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, IDBANCO FROM MV_ASIENTOS WHERE TC = '  SI' "
                       "ORDER BY SECUENCIA"),
                  lines);
        EXPECT_EQ(used(), usedRows("  SI", {2}, "0002"));
        EXPECT_EQ(rows("SELECT X_SUC_DEFAULT, X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), (Rows{{"2", "3"}}));
        expectSoundBooks();
    }
}

TEST_F(ChequeNumbers, ABookletSetBackUnderANumberALaterChequeKeepsStopsTheReplacementSayingWhy)
{
    write(cheques(3));
    importCheques();
    const std::vector<ColumnValues> before = books();
    execute("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 2 WHERE CODIGO = '  CC'");
    write({cheque("N1", "9", "5"), cheque("A1", "7", "100"), cheque("B1", "7", "250.50"), cheque("C1", "150", "49.50")});
    const std::string why = "Tabla CHEQUES, registro 1: el talonario de CC da el número 0001-00000002-X, que conserva "
                            "un comprobante anterior que se graba después: corrija el próximo número del talonario de CC";
    prompter.expectMessage("Ha ocurrido el Siguiente Error (0) " + why, ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
    importCheques();
    EXPECT_TRUE(prompter.satisfied()) << prompter.report();
    EXPECT_NE(errorLog().find(why), std::string::npos) << errorLog();
    EXPECT_EQ(books(), before);
    EXPECT_EQ(used(), usedRows("  CC", {1, 2, 3}));
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(kCheques) + " ---> DETENIDO");
    EXPECT_TRUE(window.LblDetalle.caption.starts_with("Leidos 1 de 4 Grabados:0 Errores: 1\r\n")) << window.LblDetalle.caption;
}

}  // namespace
