// Generated legacy open items through the balance imports, as the operator runs them: "Iniciar/Importar" with
// "Saldos de Clientes", then with "Saldos de Proveedores", then the button "Updatea NETO_FTE en Prov.", and
// both entries run again into what the first run wrote, as installers do after mending the folder; the window
// shown (offscreen when there is no display) with the Qt event pump, and again without a window.
//
// Before its loop the import reads every record's voucher, account, date, side, amount, due date and total (and
// a supplier's net), so that a voucher's records are compared with its lines together. Every tenth open item
// has no number of its own: the import then reads this side's first lines of those items' types, sets aside
// those a numbered record naming them on their account tells as they are, and looks each item up among the
// others by what it holds; an item alike none takes the lowest number free in its type, branch and letter,
// whose numbers are read then. Per record the import adds the date to the calendar on its own (once a run for
// each day), and for a record to write reads whether the account exists and the next entry number, and commits
// the account row when new with the two lines; a numbered record reads the voucher's lines on the account
// first (once for each voucher and account; every generated voucher has one record) and, for a customer,
// whether another customer's account holds the voucher. After each table the import reads the vouchers it
// wrote for that side, to name those no record holds on their account. The net pass reads SALDPROV and decides
// its items without number as the supplier balances do, then per record with a number reads whether the
// balances' line has another total and runs one UPDATE, and per item without number runs one UPDATE of the
// voucher found for it. Run again, every record passes over: the same reads before the loop (every item
// without number found among the first lines), the calendar and, for a numbered record, its voucher's lines,
// then the side's vouchers.
//
// Measured in one run:
//   - with the window and its event pump (what the operator gets),
//   - without a window (the same database work, no label shown, no events),
//   - the same units of work with raw prepared SQLite statements into an identical database: the legacy
//     tables read through the DBF reader (the fields of every record the import reads before its table's loop,
//     each record before its work, SALDPROV twice again for the net pass), the same reads, lookups and
//     transactions in the same order, the first run and the run again (the target: the imports within 2x),
//   - the ideal: the final rows alone, one transaction per record, no reads (for information).
// Then a run that refuses, window shown and not, into databases of its own: SALDCLIE holds advances of one
// customer without a number of their own (1,000 by default), all of one type, date and account, each of its
// own amount; the first run numbers and writes them all, and run again passes over each; then half of them
// have their amount changed and the entry is run again: those are refused, each beside the vouchers of its
// series no record holds, and the rest pass over. Measured: the unchanged run again and the refusing run (the
// target: within 2x of it), and what the refusing run leaves the operator, the characters of the error
// list's texts and the bytes it adds to the error log, in all and for each refusal.
// Each is timed in CPU seconds, the faster of two runs.
// Usage: bench_balance_imports [records] [advances] (default 100000 per table and 1000; the legacy folders are
// generated first).

#include "bench/BenchSupport.h"
#include "bench/ImportRuns.h"
#include "bench/LegacyReads.h"
#include "core/DB_Dll.h"
#include "core/ProgramServices.h"
#include "importer/Importar.h"
#include "platform/base/Text.h"
#include "platform/ui/ScriptedPrompter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using bench::check;
using bench::countRows;
using bench::fail;
using bench::runEntry;
using bench::Statement;
constexpr std::size_t kClientes = 11, kProveedores = 12;
// Every tenth generated open item has a zero number part (tools/demo/balance_tables.py).
constexpr long kSinNumeroCada = 10;

// Whether the `n`th record of a table (0 for the first) has no number of its own.
bool sinNumero(long n) { return (n + 1) % kSinNumeroCada == 0; }

struct Seconds {
    double customers = 0, suppliers = 0, net = 0, again = 0;
    double first() const { return customers + suppliers + net; }
};

Seconds faster(const Seconds& a, const Seconds& b)
{
    return {std::min(a.customers, b.customers), std::min(a.suppliers, b.suppliers), std::min(a.net, b.net),
            std::min(a.again, b.again)};
}

// Raw SQLite's first run (both tables and the net pass) and run again.
struct RawSeconds {
    double first = 0, again = 0;
};

