#include "importer/movements/orders/RecepcionesGuardadas.h"

#include "core/DB_Dll.h"
#include "platform/db/Recordset.h"
#include "core/Utilidades.h"
#include "importer/AccountRow.h"
#include "importer/movements/orders/OrdenesCompra.h"
#include "platform/base/Text.h"
#include "platform/base/Utf8.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace ordenes {

std::vector<Recibido> recibidoEnErp(const std::string& id)
{
    Utilidades& util = gUtilidades();
    db::Recordset filas;
    // Whatever the movement's type: any movement made from the order is a reception of it.
    gDB_Dll().abreSinTratamiento("SELECT TC, IDCOMPROBANTE, IDARTICULO, CANTIDADUD FROM V_MV_STOCK WHERE TC_ORIGEN = " +
                                     cuentas::sql(kTipoOrden) + " AND IDCOMPROBANTE_ORIGEN = " + cuentas::sql(id) +
                                     " ORDER BY ID",
                                 filas);
    std::vector<Recibido> recibidos;
    for (; !filas.eof(); filas.moveNext()) {
        const base::Value& unidades = filas.field("CANTIDADUD").value();
        recibidos.push_back({util.NuloACadena(filas.field("IDARTICULO").value()),
                             unidades.isNumeric() ? unidades.toCurrency() : base::Currency(),
                             base::trim(util.NuloACadena(filas.field("TC").value())) + " " +
                                 base::trim(util.NuloACadena(filas.field("IDCOMPROBANTE").value()))});
    }
    return recibidos;
}

std::vector<std::string> recepciones(const std::vector<Recibido>& enErp)
{
    std::vector<std::string> vistas;
    for (const Recibido& recibido : enErp)
        if (std::find(vistas.begin(), vistas.end(), recibido.recepcion) == vistas.end()) vistas.push_back(recibido.recepcion);
    return vistas;
}

std::vector<Diferencia> diferencias(const std::vector<Recibido>& enErp, const std::vector<Recibido>& enLegado)
{
    const auto mismo = [](const Recibido& a, const Recibido& b) {
        return base::toUpperCase(base::trim(a.articulo)) == base::toUpperCase(base::trim(b.articulo));
    };
    std::vector<bool> movimientoTomado(enErp.size(), false), lineaTomada(enLegado.size(), false);
    for (std::size_t m = 0; m < enErp.size(); ++m)
        for (std::size_t l = 0; l < enLegado.size(); ++l)
            if (!lineaTomada[l] && mismo(enErp[m], enLegado[l]) && enErp[m].unidades == enLegado[l].unidades) {
                movimientoTomado[m] = lineaTomada[l] = true;
                break;
            }
    std::vector<Diferencia> resultado;
    for (std::size_t l = 0; l < enLegado.size(); ++l) {
        if (lineaTomada[l]) continue;
        Diferencia diferencia{base::trim(enLegado[l].articulo), {}, enLegado[l].unidades};
        for (std::size_t m = 0; m < enErp.size(); ++m)
            if (!movimientoTomado[m] && mismo(enErp[m], enLegado[l])) {
                movimientoTomado[m] = true;
                diferencia.enErp = enErp[m].unidades;
                break;
            }
        resultado.push_back(diferencia);
    }
    for (std::size_t m = 0; m < enErp.size(); ++m)
        if (!movimientoTomado[m]) resultado.push_back({base::trim(enErp[m].articulo), enErp[m].unidades, {}});
    return resultado;
}

std::string textoDiferencia(const std::string& orden, const std::vector<std::string>& recepciones,
                            const Diferencia& diferencia)
{
    const base::Currency cero;
    const bool una = recepciones.size() == 1;
    // What makes the folder tell what the ERP holds: the line read as received with the ERP's units, or no
    // units received on it at all (bulks without units refuse the order).
    const std::string comoElErp =
        diferencia.enErp == cero ? std::string("ponga 0 en CREC_FOD y en ZREC_FOD")
        : diferencia.enLegado == cero
            ? fmt::format("dé en FDEORCOM a un renglón de {} ESTA_FOD \"C\" y {} en CREC_FOD", diferencia.articulo,
                          diferencia.enErp.toText())
            : fmt::format("ponga {} en CREC_FOD", diferencia.enErp.toText());
    return fmt::format("{}, artículo {}: recibidas en el ERP {}, en FDEORCOM {} (CREC_FOD); la orden ya se recibió, en {} {}, "
                       "y no se recibe de nuevo. Si vale la cifra del ERP, {}; si vale la de FDEORCOM, borre del ERP {} "
                       "(sus movimientos, la descarga de insumos hecha de {} y sus asientos) y ejecute de nuevo",
                       orden, diferencia.articulo, diferencia.enErp.toText(), diferencia.enLegado.toText(),
                       una ? "la recepción" : "las recepciones", fmt::join(recepciones, ", "), comoElErp,
                       una ? "esa recepción" : "esas recepciones", una ? "ella" : "ellas");
}

