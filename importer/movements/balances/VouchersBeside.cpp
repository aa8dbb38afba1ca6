#include "importer/movements/balances/VouchersBeside.h"

#include "core/FormattingHelpers.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>
#include <tuple>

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
std::tuple<unsigned __int128, std::int64_t, std::int64_t> distancia(const CandidatoSinNumero& candidato,
                                                                    const RegistrosSaldo::Cuota* cuota)
{
    if (!cuota) return {0, 0, candidato.numero};
    const auto lejos = [](auto a, auto b) { return a < b ? b - a : a - b; };
    const unsigned __int128 importe =
        candidato.importe.isNumeric()
            ? static_cast<unsigned __int128>(lejos(static_cast<__int128>(candidato.importe.toCurrency().scaled()),
                                                   static_cast<__int128>(cuota->importe.scaled())))
            : ~static_cast<unsigned __int128>(0);
    const std::int64_t dias = candidato.fecha.kind() == base::Value::Kind::DateTime
                                  ? lejos(candidato.fecha.asDateTime().dateOnly().seconds(), cuota->fecha.dateOnly().seconds())
                                  : INT64_MAX;
    return {importe, dias, candidato.numero};
}

}  // namespace

JuntoAComprobantes::JuntoAComprobantes(const RegistrosSaldo& registros, const std::vector<CandidatoSinNumero>& candidatos,
                                       const std::unordered_map<std::size_t, std::vector<std::int32_t>>& rechazados)
    : registros_(registros), candidatos_(candidatos), rechazados_(rechazados)
{
    for (const auto& [c, numeros] : rechazados) {
        conjuntoDe_[c] = &*conjuntos_.insert(numeros).first;
        porLista_[lista(c)].push_back(c);
    }
    for (auto& [clave, cuales] : porLista_)
        std::sort(cuales.begin(), cuales.end(),
                  [this](std::size_t a, std::size_t b) { return candidatos_[a].numero < candidatos_[b].numero; });
}

Junto JuntoAComprobantes::nombra(std::int32_t numero, std::vector<std::size_t> comprobantes,
                                 const RegistrosSaldo::Registro* propio, bool conLista)
{
    Junto junto;
    const RegistrosSaldo::Cuota* cuota = propio ? &*propio->cuota : nullptr;
    std::sort(comprobantes.begin(), comprobantes.end(), [&](std::size_t a, std::size_t b) {
        return distancia(candidatos_[a], cuota) < distancia(candidatos_[b], cuota);
    });
    junto.cuantos = comprobantes.size();
    bool oculto = false;
    for (std::size_t i = 0; i < std::min(comprobantes.size(), kNombrados); ++i) {
        const CandidatoSinNumero& candidato = candidatos_[comprobantes[i]];
        // A record without an account is told on which account each one stands.
        junto.comprobantes += (i == 0 ? "" : " y ") + (propio && propio->cuenta.empty() ? candidato.textoEnCuenta() : candidato.texto());
        if (propio && candidato.figuras && ivaOculto(*candidato.figuras, *propio)) {
            junto.comprobantes += textoIva(*candidato.figuras);
            oculto = true;
        }
    }
    if (comprobantes.size() > kNombrados) junto.comprobantes += fmt::format(" y {} comprobantes más", comprobantes.size() - kNombrados);
    if (oculto) junto.ivaDelRegistro = textoIva(figurasDe(*propio));

    const std::vector<std::int32_t> demas = otros(numero, comprobantes);
    std::vector<std::int32_t> nombrados;
    for (const std::int32_t otro : demas) {
        const RegistrosSaldo::Registro& registro = registros_.registro(otro);
        if (!registro.clave.numeroCero) junto.numerados.push_back(otro);
        else if (registro.cuenta.empty() || !registro.cuota->lado) junto.incompletos.push_back(otro);
        else junto.sinNumero.push_back(otro);
    }
    // Those whose mending is a way past first, then those carrying the number, then the rest.
    for (const auto* deClase : {&junto.incompletos, &junto.numerados, &junto.sinNumero})
        for (const std::int32_t otro : *deClase)
            if (nombrados.size() < kNombrados) nombrados.push_back(otro);
    std::sort(nombrados.begin(), nombrados.end());
    for (const std::int32_t otro : nombrados) junto.otros += (junto.otros.empty() ? "" : " y ") + textoRegistro(otro);
    if (demas.size() > kNombrados) junto.otros += fmt::format(" y {} registros más", demas.size() - kNombrados);

    if (!conLista || (comprobantes.size() <= kNombrados && demas.size() <= kNombrados)) return junto;
    std::set<std::string> listas;
    for (const std::size_t c : comprobantes)
        if (rechazados_.contains(c)) listas.insert(lista(c));
    if (listas.empty()) return junto;
    for (const std::string& clave : listas)
        if (listadas_.insert(clave).second) junto.entradas.push_back(entrada(clave));
    if (listas.size() == 1) {
        const CandidatoSinNumero& uno = candidatos_[porLista_.at(*listas.begin()).front()];
        junto.lista = fmt::format("la lista completa de los comprobantes de tipo {}, sucursal {} y letra {} de la cuenta {} "
                                  "junto a los que se rechazan registros, y de esos registros, está en el registro de errores",
                                  base::trim(uno.clave.tc), uno.clave.sucursal, base::toUpperCase(uno.clave.letra), uno.cuenta);
    } else {
        junto.lista = "las listas completas, por cuenta y serie, de los comprobantes junto a los que se rechazan registros, "
                      "y de esos registros, están en el registro de errores";
    }
    return junto;
}

