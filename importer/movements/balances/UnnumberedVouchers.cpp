#include "importer/movements/balances/UnnumberedVouchers.h"

#include "core/DB_Dll.h"
#include "core/Utilidades.h"
#include "importer/movements/EntryLines.h"
#include "importer/movements/balances/BalanceRefusals.h"
#include "importer/movements/balances/UnnumberedCandidates.h"
#include "importer/movements/balances/VouchersBeside.h"
#include "platform/base/Text.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <set>

namespace movimientos {
namespace {

using Figuras = FigurasSinNumero;
using Candidato = CandidatoSinNumero;
using Destino = ComprobantesSinNumero::Destino;

std::string sql(const std::string& texto) { return gDB_Dll().SQLValue(base::Value(texto)); }

// The number a stored NUMERO holds; none when it is not all digits.
std::optional<std::int64_t> numeroGuardado(const std::string& texto)
{
    const std::string cifras = base::trim(texto);
    std::int64_t numero = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), numero);
    if (cifras.empty() || error != std::errc() || fin != cifras.data() + cifras.size()) return std::nullopt;
    return numero;
}

// A record without a number that the loop refuses for what it does not tell: no account, or no side.
bool incompleto(const RegistrosSaldo::Registro& registro) { return registro.cuenta.empty() || !registro.cuota->lado; }

void leeFiguras(Candidato& candidato, const base::Value& libro, const base::Value& iva)
{
    const bool fechas = candidato.fecha.kind() == base::Value::Kind::DateTime &&
                        (candidato.vencimiento.isNull() || candidato.vencimiento.kind() == base::Value::Kind::DateTime);
    if (!fechas || !candidato.importe.isNumeric() || !candidato.total.isNumeric() || !iva.isNumeric() ||
        (candidato.lado != "D" && candidato.lado != "H"))
        return;
    std::optional<base::DateTime> vence;
    if (!candidato.vencimiento.isNull()) vence = candidato.vencimiento.asDateTime();
    candidato.figuras = Figuras{tipoEnCuenta(candidato.clave.tc, candidato.cuenta),
                                candidato.clave.sucursal,
                                base::toUpperCase(candidato.clave.letra),
                                candidato.fecha.asDateTime().dateOnly(),
                                candidato.lado[0],
                                candidato.importe.toCurrency(),
                                vence,
                                candidato.total.toCurrency(),
                                base::toUpperCase(base::trim(gUtilidades().NuloACadena(libro))),
                                iva.toCurrency()};
}

// Whether a numbered record naming the voucher on its account tells the stored first line as it is: the voucher
// is then that record's, never a record's without number. One it tells otherwise may be the voucher numbered
// here for a record without number, and is that record's if it is alike it.
bool deNumerado(const RegistrosSaldo& registros, const ClaveComprobante& clave, const std::string& cuenta,
                const base::Value& importe, const base::Value& vencimiento, const base::Value& total)
{
    const auto comprobante = registros.comprobanteEn(clave, cuenta);
    if (!comprobante) return false;
    for (const std::int32_t numero : registros.registrosDe(*comprobante)) {
        const auto& cuota = registros.registro(numero).cuota;
        if (cuota && dice(*cuota, importe, vencimiento, total)) return true;
    }
    return false;
}

// Where the vouchers a record without a number may be are looked for: its type on its account, or, for a
// record without an account, its type on every account.
struct Buscados {
    std::unordered_set<std::string> enCuenta;  // tipoEnCuenta
    std::set<std::string> tipos, enTodaCuenta;

    bool contiene(const ClaveComprobante& clave, const std::string& cuenta) const
    {
        return enCuenta.contains(tipoEnCuenta(clave.tc, cuenta)) || enTodaCuenta.contains(clave.tc);
    }
};

