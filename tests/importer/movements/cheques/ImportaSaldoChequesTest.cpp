// "Saldo inicial de cheques": the tab-separated file d:\libro5.txt becomes one opening voucher "  SI" in
// MV_ASIENTOS, one balanced entry booked in the month of its first line, read whole before anything is written
// and written whole or not at all.

#include "tests/importer/movements/cheques/ChequeFixture.h"
#include "tests/support/LegacyFixtures.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

// Loads d:\libro5.txt through load() and reads it back. As the headings and messages below show,
// field 1 is the account, field 2 the date, field 3 the due date, field 8 the bank, field 10 the
// debit and field 11 the credit; fields() takes the date, bank, debit, credit and, optionally, the
// account.
class OpeningCheques : public ChequeFixture {
protected:
    // Ordering by SECUENCIA alone suffices where a single voucher is written.
    static std::vector<ColumnValues> lines() { return records("SELECT * FROM MV_ASIENTOS ORDER BY SECUENCIA"); }

    // A line of the error log as the task writes it, at the fixture's clock.
    static std::string logLine(const std::string& message)
    {
        // The answer after "Respondió :" stays empty for these boxes, and each line ends in CRLF.
        // Tests append one logLine per message to build the whole expected log.
        return "03-07-2026 09:05:02 Rutina: ImportaSaldoCheques Mensaje " + message + " Respondió : \r\n";
    }
};

TEST_F(OpeningCheques, EachUsableLineBecomesALineOfOneEntry)
{
    std::vector<std::string> narrated = fields("01/07/2005", "", "", "150");
    // The byte 0xF1 is ñ in Windows-1252; DETALLE comes back as "Cartera ñ", decoded and with its
    // surrounding spaces trimmed.
    narrated.push_back("  Cartera \xF1 ");  // the file is in the system code page, Windows-1252
    writeFile({fileLine(fields("30/06/2005", "7", "150", "0")),  // debit, bank
               fileLine(narrated),                                // credit, no bank, narrative
               "short\tline",                                     // fewer than 10 fields: not counted
               fileLine(fields("", "7", "0", "0")),               // blank date, no amount: counted, not written
               fileLine(fields("30/06/2005", "", "-5", "20")),    // credit of 20
               fileLine(fields("30/06/2005", "", "0", "0")),      // no amount: counted, not written
               fileLine(fields("30/06/2005", "", "20", "0", "71104"))});  // the closing line
    prompter.expectMessage(path() + ", línea 6: sin importe en los campos 10 y 11, no se grabó", ui::vbOKOnly | ui::vbExclamation,
                           "Migrador", ui::vbOK);
    load();
    const auto written = lines();
    ASSERT_EQ(written.size(), 4u);
    // One entry, in the month and period of its first line.
    const ColumnValues common{{"TC", "  SI"}, {"SUCURSAL", "0001"}, {"NUMERO", "00000001"}, {"LETRA", "X"},
                              {"TRANSMISION", "1"}, {"ESAJUSTE", "0"}, {"VENCIMIENTO", "2005-07-15 00:00:00"},
                              {"MES_OPERATIVO", "6"}, {"PERIODO", "0"}, {"NUMERO ASIENTO", "1"}};
    for (const ColumnValues& line : written) expectColumns(line, common, "line");
    // A line without a narrative field gets DETALLE "Saldo inicial".
    expectColumns(written[0], {{"SECUENCIA", "1"}, {"DEBE-HABER", "D"}, {"IMPORTE", "150"}, {"DETALLE", "Saldo inicial"},
                               {"IDBANCO", "   7"}, {"NROCOMPROBANTEBANCARIO", "-123456"}, {"CHPROPIO", "1"},
                               {"CLEARING", "48"}, {"FECHA", "2005-06-30 00:00:00"}},
                  "line 1");
    expectColumns(written[1], {{"SECUENCIA", "2"}, {"DEBE-HABER", "H"}, {"IMPORTE", "150"}, {"DETALLE", "Cartera ñ"},
                               {"IDBANCO", "NULL"}, {"CHPROPIO", "NULL"}, {"FECHA", "2005-07-01 00:00:00"}},
                  "line 2");
    expectColumns(written[2], {{"SECUENCIA", "4"}, {"DEBE-HABER", "H"}, {"IMPORTE", "20"}}, "line 3");
    expectColumns(written[3], {{"SECUENCIA", "6"}, {"DEBE-HABER", "D"}, {"IMPORTE", "20"}, {"CUENTA", "71104"}}, "line 4");
    // The number recorded as used.
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), (Rows{{"2"}}));
    EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> FINALIZADO");
}

