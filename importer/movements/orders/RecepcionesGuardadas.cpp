#include "importer/movements/orders/RecepcionesGuardadas.h"

#include "core/DB_Dll.h"
#include "platform/db/Recordset.h"
#include "core/FormattingHelpers.h"
#include "core/Utilidades.h"
#include "importer/AccountRow.h"
#include "importer/movements/orders/OrdenesCompra.h"
#include "platform/base/Text.h"
#include "platform/base/Utf8.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>

namespace ordenes {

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

// How many rows of the reception each part holds.
void cuenta(Recepcion& recepcion)
{
    const std::string tc = cuentas::sql(recepcion.tc), id = cuentas::sql(recepcion.id);
    recepcion.filas = cuentaFilas("V_MV_STOCK WHERE TC = " + tc + " AND IDCOMPROBANTE = " + id);
    recepcion.descarga = cuentaFilas("V_MV_STOCK WHERE TC = " + cuentas::sql(kTipoDescarga) + " AND TC_ORIGEN = " + tc +
                                     " AND IDCOMPROBANTE_ORIGEN = " + id);
    const Partes p = partes(recepcion.id);
    recepcion.asientos = cuentaFilas("MV_ASIENTOS WHERE TC = " + tc + " AND SUCURSAL = " + cuentas::sql(p.sucursal) +
                                     " AND NUMERO = " + cuentas::sql(p.numero) + " AND LETRA = " + cuentas::sql(p.letra));
}

// A key as a statement's condition takes it: the column, then the value as stored between apostrophes,
// its blanks kept.
std::string clave(std::string_view columna, const std::string& valor) { return fmt::format("{} '{}'", columna, valor); }

// "la fila" or "las 3 filas", with what follows.
std::string cuantas(std::int64_t n, std::string_view singular, std::string_view plural, std::string_view deQue)
{
    return n == 1 ? fmt::format("la {} {}", singular, deQue) : fmt::format("las {} {} {}", n, plural, deQue);
}

// What is there of the reception, each part with the keys that delete it and nothing else: "en V_MV_STOCK
// sus 4 filas (TC '  IR' e IDCOMPROBANTE '...') y la fila de su descarga de insumos (TC '  PE', TC_ORIGEN ...), y en
// MV_ASIENTOS las 3 líneas de su asiento (TC ..., SUCURSAL ..., NUMERO ... y LETRA ...)".
std::string textoPartes(const Recepcion& recepcion)
{
    std::vector<std::string> enStock;
    if (recepcion.filas > 0)
        enStock.push_back(fmt::format("{} ({} e {})",
                                      recepcion.filas == 1 ? std::string("su fila")
                                                           : fmt::format("sus {} filas", recepcion.filas),
                                      clave("TC", recepcion.tc), clave("IDCOMPROBANTE", recepcion.id)));
    if (recepcion.descarga > 0)
        enStock.push_back(fmt::format("{} ({}, {} e {})", cuantas(recepcion.descarga, "fila", "filas", "de su descarga de insumos"),
                                      clave("TC", std::string(kTipoDescarga)), clave("TC_ORIGEN", recepcion.tc),
                                      clave("IDCOMPROBANTE_ORIGEN", recepcion.id)));
    std::vector<std::string> texto;
    if (!enStock.empty()) texto.push_back("en V_MV_STOCK " + Enumera(enStock));
    if (recepcion.asientos > 0) {
        const Partes p = partes(recepcion.id);
        texto.push_back(fmt::format("en MV_ASIENTOS {} ({}, {}, {} y {})",
                                    cuantas(recepcion.asientos, "línea", "líneas", "de su asiento"), clave("TC", recepcion.tc),
                                    clave("SUCURSAL", p.sucursal), clave("NUMERO", p.numero), clave("LETRA", p.letra)));
    }
    return fmt::format("{}", fmt::join(texto, ", y "));
}

}  // namespace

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
                             util.NuloACadena(filas.field("TC").value()),
                             util.NuloACadena(filas.field("IDCOMPROBANTE").value())});
    }
    return recibidos;
}

std::vector<Recepcion> recepciones(const std::vector<Recibido>& enErp)
{
    std::vector<Recepcion> vistas;
    for (const Recibido& recibido : enErp)
        if (std::none_of(vistas.begin(), vistas.end(), [&](const Recepcion& vista) {
                return vista.tc == recibido.tc && vista.id == recibido.comprobante;
            }))
            vistas.push_back({recibido.tc, recibido.comprobante});
    for (Recepcion& recepcion : vistas) cuenta(recepcion);
    return vistas;
}

