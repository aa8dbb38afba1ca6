#pragma once
// The vouchers an earlier run of the balance import wrote for one side of the current accounts that no record
// of the table holds any more on their account: taken out of the folder, renumbered there, or moved to
// another account. Nothing tells what became of them, so their entries stay; the import names them. The two
// sides share the entries and the mark: a customer's lines carry a salesperson, a supplier's none.

#include "importer/movements/balances/VoucherKey.h"
#include "platform/base/Currency.h"

#include <functional>
#include <string>
#include <vector>

namespace movimientos {

struct ComprobanteSinRegistro {
    ClaveComprobante clave;
    std::string cuenta;
    base::Currency importe;  // of its first lines on the account, its instalments together
};

// This import's vouchers of customers (`clientes`) or suppliers that `tenido` does not hold on their account
// (trimmed), in the order they were written. A failed read raises base::Error.
std::vector<ComprobanteSinRegistro>
comprobantesSinRegistro(bool clientes, const std::function<bool(const ClaveComprobante&, const std::string&)>& tenido);

}  // namespace movimientos