// This import's vouchers of one first line where `buscados` looks: this side's first lines (a customer's carry
// a salesperson, a supplier's none) of those types, a voucher of several first lines on one account, or one a
// numbered record holds, left out. By number, lowest first.
std::vector<Candidato> leeCandidatos(const RegistrosSaldo& registros, bool clientes, const Buscados& buscados)
{
    std::string lista;
    for (const std::string& tc : buscados.tipos) lista += (lista.empty() ? "" : ", ") + sql(tc);
    db::Recordset filas;
    gDB_Dll().abreSinTratamiento(
        fmt::format("SELECT TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, [DEBE-HABER], IMPORTE, VENCIMIENTO, CABIMPORTE, "
                    "LIVA_TIPO, LIVA_TOTAL, LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE TRANSMISION = {} AND SECUENCIA = 1 AND "
                    "IDVENDEDOR IS {}NULL AND TC IN ({}) ORDER BY ID",
                    kTransmisionSaldos, clientes ? "NOT " : "", lista),
        filas);
    Utilidades& util = gUtilidades();
    const auto valor = [&filas](std::size_t columna) -> const base::Value& { return filas.field(columna).value(); };
    const auto texto = [&](std::size_t columna) { return base::rightTrim(util.NuloACadena(valor(columna))); };
    constexpr std::size_t kDeNumerado = static_cast<std::size_t>(-1);
    std::vector<Candidato> candidatos;
    std::unordered_map<std::string, std::size_t> candidatoDe;  // kDeNumerado for a numbered record's
    for (; !filas.eof(); filas.moveNext()) {
        const std::string cuenta = base::trim(texto(4));
        ClaveComprobante clave{texto(0), texto(1), texto(2), texto(3)};
        if (!buscados.contiene(clave, cuenta)) continue;
        const auto [donde, nuevo] = candidatoDe.emplace(claveEnCuenta(clave, cuenta), candidatos.size());
        if (donde->second == kDeNumerado) continue;
        if (nuevo && deNumerado(registros, clave, cuenta, valor(7), valor(8), valor(9))) {
            donde->second = kDeNumerado;
            continue;
        }
        Candidato& candidato = nuevo ? candidatos.emplace_back() : candidatos[donde->second];
        if (++candidato.lineas > 1) continue;
        candidato.numero = numeroGuardado(clave.numero).value_or(0);
        candidato.deSerie = serie(clave);
        candidato.clave = std::move(clave);
        candidato.cuenta = cuenta;
        candidato.fecha = valor(5);
        candidato.lado = base::trim(util.NuloACadena(valor(6)));
        candidato.importe = valor(7);
        if (candidato.importe.isNumeric()) candidato.importeEscalado = candidato.importe.toCurrency().scaled();
        if (candidato.fecha.kind() == base::Value::Kind::DateTime) candidato.dia = candidato.fecha.asDateTime().dateOnly().seconds();
        candidato.vencimiento = valor(8);
        candidato.total = valor(9);
        if (valor(12).isNumeric()) candidato.neto = valor(12).toCurrency();
        leeFiguras(candidato, valor(10), valor(11));
    }
    std::erase_if(candidatos, [](const Candidato& candidato) { return candidato.lineas > 1; });
    std::stable_sort(candidatos.begin(), candidatos.end(),
                     [](const Candidato& a, const Candidato& b) { return a.numero < b.numero; });
    return candidatos;
}

// The numbers no record without number may take, by type, branch and letter: every number a line of the
// entries holds there, whoever wrote it on whatever account, and every number a record of the table names.
std::unordered_map<std::string, std::unordered_set<std::int64_t>> numerosOcupados(const RegistrosSaldo& registros,
                                                                                   const std::vector<ClaveComprobante>& series)
{
    std::unordered_map<std::string, std::unordered_set<std::int64_t>> ocupados;
    for (const RegistrosSaldo::Registro& registro : registros.todos())
        if (!registro.clave.numeroCero)
            if (const auto numero = numeroGuardado(registro.clave.numero)) ocupados[serie(registro.clave)].insert(*numero);
    for (const ClaveComprobante& clave : series) {
        db::Recordset filas;
        gDB_Dll().abreSinTratamiento(fmt::format("SELECT DISTINCT NUMERO FROM MV_ASIENTOS WHERE TC = {} AND SUCURSAL = {} AND "
                                                 "LETRA = {}",
                                                 sql(clave.tc), sql(clave.sucursal), sql(clave.letra)),
                                     filas);
        std::unordered_set<std::int64_t>& enSerie = ocupados[serie(clave)];
        for (; !filas.eof(); filas.moveNext())
            if (const auto numero = numeroGuardado(gUtilidades().NuloACadena(filas.field(0).value()))) enSerie.insert(*numero);
    }
    return ocupados;
}