// Although gPeriodo is 1, the first line, 15/01/2005, places the entry in month 1 of period 0.
// NUMERO ASIENTO is therefore 8, one past the 7 stored there, not 31 or 51, and all five lines
// share month 1, the July one included.
TEST_F(OpeningCheques, TheFileIsOneEntryInTheMonthAndPeriodOfItsFirstLine)
{
    // Entries of other tasks in the blank register "SI" is kept in: January and June of the old year, January
    // of the new one.
    storeEntry(1, 0, "    ", 7);
    storeEntry(6, 0, "    ", 30);
    storeEntry(1, 1, "    ", 50);
    gPeriodo = 1;
    // Cheques of 100.00, 250.50, 49.50 and 100.00 from January to July, and the closing credit of 500.00.
    writeFile({fileLine(fields("15/01/2005", "7", "100", "0")), fileLine(fields("20/03/2005", "", "250.50", "0")),
               fileLine(fields("31/05/2005", "", "49.50", "0")), fileLine(fields("05/07/2005", "", "100", "0")),
               fileLine(fields("30/06/2005", "", "0", "500", "71104"))});
    load();
    EXPECT_TRUE(prompter.shown().empty());
    // Debits of 100 + 250.5 + 49.5 + 100 = 500 equal the single credit of 500.
    EXPECT_EQ(rows("SELECT FECHA, [DEBE-HABER], IMPORTE, MES_OPERATIVO, PERIODO, [NUMERO ASIENTO] FROM MV_ASIENTOS "
                   "WHERE TC = '  SI' ORDER BY SECUENCIA"),
              (Rows{{"15/01/2005", "D", "100", "1", "0", "8"},
                    {"20/03/2005", "D", "250.5", "1", "0", "8"},
                    {"31/05/2005", "D", "49.5", "1", "0", "8"},
                    {"05/07/2005", "D", "100", "1", "0", "8"},
                    {"30/06/2005", "H", "500", "1", "0", "8"}}));
    EXPECT_EQ(rows("SELECT SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE 0 END), "
                   "SUM(CASE WHEN [DEBE-HABER] = 'H' THEN IMPORTE ELSE 0 END) FROM MV_ASIENTOS WHERE TC = '  SI'"),
              (Rows{{"500", "500"}}));
    // The load leaves gPeriodo as it found it.
    EXPECT_EQ(gPeriodo, 1);
}

// The first load writes a balanced two-line voucher. Each case below must then leave those rows
// and the booklet's 2 exactly as they were, whatever the reason for refusing.
TEST_F(OpeningCheques, AFileThatWouldNotBalanceOrWhoseSideOrDateIsUnclearIsRefusedWhole)
{
    const std::string closing = fileLine(fields("30/06/2005", "", "0", "150", "71104"));
    writeFile({fileLine(fields("30/06/2005", "7", "150", "0")), closing});
    load();
    const Rows earlier = rows("SELECT * FROM MV_ASIENTOS ORDER BY ID");
    ASSERT_EQ(earlier.size(), 2u);

    struct Case {
        const char* what;
        std::vector<std::string> file;
        const char* message;  // after the path
    };
    // Index 2 of the vector is field 3, the due date.
    std::vector<std::string> timeDue = fields("30/06/2005", "7", "150", "0");
    timeDue[2] = "10:30";
    // The difference is reported as a positive amount either way: 150 − 100 and 200 − 150 both
    // give 50. A negative value is accepted only as -5 beside a credit of 20 (a credit of 20). A
    // negative alone, two negatives, and 150 beside -20 are all refused.
    const std::vector<Case> cases{
        {"debits and credits that differ",
         {fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "0", "100", "71104"))},
         ": el debe suma 150 en 1 línea y el haber 100 en 1 línea; difieren en 50 y el asiento no balancea"},
        {"credits above the debits",
         {fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "0", "120", "71104")),
          fileLine(fields("30/06/2005", "", "0", "80", "71104"))},
         ": el debe suma 150 en 1 línea y el haber 200 en 2 líneas; difieren en 50 y el asiento no balancea"},
        {"a line with both sides",
         {fileLine(fields("30/06/2005", "7", "150", "20")), closing},
         ", línea 1, campos 10 y 11: tiene debe (150) y haber (20); una línea va a un solo lado"},
        {"a lone negative debit",
         {fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "-5", "0")), closing},
         ", línea 2, campo 10: el debe es negativo (-5) y no hay haber"},
        {"a lone negative credit",
         {fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "0", "-20")), closing},
         ", línea 2, campo 11: el haber es negativo (-20) y no hay debe"},
        {"a negative credit without a debit field",
         {fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "", "-20")), closing},
         ", línea 2, campo 11: el haber es negativo (-20) y no hay debe"},
        {"a negative credit beside a negative debit",
         {fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "-5", "-20")), closing},
         ", línea 2, campos 10 y 11: el debe (-5) y el haber (-20) son negativos"},
        {"a debit beside a negative credit",
         {fileLine(fields("30/06/2005", "7", "150", "-20")), closing},
         ", línea 1, campos 10 y 11: tiene debe (150) y haber (-20); una línea va a un solo lado"},
        {"a time for a date", {fileLine(fields("10:30", "7", "150", "0")), closing},
         ", línea 1, campo 2: \"10:30\" no es una fecha"},
        {"a bare number for a date", {fileLine(fields("20050630", "7", "150", "0")), closing},
         ", línea 1, campo 2: \"20050630\" no es una fecha"},
        {"a time for a due date", {fileLine(timeDue), closing}, ", línea 1, campo 3: \"10:30\" no es una fecha"},
        // A short dated line is read as far as it goes: an amount where its due date stands is named there.
        {"an amount for the due date of a dated line of three fields",
         {fileLine(fields("30/06/2005", "7", "150", "0")), fileLine({"1110102", "30/06/2005", "150"}), closing},
         ", línea 2, campo 3: \"150\" no es una fecha"},
    };
    // Each refused case shows one critical box beginning with the path and ends as ERROR, leaving
    // the table and the booklet untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.file);
        prompter.expectMessage(path() + c.message, ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
        load();
        EXPECT_EQ(rows("SELECT * FROM MV_ASIENTOS ORDER BY ID"), earlier);
        EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), (Rows{{"2"}}));
        EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> ERROR");
    }

    // The file mended, it replaces the earlier voucher once.
    writeFile({fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "-5", "20")),
               fileLine(fields("30/06/2005", "", "0", "130", "71104"))});
    // -5 beside 20 counts as a credit of 20, so 150 = 20 + 130 balances. The voucher keeps number
    // 00000001, and the booklet stays at 2.
    load();
    EXPECT_EQ(rows("SELECT NUMERO, [DEBE-HABER], IMPORTE FROM MV_ASIENTOS ORDER BY ID"),
              (Rows{{"00000001", "D", "150"}, {"00000001", "H", "20"}, {"00000001", "H", "130"}}));
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), (Rows{{"2"}}));
    // The control table still records the one use of 00000001, not a second number.
    EXPECT_EQ(rows("SELECT NUMERO FROM V_MV_CTROL_CPTE WHERE TC = '  SI'"), (Rows{{"00000001"}}));
    EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> FINALIZADO");
}

