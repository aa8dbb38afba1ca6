#pragma once
// What a refused balance record is told with, so that the installer sees both sides and the way past: the ways
// past a record that may be a voucher the ERP holds changed, the voucher this import may have numbered for a
// record without a number, and the vouchers the ERP holds under a record's number on other accounts.

#include "importer/movements/balances/VoucherKey.h"

#include <cstddef>
#include <string>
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
// numbered here for a record without a number that has left the table, so the record is not to be bent to it.
std::string talVezDeUnSinNumero();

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

// The accounts as a refusal names them: "la cuenta 1120106, del ..., D ... y la cuenta 1120107, del ...".
std::string textoCuentas(const std::vector<ComprobanteEnCuenta>& cuentas);

}  // namespace movimientos