// Records alike take the vouchers alike them, in the table's order: first, each record that keeps a net, one
// whose stored net is the record's; then any, lowest number first. `iguales` gives a record's figures the
// vouchers alike them; `libre` tells a voucher not taken yet, `toma` takes it. The records alike none, in the
// table's order.
template <typename Iguales, typename Libre, typename Toma>
std::vector<std::int32_t> asigna(const RegistrosSaldo& registros, const std::vector<std::int32_t>& numeros,
                                 const std::vector<Candidato>& candidatos, Iguales iguales, Libre libre, Toma toma)
{
    std::vector<std::int32_t> sinPar;
    for (const bool porNeto : {true, false}) {
        std::vector<std::int32_t> pendientes;
        for (const std::int32_t numero : porNeto ? numeros : sinPar) {
            const RegistrosSaldo::Registro& registro = registros.registro(numero);
            std::optional<std::size_t> elegido;
            if (!porNeto || registro.cuota->neto)
                if (const std::vector<std::size_t>* mismos = iguales(registro))
                    for (const std::size_t c : *mismos)
                        if (libre(c) && (!porNeto || candidatos[c].neto == registro.cuota->neto)) {
                            elegido = c;
                            break;
                        }
            if (elegido) toma(*elegido, numero);
            else pendientes.push_back(numero);
        }
        sinPar = std::move(pendientes);
    }
    return sinPar;
}

}  // namespace

ComprobantesSinNumero::ComprobantesSinNumero() = default;
ComprobantesSinNumero::~ComprobantesSinNumero() = default;

