#include "importer/movements/balances/BalanceRefusals.h"

#include "core/DB_Dll.h"
#include "core/Utilidades.h"
#include "importer/movements/EntryLines.h"
#include "platform/base/Text.h"
#include "platform/db/Recordset.h"

#include <fmt/format.h>

namespace movimientos {

std::string salidasDeCambio(std::size_t comprobantes)
{
    return fmt::format("si el cambio fue un error, corrija el registro como lo muestra el ERP; si es otra partida o el "
                       "cambio es real, quite {} del ERP a mano y vuelva a importar",
                       comprobantes == 1 ? "ese comprobante" : "esos comprobantes");
}

std::string puedenSerEsteRegistro(const std::string& enElErp, std::size_t comprobantes)
{
    return fmt::format("el ERP tiene en esa cuenta {}, que {} ser este registro antes de un cambio", enElErp,
                       comprobantes == 1 ? "puede" : "pueden");
}

std::string talVezDeUnSinNumero()
{
    return "el del ERP puede ser también el comprobante que esta importación numeró para un registro sin número que se "
           "quitó de la tabla: que las cifras del registro no se cambien para igualarlo";
}

std::vector<ComprobanteEnCuenta> comprobanteEnCuentas(const ClaveComprobante& clave, const std::string& donde)
{
    DB_Dll& erp = gDB_Dll();
    const auto sql = [&erp](const std::string& texto) { return erp.SQLValue(base::Value(texto)); };
    db::Recordset filas;
    erp.abreSinTratamiento(
        fmt::format("SELECT A.CUENTA, A.FECHA, A.[DEBE-HABER], A.IMPORTE, A.VENCIMIENTO, A.CABIMPORTE, A.TRANSMISION, "
                    "A.SECUENCIA FROM MV_ASIENTOS A LEFT JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO WHERE A.TC = {} AND "
                    "A.SUCURSAL = {} AND A.NUMERO = {} AND A.LETRA = {} AND NOT (A.TRANSMISION = {} AND A.SECUENCIA <> 1) "
                    "AND ({}) ORDER BY A.CUENTA, A.ID",
                    sql(clave.tc), sql(clave.sucursal), sql(clave.numero), sql(clave.letra), kTransmisionSaldos, donde),
        filas);
    Utilidades& util = gUtilidades();
    const auto valor = [&filas](std::size_t columna) -> const base::Value& { return filas.field(columna).value(); };
    const auto monto = [](const base::Value& v) { return v.isNumeric() ? v.toCurrency() : base::Currency(); };
    const auto es = [](const base::Value& v, std::int64_t numero) { return v.isNumeric() && v.toInteger() == numero; };
    std::vector<ComprobanteEnCuenta> cuentas;
    std::size_t lineas = 0;
    for (; !filas.eof(); filas.moveNext()) {
        const std::string cuenta = base::trim(util.NuloACadena(valor(0)));
        if (cuentas.empty() || cuentas.back().cuenta != cuenta) {
            cuentas.push_back({cuenta, {}, true});
            lineas = 0;
        }
        ComprobanteEnCuenta& enCuenta = cuentas.back();
        enCuenta.lineas += (enCuenta.lineas.empty() ? "" : " y ") +
                           textoPartida(valor(1), base::trim(util.NuloACadena(valor(2))), monto(valor(3)), valor(4),
                                        monto(valor(5)));
        enCuenta.unaPrimeraPropia = ++lineas == 1 && es(valor(6), kTransmisionSaldos) && es(valor(7), 1);
    }
    return cuentas;
}

std::string textoCuentas(const std::vector<ComprobanteEnCuenta>& cuentas)
{
    std::string texto;
    for (const ComprobanteEnCuenta& enCuenta : cuentas)
        texto += fmt::format("{}la cuenta {}, {}", texto.empty() ? "" : " y ", enCuenta.cuenta, enCuenta.lineas);
    return texto;
}

}  // namespace movimientos
