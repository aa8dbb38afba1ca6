#pragma once
// What the entries already hold of the open items of one numbered voucher on one account, for the balance
// import to pass over what an earlier run wrote, to write what it did not, and to refuse what the table now
// tells differently. The voucher's lines on that account are read once, at its first record of the run, and
// compared with every record of it in the table at once. A line there that this import did not write (no
// mark, or another's) means the ERP holds the voucher: every record of it is there. Otherwise each record is
// matched with a first line this import wrote by what the record writes there itself: its amount, its due
// date (Null included), the voucher's total and, for the voucher's first record, the VAT figures. A line
// matched is not matched again: k records alike are there when k such lines are, and a record refused on an
// earlier run finds no line of its own however many of its voucher's other records were written.
//
// A record no line matches is new (refused before and mended, or added) while every line has its record;
// beside a line no record matches it is the line's record changed, or another's: which, nothing tells, and
// neither is written twice. A line no record matches while every record has its line is an instalment taken
// out of the table: it stays, and is named.

#include "importer/movements/balances/BalanceRecords.h"
#include "importer/movements/balances/VoucherKey.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace movimientos {

// An open item an earlier run wrote whose record the table no longer has, beside its voucher's others.
struct CuotaSinRegistro {
    ClaveComprobante clave;
    std::string cuenta;
    base::Currency importe;
    base::Value vencimiento;  // Null or a date
    base::Currency total;
};

class CuotasGuardadas {
public:
    struct Destino {
        enum class Tipo { Importada, Nueva, Cambiada } tipo;
        // For Cambiada, the first lines of the voucher on the account that no record matched, as the
        // messages name them, and whether the voucher there is one first line this import wrote and nothing
        // else: one it may have numbered for a record without a number.
        std::string sinPar;
        bool unaPrimeraPropia = false;
    };

    // What becomes of record `numero` of `registros`, one with a number whose values could be read. Asked
    // once for each record, in the order of the table. A failed read raises base::Error.
    Destino destino(const RegistrosSaldo& registros, std::int32_t numero);

    // The open items taken out of the table so far: first lines no record matched of the vouchers compared,
    // whose every record matched one.
    const std::vector<CuotaSinRegistro>& sinRegistro() const { return sinRegistro_; }

private:
    // The first lines of one amount, due date and total not matched yet, with and without the VAT figures.
    struct Lineas {
        std::int32_t conIva = 0, sinIva = 0;
    };
    using Forma = std::tuple<base::Currency, std::optional<base::DateTime>, base::Currency>;
    struct Guardadas {
        bool ajenas = false;  // a line this import did not write
        std::map<Forma, Lineas> propias;
        std::int32_t primeras = 0;  // this import's first lines, matched by a forma or not
    };

    // A line's amount, due date and total as records are matched by them; none when they are no amount, or no
    // date and not Null, which no record writes.
    static std::optional<Forma> forma(const base::Value& importe, const base::Value& vencimiento, const base::Value& total);
    static Guardadas lee(const ClaveComprobante& clave, const std::string& cuenta);
    // Compares the records of a voucher on an account with its lines, the decisions kept by record.
    void compara(const RegistrosSaldo& registros, std::size_t comprobante);
    // Whether a line of `guardadas` alike the record, with the VAT figures or without as the record's line
    // has them (`mismaClase`) or the other way round, is the record's, which it then no longer is for another.
    static bool empareja(Guardadas& guardadas, const RegistrosSaldo::Cuota& cuota, bool mismaClase);

    std::unordered_map<std::int32_t, Destino> destinos_;  // by record
    std::vector<CuotaSinRegistro> sinRegistro_;
};

}  // namespace movimientos
