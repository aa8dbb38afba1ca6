#include "importer/movements/balances/BalanceRecords.h"

#include "importer/movements/LegacyRecord.h"
#include "platform/base/Error.h"
#include "platform/base/Text.h"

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

// What the record writes on its voucher's first line were it the voucher's first record, the VAT figures with
// the rest; none when its date, amount, due date or total cannot be read. The loop reads those again before
// it asks what becomes of the record, and stops there naming the field, after the records before it: reading
// them here stops nothing.
std::optional<RegistrosSaldo::Cuota> cuotaDe(const CamposLegado& campos, const std::string& tipo)
{
    try {
        RegistrosSaldo::Cuota cuota{campos.fecha("FECH_FTE"), ladoDe(campos, tipo), campos.numero("Impo_fte"),
                                    campos.fechaONula("Venc_fte"), campos.numeroOCero("CTot_fte")};
        cuota.conIva = cuota.total != base::Currency();
        return cuota;
    } catch (const base::Error&) {
        return std::nullopt;
    }
}

}  // namespace

void RegistrosSaldo::lee(db::Recordset& origen, std::string_view tabla, std::string_view rutina)
{
    for (std::int32_t numero = 1; !origen.eof(); ++numero, origen.moveNext()) {
        const CamposLegado campos(origen, tabla, numero, rutina);
        Registro registro;
        registro.clave = claveComprobante(campos.texto("tipo_fte"), campos.texto("Nume_fte"));
        registro.tipo = base::toUpperCase(base::trim(campos.texto("tipo_fte")));
        registro.cuenta = base::trim(campos.texto("cuen_fte"));
        registro.cuota = cuotaDe(campos, registro.tipo);
        registros_.push_back(std::move(registro));
    }

    std::unordered_map<std::string, std::size_t> comprobanteDe;
    for (std::size_t i = 0; i < registros_.size(); ++i) {
        Registro& registro = registros_[i];
        if (registro.clave.numeroCero) {
            registro.orden = 1;
            continue;
        }
        const std::string enCuenta = claveEnCuenta(registro.clave, registro.cuenta);
        nombrados_.insert(enCuenta);
        if (registro.cuenta.empty()) sinCuenta_.insert(claveTexto(registro.clave));
        const auto [donde, nuevo] = comprobanteDe.emplace(enCuenta, comprobantes_.size());
        if (nuevo) comprobantes_.emplace_back();
        registro.comprobante = donde->second;
        std::vector<std::int32_t>& delComprobante = comprobantes_[registro.comprobante];
        delComprobante.push_back(static_cast<std::int32_t>(i) + 1);
        registro.orden = static_cast<std::int32_t>(delComprobante.size());
        // Each instalment repeats the voucher's total: the first one's line alone carries the VAT figures.
        if (registro.cuota && registro.orden > 1) registro.cuota->conIva = false;
    }
}

bool RegistrosSaldo::nombra(const ClaveComprobante& clave, const std::string& cuenta) const
{
    return nombrados_.contains(claveEnCuenta(clave, cuenta)) || (!sinCuenta_.empty() && sinCuenta_.contains(claveTexto(clave)));
}

const RegistrosSaldo::Registro& RegistrosSaldo::registro(std::int32_t numero) const
{
    return registros_.at(static_cast<std::size_t>(numero) - 1);
}

}  // namespace movimientos
