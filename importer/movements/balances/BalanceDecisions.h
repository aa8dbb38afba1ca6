#pragma once
// The read of a balance table before a loop over it, and what it decides of its records without a number:
// the balance import and the suppliers' net pass both take it, so that a net goes onto the voucher the
// balances hold for its record, and a record the balances refuse or have not written takes none.

#include "importer/movements/balances/BalanceRecords.h"
#include "importer/movements/balances/UnnumberedVouchers.h"

#include <string_view>

namespace movimientos {

class CorridaImportacion;

// Reads every record of `tabla` (SALDCLIE for `clientes`, else SALDPROV, its nets with them) into `registros`
// and decides `sinNumero`, reading the entries only. False when the table or the entries could not be read:
// the operator has been told and the run ends as the corrida ends a task that fails.
bool leeSaldos(CorridaImportacion& corrida, std::string_view tabla, bool clientes, RegistrosSaldo& registros,
               ComprobantesSinNumero& sinNumero);

}  // namespace movimientos
