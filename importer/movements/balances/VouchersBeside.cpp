/*
 * Builds the words a balance refusal uses for the vouchers a record stands beside and for the
 * other records refused beside them. ComprobantesSinNumero creates one JuntoAComprobantes on first
 * need and keeps it, so its text caches and its set of lists already written carry over from call
 * to call. nombra sorts the vouchers by distance from the record's own figures and names up to
 * three, showing VAT where it differs. It then sorts the other records into kinds through cadaOtro
 * and names up to three of them. When it leaves names out, it adds each account-and-series list to
 * the entries the first time that list is met.
 */
#include "importer/movements/balances/VouchersBeside.h"

#include "core/FormattingHelpers.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <fmt/format.h>
#include <cstdint>
#include <string_view>

namespace movimientos {
namespace {

constexpr std::size_t kNombrados = 3;  // vouchers, and other records, a refusal names at most

using Junto = ComprobantesSinNumero::Junto;

// Whether a stored first line books VAT figures other than the record's type books with the line's own total:
// a difference a refusal's figures do not show.
bool ivaOculto(const FigurasSinNumero& guardadas, const RegistrosSaldo::Registro& registro)
{
    return guardadas.libro != base::toUpperCase(libroIva(registro.tipo).value_or("")) ||
           guardadas.totalIva != totalIva(registro.tipo, guardadas.total);
}

// A line's VAT figures as a refusal adds them: ", libro de IVA VENTAS, total de IVA 250.00", ", sin libro de IVA,
// total de IVA 250.00".
std::string textoIva(const FigurasSinNumero& figuras)
{
    return fmt::format(", {}, total de IVA {}", figuras.libro.empty() ? "sin libro de IVA" : "libro de IVA " + figuras.libro,
                       FormatoNumerico(figuras.totalIva.toText(), 0));
}

// How far a voucher's figures are from a record's: amount, then days, then the voucher's number; a figure that
// cannot be read is as far as can be.
struct Distancia {
    std::uint64_t importe = 0, dias = 0;
    std::int64_t numero = 0;
    // The defaulted comparison goes member by member in declaration order. Amount decides first,
    // days break ties, and the voucher number breaks the rest: {0, 864000, 7} sorts before {500,
    // 0, 3}.
    auto operator<=>(const Distancia&) const = default;
};

Distancia distancia(const CandidatoSinNumero& candidato, const RegistrosSaldo::Cuota* cuota)
{
    // With no figures of the record's own, every voucher is at {0, 0}, so only the voucher number
    // orders them, lowest first.
    if (!cuota) return {0, 0, candidato.numero};
    const auto lejos = [](std::int64_t a, std::int64_t b) {
        // Both values are cast to unsigned and the smaller is taken from the larger, which gives
        // the exact gap even across signs: a = -5 and b = 3 give 8.
        return a < b ? static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a)
                     : static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b);
    };
    // A voucher with no amount or no day gets UINT64_MAX on that figure, so it sorts after every
    // voucher that has one.
    return {candidato.importeEscalado ? lejos(*candidato.importeEscalado, cuota->importe.scaled()) : UINT64_MAX,
            candidato.dia ? lejos(*candidato.dia, cuota->fecha.dateOnly().seconds()) : UINT64_MAX, candidato.numero};
}

// How many of `cuantos` a text leaves out past the ones it names: " y 1 registro más", " y 47 comprobantes más".
std::string masQue(std::size_t cuantos, std::string_view que)
{
    // Both callers reach this only past kNombrados, so the subtraction cannot wrap: 4 gives 1 with
    // no plural, and 50 gives 47 with "s".
    const std::size_t mas = cuantos - kNombrados;
    return fmt::format(" y {} {}{} más", mas, que, mas == 1 ? "" : "s");
}

}  // namespace

std::size_t JuntoAComprobantes::Hash::operator()(const std::vector<std::int32_t>& numeros) const
{
    std::size_t hash = numeros.size();
    // Starts from the size and folds in each number by multiply-then-xor, so equal vectors hash
    // alike and the order of the numbers counts.
    for (const std::int32_t numero : numeros) hash = hash * 1099511628211u ^ static_cast<std::size_t>(numero);
    return hash;
}

