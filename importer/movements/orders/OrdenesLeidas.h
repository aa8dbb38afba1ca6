#pragma once
// The purchase-order vouchers FORCOMPR holds, as the header phase reads its records, and those this import
// wrote on an earlier run that it holds no more.
//
// A record holds the voucher its number pair gives, whatever becomes of the record (written, passed over,
// refused), on any account. What the table no longer holds is only known after a read that reached its end
// and read every record's number: a record refused before its number was read might hold any voucher, and
// then nothing is taken for gone. An order gone from the folder is named and kept: what it received is in
// the stock and the books, and the folder no longer says what became of it.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

namespace ordenes {

struct NumeroOrden;

class OrdenesLeidas {
public:
    // Record `registro` is being read; its number pair is not yet.
    void empieza(std::int32_t registro);
    // Its number pair was read: the record holds the voucher it gives, if any.
    void tiene(std::int32_t registro, const NumeroOrden& orden);
    // Its voucher was written by an earlier run for this supplier, and is passed over. `nombre` names the
    // order as the messages do: "la orden n/s del proveedor c".
    void yaImportada(const NumeroOrden& orden, const std::string& nombre);
    // The header phase is over; `alFinal` when it read the table to its end.
    void termina(bool alFinal);

    // True when the table was read to its end and every record's number with it.
    bool entera() const { return entera_; }
    // The orders passed over as written before, by voucher id, with their names.
    const std::map<std::string, std::string>& yaImportadas() const { return yaImportadas_; }

    // After a whole read: each voucher this import wrote that the table no longer holds, one line of the
    // error log each (voucher, account, amount, its receptions); how many there are.
    std::int32_t nombraAusentes() const;

private:
    std::unordered_set<std::int32_t> sinNumero_;  // records begun whose number pair was not read
    std::unordered_set<std::string> ids_;
    std::map<std::string, std::string> yaImportadas_;
    bool entera_ = false;
};

// " N órdenes importadas antes ya no están en FORCOMPR", as the end text adds it; empty for none.
std::string textoAusentes(std::int32_t ausentes);

}  // namespace ordenes
