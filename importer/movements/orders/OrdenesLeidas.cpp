#include "importer/movements/orders/OrdenesLeidas.h"

#include "core/DB_Dll.h"
#include "core/Utilidades.h"
#include "importer/AccountRow.h"
#include "importer/movements/orders/OrdenesCompra.h"
#include "platform/base/Text.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <vector>

namespace ordenes {
namespace {

// What the header phase writes on every order and the ERP's own orders need not have: the id of branch
// 0001 and letter C, a supplier's account, and CD61 as the warehouse it is ordered for and delivered to,
// on purchase condition 02 and motive 1.
std::string deEstaImportacion()
{
    return fmt::format("SELECT IDCOMPROBANTE, CUENTA, IMPORTE FROM C_MV_CPTE WHERE TC = {} AND SUCURSAL = '0001' AND "
                       "LETRA = 'C' AND CUENTA LIKE '{}%' AND IDDEPOSITO = 'CD61' AND IDDEPOSITODESTINO = 'CD61' AND "
                       "IDCOND_CPRA_VTA = '  02' AND IDMOTIVOCPRAVTA = '   1' ORDER BY ID",
                       cuentas::sql(kTipoOrden), cuentas::kPrefijoProveedores);
}

// The reception vouchers that took the order's lines into stock.
std::vector<std::string> recepcionesDe(const std::string& id)
{
    db::Recordset filas;
    gDB_Dll().abreSinTratamiento("SELECT DISTINCT IDCOMPROBANTE FROM V_MV_STOCK WHERE TC = " + cuentas::sql(kTipoRecepcion) +
                                     " AND TC_ORIGEN = " + cuentas::sql(kTipoOrden) +
                                     " AND IDCOMPROBANTE_ORIGEN = " + cuentas::sql(id) + " ORDER BY IDCOMPROBANTE",
                                 filas);
    std::vector<std::string> recepciones;
    for (; !filas.eof(); filas.moveNext())
        recepciones.push_back(base::trim(gUtilidades().NuloACadena(filas.field("IDCOMPROBANTE").value())));
    return recepciones;
}

}  // namespace

void OrdenesLeidas::empieza(std::int32_t registro) { sinNumero_.insert(registro); }

void OrdenesLeidas::tiene(std::int32_t registro, const NumeroOrden& orden)
{
    sinNumero_.erase(registro);
    if (orden.valido()) ids_.insert(orden.id());
}

void OrdenesLeidas::yaImportada(const NumeroOrden& orden, const std::string& nombre)
{
    yaImportadas_.try_emplace(orden.id(), nombre);
}

void OrdenesLeidas::termina(bool alFinal) { entera_ = alFinal && sinNumero_.empty(); }

std::int32_t OrdenesLeidas::nombraAusentes() const
{
    if (!entera_) return 0;
    Utilidades& util = gUtilidades();
    db::Recordset filas;
    gDB_Dll().abreSinTratamiento(deEstaImportacion(), filas);
    struct Ausente {
        std::string id, texto;
    };
    std::vector<Ausente> ausentes;
    for (; !filas.eof(); filas.moveNext()) {
        const std::string id = base::trim(util.NuloACadena(filas.field("IDCOMPROBANTE").value()));
        if (ids_.contains(id)) continue;
        const base::Value& importe = filas.field("IMPORTE").value();
        ausentes.push_back({id, fmt::format("Orden {} del proveedor {}, importe {}, importada antes: ya no está en "
                                            "FORCOMPR; se conserva",
                                            id, base::trim(util.NuloACadena(filas.field("CUENTA").value())),
                                            importe.isNumeric() ? importe.toCurrency().toText() : std::string("nulo"))});
    }
    gDB_Dll().CierraRecordset(filas);
    // Each gone order's receptions, asked once the list of orders is read; nothing is logged before all
    // are known, so that a read tried again logs nothing twice.
    for (auto& [id, texto] : ausentes) {
        const std::vector<std::string> recepciones = recepcionesDe(id);
        if (recepciones.size() == 1) texto += ", con su recepción " + recepciones.front();
        else if (!recepciones.empty()) texto += fmt::format(", con sus recepciones {}", fmt::join(recepciones, ", "));
    }
    for (const auto& [id, texto] : ausentes) gDB_Dll().registraError(texto, "ImportaOrdenes", 0);
    return static_cast<std::int32_t>(ausentes.size());
}

std::string textoAusentes(std::int32_t ausentes)
{
    if (ausentes == 0) return {};
    if (ausentes == 1) return " 1 orden importada antes ya no está en FORCOMPR";
    return fmt::format(" {} órdenes importadas antes ya no están en FORCOMPR", ausentes);
}

}  // namespace ordenes