std::vector<std::int32_t> JuntoAComprobantes::otros(std::int32_t numero, const std::vector<std::size_t>& comprobantes) const
{
    // Vouchers of one account and series mostly have the same records beside them: each set is merged once.
    std::vector<const std::vector<std::int32_t>*> conjuntos;
    for (const std::size_t c : comprobantes)
        if (const auto de = conjuntoDe_.find(c); de != conjuntoDe_.end())
            if (std::find(conjuntos.begin(), conjuntos.end(), de->second) == conjuntos.end()) conjuntos.push_back(de->second);
    std::vector<std::int32_t> todos;
    for (const auto* conjunto : conjuntos) todos.insert(todos.end(), conjunto->begin(), conjunto->end());
    if (conjuntos.size() > 1) {
        std::sort(todos.begin(), todos.end());
        todos.erase(std::unique(todos.begin(), todos.end()), todos.end());
    }
    std::erase(todos, numero);
    return todos;
}

std::string JuntoAComprobantes::textoRegistro(std::int32_t numero) const
{
    const RegistrosSaldo::Registro& registro = registros_.registro(numero);
    const RegistrosSaldo::Cuota& cuota = *registro.cuota;
    const std::string cuenta = registro.cuenta.empty() ? "sin cuenta" : "de la cuenta " + registro.cuenta;
    const std::string figuras = textoPartida(base::Value(cuota.fecha), cuota.lado ? std::string(1, *cuota.lado) : "sin lado",
                                             cuota.importe, cuota.vencimiento, cuota.total);
    if (registro.clave.numeroCero)
        return fmt::format("el registro {}, {} sin número {}, {}", numero, base::trim(registro.clave.tc), cuenta, figuras);
    return fmt::format("el registro {}, {} {}, {}", numero, textoComprobante(registro.clave), cuenta, figuras);
}

std::string JuntoAComprobantes::lista(std::size_t candidato) const
{
    const CandidatoSinNumero& c = candidatos_[candidato];
    return base::toUpperCase(c.cuenta) + '\x1f' + serie(c.clave);
}

std::string JuntoAComprobantes::entrada(const std::string& clave) const
{
    const std::vector<std::size_t>& cuales = porLista_.at(clave);
    const CandidatoSinNumero& uno = candidatos_[cuales.front()];
    std::string texto = fmt::format("en la cuenta {}, los comprobantes de tipo {}, sucursal {} y letra {} junto a los que se "
                                    "rechazan registros son {}:",
                                    uno.cuenta, base::trim(uno.clave.tc), uno.clave.sucursal, base::toUpperCase(uno.clave.letra),
                                    cuales.size());
    std::vector<std::int32_t> numeros;
    for (std::size_t i = 0; i < cuales.size(); ++i) {
        texto += (i == 0 ? " " : "; ") + candidatos_[cuales[i]].texto();
        const std::vector<std::int32_t>& junto = rechazados_.at(cuales[i]);
        numeros.insert(numeros.end(), junto.begin(), junto.end());
    }
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    texto += fmt::format("; los registros rechazados junto a ellos son {}:", numeros.size());
    for (std::size_t i = 0; i < numeros.size(); ++i) texto += fmt::format("{}{}", i == 0 ? " " : ", ", numeros[i]);
    return texto;
}

ComprobantesSinNumero::Junto ComprobantesSinNumero::junto(std::int32_t numero)
{
    const RegistrosSaldo::Registro& registro = registros_->registro(numero);
    const auto posibles = posiblesDe_.find(numero);
    return nombres().nombra(numero, posibles == posiblesDe_.end() ? std::vector<std::size_t>() : posibles->second, &registro);
}

std::optional<ComprobantesSinNumero::Junto> ComprobantesSinNumero::juntoANumerado(std::int32_t numero, const ClaveComprobante& clave,
                                                                                const std::string& cuenta)
{
    const auto junto = enJunto_.find(claveEnCuenta(clave, cuenta));
    if (junto == enJunto_.end()) return std::nullopt;
    return nombres().nombra(numero, {junto->second}, nullptr);
}

JuntoAComprobantes& ComprobantesSinNumero::nombres()
{
    if (!nombres_) nombres_ = std::make_unique<JuntoAComprobantes>(*registros_, candidatos_, rechazadosJunto_);
    return *nombres_;
}

}  // namespace movimientos
