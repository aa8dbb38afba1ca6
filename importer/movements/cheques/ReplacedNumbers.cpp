/*
 * Keeps a voucher type's numbers through a replacing run. lee reads the numbers held by earlier
 * transmitted vouchers of the type in MV_ASIENTOS, sorted by number, and asks the numbering which
 * of them may be kept; reparte may then reserve kept numbers for new vouchers that carry the same
 * cheque. toma gives each new voucher its reserved number, else the lowest free earlier one, else
 * the booklet's next, and remembers which source it used. graba records that number in its booklet
 * accordingly, and devuelve gives back every earlier number no voucher took; both append their
 * statements to the caller's text. A failure in toma, graba or devuelve is kept through falla,
 * with whether the numbering already reported it, and returned as false.
 */
#include "importer/movements/cheques/ReplacedNumbers.h"

#include "core/Configuracion.h"
#include "core/DB_Dll.h"
#include "core/Utilidades.h"
#include "numbering/NumberingBooklets.h"
#include "platform/base/Text.h"
#include "platform/base/Utf8.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <map>
#include <tuple>

namespace movimientos {
namespace {

// The number a stored NUMERO holds; none when it is not all digits or not above 0.
std::optional<std::int64_t> numeroGuardado(const std::string& texto)
{
    // The text is trimmed first and then parsed whole: " 00000012 " gives 12, while "12A"
    // (trailing text), "-3" (not above 0) and an empty text give none.
    const std::string cifras = base::trim(texto);
    std::int64_t numero = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), numero);
    if (cifras.empty() || error != std::errc() || fin != cifras.data() + cifras.size() || numero <= 0)
        return std::nullopt;
    return numero;
}

// What failed, followed by the numbering's reason.
std::string conMotivo(std::string que)
{
    const std::string& motivo = UltimoFalloNumeracion().motivo;
    // The numbering's last failure reason is added after a colon only when there is one.
    return motivo.empty() ? que : que + ": " + motivo;
}

}  // namespace

void NumerosReemplazados::lee()
{
    const DB_Dll& erp = gDB_Dll();
    const Utilidades& util = gUtilidades();
    db::Recordset filas;
    // A cheque voucher names its cheque on its first line, the portfolio line.
    gDB_Dll().abreSinTratamiento(
        fmt::format("SELECT SUCURSAL, NUMERO, LETRA, MAX(CASE WHEN SECUENCIA = 1 THEN IDBANCO END) AS IDBANCO, "
                    "MAX(CASE WHEN SECUENCIA = 1 THEN NROCOMPROBANTEBANCARIO END) AS NROCOMPROBANTEBANCARIO FROM "
                    "MV_ASIENTOS WHERE TC = {} AND TRANSMISION = 1 GROUP BY SUCURSAL, NUMERO, LETRA",
                    erp.SQLValue(base::Value(util.RellenaCodigo(tipo_, 4)))),
        filas);
    // A fresh read drops earlier results, reservations and the free cursor, so lee can run again
    // before toma.
    anteriores_.clear();
    guardados_.clear();
    libre_ = 0;
    // This is set before any row is filtered, so a group whose NUMERO is unreadable still counts
    // as an earlier voucher.
    hayAnteriores_ = !filas.eof();
    // A number that is none (a line an older program wrote) is removed with its line and not handed out.
    for (; !filas.eof(); filas.moveNext()) {
        const auto numero = numeroGuardado(util.NuloACadena(filas.field("NUMERO").value()));
        if (!numero) continue;
        Numero anterior;
        anterior.numero = *numero;
        anterior.sucursal = base::rightTrim(util.NuloACadena(filas.field("SUCURSAL").value()));
        anterior.letra = base::trim(util.NuloACadena(filas.field("LETRA").value()));
        const std::string banco = base::trim(util.NuloACadena(filas.field("IDBANCO").value()));
        if (!banco.empty())
            anterior.cheque = ClaveCheque{banco, base::trim(util.NuloACadena(filas.field("NROCOMPROBANTEBANCARIO").value()))};
        anteriores_.push_back(std::move(anterior));
    }
    // siguienteLibre walks this number-first order lowest first, and guardadoParaOtro searches it
    // with partition_point.
    std::sort(anteriores_.begin(), anteriores_.end(), [](const Numero& a, const Numero& b) {
        return std::tie(a.numero, a.sucursal, a.letra) < std::tie(b.numero, b.sucursal, b.letra);
    });

    // Lowest first within each branch and letter, as the numbering takes them.
    std::map<std::pair<std::string, std::string>, std::vector<std::int64_t>> porSerie;
    // Because anteriores_ is sorted by number first, each series' list comes out ascending.
    for (const Numero& anterior : anteriores_) porSerie[{anterior.sucursal, anterior.letra}].push_back(anterior.numero);
    std::map<std::pair<std::string, std::string>, std::vector<std::int64_t>> conservables;
    for (const auto& [serie, numeros] : porSerie)
        conservables[serie] = NumerosConservables(tipo_, serie.first, serie.second, numeros);
    for (Numero& anterior : anteriores_) {
        const std::vector<std::int64_t>& deSuSerie = conservables[{anterior.sucursal, anterior.letra}];
        // Only numbers the numbering returned for their series may be reserved or taken again; the
        // rest are only given back by devuelve.
        anterior.conservable = std::binary_search(deSuSerie.begin(), deSuSerie.end(), anterior.numero);
    }
}