JuntoAComprobantes::JuntoAComprobantes(const RegistrosSaldo& registros, const std::vector<CandidatoSinNumero>& candidatos,
                                       const std::unordered_map<std::size_t, std::vector<std::int32_t>>& rechazados)
    : registros_(registros), candidatos_(candidatos), rechazados_(rechazados), conjuntoDe_(candidatos.size()),
      listaDe_(candidatos.size())
{
    for (const auto& [c, numeros] : rechazados) {
        // Identical vectors of records share one element of the set. Set elements keep their
        // address through rehashing, so the stored pointer stays good. Each key c must be below
        // candidatos.size(), the size both by-candidate vectors were given.
        conjuntoDe_[c] = &*conjuntos_.insert(numeros).first;
        // Accounts that differ only in case share a key when their series match. std::map keys
        // never move, so listaDe_ can point at them.
        const auto donde = porLista_.try_emplace(lista(c)).first;
        donde->second.push_back(c);
        listaDe_[c] = &donde->first;
    }
    // The refusal map is walked in no fixed order, so each list is sorted by voucher number
    // afterwards. entrada and the single-list wording take its first element as the
    // lowest-numbered voucher.
    for (auto& [clave, cuales] : porLista_)
        std::sort(cuales.begin(), cuales.end(),
                  [this](std::size_t a, std::size_t b) { return candidatos_[a].numero < candidatos_[b].numero; });
}

Junto JuntoAComprobantes::nombra(std::int32_t numero, const std::vector<std::size_t>& comprobantes,
                                 const RegistrosSaldo::Registro* propio, bool conLista)
{
    Junto junto;
    // A non-null propio must carry a cuota, because every distance is measured from that cuota's
    // figures.
    const RegistrosSaldo::Cuota* cuota = propio ? &*propio->cuota : nullptr;
    // Only the nearest are named: they alone are put in order.
    const std::size_t nombrados = std::min(comprobantes.size(), kNombrados);
    using Cerca = std::pair<Distancia, std::size_t>;
    std::vector<Cerca> cerca;
    cerca.reserve(comprobantes.size());
    for (const std::size_t c : comprobantes) cerca.emplace_back(distancia(candidatos_[c], cuota), c);
    // Pairs compare by distance and then by candidate index, so ties settle the same way on every
    // run. Only the first nombrados places are ordered.
    std::partial_sort(cerca.begin(), cerca.begin() + static_cast<std::ptrdiff_t>(nombrados), cerca.end());
    junto.cuantos = comprobantes.size();
    bool oculto = false;
    for (std::size_t i = 0; i < nombrados; ++i) {
        const CandidatoSinNumero& candidato = candidatos_[cerca[i].second];
        // A record without an account is told on which account each one stands.
        junto.comprobantes +=
            (i == 0 ? "" : " y ") + (propio && propio->cuenta.empty() ? candidato.textoEnCuenta() : texto(cerca[i].second));
        // VAT is compared only against a record's own figures; with no propio, or a voucher with
        // no stored figures, nothing is added.
        if (propio && candidato.figuras && ivaOculto(*candidato.figuras, *propio)) {
            junto.comprobantes += textoIva(*candidato.figuras);
            oculto = true;
        }
    }
    if (comprobantes.size() > kNombrados) junto.comprobantes += masQue(comprobantes.size(), "comprobante");
    // Once any named voucher's VAT has been shown, the record's own VAT goes beside it for
    // comparison.
    if (oculto) junto.ivaDelRegistro = textoIva(figurasDe(*propio));

    // Of each kind, the first past the three a text names tells there are more.
    cadaOtro(numero, comprobantes, [&](std::int32_t otro) {
        ++junto.cuantosOtros;
        const RegistrosSaldo::Registro& registro = registros_.registro(otro);
        // A record with a number is numbered. One without a number that lacks an account or a side
        // is incomplete. The rest are unnumbered.
        std::vector<std::int32_t>& deClase = !registro.clave.numeroCero                             ? junto.numerados
                                             : registro.cuenta.empty() || !registro.cuota->lado ? junto.incompletos
                                                                                                  : junto.sinNumero;
        if (deClase.size() <= kNombrados) deClase.push_back(otro);
    });
    // Those whose mending is a way past first, then those carrying the number, then the rest.
    std::vector<std::int32_t> otrosNombrados;
    // The priority decides which three are named, and the sort then puts them in record-number
    // order.
    for (const auto* deClase : {&junto.incompletos, &junto.numerados, &junto.sinNumero})
        for (const std::int32_t otro : *deClase)
            if (otrosNombrados.size() < kNombrados) otrosNombrados.push_back(otro);
    std::sort(otrosNombrados.begin(), otrosNombrados.end());
    for (const std::int32_t otro : otrosNombrados) junto.otros += (junto.otros.empty() ? "" : " y ") + textoRegistro(otro);
    // cuantosOtros counts every other record, not only those kept per kind.
    if (junto.cuantosOtros > kNombrados) junto.otros += masQue(junto.cuantosOtros, "registro");

    // With conLista off, or at most three vouchers and three other records, every name fits and
    // there is nothing to point to.
    if (!conLista || (comprobantes.size() <= kNombrados && junto.cuantosOtros <= kNombrados)) return junto;
    // The vouchers of one account and series share their list: each list is looked at once.
    std::vector<const std::string*> listas;
    for (const std::size_t c : comprobantes)
        if (const std::string* de = listaDe_[c]; de && std::find(listas.begin(), listas.end(), de) == listas.end())
            listas.push_back(de);
    if (listas.empty()) return junto;
    // Sorting by key text makes the entries come out in a fixed order whatever order the vouchers
    // came in.
    std::sort(listas.begin(), listas.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* clave : listas)
        if (listadas_.insert(*clave).second) junto.entradas.push_back(entrada(*clave));
    if (listas.size() == 1) {
        // Every list in porLista_ holds at least one voucher, and its lowest-numbered voucher
        // supplies the series and account named.
        const CandidatoSinNumero& uno = candidatos_[porLista_.at(*listas.front()).front()];
        junto.lista = fmt::format("la lista completa de los comprobantes de tipo {}, sucursal {} y letra {} de la cuenta {} "
                                  "junto a los que se rechazan registros, y de esos registros, está en el registro de errores",
                                  base::trim(uno.clave.tc), uno.clave.sucursal, base::toUpperCase(uno.clave.letra), uno.cuenta);
    } else {
        junto.lista = "las listas completas, por cuenta y serie, de los comprobantes junto a los que se rechazan registros, "
                      "y de esos registros, están en el registro de errores";
    }
    return junto;
}