RawSeconds faster(const RawSeconds& a, const RawSeconds& b) { return {std::min(a.first, b.first), std::min(a.again, b.again)}; }

void expectFinished(const Importar& window, const std::string& what, const std::string& end = " FINALIZADO ")
{
    const std::string& text = window.LblDetalle.caption;
    if (!text.ends_with(end)) fail(what + " did not finish with \"" + end + "\": " + text);
    if (window.MSFlexGrid1.textMatrix(window.MSFlexGrid1.rows() - 1, 0) != "")
        fail(what + " listed an error: " + window.MSFlexGrid1.textMatrix(window.MSFlexGrid1.rows() - 1, 1));
}

Seconds importBalances(Importar& window, const std::filesystem::path& legacy, long records)
{
    window.TxtPathDatos.text = legacy.string();
    Seconds seconds;
    seconds.customers = runEntry(window, kClientes);
    expectFinished(window, "Saldos de Clientes");
    seconds.suppliers = runEntry(window, kProveedores);
    expectFinished(window, "Saldos de Proveedores");
    const bench::CpuClock clock;
    window.CmdNETO_FTE_Click();
    seconds.net = clock.seconds();
    expectFinished(window, "Updatea NETO_FTE en Prov.");
    if (countRows("MV_ASIENTOS") != 4 * records)
        fail(fmt::format("{} entry lines written, {} expected", countRows("MV_ASIENTOS"), 4 * records));
    if (countRows("MV_ASIENTOS WHERE LIVA_IMPNETOGRAV IS NOT NULL") != records)
        fail(fmt::format("{} net amounts written, {} expected", countRows("MV_ASIENTOS WHERE LIVA_IMPNETOGRAV IS NOT NULL"),
                         records));

    const std::string passedOver = fmt::format(" {} ya estaban importados FINALIZADO ", records);
    seconds.again = runEntry(window, kClientes);
    expectFinished(window, "Saldos de Clientes run again", passedOver);
    seconds.again += runEntry(window, kProveedores);
    expectFinished(window, "Saldos de Proveedores run again", passedOver);
    if (countRows("MV_ASIENTOS") != 4 * records)
        fail(fmt::format("{} entry lines after the run again, {} expected", countRows("MV_ASIENTOS"), 4 * records));
    return seconds;
}

// The rows the window's run wrote, read before any clock starts: the entry lines in pairs (a record's two),
// the accounts by the record that made each.
struct FinalRows {
    bench::CopiedRows lines, accounts;
    std::map<std::string, std::size_t> accountOf;  // record → its row in `accounts`
    long records = 0;
};

void readFinalRows(sqlite3* db, FinalRows& rows)
{
    bench::readRows(db, "SELECT * FROM source.MV_ASIENTOS ORDER BY ID", rows.lines, 1);
    bench::readRows(db,
                    "SELECT c.CODIGO, c.DESCRIPCION, (SELECT (MIN(a.ID) + 1) / 2 FROM source.MV_ASIENTOS a WHERE "
                    "a.CUENTA = c.CODIGO AND a.SECUENCIA = 1) FROM source.MA_CUENTAS c",
                    rows.accounts, 0, true);
    for (std::size_t i = 0; i < rows.accounts.keys.size(); ++i) rows.accountOf[rows.accounts.keys[i]] = i;
    rows.records = static_cast<long>(rows.lines.values.size() / 2);
}

