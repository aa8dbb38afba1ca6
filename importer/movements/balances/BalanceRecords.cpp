#include "importer/movements/balances/BalanceRecords.h"

#include "importer/movements/LegacyRecord.h"
#include "platform/base/Error.h"
#include "platform/base/Text.h"

#include <fmt/format.h>

#include <unordered_map>

namespace movimientos {
namespace {

// The side the record's line takes: the type's, else DH_fte's when it says one; none when it says none, or
// cannot be read, which the loop refuses or stops at.
std::optional<char> ladoDe(const CamposLegado& campos, const std::string& tipo)
{
    if (const auto lado = ladoDelTipo(tipo)) return lado;
    try {
        const std::string dh = base::toUpperCase(base::trim(campos.texto("DH_fte")));
        if (dh == "D" || dh == "H") return dh[0];
    } catch (const base::Error&) {
    }
    return std::nullopt;
}

// The record's net as the net pass writes it; none when it is empty or cannot be read, which the net pass tells
// when it reads the record: a net tells records alike apart, it never makes one unreadable.
std::optional<base::Currency> netoDe(const CamposLegado& campos, const std::string& tipo)
{
    try {
        const base::Value& neto = campos.valor("NETO_FTE");
        if (neto.isNull() || neto.isEmpty()) return std::nullopt;
        return totalIva(tipo, campos.numero("NETO_FTE"));
    } catch (const base::Error&) {
        return std::nullopt;
    }
}

// What the record writes on its voucher's first line were it the voucher's first record, the VAT figures with
// the rest; none when its date, amount, due date or total cannot be read. The loop reads those again before
// it asks what becomes of the record, and stops there naming the field, after the records before it: reading
// them here stops nothing.
std::optional<RegistrosSaldo::Cuota> cuotaDe(const CamposLegado& campos, const std::string& tipo, bool conNeto)
{
    try {
        RegistrosSaldo::Cuota cuota{campos.fecha("FECH_FTE"), ladoDe(campos, tipo), campos.numero("Impo_fte"),
                                    campos.fechaONula("Venc_fte"), campos.numeroOCero("CTot_fte"), false, std::nullopt};
        cuota.conIva = cuota.total != base::Currency();
        if (conNeto) cuota.neto = netoDe(campos, tipo);
        return cuota;
    } catch (const base::Error&) {
        return std::nullopt;
    }
}

}  // namespace

std::string RegistrosSaldo::campos(bool conNeto)
{
    return conNeto ? "tipo_fte, Nume_fte, cuen_fte, FECH_FTE, DH_fte, Impo_fte, Venc_fte, CTot_fte, NETO_FTE"
                   : "tipo_fte, Nume_fte, cuen_fte, FECH_FTE, DH_fte, Impo_fte, Venc_fte, CTot_fte";
}

void RegistrosSaldo::lee(db::Recordset& origen, std::string_view tabla, std::string_view rutina, bool conNeto)
{
    for (std::int32_t numero = 1; !origen.eof(); ++numero, origen.moveNext()) {
        const CamposLegado campos(origen, tabla, numero, rutina);
        Registro registro;
        registro.clave = claveComprobante(campos.texto("tipo_fte"), campos.texto("Nume_fte"));
        registro.tipo = base::toUpperCase(base::trim(campos.texto("tipo_fte")));
        registro.cuenta = base::trim(campos.texto("cuen_fte"));
        registro.cuota = cuotaDe(campos, registro.tipo, conNeto);
        registros_.push_back(std::move(registro));
    }

    for (std::size_t i = 0; i < registros_.size(); ++i) {
        Registro& registro = registros_[i];
        if (registro.clave.numeroCero) {
            registro.orden = 1;
            continue;
        }
        if (registro.cuenta.empty()) sinCuenta_.insert(claveTexto(registro.clave));
        const auto [donde, nuevo] = comprobanteDe_.emplace(claveEnCuenta(registro.clave, registro.cuenta), comprobantes_.size());
        if (nuevo) comprobantes_.emplace_back();
        registro.comprobante = donde->second;
        std::vector<std::int32_t>& delComprobante = comprobantes_[registro.comprobante];
        delComprobante.push_back(static_cast<std::int32_t>(i) + 1);
        registro.orden = static_cast<std::int32_t>(delComprobante.size());
        // Each instalment repeats the voucher's total: the first one's line alone carries the VAT figures.
        if (registro.cuota && registro.orden > 1) registro.cuota->conIva = false;
    }
}

std::optional<std::size_t> RegistrosSaldo::comprobanteEn(const ClaveComprobante& clave, const std::string& cuenta) const
{
    const auto donde = comprobanteDe_.find(claveEnCuenta(clave, cuenta));
    if (donde == comprobanteDe_.end()) return std::nullopt;
    return donde->second;
}

bool RegistrosSaldo::nombra(const ClaveComprobante& clave, const std::string& cuenta) const
{
    return comprobanteDe_.contains(claveEnCuenta(clave, cuenta)) ||
           (!sinCuenta_.empty() && sinCuenta_.contains(claveTexto(clave)));
}

std::unordered_map<std::string, std::vector<std::int32_t>> RegistrosSaldo::nombran(const std::unordered_set<std::string>& claves) const
{
    std::unordered_map<std::string, std::vector<std::int32_t>> deClave;
    if (claves.empty()) return deClave;
    for (std::size_t i = 0; i < registros_.size(); ++i) {
        const Registro& registro = registros_[i];
        if (registro.clave.numeroCero) continue;
        std::string clave = claveTexto(registro.clave);
        if (claves.contains(clave)) deClave[std::move(clave)].push_back(static_cast<std::int32_t>(i) + 1);
    }
    return deClave;
}

const RegistrosSaldo::Registro& RegistrosSaldo::registro(std::int32_t numero) const
{
    // A record the read before the loop did not see: the table grew while it was imported.
    constexpr long kFueraDeRango = 9;
    if (numero < 1 || static_cast<std::size_t>(numero) > registros_.size())
        throw base::Error(kFueraDeRango, fmt::format("el registro {} no estaba en la tabla al empezar: la tabla cambió durante "
                                                     "la importación; vuelva a importar",
                                                     numero));
    return registros_[static_cast<std::size_t>(numero) - 1];
}

}  // namespace movimientos
