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
//
// A record without a number that the import refuses for its blank account, or for a side neither debit nor
// credit, may still be one of those vouchers: it names, as one it may be, every voucher no record took that is
// alike it in every figure but the account (on any account of this side), the side, or both. It takes none:
// which item such a voucher was, nothing tells until the record is mended.
//
// The records refused beside one voucher (records without a number that may be it changed, records carrying
// its number, records refused for their account or side that may be it) are told of each other, so that the
// way past one takes is safe for all (JuntoAComprobantes).

#include "importer/movements/balances/BalanceRecords.h"
#include "importer/movements/balances/UnnumberedCandidates.h"
#include "importer/movements/balances/VoucherKey.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace movimientos {

class JuntoAComprobantes;

class ComprobantesSinNumero {
public:
    struct Destino {
        enum class Tipo { Importado, Cambiado, Nuevo } tipo = Tipo::Nuevo;
        // Importado: the number of the voucher it is; Nuevo: the number it is written with.
        std::string numero;
    };

    // A refusal beside vouchers of the ERP, as it names them and the records refused beside them with it; its
    // length does not grow with them.
    struct Junto {
        // The vouchers nearest the record's own figures, at most three, joined by " y ", then how many more
        // ("... y 497 comprobantes más"); `cuantos` counts them all.
        std::string comprobantes;
        std::size_t cuantos = 0;
        // The other records refused beside them, at most three ("el registro 2, AN 0000-00000001-X de la cuenta
        // 1120106, del ... y el registro 5, ..."), then how many more; empty when there is none.
        std::string otros;
        // How many other records there are and, of each kind, the first four, in the table's order: those refused
        // for their account or side, those without a number, those carrying a number. The ways past a refusal
        // offers depend on which are there, and name three at most.
        std::size_t cuantosOtros = 0;
        std::vector<std::int32_t> incompletos, sinNumero, numerados;
        // Where names were left out: where the full list is ("; la lista completa ... está en el registro de
        // errores"), and the full lists this refusal is the first of the run to point to, for the error log.
        std::string lista;
        std::vector<std::string> entradas;
        // Where one of the vouchers books VAT figures the refusal's other figures do not show, the record's own
        // ones, as the refusal adds them after the record's (", libro de IVA ...").
        std::string ivaDelRegistro;
    };

    // A voucher that a record without a number keeps, as the refusal of a numbered record naming it tells it.
    struct Conservado {
        std::int32_t registro = 0;  // the record without a number
        std::string comprobante;    // "AN 0000-00000001-X del 01/07/2005, H 250.00 con vencimiento ..."
        // Once the voucher is removed from the ERP: the record then left without a voucher of its own (of records
        // alike, the later), the voucher alike it it takes instead (none when there is none), and the vouchers of
        // its series beside which it would be refused (`tras.cuantos` 0 when it would take a new number).
        std::int32_t queda = 0;
        std::string toma;
        Junto tras;
    };

    ComprobantesSinNumero();
    ~ComprobantesSinNumero();

    // Decides, with the whole table in view, what becomes of every record of `registros` without a number that
    // can be written (its values read, a side, an account), among the vouchers of customers (`clientes`) or
    // suppliers, and which vouchers each record refused beside them may be. Reads the entries only when there
    // is a record without a number; a failed read raises base::Error.
    void decide(const RegistrosSaldo& registros, bool clientes);

    // What becomes of record `numero`, one decide decided; none for another record.
    const Destino* destino(std::int32_t numero) const;
    // The vouchers record `numero` without a number is refused beside (Cambiado), or may be while it is refused
    // for its account or side (none then, `cuantos` 0), and the records refused with it; read before, in decide.
    Junto junto(std::int32_t numero);
    // For record `numero` with a number, refused for carrying the number of the voucher on `cuenta` (trimmed):
    // the voucher and the records refused beside it with it, when records without a number are among them;
    // none otherwise.
    std::optional<Junto> juntoANumerado(std::int32_t numero, const ClaveComprobante& clave, const std::string& cuenta);
    // The voucher on the account (trimmed) that a record without a number keeps; none when none does. What its
    // text foretells names vouchers no record is now: one whose record left the table is still told gone.
    const Conservado* conservado(const ClaveComprobante& clave, const std::string& cuenta);
    // Whether record `numero` with a number tells as stored the voucher on the account (trimmed) that a record
    // without a number keeps or is refused beside: once it names that account, the voucher is its own.
    bool igualAlGuardado(std::int32_t numero, const ClaveComprobante& clave, const std::string& cuenta) const;
    // Whether the voucher on the account (trimmed) is one a record is, one records are refused beside, or one a
    // record is written as: not a voucher whose record left the table.
    bool nombra(const ClaveComprobante& clave, const std::string& cuenta) const
    {
        return nombrados_.contains(claveEnCuenta(clave, cuenta));
    }

private:
    // The vouchers no record takes on the account of `registro` (of its type) that it may be: of its series, or
    // alike it in every figure but its branch or letter.
    std::vector<std::size_t> posibles(const RegistrosSaldo::Registro& registro) const;
    // The vouchers no record takes that a record refused for its account or side is alike in its other figures.
    std::vector<std::size_t> posiblesIncompleto(const RegistrosSaldo::Registro& registro);
    // The records with a number that will be refused for carrying the number of a voucher some record without
    // one is refused beside, which are then refused beside it too.
    void agregaNumerados(bool clientes);
    // The record left without a voucher once `candidato` is removed, of those alike it, and the voucher it then
    // takes instead; 0 when none is.
    std::pair<std::int32_t, std::optional<std::size_t>> sinElCandidato(std::size_t candidato);
    JuntoAComprobantes& nombres();

    const RegistrosSaldo* registros_ = nullptr;
    std::vector<std::int32_t> completos_;  // the records without a number that can be written, in the table's order
    std::vector<CandidatoSinNumero> candidatos_;
    std::unordered_map<std::string, std::vector<std::size_t>> porTipoEnCuenta_;  // candidates by type on account
    std::map<FigurasSinNumero, std::vector<std::size_t>> iguales_;                // candidates by figures
    std::optional<std::map<FigurasSinNumero, std::vector<std::int32_t>>> completosIguales_;  // completos_ so, once asked
    // The candidates no record took by their figures but the account, and the side too ([1]), once asked.
    std::optional<std::map<FigurasSinNumero, std::vector<std::size_t>>> sinCuenta_[2];
    std::unordered_map<std::int32_t, Destino> destinos_;                          // by record
    // The vouchers each record refused beside them may be, by record; and beside each voucher, the records.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> posiblesDe_;
    std::unordered_map<std::size_t, std::vector<std::int32_t>> rechazadosJunto_;
    std::unordered_map<std::string, std::size_t> conservados_;  // candidates a record took, by claveEnCuenta
    std::unordered_map<std::size_t, Conservado> textosConservados_;  // by candidate, once a refusal asked
    std::unordered_map<std::string, std::size_t> enJunto_;      // candidates records are refused beside, the same
    std::unordered_set<std::string> nombrados_;
    std::unique_ptr<JuntoAComprobantes> nombres_;
};

}  // namespace movimientos
