#pragma once
// What a refused balance record is told with, so that the installer sees both sides and ways past that are safe
// whichever reading of the refusal is true, each with the condition that makes it right: the ways past a record
// that may be a voucher the ERP holds changed, those of the records refused beside one voucher together, the
// voucher this import may have numbered for a record without a number, and the vouchers the ERP holds under a
// record's number on other accounts.

#include "importer/movements/balances/UnnumberedVouchers.h"
#include "importer/movements/balances/VoucherKey.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace movimientos {

// The two ways past a record refused beside `comprobantes` vouchers of the ERP it may be: told as the ERP
// shows it, if the change was a slip; the vouchers removed by hand, if the record is another item or the change
// is real.
std::string salidasDeCambio(std::size_t comprobantes);

// The vouchers of the ERP a record without a number is refused beside (`comprobantes` of them, as `enElErp`
// names them): "el ERP tiene en esa cuenta ..., que puede ser este registro antes de un cambio".
std::string puedenSerEsteRegistro(const std::string& enElErp, std::size_t comprobantes);

// What a refusal adds where the ERP's voucher is one first line this import wrote: it may be the voucher
// numbered here for a record without a number that has left the table.
std::string talVezDeUnSinNumero();

// What a refusal beside vouchers adds after its own figures: the other records refused beside them ("; junto a
// ese comprobante se rechaza también el registro 2, ..."), and where the full list is when names were left out.
std::string textoJunto(const ComprobantesSinNumero::Junto& junto);
// The full lists a refusal beside vouchers is the first of the run to point to, into the error log under the
// table `tabla` and the import `rutina`.
void registraListas(const ComprobantesSinNumero::Junto& junto, std::string_view tabla, std::string_view rutina);
// The ways past of a record without a number refused beside vouchers it may be, safe for every record refused
// beside them: with a record refused for its account or side among them, that one mended, or the vouchers
// removed; else, with a record carrying a voucher's number among them, this one told as the ERP shows it if its
// change was a slip, which then keeps the voucher, or the vouchers removed; else the two ways of a change.
std::string salidasDeSinNumero(const ComprobantesSinNumero::Junto& junto);
// The ways past of a record carrying the number of a voucher records without a number are refused beside: none
// that changes its own figures, which would take the voucher from a record that may be it.
std::string salidasDeNumerado(const ComprobantesSinNumero::Junto& junto);

// The lines the ERP holds under the voucher's number on one account, as a refusal names them.
struct ComprobanteEnCuenta {
    std::string cuenta;  // trimmed
    std::string lineas;  // "del 01/07/2005, D 300.00 con vencimiento ... de un total de 300.00", joined by " y "
    bool unaPrimeraPropia = false;  // one first line this import wrote, and nothing else
};

// Every account whose lines of the voucher `donde` admits (a condition over MV_ASIENTOS A left-joined to
// MA_CUENTAS C on its account), by account; this import's balancing lines are left out. A failed read raises
// base::Error.
std::vector<ComprobanteEnCuenta> comprobanteEnCuentas(const ClaveComprobante& clave, const std::string& donde);

// The customers' accounts other than `cuenta` that hold the voucher, with its lines there, as the refusal
// names them; empty when none does. A customer's account is one the chart types so, or one this import
// booked a customer's item on (an account it created has no type): a record whose account was mended since
// its voucher was imported would otherwise book the voucher again, beside the old entry.
std::vector<ComprobanteEnCuenta> cuentasDeOtrosClientes(const ClaveComprobante& clave, const std::string& cuenta);

// Whether the account holds a line of the voucher other than this import's balancing lines. A failed read raises
// base::Error.
bool tieneLineas(const ClaveComprobante& clave, const std::string& cuenta);

// The accounts as a refusal names them: "la cuenta 1120106, del ..., D ... y la cuenta 1120107, del ...".
std::string textoCuentas(const std::vector<ComprobanteEnCuenta>& cuentas);

}  // namespace movimientos