const char* text(sqlite3_value* value)
{
    const unsigned char* t = sqlite3_value_text(value);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// The raw side's statements on one database, and where each column stands in the copied lines.
struct Raw {
    Raw(sqlite3* db, const bench::CopiedRows& l, const bench::CopiedRows& accounts)
        : db(db),
          begin(db, "BEGIN"),
          commit(db, "COMMIT"),
          line(db, l.insertInto("MV_ASIENTOS")),
          account(db, accounts.insertInto("MA_CUENTAS")),
          dayThere(db, "SELECT FECHA FROM MA_CALENDARIO WHERE FECHA = ?"),
          day(db, "INSERT INTO MA_CALENDARIO (FECHA, NOLABORABLE) VALUES (?, 0)"),
          accountThere(db, "SELECT * FROM MA_CUENTAS WHERE CODIGO = ?"),
          entryNumber(db, "SELECT MAX([NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE MES_OPERATIVO = ? AND TIPO_REG = ? AND "
                          "PERIODO = ?"),
          voucherThere(db, "SELECT SECUENCIA, TRANSMISION, IMPORTE, VENCIMIENTO, CABIMPORTE, LIVA_TOTAL FROM MV_ASIENTOS "
                           "WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ? AND CUENTA = ?"),
          customerThere(db, "SELECT DISTINCT A.CUENTA FROM MV_ASIENTOS A LEFT JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO "
                            "WHERE A.TC = ? AND A.SUCURSAL = ? AND A.NUMERO = ? AND A.LETRA = ? AND A.CUENTA <> ? AND "
                            "(C.TIPOVISTA = 'CL' OR (A.TRANSMISION = 4 AND A.SECUENCIA = 1 AND A.IDVENDEDOR IS NOT NULL)) "
                            "ORDER BY A.CUENTA"),
          otherTotal(db, "SELECT CABIMPORTE FROM MV_ASIENTOS " + kVatLine +
                             " AND TRANSMISION = 4 AND (CABIMPORTE IS NULL OR CABIMPORTE <> ?) ORDER BY ID"),
          net(db, "UPDATE MV_ASIENTOS SET LIVA_IMPNETOGRAV = ? " + kVatLine +
                      " AND (TRANSMISION IS NULL OR TRANSMISION <> 4 OR CABIMPORTE = ?)"),
          netWithoutNumber(db, "UPDATE MV_ASIENTOS SET LIVA_IMPNETOGRAV = ? WHERE CUENTA = ? AND TC = ? AND SUCURSAL = ? AND "
                               "NUMERO = ? AND LETRA = ? AND TRANSMISION = 4 AND SECUENCIA = 1 AND IDVENDEDOR IS NULL"),
          fecha(l.column("FECHA")), cuenta(l.column("CUENTA")), mes(l.column("MES_OPERATIVO")),
          tipoReg(l.column("TIPO_REG")), periodo(l.column("PERIODO")), tc(l.column("TC")), sucursal(l.column("SUCURSAL")),
          numero(l.column("NUMERO")), letra(l.column("LETRA")), neto(l.column("LIVA_IMPNETOGRAV")),
          vendedor(l.column("IDVENDEDOR")), cabImporte(l.column("CABIMPORTE")), importe(l.column("IMPORTE")),
          vencimiento(l.column("VENCIMIENTO")),
          figures{l.column("CUENTA"),   l.column("TC"),          l.column("SUCURSAL"),   l.column("LETRA"),
                  l.column("FECHA"),    l.column("DEBE-HABER"),  l.column("IMPORTE"),    l.column("VENCIMIENTO"),
                  l.column("CABIMPORTE"), l.column("LIVA_TIPO"), l.column("LIVA_TOTAL")}
    {
    }

    // A statement run once on its own, its rows read as `each` takes them.
    template <class Each>
    void read(const std::string& sql, const std::vector<std::string>& values, Each each)
    {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db);
        for (std::size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(statement, static_cast<int>(i) + 1, values[i].c_str(), -1, SQLITE_TRANSIENT);
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) each(statement);
        check(code == SQLITE_DONE ? SQLITE_OK : code, db);
        sqlite3_finalize(statement);
    }

    // The supplier's line of a voucher that carries its VAT figures, as the net pass picks it.
    inline static const std::string kVatLine = "WHERE CUENTA = ? AND TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ? "
                                               "AND (LIVA_TOTAL <> 0 OR CABIMPORTE = 0 OR LIVA_TOTAL IS NULL OR CABIMPORTE "
                                               "IS NULL)";

    sqlite3* db;
    Statement begin, commit, line, account, dayThere, day, accountThere, entryNumber, voucherThere, customerThere,
        otherTotal, net, netWithoutNumber;
    std::size_t fecha, cuenta, mes, tipoReg, periodo, tc, sucursal, numero, letra, neto, vendedor, cabImporte, importe,
        vencimiento;
    // The columns a voucher without number is known by, account and type first, as the import compares them.
    std::vector<std::size_t> figures;
};