TEST_F(OpeningCheques, NoAmountIsLeftOutOrBookedToNoAccountAndEveryDatedLineLeftOutIsNamed)
{
    // Worked by hand: cheques of 1200.00 and 800.50 (bank 7) and 2000.00 (no bank) debited, their 4000.50
    // credited on the opening account.
    const auto cheque = [](std::string date, std::string debit) { return fileLine(fields(std::move(date), "7", std::move(debit), "0")); };
    const std::string first = cheque("30/06/2005", "1200.00");
    const std::string third = fileLine(fields("01/07/2005", "", "2000.00", "0"));
    const std::string closing = fileLine(fields("30/06/2005", "", "0", "4000.50", "71104"));
    const std::vector<std::string> mended{first, cheque("30/06/2005", "800.50"), third, closing};
    // Columns are SECUENCIA, CUENTA, side, IMPORTE and IDBANCO. The line without a bank has
    // IDBANCO NULL, and the closing line is the only credit.
    const Rows booked{{"1", "1110102", "D", "1200", "   7"},
                      {"2", "1110102", "D", "800.5", "   7"},
                      {"3", "1110102", "D", "2000", "NULL"},
                      {"4", "71104", "H", "4000.5", "NULL"}};
    const std::string counted = "Leidas 4 Grabadas:4 Omitidas: 0";
    writeFile(mended);
    load();
    ASSERT_TRUE(prompter.shown().empty());

    std::vector<std::string> ten = fields("30/06/2005", "7", "800.50", "0");
    ten.pop_back();  // saved without its empty trailing field
    // The 800.50 cheque saved without its bank field: its amount lands in field 9, and fields 10 and 11 are missing.
    const std::string nine = fileLine({"1110102", "30/06/2005", "15/07/2005", "", "", "", "", "123456", "800.50"});
    // A dated line of three fields, ending at its due date, with no amount fields.
    const std::string three = fileLine({"1110102", "30/06/2005", "15/07/2005"});
    // Zero in both amount fields: dated, but without an amount.
    const std::string zero = cheque("30/06/2005", "0");
    const std::string heading10 = fileLine({"Cuenta", "Fecha", "Venc", "", "", "", "", "Banco", "Nro", "Debe"});
    const std::string heading11 = fileLine({"Cuenta", "Fecha", "Venc", "", "", "", "", "Banco", "Nro", "Debe", "Haber"});
    const std::string blank(10, '\t');  // eleven empty fields
    // The refusal quotes what the undated line carried, so a cheque or a total without a date
    // cannot vanish silently.
    const std::string refusal = ", línea 2, campo 2: está vacío y hace falta una fecha ";
    const std::string noAccount = ", campo 1: está vacío y hace falta una cuenta ";
    // When more than five lines are left out, the box points to this log.
    const std::string log = (folder.path() / "QVERR.LOG").string();

    // One load of a file and what it must leave behind.
    struct Run {
        std::vector<std::string> file;
        std::string refusal;  // after the path; empty when the file writes
        Rows written;         // SECUENCIA, CUENTA, side, IMPORTE, IDBANCO
        std::string counts;   // LblDetalle before its end text
        std::vector<int> unamounted = {};  // the dated lines without an amount, each logged
        std::string box = {};              // after the path: the one box that names them
    };
    struct Case {
        const char* what;
        std::vector<Run> runs;  // the last one writes, and is then run once more unchanged
    };
    std::vector<std::string> eight{first};  // dated lines without an amount, long and short, lines 2 to 9
    for (int i = 0; i < 4; ++i) eight.insert(eight.end(), {zero, three});
    eight.insert(eight.end(), {cheque("30/06/2005", "800.50"), third, closing});
    const std::vector<Case> cases{
        {"an amount with a blank date, then the date filled",
         {{{first, cheque("", "800.50"), third, closing}, refusal + "(debe 800.50)", {}, {}},
          {mended, "", booked, counted}}},
        {"an amount with a blank date and the closing line made to match, then the date filled",
         {{{first, cheque("", "800.50"), third, fileLine(fields("30/06/2005", "", "0", "3200.00", "71104"))},
           refusal + "(debe 800.50)", {}, {}},
          {mended, "", booked, counted}}},
        {"\"800,50\" with a blank date, then the date filled, then the amount",
         {{{first, cheque("", "800,50"), third, closing}, refusal + "(debe 800,50)", {}, {}},
          {{first, cheque("30/06/2005", "800,50"), third, closing}, ", línea 2, campo 10: \"800,50\" no es un importe", {}, {}},
          {mended, "", booked, counted}}},
        {"a totals line without a date, then removed",
         {{{first, fileLine(fields("", "", "4000.50", "4000.50")), cheque("30/06/2005", "800.50"), third, closing},
           refusal + "(debe 4000.50, haber 4000.50)", {}, {}},
          {mended, "", booked, counted}}},
        {"a debit without an account, then a credit of blanks, then both filled",
         {{{first, fileLine(fields("30/06/2005", "7", "800.50", "0", "")), third, closing},
           ", línea 2" + noAccount + "(debe 800.50)", {}, {}},
          {{first, cheque("30/06/2005", "800.50"), third, fileLine(fields("30/06/2005", "", "0", "4000.50", "   "))},
           ", línea 4" + noAccount + "(haber 4000.50)", {}, {}},
          {mended, "", booked, counted}}},
        {"a debit line of ten fields", {{{first, fileLine(ten), third, closing}, "", booked, counted}}},
        {"headings of ten and eleven fields, an empty line, a line of empty fields and a blank date without amount",
         {{{heading10, first, heading11, "", cheque("30/06/2005", "800.50"), blank, third, fileLine(fields("", "7", "0", "")), closing},
           "",
           {{"2", "1110102", "D", "1200", "   7"},
            {"4", "1110102", "D", "800.5", "   7"},
            {"6", "1110102", "D", "2000", "NULL"},
            {"8", "71104", "H", "4000.5", "NULL"}},
           "Leidas 9 Grabadas:4 Omitidas: 5"}}},
        {"headings beside 0 in field 10 and in field 11",
         {{{fileLine({"Cuenta", "Fecha", "Venc", "", "", "", "", "Banco", "Nro", "0", "Haber"}), first,
            fileLine({"Cuenta", "Fecha", "Venc", "", "", "", "", "Banco", "Nro", "Debe", "0.00"}), cheque("30/06/2005", "800.50"),
            third, closing},
           "",
           {{"2", "1110102", "D", "1200", "   7"},
            {"4", "1110102", "D", "800.5", "   7"},
            {"5", "1110102", "D", "2000", "NULL"},
            {"6", "71104", "H", "4000.5", "NULL"}},
           "Leidas 6 Grabadas:4 Omitidas: 2"}}},
        // The cheque of 800.50 lost from the entry is named, though the closing line was made to match without
        // it; a short line without a date is a note.
        {"a dated line of nine fields and one of three, the closing line made to match and a note, then mended",
         {{{first, nine, three, "nota\tbreve", third, fileLine(fields("30/06/2005", "", "0", "3200.00", "71104"))},
           "",
           {{"1", "1110102", "D", "1200", "   7"}, {"4", "1110102", "D", "2000", "NULL"}, {"5", "71104", "H", "3200", "NULL"}},
           "Leidas 6 Grabadas:3 Omitidas: 3",
           {2, 3},
           ", líneas 2 y 3: sin importe en los campos 10 y 11, no se grabaron"},
          {mended, "", booked, counted}}},
        {"a line of 0 and 0",
         {{{first, zero, cheque("30/06/2005", "800.50"), third, closing},
           "",
           {{"1", "1110102", "D", "1200", "   7"},
            {"3", "1110102", "D", "800.5", "   7"},
            {"4", "1110102", "D", "2000", "NULL"},
            {"5", "71104", "H", "4000.5", "NULL"}},
           "Leidas 5 Grabadas:4 Omitidas: 1",
           {2},
           ", línea 2: sin importe en los campos 10 y 11, no se grabó"}}},
        {"eight dated lines without an amount, of eleven fields and of three",
         {{eight,
           "",
           {{"1", "1110102", "D", "1200", "   7"},
            {"10", "1110102", "D", "800.5", "   7"},
            {"11", "1110102", "D", "2000", "NULL"},
            {"12", "71104", "H", "4000.5", "NULL"}},
           "Leidas 12 Grabadas:4 Omitidas: 8",
           {2, 3, 4, 5, 6, 7, 8, 9},
           ", líneas 2, 3, 4, 5, 6 y 3 más: sin importe en los campos 10 y 11, no se grabaron; la lista completa está "
           "en el registro de errores " + log}}},
        {"debits and credits that differ, then mended",
         {{{first, cheque("30/06/2005", "800.50"), fileLine(fields("01/07/2005", "", "2100.00", "0")), closing},
           ": el debe suma 4100.5 en 3 líneas y el haber 4000.5 en 1 línea; difieren en 100 y el asiento no balancea", {}, {}},
          {mended, "", booked, counted}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // i runs one past the last run; std::min then repeats the last run unchanged, which must
        // give the same result again.
        for (std::size_t i = 0; i <= c.runs.size(); ++i) {
            SCOPED_TRACE(i == c.runs.size() ? std::string("run again unchanged") : "run " + std::to_string(i + 1));
            const Run& r = c.runs[std::min(i, c.runs.size() - 1)];
            // The snapshot lets a refusal be proved to change nothing.
            const Rows before = rows("SELECT * FROM MV_ASIENTOS ORDER BY ID");
            // The log accumulates across runs, so the expectation starts from its current content
            // and adds only this run's lines.
            std::string logged = errorLog();
            writeFile(r.file);
            if (!r.refusal.empty())
                prompter.expectMessage(path() + r.refusal, ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
            if (!r.box.empty()) prompter.expectMessage(path() + r.box, ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
            load();
            EXPECT_TRUE(prompter.satisfied()) << prompter.report();
            // Whatever the file, one voucher under the booklet's first number, the next one proposed.
            EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), (Rows{{"2"}}));
            EXPECT_EQ(rows("SELECT NUMERO FROM V_MV_CTROL_CPTE WHERE TC = '  SI'"), (Rows{{"00000001"}}));
            if (!r.refusal.empty()) {
                // On refusal, LblDetalle is exactly the box text, without counts or end text.
                EXPECT_EQ(rows("SELECT * FROM MV_ASIENTOS ORDER BY ID"), before);
                EXPECT_EQ(window.LblDetalle.caption, path() + r.refusal);
                EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> ERROR");
                continue;
            }
            EXPECT_EQ(rows("SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, IDBANCO FROM MV_ASIENTOS WHERE TC = '  SI' "
                           "AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X' ORDER BY SECUENCIA"),
                      r.written);
            // The table's total equals the voucher's rows, so the earlier voucher was replaced
            // rather than kept beside the new one.
            EXPECT_EQ(rows("SELECT COUNT(*) FROM MV_ASIENTOS"), (Rows{{std::to_string(r.written.size())}}));
            // unbalanced() returns no rows: debits equal credits for every file that writes.
            EXPECT_EQ(unbalanced(), Rows{});
            // Each dated line without an amount gets its own log line in the singular; the box,
            // when there is one, adds one line after them.
            for (const int line : r.unamounted)
                logged += logLine(fmt::format("{}, línea {}: sin importe en los campos 10 y 11, no se grabó", path(), line));
            if (!r.box.empty()) logged += logLine(path() + r.box);
            EXPECT_EQ(errorLog(), logged);
            // Every run that writes replaces the voucher the file's first load wrote.
            EXPECT_EQ(window.LblDetalle.caption, r.counts + "; reemplazan los de la corrida anterior ---> FINALIZADO");
            EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> FINALIZADO");
        }
    }
}

// With no entry number for month 6 of period 0 in the blank register, the load stops before
// writing. No line with NUMERO ASIENTO 0 appears, the booklet stays at 0 because no number is
// taken, and the end is DETENIDO.
TEST_F(OpeningCheques, NoEntryNumberWritesNothing)
{
    entryNumberAnswersZero(6, 0, "    ");
    writeFile({fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "0", "150", "71104"))});
    prompter.expectMessage(path() + ": no hay número de asiento para el mes 6 del período 0; no se graba nada",
                           ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
    load();
    EXPECT_TRUE(rows("SELECT * FROM MV_ASIENTOS WHERE TC = '  SI' OR [NUMERO ASIENTO] = 0").empty());
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), (Rows{{"0"}}));
    EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> DETENIDO");
}

