#include "importer/movements/balances/UnnumberedVouchers.h"

#include "core/DB_Dll.h"
#include "core/FormattingHelpers.h"
#include "core/Utilidades.h"
#include "importer/movements/EntryLines.h"
#include "platform/base/Text.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <set>

namespace movimientos {
namespace {

std::string sql(const std::string& texto) { return gDB_Dll().SQLValue(base::Value(texto)); }

// A type on an account, as the vouchers numbered here are looked for on a record's account.
std::string tipoEnCuenta(const std::string& tc, const std::string& cuenta)
{
    return base::toUpperCase(base::trim(tc) + '\x1f' + cuenta);
}

// A type, branch and letter, whose numbers are handed out together: the letter in upper case, a blank one
// already read as X.
std::string serie(const ClaveComprobante& clave)
{
    return base::toUpperCase(clave.tc + '\x1f' + clave.sucursal + '\x1f' + clave.letra);
}

// The number a stored NUMERO holds; none when it is not all digits.
std::optional<std::int64_t> numeroGuardado(const std::string& texto)
{
    const std::string cifras = base::trim(texto);
    std::int64_t numero = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), numero);
    if (cifras.empty() || error != std::errc() || fin != cifras.data() + cifras.size()) return std::nullopt;
    return numero;
}

// What a record without number is recognised by: its account and type, and what its first line holds.
struct Figuras {
    std::string tipoEnCuenta, sucursal, letra;  // the letter in upper case
    base::DateTime fecha;                        // the day
    char lado = 'D';
    base::Currency importe;
    std::optional<base::DateTime> vencimiento;
    base::Currency total;
    std::string libro;  // LIVA_TIPO in upper case, empty when there is none
    base::Currency totalIva;
    auto operator<=>(const Figuras&) const = default;

    // Alike in every figure but the branch and the letter.
    bool igualSalvoSerie(const Figuras& otras) const
    {
        Figuras a = *this, b = otras;
        a.sucursal = b.sucursal = a.letra = b.letra = "";
        return a == b;
    }
};

// Whether a stored first line books VAT figures other than the record's type books with the line's own total:
// a difference a refusal's figures do not show.
bool ivaOculto(const Figuras& guardadas, const RegistrosSaldo::Registro& registro)
{
    return guardadas.libro != base::toUpperCase(libroIva(registro.tipo).value_or("")) ||
           guardadas.totalIva != totalIva(registro.tipo, guardadas.total);
}

// A line's VAT figures as a refusal adds them: ", libro de IVA VENTAS, total de IVA 250.00", ", sin libro de IVA,
// total de IVA 250.00".
std::string textoIva(const Figuras& figuras)
{
    return fmt::format(", {}, total de IVA {}", figuras.libro.empty() ? "sin libro de IVA" : "libro de IVA " + figuras.libro,
                       FormatoNumerico(figuras.totalIva.toText(), 0));
}

// Of a record whose values, side and account could be read.
Figuras figurasDe(const RegistrosSaldo::Registro& registro)
{
    const RegistrosSaldo::Cuota& cuota = *registro.cuota;
    std::optional<base::DateTime> vencimiento;
    if (!cuota.vencimiento.isNull()) vencimiento = cuota.vencimiento.asDateTime();
    return Figuras{tipoEnCuenta(registro.clave.tc, registro.cuenta),
                   registro.clave.sucursal,
                   base::toUpperCase(registro.clave.letra),
                   cuota.fecha.dateOnly(),
                   *cuota.lado,
                   cuota.importe,
                   vencimiento,
                   cuota.total,
                   base::toUpperCase(libroIva(registro.tipo).value_or("")),
                   totalIva(registro.tipo, cuota.total)};
}

// Whether a numbered record tells the stored first line: the same amount, due date (Null included) and total,
// a total that is Null told as 0, which is what a record with an empty one writes.
bool dice(const RegistrosSaldo::Cuota& cuota, const base::Value& importe, const base::Value& vencimiento,
          const base::Value& total)
{
    if (!importe.isNumeric() || importe.toCurrency() != cuota.importe) return false;
    if ((total.isNumeric() ? total.toCurrency() : base::Currency()) != cuota.total) return false;
    if (vencimiento.isNull() || cuota.vencimiento.isNull()) return vencimiento.isNull() && cuota.vencimiento.isNull();
    return vencimiento.kind() == base::Value::Kind::DateTime && vencimiento.asDateTime() == cuota.vencimiento.asDateTime();
}

using Destino = ComprobantesSinNumero::Destino;

}  // namespace