void ComprobantesSinNumero::decide(const RegistrosSaldo& registros, bool clientes)
{
    registros_ = &registros;
    std::vector<std::int32_t> incompletos;
    Buscados buscados;
    for (std::size_t i = 0; i < registros.todos().size(); ++i) {
        const RegistrosSaldo::Registro& registro = registros.todos()[i];
        if (!registro.clave.numeroCero || !registro.cuota) continue;
        const std::int32_t numero = static_cast<std::int32_t>(i) + 1;
        (incompleto(registro) ? incompletos : completos_).push_back(numero);
        if (registro.cuenta.empty()) buscados.enTodaCuenta.insert(registro.clave.tc);
        else buscados.enCuenta.insert(tipoEnCuenta(registro.clave.tc, registro.cuenta));
        buscados.tipos.insert(registro.clave.tc);
    }
    if (completos_.empty() && incompletos.empty()) return;
    candidatos_ = leeCandidatos(registros, clientes, buscados);
    for (std::size_t c = 0; c < candidatos_.size(); ++c) {
        porTipoEnCuenta_[tipoEnCuenta(candidatos_[c].clave.tc, candidatos_[c].cuenta)].push_back(c);
        if (candidatos_[c].figuras) iguales_[*candidatos_[c].figuras].push_back(c);
    }

    const auto igualesA = [this](const RegistrosSaldo::Registro& registro) -> const std::vector<std::size_t>* {
        const auto mismos = iguales_.find(figurasDe(registro));
        return mismos == iguales_.end() ? nullptr : &mismos->second;
    };
    const std::vector<std::int32_t> sinPar = asigna(
        registros, completos_, candidatos_, igualesA, [this](std::size_t c) { return candidatos_[c].registro == 0; },
        [this](std::size_t c, std::int32_t numero) { candidatos_[c].registro = numero; });
    std::vector<std::int32_t> nuevos;
    for (const std::int32_t numero : sinPar) {
        std::vector<std::size_t> cuales = posibles(registros.registro(numero));
        if (cuales.empty()) {
            nuevos.push_back(numero);
            continue;
        }
        destinos_[numero] = Destino{Destino::Tipo::Cambiado, {}};
        for (const std::size_t c : cuales) rechazadosJunto_[c].push_back(numero);
        posiblesDe_[numero] = std::move(cuales);
    }
    for (std::size_t c = 0; c < candidatos_.size(); ++c) {
        const Candidato& candidato = candidatos_[c];
        if (candidato.registro == 0) continue;
        destinos_[candidato.registro] = Destino{Destino::Tipo::Importado, candidato.clave.numero};
        const std::string enCuenta = claveEnCuenta(candidato.clave, candidato.cuenta);
        nombrados_.insert(enCuenta);
        conservados_.emplace(enCuenta, c);
    }
    // A record refused for its account or side is looked for once every complete record took its voucher.
    for (const std::int32_t numero : incompletos) {
        std::vector<std::size_t> cuales = posiblesIncompleto(registros.registro(numero));
        for (const std::size_t c : cuales) rechazadosJunto_[c].push_back(numero);
        posiblesDe_[numero] = std::move(cuales);
    }
    agregaNumerados(clientes);
    for (auto& [c, numeros] : rechazadosJunto_) {
        // Most are in the table's order already: records without a number alone, refused beside it.
        if (!std::is_sorted(numeros.begin(), numeros.end())) std::sort(numeros.begin(), numeros.end());
        numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
        const std::string enCuenta = claveEnCuenta(candidatos_[c].clave, candidatos_[c].cuenta);
        nombrados_.insert(enCuenta);
        enJunto_.emplace(enCuenta, c);
    }

    // Each new record takes the lowest number free in its series, in the table's order.
    std::vector<ClaveComprobante> series;
    std::unordered_set<std::string> vistas;
    for (const std::int32_t numero : nuevos)
        if (vistas.insert(serie(registros.registro(numero).clave)).second) series.push_back(registros.registro(numero).clave);
    auto ocupados = numerosOcupados(registros, series);
    std::unordered_map<std::string, std::int64_t> siguientes;
    for (const std::int32_t numero : nuevos) {
        const RegistrosSaldo::Registro& registro = registros.registro(numero);
        const std::string deSerie = serie(registro.clave);
        std::unordered_set<std::int64_t>& tomados = ocupados[deSerie];
        std::int64_t& siguiente = siguientes.try_emplace(deSerie, 1).first->second;
        while (tomados.contains(siguiente)) ++siguiente;
        tomados.insert(siguiente);
        ClaveComprobante clave = registro.clave;
        clave.numero = fmt::format("{:08}", siguiente);
        destinos_[numero] = Destino{Destino::Tipo::Nuevo, clave.numero};
        nombrados_.insert(claveEnCuenta(clave, registro.cuenta));
    }
}

std::vector<std::size_t> ComprobantesSinNumero::posibles(const RegistrosSaldo::Registro& registro) const
{
    const Figuras figuras = figurasDe(registro);
    const auto enCuenta = porTipoEnCuenta_.find(figuras.tipoEnCuenta);
    if (enCuenta == porTipoEnCuenta_.end()) return {};
    const std::string suya = serie(registro.clave);
    std::vector<std::size_t> cuales;
    for (const std::size_t c : enCuenta->second) {
        const Candidato& candidato = candidatos_[c];
        if (candidato.registro != 0) continue;
        if (candidato.deSerie == suya || (candidato.figuras && candidato.figuras->igualSalvoSerie(figuras)))
            cuales.push_back(c);
    }
    return cuales;
}