// A Cancelado left true before the load does not stop it. The second load replaces the first,
// leaving one voucher of two lines, and cmdImportar is enabled again.
TEST_F(OpeningCheques, ASecondRunReplacesTheFirstAndAStaleCancelIsForgotten)
{
    writeFile({fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "0", "150", "71104"))});
    window.Cancelado = true;
    load();
    load();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(rows("SELECT NUMERO, COUNT(*) FROM MV_ASIENTOS GROUP BY NUMERO"), (Rows{{"00000001", "2"}}));
    EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> FINALIZADO");
    EXPECT_TRUE(window.cmdImportar.enabled);
}

// Each of these files is refused whole as ERROR with nothing written; for the amount "1x" only the
// start of the message is matched.
TEST_F(OpeningCheques, AFileThatCannotBeReadWritesNothing)
{
    struct Case {
        const char* what;
        std::vector<std::string> file;
        const char* message;
    };
    const std::vector<Case> cases{
        {"a heading with an amount", {fileLine(fields("Fecha", "", "150", "0"))}, ", línea 1, campo 2: \"Fecha\" no es una fecha"},
        // A date mistyped beside an amount the file cannot read either: a cheque all the same, never a heading.
        {"a heading with figures that are no number", {fileLine(fields("3O/06/2005", "", "0", "800,50"))},
         ", línea 1, campo 2: \"3O/06/2005\" no es una fecha"},
        {"an amount that is no number", {fileLine(fields("30/06/2005", "", "1x", "0"))}, ", línea 1, campo 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.file);
        prompter.expectMessage(ui::startsWith(path() + c.message), ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
        load();
        EXPECT_TRUE(lines().empty());
        EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> ERROR");
    }
    // With the file gone, the booklet stays at 0: no number is taken before the file is read.
    std::filesystem::remove(drives.path() / "d" / "libro5.txt");
    prompter.expectMessage(ui::startsWith(path() + ": "), ui::vbOKOnly | ui::vbCritical, "Migrador", ui::vbOK);
    load();
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), (Rows{{"0"}}));
}