std::string textoSalidas()
{
    return "De cada renglón con otra cantidad recibida: si vale la del ERP, haga que FDEORCOM diga la misma (la lista "
           "dice cómo) y la próxima ejecución no lo nombra; si vale la de FDEORCOM, borre del ERP la recepción que la "
           "lista nombra: en V_MV_STOCK sus filas (su TC y su IdComprobante) y las de la descarga de insumos hecha de "
           "ella (TC_ORIGEN \"  IR\" e IDCOMPROBANTE_ORIGEN la recepción), y en MV_ASIENTOS sus asientos (TC, "
           "SUCURSAL, NUMERO y LETRA de la recepción); anularla no basta. La próxima ejecución recibe entonces la "
           "orden entera, una vez, con las cantidades de FDEORCOM y el número siguiente del talonario IR.";
}

namespace {

// The rows of `consulta`, a table and its condition.
std::int64_t cuentaFilas(const std::string& consulta)
{
    db::Recordset fila;
    gDB_Dll().abreSinTratamiento("SELECT COUNT(*) AS N FROM " + consulta, fila);
    return fila.eof() ? 0 : fila.field("N").value().toInteger();
}

// An IdComprobante's branch, number and letter, as MV_ASIENTOS keeps them apart.
struct Partes {
    std::string sucursal, numero, letra;
};

Partes partes(const std::string& comprobante)
{
    return {comprobante.substr(0, 4), comprobante.size() > 4 ? comprobante.substr(4, 8) : std::string(),
            comprobante.size() > 12 ? comprobante.substr(12) : std::string()};
}

}  // namespace

std::vector<RecepcionBorrada> recepcionesBorradas(const std::string& id)
{
    Utilidades& util = gUtilidades();
    db::Recordset filas;
    gDB_Dll().abreSinTratamiento("SELECT DISTINCT CONTROLADOPOR FROM C_MV_CPTEINSUMOS WHERE TC = " + cuentas::sql(kTipoOrden) +
                                     " AND IDCOMPROBANTE = " + cuentas::sql(id) + " AND CONTROLADOPOR LIKE " +
                                     cuentas::sql(std::string(kMarcaRecepcion) + "%") + " ORDER BY CONTROLADOPOR",
                                 filas);
    std::vector<RecepcionBorrada> borradas;
    for (; !filas.eof(); filas.moveNext())
        borradas.push_back({base::trim(util.NuloACadena(filas.field("CONTROLADOPOR").value()).substr(kMarcaRecepcion.size()))});
    gDB_Dll().CierraRecordset(filas);
    for (RecepcionBorrada& borrada : borradas) {
        const std::string recepcion = cuentas::sql(borrada.recepcion), tipo = cuentas::sql(kTipoRecepcion);
        borrada.movimientos = cuentaFilas("V_MV_STOCK WHERE TC_ORIGEN = " + tipo + " AND IDCOMPROBANTE_ORIGEN = " + recepcion);
        const Partes p = partes(borrada.recepcion);
        borrada.asientos = cuentaFilas("MV_ASIENTOS WHERE TC = " + tipo + " AND SUCURSAL = " + cuentas::sql(p.sucursal) +
                                      " AND NUMERO = " + cuentas::sql(p.numero) + " AND LETRA = " + cuentas::sql(p.letra));
    }
    return borradas;
}

std::string textoRestos(const std::string& orden, const std::vector<RecepcionBorrada>& borradas)
{
    std::vector<std::string> restos;
    for (const RecepcionBorrada& borrada : borradas) {
        if (!borrada.dejoRestos()) continue;
        const Partes p = partes(borrada.recepcion);
        std::vector<std::string> quedan;
        if (borrada.movimientos > 0)
            quedan.push_back(fmt::format("{} {} de su descarga de insumos en V_MV_STOCK (TC_ORIGEN \"  IR\" e "
                                         "IDCOMPROBANTE_ORIGEN {})",
                                         borrada.movimientos, borrada.movimientos == 1 ? "fila" : "filas", borrada.recepcion));
        if (borrada.asientos > 0)
            quedan.push_back(fmt::format("{} {} de MV_ASIENTOS (TC \"  IR\", SUCURSAL {}, NUMERO {}, LETRA {})",
                                         borrada.asientos, borrada.asientos == 1 ? "línea" : "líneas", p.sucursal, p.numero,
                                         p.letra));
        restos.push_back(fmt::format("de su recepción IR {}, cuyos movimientos ya no están, {} {}", borrada.recepcion,
                                     borrada.movimientos + borrada.asientos == 1 ? "queda" : "quedan",
                                     fmt::join(quedan, " y ")));
    }
    if (restos.empty()) return {};
    return fmt::format("{}: {}; no se recibe de nuevo, para no contar dos veces lo que queda: bórrelo del ERP y ejecute "
                       "de nuevo",
                       orden, fmt::join(restos, "; "));
}

}  // namespace ordenes