void NumerosReemplazados::reparte(const std::vector<std::optional<ClaveCheque>>& cheques)
{
    // Each cheque's earlier numbers that can be kept, lowest first, and how many of them are given already.
    std::map<ClaveCheque, std::pair<std::vector<std::size_t>, std::size_t>> porCheque;
    for (std::size_t i = 0; i < anteriores_.size(); ++i)
        if (anteriores_[i].conservable && anteriores_[i].cheque) porCheque[*anteriores_[i].cheque].first.push_back(i);
    guardados_.assign(cheques.size(), std::nullopt);
    for (std::size_t voucher = 0; voucher < cheques.size(); ++voucher) {
        if (!cheques[voucher]) continue;
        const auto suyos = porCheque.find(*cheques[voucher]);
        if (suyos == porCheque.end()) continue;
        auto& [numeros, dados] = suyos->second;
        // Two new vouchers with the same cheque get its kept numbers in turn, lowest first; a
        // third, when only two exist, gets none here and falls back in toma.
        if (dados == numeros.size()) continue;
        guardados_[voucher] = numeros[dados];
        anteriores_[numeros[dados++]].guardado = true;
    }
}

std::optional<std::size_t> NumerosReemplazados::siguienteLibre()
{
    // libre_ only moves forward, so each earlier number is offered at most once; a reserved number
    // it skips is left to its own voucher.
    while (libre_ < anteriores_.size()) {
        const Numero& anterior = anteriores_[libre_++];
        if (anterior.conservable && !anterior.guardado && !anterior.tomado) return libre_ - 1;
    }
    return std::nullopt;
}

bool NumerosReemplazados::guardadoParaOtro(const std::string& sucursal, const std::string& numero,
                                           const std::string& letra) const
{
    const auto n = numeroGuardado(numero);
    if (!n) return false;
    const Utilidades& util = gUtilidades();
    // This is a binary search over the sorted list, then a scan of the entries with the same
    // number; branches compare by numeric value, so "0001" matches "1", and letters are trimmed
    // and compared ignoring case.
    const auto desde = std::partition_point(anteriores_.begin(), anteriores_.end(),
                                            [&](const Numero& anterior) { return anterior.numero < *n; });
    for (auto it = desde; it != anteriores_.end() && it->numero == *n; ++it)
        if (it->guardado && !it->tomado && util.ValorNumerico(it->sucursal) == util.ValorNumerico(sucursal) &&
            base::equalsIgnoringCase(base::trim(it->letra), base::trim(letra)))
            return true;
    return false;
}

bool NumerosReemplazados::falla(std::string fallo, bool avisado)
{
    fallo_ = std::move(fallo);
    avisado_ = avisado;
    // It always returns false, so each caller can return falla(...) directly.
    return false;
}

