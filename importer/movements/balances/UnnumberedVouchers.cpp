#include "importer/movements/balances/UnnumberedVouchers.h"

#include "core/DB_Dll.h"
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
#include <tuple>
#include <vector>

namespace movimientos {
namespace {

std::string sql(const std::string& texto) { return gDB_Dll().SQLValue(base::Value(texto)); }

// A type on an account, as the vouchers numbered here are looked for on a record's account.
std::string tipoEnCuenta(const std::string& tc, const std::string& cuenta)
{
    return base::toUpperCase(base::trim(tc) + '\x1f' + cuenta);
}

// A type, branch and letter, whose numbers are handed out together.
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
};

std::optional<Figuras> figurasDe(const RegistrosSaldo::Registro& registro)
{
    const RegistrosSaldo::Cuota& cuota = *registro.cuota;
    if (!cuota.lado) return std::nullopt;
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

// A first line of a voucher numbered here, as read and, when every value it is recognised by is there, as
// figures.
struct LineaGuardada {
    base::Value fecha, vencimiento;
    std::string lado;
    base::Currency importe, total;
    std::optional<Figuras> figuras;

    // As a refusal names it: "AN 0000-00000002-X del 01/07/2005, D 300.00 con vencimiento ...".
    std::string texto(const ClaveComprobante& clave) const
    {
        return fmt::format("{} del {}, {} {}", textoComprobante(clave), fecha.isNull() ? "(sin fecha)" : fecha.toText(), lado,
                           textoCuota(importe, vencimiento, total));
    }
};

// A voucher of this import on a record's account that no numbered record names there.
struct Candidato {
    ClaveComprobante clave;
    std::string cuenta;
    std::int64_t numero = 0;  // for lowest first; 0 when NUMERO is no number
    std::vector<LineaGuardada> lineas;
    bool tomado = false;  // a record is it, or a refusal names it
};

LineaGuardada lineaGuardada(const ClaveComprobante& clave, const std::string& cuenta, db::Recordset& filas)
{
    // TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, [DEBE-HABER], IMPORTE, VENCIMIENTO, CABIMPORTE, LIVA_TIPO,
    // LIVA_TOTAL
    const auto valor = [&filas](std::size_t columna) -> const base::Value& { return filas.field(columna).value(); };
    const base::Value &importe = valor(7), &total = valor(9), &iva = valor(11);
    const auto monto = [](const base::Value& v) { return v.isNumeric() ? v.toCurrency() : base::Currency(); };
    LineaGuardada linea{valor(5), valor(8), base::trim(gUtilidades().NuloACadena(valor(6))), monto(importe), monto(total), {}};
    const bool fechas = linea.fecha.kind() == base::Value::Kind::DateTime &&
                        (linea.vencimiento.isNull() || linea.vencimiento.kind() == base::Value::Kind::DateTime);
    if (!fechas || !importe.isNumeric() || !total.isNumeric() || !iva.isNumeric() || (linea.lado != "D" && linea.lado != "H"))
        return linea;
    std::optional<base::DateTime> vence;
    if (!linea.vencimiento.isNull()) vence = linea.vencimiento.asDateTime();
    linea.figuras = Figuras{tipoEnCuenta(clave.tc, cuenta),
                            clave.sucursal,
                            base::toUpperCase(clave.letra),
                            linea.fecha.asDateTime().dateOnly(),
                            linea.lado[0],
                            linea.importe,
                            vence,
                            linea.total,
                            base::toUpperCase(base::trim(gUtilidades().NuloACadena(valor(10)))),
                            iva.toCurrency()};
    return linea;
}

// The vouchers numbered here on the accounts of records without number, of their types: this side's first
// lines (a customer's carry a salesperson, a supplier's none) of those types, less the vouchers a numbered
// record names on their account. By number, lowest first.
std::vector<Candidato> leeCandidatos(const RegistrosSaldo& registros, bool clientes,
                                     const std::unordered_set<std::string>& buscados, const std::set<std::string>& tipos)
{
    std::string lista;
    for (const std::string& tc : tipos) lista += (lista.empty() ? "" : ", ") + sql(tc);
    db::Recordset filas;
    gDB_Dll().abreSinTratamiento(
        fmt::format("SELECT TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, [DEBE-HABER], IMPORTE, VENCIMIENTO, CABIMPORTE, "
                    "LIVA_TIPO, LIVA_TOTAL FROM MV_ASIENTOS WHERE TRANSMISION = {} AND SECUENCIA = 1 AND IDVENDEDOR IS "
                    "{}NULL AND TC IN ({}) ORDER BY ID",
                    kTransmisionSaldos, clientes ? "NOT " : "", lista),
        filas);
    Utilidades& util = gUtilidades();
    const auto texto = [&](std::size_t columna) { return base::rightTrim(util.NuloACadena(filas.field(columna).value())); };
    std::vector<Candidato> candidatos;
    std::unordered_map<std::string, std::size_t> candidatoDe;
    for (; !filas.eof(); filas.moveNext()) {
        const std::string cuenta = base::trim(texto(4));
        ClaveComprobante clave{texto(0), texto(1), texto(2), texto(3)};
        if (!buscados.contains(tipoEnCuenta(clave.tc, cuenta))) continue;
        if (registros.nombra(clave, cuenta)) continue;
        const std::string enCuenta = claveEnCuenta(clave, cuenta);
        const auto [donde, nuevo] = candidatoDe.emplace(enCuenta, candidatos.size());
        if (nuevo) candidatos.push_back({clave, cuenta, numeroGuardado(clave.numero).value_or(0), {}});
        candidatos[donde->second].lineas.push_back(lineaGuardada(clave, cuenta, filas));
    }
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

using Destino = ComprobantesSinNumero::Destino;

// What is decided of the records without number, and the vouchers that then stand for a record.
struct Decisiones {
    std::unordered_map<std::int32_t, Destino>& destinos;
    std::unordered_set<std::string>& nombrados;
};

// Each record takes the first voucher not taken yet that it is alike; a voucher of several first lines is no
// single record's. The records alike none, in the table's order.
std::vector<std::int32_t> empareja(const RegistrosSaldo& registros, const std::vector<std::int32_t>& sinNumero,
                                   std::vector<Candidato>& candidatos, Decisiones& decisiones)
{
    std::map<Figuras, std::vector<std::size_t>> iguales;
    for (std::size_t c = 0; c < candidatos.size(); ++c)
        if (candidatos[c].lineas.size() == 1 && candidatos[c].lineas.front().figuras)
            iguales[*candidatos[c].lineas.front().figuras].push_back(c);
    const auto primeroLibre = [&](const RegistrosSaldo::Registro& registro) -> std::optional<std::size_t> {
        const auto figuras = figurasDe(registro);
        const auto mismos = figuras ? iguales.find(*figuras) : iguales.end();
        if (mismos == iguales.end()) return std::nullopt;
        for (const std::size_t c : mismos->second)
            if (!candidatos[c].tomado) return c;
        return std::nullopt;
    };
    std::vector<std::int32_t> sinPar;
    for (const std::int32_t numero : sinNumero) {
        const auto libre = primeroLibre(registros.registro(numero));
        if (!libre) {
            sinPar.push_back(numero);
            continue;
        }
        Candidato& candidato = candidatos[*libre];
        candidato.tomado = true;
        decisiones.destinos[numero] = Destino{Destino::Tipo::Importado, candidato.clave.numero, {}};
        decisiones.nombrados.insert(claveEnCuenta(candidato.clave, candidato.cuenta));
    }
    return sinPar;
}

// A record alike none beside a voucher of its account and type alike no record: the voucher changed, or
// another one's; neither is written twice. The records left, in the table's order.
std::vector<std::int32_t> rechazaJuntoASueltos(const RegistrosSaldo& registros, const std::vector<std::int32_t>& sinPar,
                                               const std::vector<Candidato>& candidatos, Decisiones& decisiones)
{
    std::unordered_map<std::string, std::vector<std::size_t>> sueltos;  // by type on the account
    for (std::size_t c = 0; c < candidatos.size(); ++c)
        if (!candidatos[c].tomado) sueltos[tipoEnCuenta(candidatos[c].clave.tc, candidatos[c].cuenta)].push_back(c);
    std::vector<std::int32_t> nuevos;
    for (const std::int32_t numero : sinPar) {
        const RegistrosSaldo::Registro& registro = registros.registro(numero);
        const auto suelto = sueltos.find(tipoEnCuenta(registro.clave.tc, registro.cuenta));
        if (suelto == sueltos.end()) {
            nuevos.push_back(numero);
            continue;
        }
        std::string enElErp;
        for (const std::size_t c : suelto->second) {
            for (const LineaGuardada& linea : candidatos[c].lineas)
                enElErp += (enElErp.empty() ? "" : " y ") + linea.texto(candidatos[c].clave);
            decisiones.nombrados.insert(claveEnCuenta(candidatos[c].clave, candidatos[c].cuenta));
        }
        decisiones.destinos[numero] = Destino{Destino::Tipo::Cambiado, {}, std::move(enElErp)};
    }
    return nuevos;
}

// Each new record takes the lowest number free in its type, branch and letter, in the table's order.
void numera(const RegistrosSaldo& registros, const std::vector<std::int32_t>& nuevos, Decisiones& decisiones)
{
    std::vector<ClaveComprobante> series;
    std::unordered_set<std::string> vistas;
    for (const std::int32_t numero : nuevos) {
        const ClaveComprobante& clave = registros.registro(numero).clave;
        if (vistas.insert(clave.tc + '\x1f' + clave.sucursal + '\x1f' + clave.letra).second) series.push_back(clave);
    }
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
        decisiones.destinos[numero] = Destino{Destino::Tipo::Nuevo, clave.numero, {}};
        decisiones.nombrados.insert(claveEnCuenta(clave, registro.cuenta));
    }
}

}  // namespace

void ComprobantesSinNumero::decide(const RegistrosSaldo& registros, bool clientes)
{
    std::vector<std::int32_t> sinNumero;
    std::unordered_set<std::string> buscados;
    std::set<std::string> tipos;
    for (std::size_t i = 0; i < registros.todos().size(); ++i) {
        const RegistrosSaldo::Registro& registro = registros.todos()[i];
        if (!registro.clave.numeroCero || !registro.cuota) continue;
        sinNumero.push_back(static_cast<std::int32_t>(i) + 1);
        buscados.insert(tipoEnCuenta(registro.clave.tc, registro.cuenta));
        tipos.insert(registro.clave.tc);
    }
    if (sinNumero.empty()) return;
    std::vector<Candidato> candidatos = leeCandidatos(registros, clientes, buscados, tipos);
    Decisiones decisiones{destinos_, nombrados_};
    const std::vector<std::int32_t> sinPar = empareja(registros, sinNumero, candidatos, decisiones);
    const std::vector<std::int32_t> nuevos = rechazaJuntoASueltos(registros, sinPar, candidatos, decisiones);
    numera(registros, nuevos, decisiones);
}

}  // namespace movimientos
