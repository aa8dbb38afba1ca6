/*
 * Turns a legacy order's two numbers into its voucher id and names suppliers for the messages. It
 * also keeps, for one run, which order owns each id and which orders were refused, and totals the
 * run's errors phase by phase. numeroOrden gives the id that RegistroOrdenes::reclama claims: the
 * first claim wins, and a later claim by a different order gets back the owner's name. empieza
 * marks the error count as each phase starts, and informaFin splits the errors between reached
 * phases by those marks, so phases must be begun in their enum order.
 */
#include "importer/movements/orders/OrdenesCompra.h"

#include "core/DB_Dll.h"
#include "core/FormattingHelpers.h"
#include "core/ProgramServices.h"
#include "core/Utilidades.h"
#include "importer/ErrorList.h"
#include "importer/Importar.h"
#include "importer/movements/orders/RecepcionesGuardadas.h"
#include "platform/base/Text.h"
#include "platform/os/Clock.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

namespace ordenes {
namespace {

constexpr std::size_t kCifras = 8;

bool soloCifras(std::string_view texto)
{
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// --- order numbers

NumeroOrden numeroOrden(const base::Value& nume, const base::Value& nums)
{
    Utilidades& util = gUtilidades();
    NumeroOrden orden{base::trim(util.NuloACadena(nume)), base::trim(util.NuloACadena(nums)), {}};
    const std::string unido = orden.nume + orden.nums;
    if (!soloCifras(unido)) return orden;
    // Leading zeros are dropped before the length check, and min keeps one digit when all are
    // zero: "0001"+"23" gives cifras "123", numero "00000123"; "0"+"0" gives "0", numero
    // "00000000".
    const std::size_t primera = std::min(unido.find_first_not_of('0'), unido.size() - 1);
    const std::string cifras = unido.substr(primera);
    // Over eight significant digits leaves numero empty, so valido() is false.
    if (cifras.size() > kCifras) return orden;
    orden.numero = std::string(kCifras - cifras.size(), '0') + cifras;
    return orden;
}

std::string motivoSinNumero(const NumeroOrden& orden, const std::string& cuenta)
{
    const std::string unido = orden.nume + orden.nums;
    // An empty join fails soloCifras and takes the "not an order number" wording.
    return fmt::format("Orden {} del proveedor {}: {}; no se importa", orden.par(), cuenta,
                       soloCifras(unido) ? fmt::format("el número {} tiene más de ocho cifras", unido)
                                : fmt::format("\"{}\" no es un número de orden", unido));
}

std::optional<std::string> cuentaDelComprobante(const std::string& id)
{
    DB_Dll& erp = gDB_Dll();
    db::Recordset fila;
    erp.abreSinTratamiento("SELECT CUENTA FROM C_MV_CPTE WHERE TC = " + erp.SQLValue(base::Value(std::string(kTipoOrden))) +
                               " AND IDCOMPROBANTE = " + erp.SQLValue(base::Value(id)),
                           fila);
    // No voucher row of type kTipoOrden under that id.
    if (fila.eof()) return std::nullopt;
    return base::trim(gUtilidades().NuloACadena(fila.field("CUENTA").value()));
}

std::string nombraProveedor(const std::string& cuenta, const std::string& codigo)
{
    const std::string codigoLimpio = base::trim(codigo);
    // Case-insensitive suffix test; an empty trimmed code always matches, so the account is named
    // alone.
    if (base::toUpperCase(cuenta).ends_with(base::toUpperCase(codigoLimpio))) return cuenta;
    return fmt::format("{} (código {})", cuenta, codigoLimpio);
}

std::optional<std::string> RegistroOrdenes::reclama(const NumeroOrden& orden, const std::string& cuenta,
                                                    const std::string& codigo)
{
    const std::string codigoLimpio = base::trim(codigo);
    // try_emplace stores nothing when the id is taken; nuevo tells whether this order now owns it.
    const auto [lugar, nuevo] = duenios_.try_emplace(orden.id(), Duenio{orden.nume, orden.nums, cuenta, codigoLimpio});
    if (nuevo) return std::nullopt;
    const Duenio& duenio = lugar->second;
    // Only the pair and the code are compared, not the account: the same order (e.g. a line of it)
    // passes, while two suppliers with alike accounts but different codes conflict.
    if (duenio.nume == orden.nume && duenio.nums == orden.nums &&
        base::toUpperCase(duenio.codigo) == base::toUpperCase(codigoLimpio))
        return std::nullopt;
    return fmt::format("{}/{} del proveedor {}", duenio.nume, duenio.nums, nombraProveedor(duenio.cuenta, duenio.codigo));
}

namespace {
std::string claveDescarte(const NumeroOrden& orden, const std::string& codigo)
{
    // The code is trimmed and upper-cased, so the key matches however the code was cased or
    // padded.
    return orden.par() + '\x1f' + base::toUpperCase(base::trim(codigo));
}
}  // namespace

void RegistroOrdenes::descarta(const NumeroOrden& orden, const std::string& codigo)
{
    descartadas_.insert(claveDescarte(orden, codigo));
}

bool RegistroOrdenes::descartada(const NumeroOrden& orden, const std::string& codigo) const
{
    return descartadas_.contains(claveDescarte(orden, codigo));
}

// --- the run

void CorridaOrdenes::empieza(Fase fase) { inicios_[static_cast<int>(fase)] = contadores.errores; }

void CorridaOrdenes::muestraContadores(std::string_view trasMinutos)
{
    // The rate is brought up to now before the lines are built from it.
    contadores.actualizaPromedio(programClock().now());
    ventana.LblDetalle.caption = contadores.lineas(trasMinutos);
    ventana.cambio();
}

void CorridaOrdenes::informaFin()
{
    if (ausentes > 0) {
        ventana.LblDetalle.caption += textoAusentes(ausentes);
        ventana.cambio();
    }
    struct Nombre {
        const char* uno;
        const char* varios;
    };
    // Indexed by the Fase value, as inicios_ is.
    static constexpr Nombre kNombres[3] = {{"orden de FORCOMPR", "órdenes de FORCOMPR"},
                                           {"renglón de FDEORCOM", "renglones de FDEORCOM"},
                                           {"recepción de FDEORCOM", "recepciones de FDEORCOM"}};
    static constexpr Nombre kCambiadas = {"renglón de FDEORCOM con otra cantidad recibida",
                                          "renglones de FDEORCOM con otra cantidad recibida"};
    std::vector<std::string> partes;
    std::int32_t total = 0;
    const auto cuenta = [&](std::int32_t n, const Nombre& nombre) {
        if (n <= 0) return;
        total += n;
        partes.push_back(fmt::format("{} {}", n, n == 1 ? nombre.uno : nombre.varios));
    };
    for (int fase = 0; fase < 3; ++fase) {
        // A phase never begun keeps -1 and is left out.
        if (inicios_[fase] < 0) continue;
        // A phase's errors run until the next reached phase began, or to the current total:
        // inicios_ {0, 5, -1} with 9 errors gives 5 for headers, 4 for lines.
        std::int32_t hasta = contadores.errores;
        for (int siguiente = fase + 1; siguiente < 3; ++siguiente)
            if (inicios_[siguiente] >= 0) {
                hasta = inicios_[siguiente];
                break;
            }
        // The received lines told otherwise are counted with the reception phase's errors, and apart here.
        cuenta(hasta - inicios_[fase] - (fase == 2 ? cambiadas : 0), kNombres[fase]);
    }
    // Counted on its own line and added to total, after the phase lines.
    cuenta(cambiadas, kCambiadas);
    // Every count was zero: nothing was refused, so no box is shown.
    if (partes.empty()) return;
    const std::string cuales = Enumera(partes);
    // The received lines told otherwise are the operator's to settle, one way or the other.
    if (cambiadas > 0) avisaFinDeTarea({textoNoImportados(cuales, total == 1), textoSalidas()});
    else avisaNoImportados(cuales, total == 1);
}

}  // namespace ordenes