// A voucher of one first line this import wrote on a record's account, of its type: as read, as a refusal
// names it, and, when every value it is recognised by is there, as figures.
struct ComprobantesSinNumero::Candidato {
    ClaveComprobante clave;
    std::string cuenta;
    std::int64_t numero = 0;  // for lowest first; 0 when NUMERO is no number
    base::Value fecha, vencimiento, importe, total;
    std::string lado;
    std::optional<base::Currency> neto;  // LIVA_IMPNETOGRAV
    std::optional<Figuras> figuras;
    std::size_t lineas = 0;     // its first lines on the account: one for a voucher numbered here
    std::int32_t registro = 0;  // the record without number that is it
    // What a refusal of a numbered record naming it tells, put into words once a refusal asks.
    std::optional<ComprobantesSinNumero::Conservado> conservado;

    std::string texto() const
    {
        const auto monto = [](const base::Value& v) { return v.isNumeric() ? v.toCurrency() : base::Currency(); };
        return textoComprobante(clave) + " " + textoPartida(fecha, lado, monto(importe), vencimiento, monto(total));
    }
};

namespace {

using Candidato = ComprobantesSinNumero::Candidato;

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

// This import's vouchers of one first line on the accounts of records without number, of their types: this
// side's first lines (a customer's carry a salesperson, a supplier's none) of those types, a voucher of
// several first lines on one account, or one a numbered record holds, left out. By number, lowest first.
std::vector<Candidato> leeCandidatos(const RegistrosSaldo& registros, bool clientes,
                                     const std::unordered_set<std::string>& buscados, const std::set<std::string>& tipos)
{
    std::string lista;
    for (const std::string& tc : tipos) lista += (lista.empty() ? "" : ", ") + sql(tc);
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
        if (!buscados.contains(tipoEnCuenta(clave.tc, cuenta))) continue;
        const auto [donde, nuevo] = candidatoDe.emplace(claveEnCuenta(clave, cuenta), candidatos.size());
        if (donde->second == kDeNumerado) continue;
        if (nuevo && deNumerado(registros, clave, cuenta, valor(7), valor(8), valor(9))) {
            donde->second = kDeNumerado;
            continue;
        }
        Candidato& candidato = nuevo ? candidatos.emplace_back() : candidatos[donde->second];
        if (++candidato.lineas > 1) continue;
        candidato.numero = numeroGuardado(clave.numero).value_or(0);
        candidato.clave = std::move(clave);
        candidato.cuenta = cuenta;
        candidato.fecha = valor(5);
        candidato.lado = base::trim(util.NuloACadena(valor(6)));
        candidato.importe = valor(7);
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

// Each record takes the first voucher not taken yet that it is alike: first, for a record that keeps a net,
// one whose stored net is the record's; then any. The records alike none, in the table's order.
std::vector<std::int32_t> empareja(const RegistrosSaldo& registros, const std::vector<std::int32_t>& sinNumero,
                                   std::vector<Candidato>& candidatos)
{
    std::map<Figuras, std::vector<std::size_t>> iguales;
    for (std::size_t c = 0; c < candidatos.size(); ++c)
        if (candidatos[c].figuras) iguales[*candidatos[c].figuras].push_back(c);
    const auto primeroLibre = [&](const RegistrosSaldo::Registro& registro, bool porNeto) -> std::optional<std::size_t> {
        const auto mismos = iguales.find(figurasDe(registro));
        if (mismos == iguales.end()) return std::nullopt;
        for (const std::size_t c : mismos->second)
            if (candidatos[c].registro == 0 && (!porNeto || candidatos[c].neto == registro.cuota->neto)) return c;
        return std::nullopt;
    };
    std::vector<std::int32_t> sinPar;
    for (const bool porNeto : {true, false}) {
        std::vector<std::int32_t> pendientes;
        for (const std::int32_t numero : porNeto ? sinNumero : sinPar) {
            const RegistrosSaldo::Registro& registro = registros.registro(numero);
            if (porNeto && !registro.cuota->neto) {
                pendientes.push_back(numero);
                continue;
            }
            if (const auto libre = primeroLibre(registro, porNeto)) candidatos[*libre].registro = numero;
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
    std::vector<std::int32_t> sinNumero;
    std::unordered_set<std::string> buscados;
    std::set<std::string> tipos;
    for (std::size_t i = 0; i < registros.todos().size(); ++i) {
        const RegistrosSaldo::Registro& registro = registros.todos()[i];
        if (!registro.clave.numeroCero || !registro.cuota || !registro.cuota->lado || registro.cuenta.empty()) continue;
        sinNumero.push_back(static_cast<std::int32_t>(i) + 1);
        buscados.insert(tipoEnCuenta(registro.clave.tc, registro.cuenta));
        tipos.insert(registro.clave.tc);
    }
    if (sinNumero.empty()) return;
    candidatos_ = leeCandidatos(registros, clientes, buscados, tipos);
    for (std::size_t c = 0; c < candidatos_.size(); ++c)
        porTipoEnCuenta_[tipoEnCuenta(candidatos_[c].clave.tc, candidatos_[c].cuenta)].push_back(c);

    std::vector<std::int32_t> nuevos;
    for (const std::int32_t numero : empareja(registros, sinNumero, candidatos_)) {
        const std::vector<std::size_t> posibles = junto(registros.registro(numero));
        if (posibles.empty()) nuevos.push_back(numero);
        else destinos_[numero] = cambiado(registros.registro(numero), posibles);
    }
    for (std::size_t c = 0; c < candidatos_.size(); ++c) {
        const Candidato& candidato = candidatos_[c];
        if (candidato.registro == 0) continue;
        destinos_[candidato.registro] = Destino{Destino::Tipo::Importado, candidato.clave.numero, {}, 0, {}};
        const std::string enCuenta = claveEnCuenta(candidato.clave, candidato.cuenta);
        nombrados_.insert(enCuenta);
        conservados_.emplace(enCuenta, c);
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
        destinos_[numero] = Destino{Destino::Tipo::Nuevo, clave.numero, {}, 0, {}};
        nombrados_.insert(claveEnCuenta(clave, registro.cuenta));
    }
}

std::vector<std::size_t> ComprobantesSinNumero::junto(const RegistrosSaldo::Registro& registro) const
{
    const Figuras figuras = figurasDe(registro);
    const auto enCuenta = porTipoEnCuenta_.find(figuras.tipoEnCuenta);
    if (enCuenta == porTipoEnCuenta_.end()) return {};
    const std::string suya = serie(registro.clave);
    std::vector<std::size_t> posibles;
    for (const std::size_t c : enCuenta->second) {
        const Candidato& candidato = candidatos_[c];
        if (candidato.registro != 0) continue;
        if (serie(candidato.clave) == suya || (candidato.figuras && candidato.figuras->igualSalvoSerie(figuras)))
            posibles.push_back(c);
    }
    return posibles;
}

std::string ComprobantesSinNumero::nombraEnRechazo(const std::vector<std::size_t>& cuales, const RegistrosSaldo::Registro* ivaDe)
{
    std::string texto;
    for (const std::size_t c : cuales) {
        const Candidato& candidato = candidatos_[c];
        texto += (texto.empty() ? "" : " y ") + candidato.texto();
        if (ivaDe && candidato.figuras && ivaOculto(*candidato.figuras, *ivaDe)) texto += textoIva(*candidato.figuras);
        nombrados_.insert(claveEnCuenta(candidato.clave, candidato.cuenta));
    }
    return texto;
}

ComprobantesSinNumero::Destino ComprobantesSinNumero::cambiado(const RegistrosSaldo::Registro& registro,
                                                              const std::vector<std::size_t>& posibles)
{
    const bool oculto = std::any_of(posibles.begin(), posibles.end(), [&](std::size_t c) {
        return candidatos_[c].figuras && ivaOculto(*candidatos_[c].figuras, registro);
    });
    return Destino{Destino::Tipo::Cambiado, {}, nombraEnRechazo(posibles, &registro), posibles.size(),
                   oculto ? textoIva(figurasDe(registro)) : std::string()};
}

const ComprobantesSinNumero::Destino* ComprobantesSinNumero::destino(std::int32_t numero) const
{
    const auto decidido = destinos_.find(numero);
    return decidido == destinos_.end() ? nullptr : &decidido->second;
}

const ComprobantesSinNumero::Conservado* ComprobantesSinNumero::conservado(const ClaveComprobante& clave,
                                                                           const std::string& cuenta)
{
    // Asked for every numbered record: most tables have no such voucher at all.
    if (conservados_.empty()) return nullptr;
    const auto tomado = conservados_.find(claveEnCuenta(clave, cuenta));
    if (tomado == conservados_.end()) return nullptr;
    Candidato& candidato = candidatos_[tomado->second];
    if (!candidato.conservado) {
        const std::vector<std::size_t> tras = junto(registros_->registro(candidato.registro));
        candidato.conservado = Conservado{candidato.registro, candidato.texto(), nombraEnRechazo(tras), tras.size()};
    }
    return &*candidato.conservado;
}

}  // namespace movimientos