namespace {

constexpr std::size_t kSinPareja = static_cast<std::size_t>(-1);

// The lines `l` and movements `m` of one article, each in its order: for each line the movement it is paired
// with, or kSinPareja. Of the pairings that keep both orders and pair as many as the shorter side has, the one
// with the most pairs of equal units; of those alike, the one that pairs earliest.
std::vector<std::size_t> emparejaEnOrden(const std::vector<std::size_t>& l, const std::vector<std::size_t>& m,
                                         const std::vector<Recibido>& enLegado, const std::vector<Recibido>& enErp)
{
    // A pair weighs more than every pair of equal units together.
    const long kPar = static_cast<long>(l.size() + m.size()) + 1;
    const auto peso = [&](std::size_t i, std::size_t j) {
        return kPar + (enLegado[l[i]].unidades == enErp[m[j]].unidades ? 1 : 0);
    };
    // mejor[i][j]: the best of the lines from i on with the movements from j on.
    std::vector<std::vector<long>> mejor(l.size() + 1, std::vector<long>(m.size() + 1, 0));
    for (std::size_t i = l.size(); i-- > 0;)
        for (std::size_t j = m.size(); j-- > 0;)
            mejor[i][j] = std::max({peso(i, j) + mejor[i + 1][j + 1], mejor[i][j + 1], mejor[i + 1][j]});
    std::vector<std::size_t> pareja(l.size(), kSinPareja);
    for (std::size_t i = 0, j = 0; i < l.size() && j < m.size();) {
        if (mejor[i][j] == peso(i, j) + mejor[i + 1][j + 1]) pareja[i++] = m[j++];
        else if (mejor[i][j] == mejor[i][j + 1]) ++j;
        else ++i;
    }
    return pareja;
}

}  // namespace

std::vector<Diferencia> diferencias(const std::vector<Recibido>& enErp, const std::vector<Recibido>& enLegado)
{
    const auto deArticulo = [](const Recibido& r) { return base::toUpperCase(base::trim(r.articulo)); };
    // Each article's lines and movements, by their places.
    std::map<std::string, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> articulos;
    for (std::size_t l = 0; l < enLegado.size(); ++l) articulos[deArticulo(enLegado[l])].first.push_back(l);
    for (std::size_t m = 0; m < enErp.size(); ++m) articulos[deArticulo(enErp[m])].second.push_back(m);
    std::vector<std::size_t> pareja(enLegado.size(), kSinPareja);
    std::vector<bool> movimientoTomado(enErp.size(), false);
    for (const auto& [articulo, lado] : articulos) {
        const std::vector<std::size_t> suyas = emparejaEnOrden(lado.first, lado.second, enLegado, enErp);
        for (std::size_t i = 0; i < suyas.size(); ++i) {
            pareja[lado.first[i]] = suyas[i];
            if (suyas[i] != kSinPareja) movimientoTomado[suyas[i]] = true;
        }
    }
    std::vector<Diferencia> resultado;
    for (std::size_t l = 0; l < enLegado.size(); ++l) {
        const base::Currency enErpDeLinea = pareja[l] == kSinPareja ? base::Currency() : enErp[pareja[l]].unidades;
        if (pareja[l] != kSinPareja && enErpDeLinea == enLegado[l].unidades) continue;
        resultado.push_back({base::trim(enLegado[l].articulo), enErpDeLinea, enLegado[l].unidades, enLegado[l].registro});
    }
    for (std::size_t m = 0; m < enErp.size(); ++m)
        if (!movimientoTomado[m]) resultado.push_back({base::trim(enErp[m].articulo), enErp[m].unidades, {}});
    return resultado;
}