std::vector<std::size_t> ComprobantesSinNumero::posiblesIncompleto(const RegistrosSaldo::Registro& registro)
{
    const bool sinCuenta = registro.cuenta.empty(), sinLado = !registro.cuota->lado;
    const Figuras buscadas = figurasDe(registro).sin(sinCuenta, sinLado);
    std::vector<std::size_t> cuales;
    if (!sinCuenta) {
        if (const auto enCuenta = porTipoEnCuenta_.find(buscadas.tipoEnCuenta); enCuenta != porTipoEnCuenta_.end())
            for (const std::size_t c : enCuenta->second) {
                const Candidato& candidato = candidatos_[c];
                if (candidato.registro == 0 && candidato.figuras && candidato.figuras->sin(false, true) == buscadas)
                    cuales.push_back(c);
            }
        return cuales;
    }
    // Without an account, on every account: the vouchers no record took, by their figures but the account, once.
    auto& porFiguras = sinCuenta_[sinLado ? 1 : 0];
    if (!porFiguras) {
        porFiguras.emplace();
        for (std::size_t c = 0; c < candidatos_.size(); ++c)
            if (candidatos_[c].registro == 0 && candidatos_[c].figuras)
                (*porFiguras)[candidatos_[c].figuras->sin(true, sinLado)].push_back(c);
    }
    if (const auto mismas = porFiguras->find(buscadas); mismas != porFiguras->end()) cuales = mismas->second;
    return cuales;
}

void ComprobantesSinNumero::agregaNumerados(bool clientes)
{
    if (rechazadosJunto_.empty()) return;
    std::unordered_map<std::string, std::vector<std::size_t>> deClave;  // the vouchers by claveTexto
    std::unordered_map<std::string, std::size_t> enJunto;                // by claveEnCuenta
    for (const auto& [c, numeros] : rechazadosJunto_) {
        deClave[claveTexto(candidatos_[c].clave)].push_back(c);
        enJunto.emplace(claveEnCuenta(candidatos_[c].clave, candidatos_[c].cuenta), c);
    }
    std::unordered_set<std::string> claves;
    for (const auto& [clave, cuales] : deClave) claves.insert(clave);
    // Another customer's record carrying the number is refused beside the voucher of a record without a number
    // on another customer's account when its own account holds no line of it and no record without a number
    // keeps it on another: as the loop tells it, the first such account.
    const auto deOtroCliente = [&](const RegistrosSaldo::Registro& registro) -> std::optional<std::size_t> {
        if (tieneLineas(registro.clave, registro.cuenta)) return std::nullopt;
        const std::vector<ComprobanteEnCuenta> otras = cuentasDeOtrosClientes(registro.clave, registro.cuenta);
        for (const ComprobanteEnCuenta& otra : otras)
            if (conservados_.contains(claveEnCuenta(registro.clave, otra.cuenta))) return std::nullopt;
        for (const ComprobanteEnCuenta& otra : otras)
            if (const auto junto = enJunto.find(claveEnCuenta(registro.clave, otra.cuenta)); junto != enJunto.end())
                return junto->second;
        return std::nullopt;
    };
    for (const auto& [clave, numeros] : registros_->nombran(claves)) {
        for (const std::int32_t numero : numeros) {
            const RegistrosSaldo::Registro& registro = registros_->registro(numero);
            // A record the loop refuses for its side, or stops at, is never compared with the voucher.
            if (!registro.cuota || !registro.cuota->lado) continue;
            if (registro.cuenta.empty()) {
                // Without an account it is told of the voucher on every account that holds it.
                for (const std::size_t c : deClave.at(clave)) rechazadosJunto_[c].push_back(numero);
            } else if (const auto propia = enJunto.find(claveEnCuenta(registro.clave, registro.cuenta)); propia != enJunto.end()) {
                rechazadosJunto_[propia->second].push_back(numero);
            } else if (clientes) {
                if (const auto otro = deOtroCliente(registro)) rechazadosJunto_[*otro].push_back(numero);
            }
        }
    }
}

