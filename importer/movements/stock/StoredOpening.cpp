/*
 * Tallies the opening stock two ways so the two can be compared. lee walks the ERP's opening lines
 * once. It counts each voucher's lines and adds each quantity to the ERP side of a sum per
 * article, warehouse and unit. suma adds each SALDOSTK quantity to the legacy side of the same
 * sums. Both go through sumasDe, whose key is built from trimmed, upper-cased codes, so the two
 * sides meet whatever their spelling. diferencias is meant to be read once both sides are summed.
 */
#include "importer/movements/stock/StoredOpening.h"

#include "core/DB_Dll.h"
#include "core/Utilidades.h"
#include "platform/base/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace movimientos {

void SaldoInicialGuardado::lee()
{
    Utilidades& util = gUtilidades();
    db::Recordset filas;
    gDB_Dll().abreSinTratamiento(
        "SELECT IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, IDUNIDAD, CANTIDAD FROM V_MV_STOCK WHERE TC = '  SI' ORDER BY ID", filas);
    for (; !filas.eof(); filas.moveNext()) {
        ++comprobanteDe(util.NuloACadena(filas.field("IDCOMPROBANTE").value())).lineas;
        const base::Value& cantidad = filas.field("CANTIDAD").value();
        base::Currency& enErp = sumasDe(util.NuloACadena(filas.field("IDARTICULO").value()),
                                        util.NuloACadena(filas.field("IDDEPOSITO").value()),
                                        util.NuloACadena(filas.field("IDUNIDAD").value()), false)
                                    .suma.enErp;
        // A quantity that is not numeric adds zero, but the key has been made, so it is still
        // compared against SALDOSTK.
        enErp = enErp + (cantidad.isNumeric() ? cantidad.toCurrency() : base::Currency());
    }
    gDB_Dll().CierraRecordset(filas);
}

void SaldoInicialGuardado::suma(const std::string& articulo, const std::string& deposito, const std::string& unidad,
                                base::Currency cantidad)
{
    base::Currency& enLegado = sumasDe(articulo, deposito, unidad, true).suma.enLegado;
    enLegado = enLegado + cantidad;
}

ComprobanteSaldo& SaldoInicialGuardado::comprobanteDe(const std::string& id)
{
    // A voucher's lines come one after the other: its id is looked for among the others only once.
    if (!comprobantes_.empty() && comprobantes_.back().id == id) return comprobantes_.back();
    const auto hallado = std::find_if(comprobantes_.begin(), comprobantes_.end(),
                                      [&id](const ComprobanteSaldo& otro) { return otro.id == id; });
    if (hallado != comprobantes_.end()) return *hallado;
    // A voucher not seen yet starts at 0 lines, and lee's increment then makes it 1.
    return comprobantes_.emplace_back(ComprobanteSaldo{id, 0});
}

SaldoInicialGuardado::Sumas& SaldoInicialGuardado::sumasDe(const std::string& articulo, const std::string& deposito,
                                                          const std::string& unidad, bool legado)
{
    // Codes right-aligned in their width are the same code when their trimmed texts are.
    const std::string codigo = base::trim(articulo), almacen = base::trim(deposito);
    const std::string unidadLeida = base::toUpperCase(base::trim(unidad));
    Sumas& sumas = sumas_[Clave{base::toUpperCase(codigo), base::toUpperCase(almacen), unidadLeida}];
    // SALDOSTK's spelling wins once it has named the key, else the first ERP spelling stays: ERP
    // "abc" then SALDOSTK "ABC" leaves "ABC", and a later ERP "Abc" changes nothing.
    if (!sumas.nombradoEnLegado && (legado || sumas.suma.articulo.empty())) {
        sumas.suma.articulo = codigo;
        sumas.suma.deposito = almacen;
        sumas.suma.unidad = unidadLeida;
        sumas.nombradoEnLegado = legado;
    }
    return sumas;
}

std::vector<DiferenciaSaldo> SaldoInicialGuardado::diferencias() const
{
    std::vector<DiferenciaSaldo> resultado;
    // The map's key order makes the differences come sorted by upper-cased article, then
    // warehouse, then unit.
    for (const auto& [clave, sumas] : sumas_)
        if (sumas.suma.enErp != sumas.suma.enLegado) resultado.push_back(sumas.suma);
    return resultado;
}

std::string nombreSaldoInicial(const std::string& id)
{
    const std::string numero = base::trim(id);
    // For example, "0001000000011" becomes "SI 0001-00000001-1".
    if (numero.size() != 13) return "SI " + numero;
    return fmt::format("SI {}-{}-{}", numero.substr(0, 4), numero.substr(4, 8), numero.substr(12));
}

std::string textoDiferencia(const DiferenciaSaldo& diferencia)
{
    return fmt::format("Tabla SALDOSTK, artículo {}, depósito {}, unidad {}: en el ERP {}, en SALDOSTK {}", diferencia.articulo,
                       diferencia.deposito, diferencia.unidad, diferencia.enErp.toText(), diferencia.enLegado.toText());
}

}  // namespace movimientos