bool NumerosReemplazados::toma(std::size_t voucher, std::string& sucursal, std::string& numero, std::string& letra)
{
    // When reparte has not run since lee, guardados_ is empty, so the choice is the lowest free
    // kept number or, failing that, the booklet.
    std::optional<std::size_t> anterior = voucher < guardados_.size() ? guardados_[voucher] : std::nullopt;
    if (!anterior) anterior = siguienteLibre();
    // graba reads this flag to record a retaken number with ConservaNumeroComprobante and a
    // booklet number with GrabaNumeroComprobante.
    anterior_ = anterior.has_value();
    if (anterior_) {
        Numero& tomado = anteriores_[*anterior];
        tomado.tomado = true;
        sucursal = tomado.sucursal;
        // The number is zero-padded to eight digits: 12 becomes "00000012".
        numero = fmt::format("{:08}", tomado.numero);
        letra = tomado.letra;
    } else {
        bool modifica = false;
        if (!Obtener_Nro_Comprobante(tipo_, sucursal, numero, letra, modifica, true, "", gUNegocio))
            return falla(conMotivo("no hay número de " + tipo_), UltimoFalloNumeracion().avisado);
        // Only a booklet set back by hand hands out a number an earlier voucher held; given to this voucher,
        // it would be held twice.
        if (guardadoParaOtro(sucursal, numero, letra))
            return falla(fmt::format("el talonario de {0} da el número {1}-{2}-{3}, que conserva un comprobante "
                                     "anterior que se graba después: corrija el próximo número del talonario de {0}",
                                     tipo_, sucursal, numero, letra),
                         false);
    }
    // These are kept for graba and devuelve's callers, which need the number that was taken.
    sucursal_ = sucursal;
    numero_ = numero;
    letra_ = letra;
    return true;
}

bool NumerosReemplazados::graba(const std::string& sistema, std::string& sentencias)
{
    // The booklet's next number is the taken one plus one: "00000012" gives " 13".
    const std::string siguiente = " " + std::to_string(gUtilidades().ValorEntero(numero_) + 1);
    std::string letra = letra_;
    const bool grabado =
        anterior_ ? ConservaNumeroComprobante(tipo_, sistema, sucursal_, siguiente, letra, sentencias, controlSiempre_)
                  : GrabaNumeroComprobante(tipo_, sistema, sucursal_, siguiente, letra, true, sentencias, controlSiempre_);
    if (grabado) return true;
    return falla(conMotivo(fmt::format("el número {}-{}-{} de {} no pudo registrarse en su talonario", sucursal_,
                                       numero_, letra_, tipo_)),
                 UltimoFalloNumeracion().avisado);
}

bool NumerosReemplazados::devuelve(std::string& sentencias)
{
    std::map<std::pair<std::string, std::string>, std::vector<std::int64_t>> libres;
    // Every earlier number not taken goes back, including numbers reserved for a voucher that
    // never called toma and numbers the numbering would not let be kept.
    for (const Numero& anterior : anteriores_)
        if (!anterior.tomado) libres[{anterior.sucursal, anterior.letra}].push_back(anterior.numero);
    for (const auto& [serie, numeros] : libres) {
        // The loop returns at the first series that fails; statements for the series before it
        // stay appended to sentencias.
        if (DevuelveNumerosComprobante(tipo_, serie.first, serie.second, numeros, sentencias)) continue;
        const auto& [sucursal, letra] = serie;
        const std::string cuales =
            numeros.size() == 1
                ? fmt::format("el número {}-{:08}-{} de {} no pudo devolverse", sucursal, numeros.front(), letra, tipo_)
                : fmt::format("los números {0}-{1:08}-{3} a {0}-{2:08}-{3} de {4} no pudieron devolverse", sucursal,
                              numeros.front(), numeros.back(), letra, tipo_);
        return falla(conMotivo(cuales + " a su talonario"), UltimoFalloNumeracion().avisado);
    }
    return true;
}

}  // namespace movimientos
