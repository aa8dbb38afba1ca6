/*
 * Opens the balance table with the fields RegistrosSaldo reads, NETO_FTE only when `clientes` is
 * false, then loads every record and decides the unnumbered vouchers inside the run's preliminary
 * step.
 */
#include "importer/movements/balances/BalanceDecisions.h"

#include "core/DB_Dll.h"
#include "importer/movements/ImportRun.h"

namespace movimientos {

bool leeSaldos(CorridaImportacion& corrida, std::string_view tabla, bool clientes, RegistrosSaldo& registros,
               ComprobantesSinNumero& sinNumero)
{
    db::Recordset leidos;
    if (!corrida.abre("Select " + RegistrosSaldo::campos(!clientes) + " from " + std::string(tabla) + " ", leidos))
        return false;
    const bool leida = corrida.pasoPrevio([&] {
        registros.lee(leidos, tabla, corrida.rutina(), !clientes);
        sinNumero.decide(registros, clientes);
    });
    // Closed whatever pasoPrevio returned, before its result is passed on.
    gDB_Dll().CierraRecordset(leidos);
    return leida;
}

}  // namespace movimientos