template <typename Cada>
void JuntoAComprobantes::cadaOtro(std::int32_t numero, const std::vector<std::size_t>& comprobantes, Cada cada) const
{
    // Vouchers of one account and series mostly have the same records beside them: each set is walked once, and
    // only sets that differ are merged.
    std::vector<const std::vector<std::int32_t>*> conjuntos;
    for (const std::size_t c : comprobantes)
        if (const auto* de = conjuntoDe_[c]; de && std::find(conjuntos.begin(), conjuntos.end(), de) == conjuntos.end())
            conjuntos.push_back(de);
    // One distinct set is walked as stored. Several are joined, sorted and deduplicated, so a
    // record beside more than one set is passed once. With no sets, cada is never called.
    if (conjuntos.size() == 1) {
        for (const std::int32_t otro : *conjuntos.front())
            if (otro != numero) cada(otro);
        return;
    }
    std::vector<std::int32_t> todos;
    for (const auto* conjunto : conjuntos) todos.insert(todos.end(), conjunto->begin(), conjunto->end());
    std::sort(todos.begin(), todos.end());
    todos.erase(std::unique(todos.begin(), todos.end()), todos.end());
    for (const std::int32_t otro : todos)
        if (otro != numero) cada(otro);
}

const std::string& JuntoAComprobantes::texto(std::size_t candidato)
{
    // try_emplace inserts only for a new key, so each voucher is put into words once. Map nodes do
    // not move, so the returned reference outlives later insertions.
    auto [donde, nuevo] = textos_.try_emplace(candidato);
    if (nuevo) donde->second = candidatos_[candidato].texto();
    return donde->second;
}

const std::string& JuntoAComprobantes::textoRegistro(std::int32_t numero)
{
    auto [donde, nuevo] = textosRegistro_.try_emplace(numero);
    if (nuevo) donde->second = escribeRegistro(numero);
    return donde->second;
}