const ComprobantesSinNumero::Destino* ComprobantesSinNumero::destino(std::int32_t numero) const
{
    const auto decidido = destinos_.find(numero);
    return decidido == destinos_.end() ? nullptr : &decidido->second;
}

bool ComprobantesSinNumero::igualAlGuardado(std::int32_t numero, const ClaveComprobante& clave, const std::string& cuenta) const
{
    const std::string enCuenta = claveEnCuenta(clave, cuenta);
    std::optional<std::size_t> c;
    if (const auto tomado = conservados_.find(enCuenta); tomado != conservados_.end()) c = tomado->second;
    else if (const auto junto = enJunto_.find(enCuenta); junto != enJunto_.end()) c = junto->second;
    if (!c) return false;
    const Candidato& candidato = candidatos_[*c];
    const auto& cuota = registros_->registro(numero).cuota;
    return cuota && dice(*cuota, candidato.importe, candidato.vencimiento, candidato.total);
}

std::pair<std::int32_t, std::optional<std::size_t>> ComprobantesSinNumero::sinElCandidato(std::size_t candidato)
{
    // The records alike it take the vouchers alike them again, that one left out, as decide would.
    const Figuras& figuras = *candidatos_[candidato].figuras;
    std::vector<std::size_t> quedan = iguales_.at(figuras);
    std::erase(quedan, candidato);
    // The records by their figures, once: a table may hold many numbered records naming kept vouchers.
    if (!completosIguales_) {
        completosIguales_.emplace();
        for (const std::int32_t numero : completos_) (*completosIguales_)[figurasDe(registros_->registro(numero))].push_back(numero);
    }
    const std::vector<std::int32_t>& alike = completosIguales_->at(figuras);
    std::unordered_map<std::size_t, std::int32_t> tomados;
    const std::vector<std::int32_t> sinPar = asigna(
        *registros_, alike, candidatos_, [&](const RegistrosSaldo::Registro&) { return &quedan; },
        [&](std::size_t c) { return !tomados.contains(c); }, [&](std::size_t c, std::int32_t numero) { tomados[c] = numero; });
    for (const std::int32_t numero : sinPar)
        if (destinos_.at(numero).tipo == Destino::Tipo::Importado) return {numero, std::nullopt};
    // A voucher alike them that none took before takes the place of the one removed.
    for (const auto& [c, numero] : tomados)
        if (candidatos_[c].registro == 0) return {numero, c};
    return {0, std::nullopt};
}

const ComprobantesSinNumero::Conservado* ComprobantesSinNumero::conservado(const ClaveComprobante& clave,
                                                                           const std::string& cuenta)
{
    // Asked for every numbered record: most tables have no such voucher at all.
    if (conservados_.empty()) return nullptr;
    const auto tomado = conservados_.find(claveEnCuenta(clave, cuenta));
    if (tomado == conservados_.end()) return nullptr;
    const std::size_t c = tomado->second;
    if (const auto dicho = textosConservados_.find(c); dicho != textosConservados_.end()) return &dicho->second;
    Conservado conservado{candidatos_[c].registro, candidatos_[c].texto(), 0, {}, {}};
    const auto [queda, toma] = sinElCandidato(c);
    conservado.queda = queda;
    // The vouchers the forecast names are no record's now: those whose record left are still told gone.
    if (toma) {
        conservado.toma = candidatos_[*toma].texto();
    } else if (queda != 0) {
        // Left without a voucher, it would be refused beside those of its series no record takes.
        const RegistrosSaldo::Registro& registro = registros_->registro(queda);
        const std::vector<std::size_t> tras = posibles(registro);
        if (!tras.empty()) conservado.tras = nombres().nombra(queda, tras, &registro, false);
    }
    return &textosConservados_.emplace(c, std::move(conservado)).first->second;
}

}  // namespace movimientos
