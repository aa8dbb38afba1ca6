/*
 * Turns a cheque line, or an opening-balance cheque line, into one INSERT statement for
 * MV_ASIENTOS by adding columns to a TextoInsercion in a fixed order. Either form adds the bank
 * columns from datosCheque when the line carries a cheque. Both end through cierre, which adds the
 * closing flags, the user and the minute, empties the program-wide field list and produces the
 * statement.
 */
#include "importer/movements/cheques/ChequeLines.h"

#include "core/Configuracion.h"
#include "core/ProgramServices.h"
#include "core/StatementBuilders.h"
#include "importer/movements/EntryLines.h"
#include "platform/base/Value.h"

namespace movimientos {
namespace {

void datosCheque(TextoInsercion& fila, const DatosCheque& cheque)
{
    fila.texto("NroComprobanteBancario", cheque.nroComprobante);
    fila.valor("ChPropio", cheque.chPropio, "@");
    fila.valor("Clearing", static_cast<long>(cheque.clearing), "@");
    fila.texto("IdBanco", cheque.idBanco);
}

// The columns every cheque line ends with, from its adjustment flag on.
std::string cierre(TextoInsercion& fila, bool esAjuste)
{
    // Only the adjustment flag varies. The summary and opening-balance flags are always 0, and
    // transmission is always 1.
    fila.valor("EsAjuste", esAjuste ? 1 : 0, "@");
    fila.valor("EsResumen", 0, "@");
    fila.valor("Es_Saldo_Apertura", 0, "@");
    fila.texto("Moneda", "   1");
    fila.valor("Transmision", 1, "@");
    fila.texto("usuario_logeado", gUsuarioLogeado);
    fila.fecha("fechahora_grabacion", minutoActual());
    // Whoever fills the field list next starts it anew, as after a line built on it.
    gCampos.clear();
    return fila.sentencia("MV_ASIENTOS");
}

}  // namespace

std::string lineaCheque(const LineaCheque& l)
{
    TextoInsercion fila;
    fila.texto("Tipo_Reg", l.tipoReg);
    fila.fecha("Fecha", l.fecha);
    fila.texto("Cuenta", l.cuenta);
    fila.valor("Importe", l.importe, "@");
    // The side goes in as a one-character text taken from the line's char.
    fila.texto("[DEBE-HABER]", std::string_view(&l.debeHaber, 1));
    fila.texto("CabCuenta", l.cabCuenta);
    fila.texto("CabNombre", l.cabNombre);
    fila.texto("CuentaOrigen", l.cuentaOrigen);
    fila.texto("Detalle", l.detalle);
    fila.texto("TC", l.tc);
    fila.texto("Sucursal", l.sucursal);
    fila.texto("Numero", l.numero);
    fila.texto("Letra", l.letra);
    fila.fecha("Vencimiento", l.vencimiento);
    fila.fecha("FechaSubDiario", l.fecha);
    // The operating month comes from the line's own date here, whereas the balance line takes it
    // from its mesOperativo field.
    fila.valor("MES_OPERATIVO", l.fecha.month(), "@");
    fila.valor("Periodo", l.periodo, "@");
    fila.valor("Secuencia", l.secuencia, "@");
    fila.valor("[numero asiento]", l.numeroAsiento, "@");
    // The bank columns are added only when the line carries cheque data, after the entry number.
    if (l.cheque) datosCheque(fila, *l.cheque);
    return cierre(fila, l.esAjuste);
}

std::string lineaSaldoCheque(const LineaSaldoCheque& l)
{
    TextoInsercion fila;
    fila.texto("Tipo_Reg", l.tipoReg);
    fila.fecha("Fecha", l.fecha);
    fila.texto("Cuenta", l.cuenta);
    fila.valor("Importe", l.importe, "@");
    fila.texto("[DEBE-HABER]", std::string_view(&l.debeHaber, 1));
    fila.texto("Detalle", l.detalle);
    fila.texto("TC", l.tc);
    fila.texto("Sucursal", l.sucursal);
    fila.texto("Numero", l.numero);
    fila.texto("Letra", l.letra);
    if (l.vencimiento) fila.fecha("Vencimiento", *l.vencimiento);
    else fila.valor("Vencimiento", base::Value(base::Null{}), "'");
    fila.fecha("FechaSubDiario", l.fecha);
    fila.valor("MES_OPERATIVO", l.mesOperativo, "@");
    fila.valor("Periodo", l.periodo, "@");
    fila.valor("Secuencia", static_cast<long>(l.secuencia), "@");
    fila.valor("[numero asiento]", static_cast<long>(l.numeroAsiento), "@");
    if (l.cheque) datosCheque(fila, *l.cheque);
    // A balance line is never an adjustment.
    return cierre(fila, false);
}

}  // namespace movimientos