// --cheque-file makes the script write libro5.txt into the d folder that the load reads.
TEST_F(OpeningCheques, TheDemoFileLoadsNamingItsDatedLineWithoutAnAmount)
{
    testing_support::runFixtureScript("../../tools/demo/make_legacy_folder.py",
                                      {legacy.path().string(), "--cheque-file", (drives.path() / "d").string()});
    prompter.expectMessage(path() + ", línea 6: sin importe en los campos 10 y 11, no se grabó",
                           ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
    load();
    EXPECT_TRUE(prompter.satisfied()) << prompter.report();
    // Eight lines less the note, the one without a date or an amount and the dated one of four fields, the one
    // of ten fields among them; the last one balances the entry: 150 + 10 + 10 debited, 150 + 20 credited.
    EXPECT_EQ(rows("SELECT COUNT(*), COUNT(IDBANCO), COUNT(DISTINCT NUMERO) FROM MV_ASIENTOS WHERE TC = '  SI'"),
              (Rows{{"5", "2", "1"}}));
    EXPECT_EQ(rows("SELECT SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE 0 END), "
                   "SUM(CASE WHEN [DEBE-HABER] = 'H' THEN IMPORTE ELSE 0 END) FROM MV_ASIENTOS WHERE TC = '  SI'"),
              (Rows{{"170", "170"}}));
    EXPECT_EQ(rows("SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, IDBANCO FROM MV_ASIENTOS ORDER BY SECUENCIA"),
              (Rows{{"1", "1110102", "D", "150", "   7"},
                    {"2", "1110102", "H", "150", "NULL"},
                    {"3", "1110102", "H", "20", "0150"},
                    {"5", "1110102", "D", "10", "NULL"},
                    {"7", "71104", "D", "10", "NULL"}}));
    // The narrative keeps its ñ.
    EXPECT_EQ(rows("SELECT DETALLE FROM MV_ASIENTOS WHERE SECUENCIA = 1"), (Rows{{"Cheque de Nuñez"}}));
    // Eight lines read, five written, three left out.
    EXPECT_EQ(window.LblDetalle.caption, "Leidas 8 Grabadas:5 Omitidas: 3 ---> FINALIZADO");
    EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> FINALIZADO");
}

// After cheque voucher 1, the stock opening {18} takes 00000002 from the same "  SI" booklet and
// leaves it at 3. Loading the cheques again reuses 00000001 instead of taking 3, so the control
// table holds both numbers and the booklet stays at 3.
TEST_F(OpeningCheques, TheStockBalancesTakeTheNextOpeningNumber)
{
    writeFile({fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "0", "150", "71104"))});
    load();
    ASSERT_EQ(rows("SELECT DISTINCT NUMERO FROM MV_ASIENTOS WHERE TC = '  SI'"), (Rows{{"00000001"}}));
    // The article for SALDOSTK's code 1001 exists beforehand, its code right-aligned in
    // IDARTICULO, with unit "  UN".
    execute("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('                     1001', 'A', '  UN')");
    // SALDOSTK is written into the legacy folder as one row: 5 units of 1001 in depot 1.
    testing_support::LegacyTables()
        .table("SALDOSTK", {{{"CODI_FTE", testing_support::text("1001")},
                             {"DESC_FTE", testing_support::text("A")},
                             {"UNID_FTE", testing_support::text("UN")},
                             {"CANT_FTE", testing_support::number("5")},
                             {"DEPO_FTE", testing_support::text("1")}}})
        .write(legacy.path());
    run({18});  // "Saldos Stock"
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(rows("SELECT DISTINCT IDCOMPROBANTE FROM V_MV_STOCK"), (Rows{{"000100000002X"}}));
    EXPECT_EQ(rows("SELECT DISTINCT NUMERO FROM MV_ASIENTOS WHERE TC = '  SI'"), (Rows{{"00000001"}}));
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), (Rows{{"3"}}));

    // The file loaded again keeps its number; the stock opening keeps its own.
    load();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(rows("SELECT DISTINCT NUMERO FROM MV_ASIENTOS WHERE TC = '  SI'"), (Rows{{"00000001"}}));
    EXPECT_EQ(rows("SELECT DISTINCT IDCOMPROBANTE FROM V_MV_STOCK"), (Rows{{"000100000002X"}}));
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), (Rows{{"3"}}));
    EXPECT_EQ(rows("SELECT NUMERO FROM V_MV_CTROL_CPTE WHERE TC = '  SI' ORDER BY NUMERO"),
              (Rows{{"00000001"}, {"00000002"}}));
}