// One side's records: its table, its lines' first record and count, and whether its lines carry a salesperson.
struct SideRecords {
    const char* table;
    long first, count;
    bool customers;
};

// The voucher (type, branch, number, letter) on an account as one text.
std::string onAccount(const std::string& tc, const std::string& sucursal, const std::string& numero,
                      const std::string& letra, const std::string& cuenta)
{
    return tc + sucursal + numero + letra + '\x1f' + cuenta;
}

// What the import decides before a side's loop, the read of the table's fields first: the vouchers the records
// hold on their accounts, the numbered ones' and those found or numbered anew for each item without number.
std::unordered_set<std::string> decideBeforeTheLoop(Raw& raw, const FinalRows& rows, const std::filesystem::path& legacy,
                                                    const SideRecords& side, bool again)
{
    const bench::CopiedRows& l = rows.lines;
    const auto first = [&](long n) -> const std::vector<sqlite3_value*>& { return l.values[2 * (side.first + n)]; };
    std::vector<std::string> fields{"TIPO_FTE", "NUME_FTE", "CUEN_FTE", "FECH_FTE", "DH_FTE", "IMPO_FTE", "VENC_FTE", "CTOT_FTE"};
    if (!side.customers) fields.push_back("NETO_FTE");
    bench::DbfRows(legacy, side.table, fields).rest();
    // The numbered records by the voucher they name on their account.
    std::unordered_map<std::string, const std::vector<sqlite3_value*>*> named;
    std::set<std::string> kinds, kindsOnAccounts;
    for (long n = 0; n < side.count; ++n) {
        const auto& f = first(n);
        const std::string key = onAccount(text(f[raw.tc]), text(f[raw.sucursal]), text(f[raw.numero]), text(f[raw.letra]),
                                          text(f[raw.cuenta]));
        if (!sinNumero(n)) {
            named.emplace(key, &f);
            continue;
        }
        kinds.insert(text(f[raw.tc]));
        kindsOnAccounts.insert(std::string(text(f[raw.tc])) + '\x1f' + text(f[raw.cuenta]));
    }
    std::unordered_set<std::string> held;
    for (const auto& [key, _] : named) held.insert(key);
    // This side's first lines of those types, less those a numbered record naming them tells as they are, by
    // what they hold; each item without number looked up among them, the others numbered anew.
    std::unordered_map<std::string, std::vector<std::string>> ownVouchers;
    std::vector<std::string> kindList(kinds.begin(), kinds.end());
    std::string placeholders;
    for (std::size_t i = 0; i < kindList.size(); ++i) placeholders += i == 0 ? "?" : ", ?";
    raw.read(fmt::format("SELECT TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, [DEBE-HABER], IMPORTE, VENCIMIENTO, "
                         "CABIMPORTE, LIVA_TIPO, LIVA_TOTAL, LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE TRANSMISION = 4 AND "
                         "SECUENCIA = 1 AND IDVENDEDOR IS {}NULL AND TC IN ({}) ORDER BY ID",
                         side.customers ? "NOT " : "", placeholders),
             kindList, [&](sqlite3_stmt* row) {
                 const auto column = [row](int i) {
                     const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(row, i));
                     return t ? t : "";
                 };
                 if (!kindsOnAccounts.contains(std::string(column(0)) + '\x1f' + column(4))) return;
                 const auto numbered = named.find(onAccount(column(0), column(1), column(2), column(3), column(4)));
                 if (numbered != named.end()) {
                     const auto& f = *numbered->second;
                     if (std::string_view(text(f[raw.importe])) == column(7) &&
                         std::string_view(text(f[raw.vencimiento])) == column(8) &&
                         std::string_view(text(f[raw.cabImporte])) == column(9))
                         return;
                 }
                 std::string figures;
                 for (const int i : {4, 0, 1, 3, 5, 6, 7, 8, 9, 10, 11}) figures.append(column(i)).push_back('\x1f');
                 ownVouchers[figures].push_back(column(2));
             });
    std::map<std::string, std::unordered_set<std::string>> series;  // of the items numbered anew
    std::vector<long> unmatched;
    for (long n = 0; n < side.count; ++n) {
        if (!sinNumero(n)) continue;
        const auto& f = first(n);
        std::string figures;
        for (const std::size_t column : raw.figures) figures.append(text(f[column])).push_back('\x1f');
        const auto alike = ownVouchers.find(figures);
        if (alike == ownVouchers.end() || alike->second.empty()) {
            unmatched.push_back(n);
            series[std::string(text(f[raw.tc])) + '\x1f' + text(f[raw.sucursal]) + '\x1f' + text(f[raw.letra])];
            continue;
        }
        held.insert(onAccount(text(f[raw.tc]), text(f[raw.sucursal]), alike->second.front(), text(f[raw.letra]),
                              text(f[raw.cuenta])));
        alike->second.erase(alike->second.begin());
    }
    if (again && !unmatched.empty()) fail("an item without number not found again");
    for (auto& [key, taken] : series) {
        const std::string tc = key.substr(0, key.find('\x1f')),
                          sucursal = key.substr(tc.size() + 1, key.rfind('\x1f') - tc.size() - 1),
                          letra = key.substr(key.rfind('\x1f') + 1);
        raw.read("SELECT DISTINCT NUMERO FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND LETRA = ?", {tc, sucursal, letra},
                 [&](sqlite3_stmt* row) { taken.insert(reinterpret_cast<const char*>(sqlite3_column_text(row, 0))); });
    }
    for (long n = 0; n < side.count; ++n) {
        if (sinNumero(n)) continue;
        const auto& f = first(n);
        const auto inSeries =
            series.find(std::string(text(f[raw.tc])) + '\x1f' + text(f[raw.sucursal]) + '\x1f' + text(f[raw.letra]));
        if (inSeries != series.end()) inSeries->second.insert(text(f[raw.numero]));
    }
    for (const long n : unmatched) {
        const auto& f = first(n);
        auto& taken = series[std::string(text(f[raw.tc])) + '\x1f' + text(f[raw.sucursal]) + '\x1f' + text(f[raw.letra])];
        long next = 1;
        while (taken.contains(fmt::format("{:08}", next))) ++next;
        const std::string number = fmt::format("{:08}", next);
        taken.insert(number);
        held.insert(onAccount(text(f[raw.tc]), text(f[raw.sucursal]), number, text(f[raw.letra]), text(f[raw.cuenta])));
    }
    return held;
}

