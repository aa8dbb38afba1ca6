#pragma once
// The open items whose voucher has no number of its own (a zero number part: advances, adjustments, payments
// on account). The balance import gives each a number of its series (type, branch and letter) when it writes
// it, so what the entries hold cannot tell such a voucher from one that carried its number. One legacy folder
// feeds one ERP database: every voucher of one first line this import wrote on a record's account may be one
// it numbered, save one that a numbered record naming it there is alike (amount, due date, total), which is
// that record's.
//
// Such a record is recognised by what it holds, never by its place in the table: it is the voucher of its
// account it is alike in type, branch, letter, date, side, amount, due date, total and VAT figures. Records
// alike take such vouchers in the table's order, lowest number first; a supplier's record takes first one
// whose stored net is its own, so that a net never moves to another voucher. A voucher so taken stays the
// record's though a numbered record names its number now: that record is refused, told which one keeps it.
//
// A record alike none, on an account that holds a voucher alike no record of its series, or one alike it in
// every figure but its branch or letter (its series mended), may be that voucher changed: nothing tells, and
// it is refused. Any other is new, and takes the lowest number of its series that no line of the entries holds
// (whoever wrote it, on whatever account) and no numbered record of the table names. A voucher of several
// first lines (one kept in instalments) is never one numbered here. So taking such records out of the folder,
// adding them or reordering them moves no other record's voucher.

#include "importer/movements/balances/BalanceRecords.h"
#include "importer/movements/balances/VoucherKey.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace movimientos {

class ComprobantesSinNumero {
public:
    struct Destino {
        enum class Tipo { Importado, Cambiado, Nuevo } tipo = Tipo::Nuevo;
        // Importado: the number of the voucher it is; Nuevo: the number it is written with.
        std::string numero;
        // Cambiado: the vouchers of its account it may be, as the refusal names them, and how many they are;
        // where one books VAT figures the refusal's other figures do not show (a VAT book or total the ERP
        // changed), the record's own VAT figures, as the refusal adds them after the record's (", libro de IVA
        // ...").
        std::string enElErp;
        std::size_t cuantos = 0;
        std::string ivaDelRegistro;
    };
    // A voucher that a record without a number keeps, as the refusal of a numbered record naming it tells it.
    struct Conservado {
        std::int32_t registro = 0;  // the record without a number
        std::string comprobante;    // "AN 0000-00000001-X del 01/07/2005, H 250.00 con vencimiento ..."
        // The vouchers of that record's account beside which it would be refused once this one is removed from
        // the ERP, and how many they are; none when it would then take a new number.
        std::string trasQuitarlo;
        std::size_t cuantosTras = 0;
    };

    ComprobantesSinNumero();
    ~ComprobantesSinNumero();

    // Decides, with the whole table in view, what becomes of every record of `registros` without a number that
    // can be written (its values read, a side, an account), among the vouchers of customers (`clientes`) or
    // suppliers. Reads the entries only when there is such a record; a failed read raises base::Error.
    void decide(const RegistrosSaldo& registros, bool clientes);

    // What becomes of record `numero`, one decide decided; none for another record.
    const Destino* destino(std::int32_t numero) const;
    // The voucher on the account (trimmed) that a record without a number keeps; none when none does. The
    // vouchers its text tells of are then named by a refusal: none of them is gone from the table.
    const Conservado* conservado(const ClaveComprobante& clave, const std::string& cuenta);
    // Whether the voucher on the account (trimmed) is one a record is, one a refusal names, or one a record is
    // written as: not a voucher whose record left the table.
    bool nombra(const ClaveComprobante& clave, const std::string& cuenta) const
    {
        return nombrados_.contains(claveEnCuenta(clave, cuenta));
    }

    struct Candidato;

private:
    // The vouchers no record takes on the account of `registro` (of its type) that it may be: of its series, or
    // alike it in every figure but its branch or letter.
    std::vector<std::size_t> junto(const RegistrosSaldo::Registro& registro) const;
    // What becomes of a record refused beside `posibles`, which a refusal names.
    Destino cambiado(const RegistrosSaldo::Registro& registro, const std::vector<std::size_t>& posibles);
    // The vouchers' texts joined, each then named by a refusal; with their VAT figures where they are not those
    // the type of `ivaDe`, a record's, books with their own total.
    std::string nombraEnRechazo(const std::vector<std::size_t>& cuales, const RegistrosSaldo::Registro* ivaDe = nullptr);

    const RegistrosSaldo* registros_ = nullptr;
    std::vector<Candidato> candidatos_;
    std::unordered_map<std::string, std::vector<std::size_t>> porTipoEnCuenta_;  // candidates by type on account
    std::unordered_map<std::int32_t, Destino> destinos_;           // by record
    std::unordered_map<std::string, std::size_t> conservados_;     // candidates a record took, by claveEnCuenta
    std::unordered_set<std::string> nombrados_;
};

}  // namespace movimientos