TEST_F(OpeningCheques, AFieldTooWideForItsColumnIsRefusedAndNothingIsWritten)
{
    writeFile({fileLine(fields("30/06/2005", "7", "150", "0")),
               fileLine(fields("30/06/2005", "", "0", "20", "1110102030405060")),  // account of 16
               fileLine(fields("30/06/2005", "", "0", "130", "71104"))});
    prompter.expectMessage(ui::startsWith(path() + ", línea 2: 8152"), ui::vbCritical | ui::vbOKOnly,
                           "Aviso al Operador!", ui::vbOK);
    load();
    EXPECT_TRUE(rows("SELECT * FROM MV_ASIENTOS WHERE TC = '  SI'").empty());
    EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), (Rows{{"0"}}));
    EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> DETENIDO");
}

// Each case first runs the cheque import, so LblDetalle holds that task's FINALIZADO text; the
// load must replace it with its own text.
TEST_F(OpeningCheques, TheButtonEndsWithTheFilesOwnCountsNotAnotherTasksText)
{
    const std::string closing = fileLine(fields("30/06/2005", "", "0", "150", "71104"));
    struct Case {
        const char* what;
        std::vector<std::string> file;
        std::function<void()> fault;
        std::string lblDetalle, lblTablaEnd;
    };
    // A written file shows its counts plus the end text: the short line and the line without a
    // date or amount are both read and left out, giving 4, 2 and 2. A stop leaves the bare counts,
    // the end text going to lblTabla only. An unreadable file leaves the refusal text.
    const std::vector<Case> cases{
        {"written, a short line and one without a date or an amount left out",
         {fileLine(fields("30/06/2005", "7", "150", "0")), "short\tline", fileLine(fields("", "7", "0", "0")), closing},
         [] {},
         "Leidas 4 Grabadas:2 Omitidas: 2 ---> FINALIZADO",
         " ---> FINALIZADO"},
        {"stopped without an entry number",
         {fileLine(fields("30/06/2005", "7", "150", "0")), closing},
         [this] {
             entryNumberAnswersZero(6, 0, "    ");
             prompter.expectMessage(ui::startsWith(path() + ": no hay número de asiento"), ui::vbOKOnly | ui::vbCritical,
                                    "Migrador", ui::vbOK);
         },
         "Leidas 2 Grabadas:0 Omitidas: 0",
         " ---> DETENIDO"},
        {"a file that cannot be read",
         {fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("Fecha", "", "0", "150"))},
         [this] {
             prompter.expectMessage(path() + ", línea 2, campo 2: \"Fecha\" no es una fecha", ui::vbOKOnly | ui::vbCritical,
                                    "Migrador", ui::vbOK);
         },
         path() + ", línea 2, campo 2: \"Fecha\" no es una fecha",
         " ---> ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write({cheque("1", "7")});
        importCheques();
        ASSERT_TRUE(window.LblDetalle.caption.ends_with(" ---> FINALIZADO")) << window.LblDetalle.caption;
        writeFile(c.file);
        c.fault();
        load();
        EXPECT_TRUE(prompter.satisfied()) << prompter.report();
        EXPECT_EQ(window.LblDetalle.caption, c.lblDetalle);
        EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques" + c.lblTablaEnd);
    }
}