// The import's work for one side's table, first run or run again (`units` false: the final rows alone).
void importSide(Raw& raw, const FinalRows& rows, const std::filesystem::path& legacy, const SideRecords& side, bool units,
                bool again)
{
    const bench::CopiedRows& l = rows.lines;
    const auto first = [&](long n) -> const std::vector<sqlite3_value*>& { return l.values[2 * (side.first + n)]; };
    std::optional<bench::DbfRows> records;
    // The vouchers the records hold on their accounts, with the numbers each item without one is given.
    std::unordered_set<std::string> held;
    if (units) {
        held = decideBeforeTheLoop(raw, rows, legacy, side, again);
        records.emplace(legacy, side.table);
    }

    std::unordered_set<std::string> days;  // in the calendar, once a run for each
    for (long n = 0; n < side.count; ++n) {
        const long record = side.first + n;
        const auto& f = first(n);
        if (units) {
            if (!records->next()) fail(std::string(side.table) + " holds fewer items than the import wrote");
            if (days.insert(text(f[raw.fecha])).second && !raw.dayThere.run({f[raw.fecha]})) raw.day.run({f[raw.fecha]});
            if (!sinNumero(n)) raw.voucherThere.run({f[raw.tc], f[raw.sucursal], f[raw.numero], f[raw.letra], f[raw.cuenta]});
            if (again) continue;
            if (!sinNumero(n) && side.customers)
                raw.customerThere.run({f[raw.tc], f[raw.sucursal], f[raw.numero], f[raw.letra], f[raw.cuenta]});
            raw.entryNumber.run({f[raw.mes], f[raw.tipoReg], f[raw.periodo]});
            raw.accountThere.run({f[raw.cuenta]});
        }
        raw.begin.run();
        const auto account = rows.accountOf.find(std::to_string(record + 1));
        if (account != rows.accountOf.end()) raw.account.run(rows.accounts.values[account->second]);
        for (int i = 0; i < 2; ++i) {
            std::vector<sqlite3_value*> values = l.values[2 * record + i];
            // The net amount comes afterwards, by its own pass.
            if (units) values[raw.neto] = nullptr;
            raw.line.run(values);
        }
        raw.commit.run();
    }
    if (!units) return;
    records->rest();
    // The side's vouchers, each looked up among those the table holds on their account.
    long absent = 0;
    raw.read(fmt::format("SELECT TC, SUCURSAL, NUMERO, LETRA, CUENTA, SUM(IMPORTE) FROM MV_ASIENTOS WHERE TRANSMISION = 4 "
                         "AND SECUENCIA = 1 AND IDVENDEDOR IS {}NULL GROUP BY TC, SUCURSAL, NUMERO, LETRA, CUENTA ORDER BY "
                         "MIN(ID)",
                         side.customers ? "NOT " : ""),
             {}, [&](sqlite3_stmt* row) {
                 const auto column = [row](int i) { return reinterpret_cast<const char*>(sqlite3_column_text(row, i)); };
                 if (!held.contains(onAccount(column(0), column(1), column(2), column(3), column(4)))) ++absent;
             });
    if (absent != 0) fail(fmt::format("{} vouchers of {} its records do not hold", absent, side.table));
}

