// Generated legacy stock balances and sales through ImportaSaldosStock and ImportaMovimientosStock, as the
// operator runs them: "Iniciar/Importar" with the entry "Saldos Stock" twice, then twice with "Movimientos de
// Stock de Ventas", as installers run a task again, the window shown (offscreen when there is no display) and the
// Qt event pump, and again without a window. The database is prepared before the clock starts with the demo
// data (its articles and the "SI" booklet). Every balance is on a known article; half of the sales are on
// articles the ERP lacks.
//
// The opening is one transaction: per balance the article's existence read and the line's INSERT, then the
// booklet's advance and the used number; run again, it reads the opening's lines and every balance, and
// writes nothing. The history first reads the rows earlier runs wrote, then writes
// each sale in a transaction of its own, after the article's read; run again, it reads them all and passes
// over every sale. Against raw prepared SQLite in the same run, into identical databases:
//   (a) the same units of work: the legacy tables' records read through the DBF reader, the same reads, the
//       same transactions, the same final rows;
//   (b) the ideal: the final rows alone, no reads (the opening in one transaction, a sale per transaction),
//       printed for information.
// Each is timed in CPU seconds, the faster of two runs.
// Usage: bench_stock_imports [records] (default 100000; the legacy folder is generated first).

#include "bench/BenchSupport.h"
#include "bench/ImportRuns.h"
#include "bench/LegacyReads.h"
#include "core/DB_Dll.h"
#include "importer/Importar.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace {

using bench::check;
using bench::countRows;
using bench::fail;
using bench::loadDemoData;
using bench::runEntry;
constexpr std::size_t kVentas = 15, kSaldosStock = 18;

struct Seconds {
    double opening = 0, openingAgain = 0, history = 0, again = 0;
};

Seconds faster(const Seconds& a, const Seconds& b)
{
    return {std::min(a.opening, b.opening), std::min(a.openingAgain, b.openingAgain), std::min(a.history, b.history),
            std::min(a.again, b.again)};
}

Seconds importStock(Importar& window, const std::filesystem::path& legacy, long records)
{
    loadDemoData();
    window.TxtPathDatos.text = legacy.string();
    Seconds seconds;
    seconds.opening = runEntry(window, kSaldosStock);
    if (countRows("V_MV_STOCK WHERE TC = '  SI'") != records)
        fail(fmt::format("{} opening lines written, {} expected: {}", countRows("V_MV_STOCK WHERE TC = '  SI'"), records,
                         window.LblDetalle.caption));
    seconds.openingAgain = runEntry(window, kSaldosStock);
    if (countRows("V_MV_STOCK WHERE TC = '  SI'") != records ||
        !window.LblDetalle.caption.ends_with(" ya estaba importado FINALIZADO "))
        fail("the opening run again did not find SALDOSTK as it wrote it: " + window.LblDetalle.caption);
    for (double* run : {&seconds.history, &seconds.again}) {
        *run = runEntry(window, kVentas);
        if (countRows("V_MV_STOCKHIS") != records)
            fail(fmt::format("{} history rows written, {} expected: {}", countRows("V_MV_STOCKHIS"), records,
                             window.LblDetalle.caption));
    }
    if (!window.LblDetalle.caption.ends_with(fmt::format(" {} ya estaban importados FINALIZADO ", records)))
        fail("the second run of the history did not pass over every sale: " + window.LblDetalle.caption);
    return seconds;
}