// While there is no earlier voucher, a file holding only a title and a column heading shows counts
// alone, with no box and no log line.
TEST_F(OpeningCheques, AFileWithoutAChequeKeepsTheEarlierVoucherAndSaysWhichInOneBoxAndOneLogLine)
{
    const std::string title = "Saldo inicial de cheques";  // one field
    const std::string columns = fileLine({"Cuenta", "Fecha", "Venc", "", "", "", "", "Banco", "Nro", "Debe"});  // ten

    // No earlier voucher: the counts say it all, and there is nothing the operator must know beside them.
    writeFile({title, columns});
    load();
    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(errorLog(), "");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(window.LblDetalle.caption, "Leidas 2 Grabadas:0 Omitidas: 2 ---> FINALIZADO");
    EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> FINALIZADO");

    writeFile({title, columns, fileLine(fields("30/06/2005", "7", "150", "0")),
               fileLine(fields("30/06/2005", "", "0", "150", "71104"))});
    load();
    const Rows earlier = rows("SELECT * FROM MV_ASIENTOS ORDER BY ID");
    ASSERT_EQ(earlier.size(), 2u);
    const Rows booklet = rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'");
    const Rows used = rows("SELECT SUCURSAL, NUMERO, LETRA FROM V_MV_CTROL_CPTE WHERE TC = '  SI'");
    ASSERT_EQ(used, (Rows{{"0001", "00000001", "X"}}));

    // Box suffix naming the kept voucher by register, branch, number and letter.
    const std::string kept = ": no se grabó nada y se conserva el comprobante anterior SI 0001-00000001-X";
    const std::string zero = fileLine(fields("30/06/2005", "7", "0", "0"));
    struct Case {
        const char* what;
        std::vector<std::string> file;
        std::string box;
        std::vector<std::string> logged;  // the box's line last
        const char* lblDetalle;
    };
    // Every case keeps the earlier voucher, the booklet and the control row, and the box reaches
    // the log as its last line, after one line per dated line without an amount. At most five
    // lines are listed: six give "3, 4, 5, 6, 7 y 1 más" and the log's path.
    const std::vector<Case> cases{
        {"emptied to its header", {title, columns}, path() + " no tiene ningún cheque" + kept, {}, "Leidas 2 Grabadas:0 Omitidas: 2"},
        {"a line without a date or an amount", {title, columns, fileLine(fields("", "7", "", ""))},
         path() + " no tiene ningún cheque" + kept, {}, "Leidas 3 Grabadas:0 Omitidas: 3"},
        // The line without an amount has its own log line, and its count goes into the one box.
        {"a line without an amount", {title, columns, fileLine(fields("30/06/2005", "7", "0", "0"))},
         path() + " no tiene ningún cheque (línea 3: sin importe en los campos 10 y 11)" + kept,
         {path() + ", línea 3: sin importe en los campos 10 y 11, no se grabó"}, "Leidas 3 Grabadas:0 Omitidas: 3"},
        {"a dated line of four fields and one of nine", {title, columns, fileLine({"1110102", "30/06/2005", "", "150"}),
          fileLine({"1110102", "30/06/2005", "", "", "", "", "", "7", "150"})},
         path() + " no tiene ningún cheque (líneas 3 y 4: sin importe en los campos 10 y 11)" + kept,
         {path() + ", línea 3: sin importe en los campos 10 y 11, no se grabó",
          path() + ", línea 4: sin importe en los campos 10 y 11, no se grabó"},
         "Leidas 4 Grabadas:0 Omitidas: 4"},
        {"six lines without an amount", {title, columns, zero, zero, zero, zero, zero, zero},
         path() + " no tiene ningún cheque (líneas 3, 4, 5, 6, 7 y 1 más: sin importe en los campos 10 y 11; la lista "
                  "completa está en el registro de errores " + (folder.path() / "QVERR.LOG").string() + ")" + kept,
         {path() + ", línea 3: sin importe en los campos 10 y 11, no se grabó",
          path() + ", línea 4: sin importe en los campos 10 y 11, no se grabó",
          path() + ", línea 5: sin importe en los campos 10 y 11, no se grabó",
          path() + ", línea 6: sin importe en los campos 10 y 11, no se grabó",
          path() + ", línea 7: sin importe en los campos 10 y 11, no se grabó",
          path() + ", línea 8: sin importe en los campos 10 y 11, no se grabó"},
         "Leidas 8 Grabadas:0 Omitidas: 8"},
        {"an empty file", {}, path() + " no tiene ningún cheque" + kept, {}, "Leidas 0 Grabadas:0 Omitidas: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the log so that each case's expected log starts empty.
        std::filesystem::remove(folder.path() / "QVERR.LOG");
        writeFile(c.file);
        prompter.expectMessage(c.box, ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
        load();
        EXPECT_TRUE(prompter.satisfied()) << prompter.report();
        std::string log;
        for (const std::string& line : c.logged) log += logLine(line);
        EXPECT_EQ(errorLog(), log + logLine(c.box));
        EXPECT_EQ(rows("SELECT * FROM MV_ASIENTOS ORDER BY ID"), earlier);
        EXPECT_EQ(rows("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  SI'"), booklet);
        EXPECT_EQ(rows("SELECT SUCURSAL, NUMERO, LETRA FROM V_MV_CTROL_CPTE WHERE TC = '  SI'"), used);
        EXPECT_EQ(window.LblDetalle.caption, std::string(c.lblDetalle) + " ---> FINALIZADO");
        EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> FINALIZADO");
    }

    // The file filled again replaces the kept voucher under its number.
    writeFile({fileLine(fields("30/06/2005", "7", "200", "0")), fileLine(fields("30/06/2005", "", "0", "200", "71104"))});
    // The voucher kept through the cases is replaced under 00000001, now for 200.
    load();
    EXPECT_EQ(rows("SELECT NUMERO, [DEBE-HABER], IMPORTE FROM MV_ASIENTOS ORDER BY ID"),
              (Rows{{"00000001", "D", "200"}, {"00000001", "H", "200"}}));
}

// With the booklet below zero, the load ends as ERROR, and LblDetalle holds only the counts of the
// two lines read. expectLoggedBelowZero checks that the cause is logged under ImportaSaldoCheques
// together with the path.
TEST_F(OpeningCheques, AStopByTheNumberingNamesItsCauseOnceInItsBoxAndOnceInTheLog)
{
    writeFile({fileLine(fields("30/06/2005", "7", "150", "0")), fileLine(fields("30/06/2005", "", "0", "150", "71104"))});
    bookletBelowZero("SI");
    load();
    EXPECT_TRUE(prompter.satisfied()) << prompter.report();
    expectLoggedBelowZero("ImportaSaldoCheques", path(), "SI");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(window.LblDetalle.caption, "Leidas 2 Grabadas:0 Omitidas: 0");
    EXPECT_EQ(window.lblTabla.caption, "Saldo inicial de cheques ---> ERROR");
}

}  // namespace
