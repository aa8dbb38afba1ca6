#pragma once
// The open items whose voucher has no number of its own (a zero number part: advances, adjustments, payments
// on account). The balance import gives each a number when it writes it, so what the entries hold cannot
// tell it from a numbered voucher: the vouchers this import numbered itself are taken to be every one of its
// vouchers on a record's account, of its type, branch and letter, that no numbered record of the table names
// on that account (one whose record left the table is among them).
//
// Such a record is recognised by what it holds, never by its place in the table: it is the voucher of its
// account it is alike in type, branch, letter, date, side, amount, due date, total and VAT figures. Records
// alike take such vouchers in the table's order, lowest number first. A record alike none, on an account that
// holds a voucher numbered here of its type alike no record, may be that voucher changed: nothing tells, and
// it is refused. Any other is new, and takes the lowest number of its type, branch and letter that no line
// of the entries holds (whoever wrote it, on whatever account) and no numbered record of the table names.
// So taking such records out of the folder, adding them or reordering them moves no other record's voucher.

#include "importer/movements/balances/BalanceRecords.h"
#include "importer/movements/balances/VoucherKey.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace movimientos {

class ComprobantesSinNumero {
public:
    struct Destino {
        enum class Tipo { Importado, Cambiado, Nuevo } tipo = Tipo::Nuevo;
        // Importado: the number of the voucher it is; Nuevo: the number it is written with.
        std::string numero;
        // Cambiado: the vouchers numbered here of its account and type that no record is alike, as the
        // refusal names them.
        std::string enElErp;
    };

    // Decides, with the whole table in view, what becomes of every record of `registros` without a number
    // whose values could be read, among the vouchers of customers (`clientes`) or suppliers. Reads the
    // entries only when there is such a record; a failed read raises base::Error.
    void decide(const RegistrosSaldo& registros, bool clientes);

    // What becomes of record `numero`, one decide decided.
    const Destino& destino(std::int32_t numero) const { return destinos_.at(numero); }
    // Whether the voucher on the account (trimmed) is one a record is, one a refusal names, or one a record is
    // written as: not a voucher whose record left the table.
    bool nombra(const ClaveComprobante& clave, const std::string& cuenta) const
    {
        return nombrados_.contains(claveEnCuenta(clave, cuenta));
    }

private:
    std::unordered_map<std::int32_t, Destino> destinos_;  // by record
    std::unordered_set<std::string> nombrados_;
};

}  // namespace movimientos
