#include "importer/movements/orders/RecepcionesGuardadas.h"

#include "core/DB_Dll.h"
#include "core/Utilidades.h"
#include "importer/AccountRow.h"
#include "importer/movements/orders/OrdenesCompra.h"
#include "platform/base/Text.h"
#include "platform/base/Utf8.h"

#include <fmt/format.h>

namespace ordenes {

std::vector<Recibido> recibidoEnErp(const std::string& id)
{
    Utilidades& util = gUtilidades();
    db::Recordset filas;
    // Whatever the movement's type: any movement made from the order is a reception of it.
    gDB_Dll().abreSinTratamiento("SELECT IDARTICULO, CANTIDADUD FROM V_MV_STOCK WHERE TC_ORIGEN = " +
                                     cuentas::sql(kTipoOrden) + " AND IDCOMPROBANTE_ORIGEN = " + cuentas::sql(id) +
                                     " ORDER BY ID",
                                 filas);
    std::vector<Recibido> recibidos;
    for (; !filas.eof(); filas.moveNext()) {
        const base::Value& unidades = filas.field("CANTIDADUD").value();
        recibidos.push_back({util.NuloACadena(filas.field("IDARTICULO").value()),
                             unidades.isNumeric() ? unidades.toCurrency() : base::Currency()});
    }
    return recibidos;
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

std::string textoDiferencia(const std::string& orden, const Diferencia& diferencia)
{
    return fmt::format("{}, artículo {}: recibidas en el ERP {}, en FDEORCOM {} (CREC_FOD); la orden ya se recibió y no "
                       "se recibe de nuevo",
                       orden, diferencia.articulo, diferencia.enErp.toText(), diferencia.enLegado.toText());
}

}  // namespace ordenes