// The net pass: SALDPROV read and its items without number decided as the supplier balances decide them, then
// read again, and per record with a number its line's total read and one UPDATE, per item without number one
// UPDATE of its voucher.
void netPass(Raw& raw, const FinalRows& rows, const std::filesystem::path& legacy, const SideRecords& suppliers)
{
    decideBeforeTheLoop(raw, rows, legacy, suppliers, true);
    bench::DbfRows(legacy, "SALDPROV").rest();
    for (long n = 0; n < suppliers.count; ++n) {
        const auto& f = rows.lines.values[2 * (suppliers.first + n)];
        if (sinNumero(n)) {
            raw.netWithoutNumber.run({f[raw.neto], f[raw.cuenta], f[raw.tc], f[raw.sucursal], f[raw.numero], f[raw.letra]});
            continue;
        }
        if (raw.otherTotal.run({f[raw.cuenta], f[raw.tc], f[raw.sucursal], f[raw.numero], f[raw.letra], f[raw.cabImporte]}))
            fail("a balance line of another total than its record's");
        raw.net.run({f[raw.neto], f[raw.cuenta], f[raw.tc], f[raw.sucursal], f[raw.numero], f[raw.letra], f[raw.cabImporte]});
    }
}

// The window's final rows written into the new database `target` in `folder`: with `units`, the legacy tables
// of `legacy` read and the imports' work done, first run, net pass and run again; else the final rows alone.
RawSeconds rawPrepared(const std::filesystem::path& folder, const std::filesystem::path& legacy, const std::string& source,
                    const std::string& target, bool units)
{
    bench::logIn(folder, target);  // the same schema as the imports' databases
    sqlite3* db = bench::openRaw(folder / (target + ".sqlite"));
    bench::attachSource(db, folder / (source + ".sqlite"));
    FinalRows rows;
    readFinalRows(db, rows);
    bench::detachSource(db);
    RawSeconds seconds;
    {
        Raw raw(db, rows.lines, rows.accounts);
        const long half = rows.records / 2;
        const SideRecords customers{"SALDCLIE", 0, half, true}, suppliers{"SALDPROV", half, half, false};
        const bench::CpuClock first;
        importSide(raw, rows, legacy, customers, units, false);
        importSide(raw, rows, legacy, suppliers, units, false);
        if (units) netPass(raw, rows, legacy, suppliers);
        seconds.first = first.seconds();
        if (units) {
            const bench::CpuClock again;
            importSide(raw, rows, legacy, customers, true, true);
            importSide(raw, rows, legacy, suppliers, true, true);
            seconds.again = again.seconds();
        }
    }
    sqlite3_close(db);
    return seconds;
}