// One prepared statement, stepped with the values bound.
struct Statement {
    Statement(sqlite3* db, const std::string& text) : db_(db) { check(sqlite3_prepare_v2(db, text.c_str(), -1, &s_, nullptr), db); }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void run(const std::vector<sqlite3_value*>& values = {})
    {
        for (std::size_t c = 0; c < values.size(); ++c) sqlite3_bind_value(s_, static_cast<int>(c) + 1, values[c]);
        int code = sqlite3_step(s_);
        while (code == SQLITE_ROW) code = sqlite3_step(s_);
        check(code, db_);
        sqlite3_reset(s_);
    }
    // One text bound, the rows it answers read.
    void run(const std::string& text)
    {
        sqlite3_bind_text(s_, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        run();
    }
    // Every value of every row it answers read as text; how many rows there were.
    long readAll()
    {
        long rows = 0;
        int code;
        while ((code = sqlite3_step(s_)) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(s_); ++c) sqlite3_column_text(s_, c);
        }
        check(code, db_);
        sqlite3_reset(s_);
        return rows;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

// The opening's lines and the history's rows of `source`, written into the new database `target`, with the
// reads of the imports (`reads`: the legacy tables' records in `legacy` too) or without; the CPU seconds of
// each.
Seconds rawPrepared(const std::filesystem::path& folder, const std::filesystem::path& legacy, const std::string& source,
                    const std::string& target, bool reads)
{
    bench::logIn(folder, target);
    loadDemoData();
    sqlite3* db = bench::openRaw(folder / (target + ".sqlite"));
    bench::attachSource(db, folder / (source + ".sqlite"));
    // The article code, last, as the key each read is bound with.
    bench::CopiedRows lines, history;
    bench::readRows(db, "SELECT *, IDARTICULO FROM source.V_MV_STOCK WHERE TC = '  SI' ORDER BY ID", lines, 0, true);
    bench::readRows(db, "SELECT *, IDARTICULO FROM source.V_MV_STOCKHIS ORDER BY ID", history, 0, true);
    bench::detachSource(db);

    Seconds seconds;
    {
        Statement begin(db, "BEGIN"), commit(db, "COMMIT");
        Statement article(db, "SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = ?");
        Statement describe(db, "SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ?");
        Statement line(db, lines.insertInto("V_MV_STOCK")), row(db, history.insertInto("V_MV_STOCKHIS"));
        // The rows the history's earlier runs wrote, as it reads them before its first sale.
        Statement stored(db, "SELECT TC, IDCOMPROBANTE, CUENTAPROVEEDOR, SECUENCIA, FECHA, IDARTICULO, IDUNIDAD, CANTIDAD, "
                             "IDDEPOSITO, COSTO, IVARI, PRECIOVENTA, UNEGOCIO, IDMOTIVOSTOCK, ID FROM V_MV_STOCKHIS WHERE "
                             "TRANSMISION = 4 AND CLASEPRECIO = 4");
        // The opening's lines, as its run again reads them before the first balance.
        Statement opening(db, "SELECT IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, IDUNIDAD, CANTIDAD FROM V_MV_STOCK WHERE "
                              "TC = '  SI' ORDER BY ID");
        Statement booklet(db, "UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 2 WHERE CODIGO = '  SI' AND TALONARIO = 1 AND (X_ULTIMO_NRO IS NULL OR X_ULTIMO_NRO < 2)");
        Statement used(db, "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('  SI', '0001', '00000001', 'X')");
        bench::CpuClock clock;
        std::optional<bench::DbfRows> balances;
        if (reads) balances.emplace(legacy, "SALDOSTK");
        begin.run();
        for (std::size_t i = 0; i < lines.values.size(); ++i) {
            if (reads) {
                if (!balances->next()) fail("SALDOSTK holds fewer balances than the import wrote");
                article.run(lines.keys[i]);
            }
            line.run(lines.values[i]);
        }
        if (reads) balances->rest();
        booklet.run();
        used.run();
        commit.run();
        seconds.opening = clock.seconds();

        // The opening run again: its lines read, every balance read. The ideal writes nothing and reads nothing.
        clock = {};
        if (reads) {
            if (opening.readAll() != static_cast<long>(lines.values.size())) fail("the opening's lines were not all read back");
            bench::DbfRows again(legacy, "SALDOSTK");
            if (again.rest() != static_cast<long>(lines.values.size())) fail("SALDOSTK holds another number of balances");
        }
        seconds.openingAgain = clock.seconds();

        clock = {};
        std::optional<bench::DbfRows> sales;
        if (reads) {
            stored.readAll();
            sales.emplace(legacy, "VENTAS");
        }
        for (std::size_t i = 0; i < history.values.size(); ++i) {
            if (reads) {
                if (!sales->next()) fail("VENTAS holds fewer sales than the import wrote");
                describe.run(history.keys[i]);
            }
            begin.run();
            row.run(history.values[i]);
            commit.run();
        }
        if (reads) sales->rest();
        seconds.history = clock.seconds();

        // Run again: the rows read, every sale read and passed over. The ideal writes nothing and reads nothing.
        clock = {};
        if (reads) {
            if (stored.readAll() != static_cast<long>(history.values.size())) fail("the history's rows were not all read back");
            bench::DbfRows again(legacy, "VENTAS");
            if (again.rest() != static_cast<long>(history.values.size())) fail("VENTAS holds another number of sales");
        }
        seconds.again = clock.seconds();
    }
    sqlite3_close(db);
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    const bench::ImportBench bench(argc, argv, "bench_stock_imports [records]");
    const long records = bench.records();
    const std::filesystem::path& folder = bench.folder();
    bench.generate({"--stock", std::to_string(records)}, fmt::format("{} balances and {} sales", records, records));

    const auto [shown, hidden] = bench::withAndWithoutWindow(
        folder, [&](Importar& window) { return importStock(window, folder / "legacy", records); });
    const auto raw = [&](bool reads) {
        return bench::fasterOfTwo(reads ? "CRUDO" : "IDEAL", [&](const std::string& target) {
            return rawPrepared(folder, bench.legacy(), "VENTANA", target, reads);
        });
    };
    const Seconds same = raw(true), ideal = raw(false);

    std::printf("records: %ld balances, %ld sales\n", records, records);
    std::printf("                                          balances/s  balances again/s     sales/s   sales again/s\n");
    for (const auto& [what, s] : {std::pair<const char*, const Seconds&>{"imports, window shown:                ", shown},
                                  std::pair<const char*, const Seconds&>{"imports, no window:                   ", hidden},
                                  std::pair<const char*, const Seconds&>{"raw prepared, same units of work (a): ", same}})
        std::printf("%s  %10.0f  %16.0f  %10.0f  %14.0f\n", what, records / s.opening, records / s.openingAgain,
                    records / s.history, records / s.again);
    // The ideal runs again do nothing, so they have no rate.
    std::printf("%s  %10.0f  %16s  %10.0f  %14s\n", "raw prepared, ideal (b):              ", records / ideal.opening, "-",
                records / ideal.history, "-");
    bench::printRatio("opening", shown.opening, hidden.opening, same.opening);
    bench::printRatio("opening run again", shown.openingAgain, hidden.openingAgain, same.openingAgain);
    bench::printRatio("history", shown.history, hidden.history, same.history);
    bench::printRatio("history run again", shown.again, hidden.again, same.again);
    bench::printRatio("final rows only, opening", shown.opening, hidden.opening, ideal.opening);
    bench::printRatio("final rows only, history", shown.history, hidden.history, ideal.history);
    return 0;
}