std::string JuntoAComprobantes::escribeRegistro(std::int32_t numero) const
{
    const RegistrosSaldo::Registro& registro = registros_.registro(numero);
    const RegistrosSaldo::Cuota& cuota = *registro.cuota;
    const std::string figuras = textoPartida(base::Value(cuota.fecha), cuota.lado ? std::string(1, *cuota.lado) : "",
                                             cuota.importe, cuota.vencimiento, cuota.total);
    // A numbered record gives its voucher and its account, or "sin cuenta" when it has none.
    if (!registro.clave.numeroCero)
        return fmt::format("el registro {}, {} {}, {}", numero, textoComprobante(registro.clave),
                           registro.cuenta.empty() ? "sin cuenta" : "de la cuenta " + registro.cuenta, figuras);
    const std::string tipo = base::trim(registro.clave.tc);
    // With no account and no side this reads "AN sin número, sin lado y sin cuenta, ...".
    if (registro.cuenta.empty())
        return fmt::format("el registro {}, {} sin número{} y sin cuenta, {}", numero, tipo, cuota.lado ? "" : ", sin lado", figuras);
    // With an account but no side this reads "AN sin número y sin lado, de la cuenta 1120106,
    // ...".
    return fmt::format("el registro {}, {} sin número{} de la cuenta {}, {}", numero, tipo, cuota.lado ? "" : " y sin lado,",
                       registro.cuenta, figuras);
}

std::string JuntoAComprobantes::lista(std::size_t candidato) const
{
    const CandidatoSinNumero& c = candidatos_[candidato];
    // The account is uppercased so that case differences share a list, and the separator character
    // keeps the account and the series from running together.
    return base::toUpperCase(c.cuenta) + '\x1f' + serie(c.clave);
}

std::string JuntoAComprobantes::entrada(const std::string& clave)
{
    const std::vector<std::size_t>& cuales = porLista_.at(clave);
    const CandidatoSinNumero& uno = candidatos_[cuales.front()];
    std::string texto = fmt::format("en la cuenta {}, los comprobantes de tipo {}, sucursal {} y letra {} junto a los que se "
                                    "rechazan registros son {}:",
                                    uno.cuenta, base::trim(uno.clave.tc), uno.clave.sucursal, base::toUpperCase(uno.clave.letra),
                                    cuales.size());
    for (std::size_t i = 0; i < cuales.size(); ++i) texto += (i == 0 ? " " : "; ") + this->texto(cuales[i]);
    std::vector<std::int32_t> numeros;
    // 0 is passed as the record to leave out, and every record beside any of the list's vouchers
    // is gathered once.
    cadaOtro(0, cuales, [&numeros](std::int32_t numero) { numeros.push_back(numero); });
    texto += fmt::format("; los registros rechazados junto a ellos son {}:", numeros.size());
    for (std::size_t i = 0; i < numeros.size(); ++i) texto += fmt::format("{}{}", i == 0 ? " " : ", ", numeros[i]);
    return texto;
}

ComprobantesSinNumero::Junto ComprobantesSinNumero::junto(std::int32_t numero)
{
    const RegistrosSaldo::Registro& registro = registros_->registro(numero);
    const auto posibles = posiblesDe_.find(numero);
    // A record with no possible vouchers is named with an empty list, which yields no voucher
    // text, no other records and no list.
    return nombres().nombra(numero, posibles == posiblesDe_.end() ? std::vector<std::size_t>() : posibles->second, &registro);
}

std::optional<ComprobantesSinNumero::Junto> ComprobantesSinNumero::juntoANumerado(std::int32_t numero, const ClaveComprobante& clave,
                                                                                const std::string& cuenta)
{
    const auto junto = enJunto_.find(claveEnCuenta(clave, cuenta));
    if (junto == enJunto_.end()) return std::nullopt;
    // The one voucher at the numbered record's key and account is named. With no propio, the VAT
    // check is skipped.
    return nombres().nombra(numero, {junto->second}, nullptr);
}

JuntoAComprobantes& ComprobantesSinNumero::nombres()
{
    // The object is built on first use and kept, so the caches and the lists already written carry
    // over to every later refusal.
    if (!nombres_) nombres_ = std::make_unique<JuntoAComprobantes>(*registros_, candidatos_, rechazadosJunto_);
    return *nombres_;
}

}  // namespace movimientos