// The refusing run's measures. What it lists and logs is the same in either of two runs.
struct Refusals {
    double unchanged = 0, refusing = 0;
    long refused = 0, listed = 0;  // the records refused, the characters of their texts in the error list
    std::uintmax_t logged = 0;     // the bytes the refusing run added to the error log
};

Refusals faster(const Refusals& a, const Refusals& b)
{
    Refusals measures = a;
    measures.unchanged = std::min(a.unchanged, b.unchanged);
    measures.refusing = std::min(a.refusing, b.refusing);
    return measures;
}

// For as long as it lives, the program's boxes go to a prompter that answers the one box at the end of a task
// that counts what it did not write, its text starting with `counted`; any other box ends the benchmark, as
// with the scratch folder's prompter.
class EndBox {
public:
    explicit EndBox(const std::string& counted) : before_(programPrompter())
    {
        prompter_.expectMessage(ui::startsWith(counted), ui::vbOKOnly | ui::vbExclamation, "Migrador", ui::vbOK);
        setProgramPrompter(&prompter_);
    }
    ~EndBox() { setProgramPrompter(&before_); }
    EndBox(const EndBox&) = delete;
    EndBox& operator=(const EndBox&) = delete;

    // Fails unless that box was shown.
    void expectShown() const
    {
        if (!prompter_.satisfied()) fail("the refusing run's box: " + prompter_.report());
    }

private:
    ui::Prompter& before_;
    ui::ScriptedPrompter prompter_;
};

// The size of `file`, 0 while there is none.
std::uintmax_t sizeOf(const std::filesystem::path& file)
{
    std::error_code absent;
    const std::uintmax_t size = std::filesystem::file_size(file, absent);
    return absent ? 0 : size;
}

// The progress text's end when `n` records passed over.
std::string passedOver(long n)
{
    return n == 1 ? " 1 ya estaba importado FINALIZADO " : fmt::format(" {} ya estaban importados FINALIZADO ", n);
}

// "Saldos de Clientes" on the `advances` advances of the folder `booked`, then run again on them, then on the
// folder `changed`, where `refused` of them have another amount.
Refusals refuseChangedAdvances(Importar& window, const std::filesystem::path& booked, const std::filesystem::path& changed,
                               long advances, long refused)
{
    window.TxtPathDatos.text = booked.string();
    runEntry(window, kClientes);
    expectFinished(window, "Saldos de Clientes of the advances");
    Refusals measures;
    measures.unchanged = runEntry(window, kClientes);
    expectFinished(window, "Saldos de Clientes of the advances run again", passedOver(advances));

    window.TxtPathDatos.text = changed.string();
    const std::filesystem::path log = gDB_Dll().rutaRegistroErrores();
    const std::uintmax_t logged = sizeOf(log);
    {
        const EndBox box(refused == 1 ? std::string("1 registro de SALDCLIE no se importó")
                                      : fmt::format("{} registros de SALDCLIE no se importaron", refused));
        measures.refusing = runEntry(window, kClientes);
        box.expectShown();
    }
    measures.logged = sizeOf(log) - logged;
    const std::string& text = window.LblDetalle.caption;
    if (!text.ends_with(passedOver(advances - refused)))
        fail("the refusing run did not finish with \"" + passedOver(advances - refused) + "\": " + text);
    const ui::FlexGrid& list = window.MSFlexGrid1;
    for (long row = 0; row < list.rows(); ++row) {
        if (list.textMatrix(row, 0).empty()) continue;
        ++measures.refused;
        measures.listed += base::length(list.textMatrix(row, 1));
    }
    if (measures.refused != refused) fail(fmt::format("{} records listed as refused, {} expected", measures.refused, refused));
    if (countRows("MV_ASIENTOS") != 2 * advances)
        fail(fmt::format("{} entry lines after the refusing run, {} expected", countRows("MV_ASIENTOS"), 2 * advances));
    return measures;
}

}  // namespace

