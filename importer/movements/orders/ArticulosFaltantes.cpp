/*
 * Collects the FDEORCOM lines whose article V_MA_ARTICULOS lacks, so that `de` can name them for
 * one order. `lee` runs the scan once. If a read raises base::Error partway, it keeps what was
 * gathered so far. `recorre` asks the master about each distinct article only once. It files each
 * missing article under a key built from the order's number pair and its supplier code, and `de`
 * later looks up that same key.
 */
#include "importer/movements/orders/ArticulosFaltantes.h"

#include "core/DB_Dll.h"
#include "core/Utilidades.h"
#include "importer/Importar.h"
#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/base/Utf8.h"

#include <fmt/format.h>
#include <unordered_map>

namespace ordenes {

// For nume "12", nums "3" and code " ab " the key is "12/3\x1fAB". Trimming and upper-casing the
// code lets differently padded or cased supplier codes meet under one key.
std::string ArticulosFaltantes::clave(const std::string& nume, const std::string& nums, const std::string& codigo)
{
    return nume + "/" + nums + '\x1f' + base::toUpperCase(base::trim(codigo));
}

ArticulosFaltantes ArticulosFaltantes::lee(Importar& ventana)
{
    ArticulosFaltantes resultado;
    try {
        resultado.recorre(ventana);
    } catch (const base::Error&) {
        // What could be read stands; the line phase meets the rest and tells the operator.
    }
    return resultado;
}

void ArticulosFaltantes::recorre(Importar& ventana)
{
    db::Recordset origen;
    origen.open("SELECT NUME_FOD, NUMS_FOD, CODP_FOD, CODI_FOD FROM FDEORCOM ", ventana.DBOrigen->gCnn);
    DB_Dll& erp = gDB_Dll();
    Utilidades& util = gUtilidades();
    // Whether the master has each article, asked once per article.
    std::unordered_map<std::string, bool> enMaestro;
    std::int32_t registro = 0;
    for (; !origen.eof(); origen.moveNext()) {
        ++registro;
        const std::string articulo = base::trim(util.NuloACadena(origen.field("CODI_FOD").value()));
        const std::string relleno = util.RellenaCodigo(articulo, 25);
        // The cache is keyed by the padded, upper-cased code, so codes differing only in case
        // share one query. Only the first sighting (`nuevo`) asks the database.
        auto [lugar, nuevo] = enMaestro.try_emplace(base::toUpperCase(relleno), false);
        if (nuevo) {
            db::Recordset fila;
            erp.abreSinTratamiento("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = " +
                                       erp.SQLValue(base::Value(relleno)),
                                   fila);
            lugar->second = !fila.eof();
        }
        if (lugar->second) continue;
        const std::string nume = base::trim(util.NuloACadena(origen.field("NUME_FOD").value()));
        const std::string nums = base::trim(util.NuloACadena(origen.field("NUMS_FOD").value()));
        const std::string codigo = util.NuloACadena(origen.field("CODP_FOD").value());
        // `registro` counts every record read from 1, including those whose article exists, so it
        // names the record's place in the table.
        faltas_[clave(nume, nums, codigo)].push_back({registro, articulo});
    }
}

std::string ArticulosFaltantes::de(const NumeroOrden& orden, const std::string& codigo) const
{
    const auto lugar = faltas_.find(clave(orden.nume, orden.nums, codigo));
    if (lugar == faltas_.end()) return {};
    std::string texto;
    for (const Falta& falta : lugar->second)
        texto += fmt::format("{}FDEORCOM registro {}, artículo {}", texto.empty() ? "" : "; ", falta.registro,
                             falta.articulo);
    return texto;
}

}  // namespace ordenes