std::string textoDiferencia(const std::string& orden, const std::vector<Recepcion>& recepciones,
                            const Diferencia& diferencia)
{
    const base::Currency cero;
    // What makes the folder tell what the ERP holds: the line's record read as received with the ERP's units,
    // or no units received on it at all (bulks without units refuse the order); with no line, a line given.
    const std::string comoElErp =
        diferencia.registro == 0
            ? fmt::format("dé en FDEORCOM a un renglón de {} ESTA_FOD \"C\" y {} en CREC_FOD", diferencia.articulo,
                          diferencia.enErp.toText())
            : fmt::format("FDEORCOM registro {}, artículo {}: {}", diferencia.registro, diferencia.articulo,
                          diferencia.enErp == cero ? std::string("ponga 0 en CREC_FOD y en ZREC_FOD")
                                                   : fmt::format("ponga {} en CREC_FOD", diferencia.enErp.toText()));
    std::vector<std::string> filas;
    for (const Recepcion& recepcion : recepciones) filas.push_back(textoPartes(recepcion));
    return fmt::format("{}, artículo {}: recibidas en el ERP {}, en FDEORCOM {} (CREC_FOD); la orden ya se recibió y no se "
                       "recibe de nuevo. Si vale la cifra del ERP, {}; si vale la de FDEORCOM, borre del ERP {} entera{}, "
                       "con las claves escritas como aquí: {}; y ejecute de nuevo",
                       orden, diferencia.articulo, diferencia.enErp.toText(), diferencia.enLegado.toText(), comoElErp,
                       recepciones.size() == 1 ? "su recepción" : fmt::format("sus {} recepciones", recepciones.size()),
                       recepciones.size() == 1 ? "" : "s", fmt::join(filas, "; "));
}

std::string textoSalidas()
{
    return "De cada renglón con otra cantidad recibida: si vale la del ERP, haga que FDEORCOM diga la misma en el "
           "registro que la lista nombra (la lista dice cómo) y la próxima ejecución no lo nombra; si vale la de "
           "FDEORCOM, borre del ERP la recepción entera con las claves que la lista da, escritas como están "
           "guardadas, entre apóstrofos y con sus blancos (TC '  IR', no 'IR'): en V_MV_STOCK sus filas (TC e "
           "IDCOMPROBANTE) y las de su descarga de insumos (TC '  PE', TC_ORIGEN e IDCOMPROBANTE_ORIGEN), y en MV_ASIENTOS las "
           "líneas de su asiento (TC, SUCURSAL, NUMERO y LETRA). Nunca por IDCOMPROBANTE sin su TC: la descarga de "
           "insumos y otros comprobantes, como los saldos iniciales de stock, pueden tener el mismo. Anularla no "
           "basta. La próxima ejecución recibe entonces la orden entera, una vez, con las cantidades de FDEORCOM y el "
           "número siguiente del talonario IR.";
}

std::vector<Recepcion> recepcionesBorradas(const std::string& id)
{
    Utilidades& util = gUtilidades();
    db::Recordset filas;
    gDB_Dll().abreSinTratamiento("SELECT DISTINCT CONTROLADOPOR FROM C_MV_CPTEINSUMOS WHERE TC = " + cuentas::sql(kTipoOrden) +
                                     " AND IDCOMPROBANTE = " + cuentas::sql(id) + " AND CONTROLADOPOR LIKE " +
                                     cuentas::sql(std::string(kMarcaRecepcion) + "%") + " ORDER BY CONTROLADOPOR",
                                 filas);
    std::vector<Recepcion> borradas;
    // The mark keeps the IdComprobante alone: the receptions this import makes are of type IR.
    for (; !filas.eof(); filas.moveNext())
        borradas.push_back({std::string(kTipoRecepcion),
                            base::trim(util.NuloACadena(filas.field("CONTROLADOPOR").value()).substr(kMarcaRecepcion.size()))});
    gDB_Dll().CierraRecordset(filas);
    for (Recepcion& borrada : borradas) cuenta(borrada);
    return borradas;
}

std::string textoRestos(const std::string& orden, const std::vector<Recepcion>& borradas)
{
    std::vector<std::string> restos;
    for (const Recepcion& borrada : borradas) {
        if (!borrada.dejoRestos()) continue;
        restos.push_back(fmt::format("de su recepción de {} e {}, cuyos movimientos de la orden ya no están, {} {}",
                                     clave("TC", borrada.tc), clave("IDCOMPROBANTE", borrada.id),
                                     borrada.filas + borrada.descarga + borrada.asientos == 1 ? "queda" : "quedan",
                                     textoPartes(borrada)));
    }
    if (restos.empty()) return {};
    return fmt::format("{}: {}; no se recibe de nuevo, para no contar dos veces lo que queda: bórrelo del ERP con esas "
                       "claves, escritas como aquí, y ejecute de nuevo",
                       orden, fmt::join(restos, "; "));
}

}  // namespace ordenes