int main(int argc, char** argv)
{
    constexpr const char* kUsage = "bench_balance_imports [records] [advances]";
    const bench::ImportBench bench(argc, argv, kUsage);
    const long records = bench.records();
    // Half the advances are changed: at least one refused and one passed over.
    const long advances = argc > 2 ? std::atol(argv[2]) : 1000, changed = advances / 2;
    if (advances < 2) fail(std::string("usage: ") + kUsage);
    bench.generate({"--balances", std::to_string(records)},
                   fmt::format("{} customer and {} supplier open items", records, records));

    const auto [shown, hidden] = bench::withAndWithoutWindow(
        bench.folder(), [&](Importar& window) { return importBalances(window, bench.legacy(), records); });
    const auto raw = [&](bool units) {
        return bench::fasterOfTwo(units ? "CRUDO" : "IDEAL", [&](const std::string& target) {
            return rawPrepared(bench.folder(), bench.legacy(), "VENTANA", target, units);
        });
    };
    const RawSeconds units = raw(true), ideal = raw(false);

    std::printf("open items: %ld customers, %ld suppliers\n", records, records);
    std::printf("                                    customers/s  suppliers/s  net pass/s  records/s, all  run again\n");
    for (const auto& [what, s] : {std::pair<const char*, const Seconds&>{"balance imports, window shown:  ", shown},
                                  std::pair<const char*, const Seconds&>{"balance imports, no window:     ", hidden}})
        std::printf("%s  %11.0f  %11.0f  %10.0f  %14.0f  %9.0f\n", what, records / s.customers, records / s.suppliers,
                    records / s.net, 2 * records / s.first(), 2 * records / s.again);
    std::printf("raw prepared sqlite3, same units of work:                              %14.0f  %9.0f\n",
                2 * records / units.first, 2 * records / units.again);
    std::printf("raw prepared sqlite3, final rows only:                                 %14.0f\n", 2 * records / ideal.first);
    bench::printRatio("same-work raw time", shown.first(), hidden.first(), units.first);
    bench::printRatio("run again", shown.again, hidden.again, units.again);
    bench::printRatio("final rows only", shown.first(), hidden.first(), ideal.first);

    const std::filesystem::path booked = bench.folder() / "advances", changedFolder = bench.folder() / "advances-changed",
                                refusing = bench.folder() / "refusals";
    bench::generateLegacyFolder(booked, {"--advances", std::to_string(advances)});
    bench::generateLegacyFolder(changedFolder,
                                {"--advances", std::to_string(advances), "--changed-advances", std::to_string(changed)});
    std::filesystem::create_directory(refusing);
    const auto [refusedShown, refusedHidden] = bench::withAndWithoutWindow(refusing, [&](Importar& window) {
        return refuseChangedAdvances(window, booked, changedFolder, advances, changed);
    });
    std::printf("customer advances without number on one account: %ld, %ld of them changed and refused\n", advances, changed);
    std::printf("                                    run again/s  refusing run/s\n");
    for (const auto& [what, r] : {std::pair<const char*, const Refusals&>{"balance refusals, window shown:  ", refusedShown},
                                  std::pair<const char*, const Refusals&>{"balance refusals, no window:     ", refusedHidden}})
        std::printf("%s  %11.3f  %14.3f\n", what, r.unchanged, r.refusing);
    std::printf("refusing run / run again: %.2fx (window shown), %.2fx (no window)\n",
                refusedShown.refusing / refusedShown.unchanged, refusedHidden.refusing / refusedHidden.unchanged);
    std::printf("refusing run lists %ld characters (%ld a refusal) and logs %ju bytes (%ju a refusal)\n", refusedShown.listed,
                refusedShown.listed / refusedShown.refused, refusedShown.logged,
                refusedShown.logged / static_cast<std::uintmax_t>(refusedShown.refused));
    return 0;
}
