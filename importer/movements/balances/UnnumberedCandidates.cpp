/*
 * Builds the figures by which a record without a number is matched to a stored first line, and
 * formats candidates for messages. figurasDe makes a record's figures, sin drops the account or
 * side a refused record lacks, and igualSalvoSerie compares all figures but branch and letter.
 * dice checks a numbered record's instalment against a stored line.
 */
#include "importer/movements/balances/UnnumberedCandidates.h"

#include "platform/base/Text.h"

#include <tuple>

namespace movimientos {

FigurasSinNumero FigurasSinNumero::sin(bool cuenta, bool lado) const
{
    FigurasSinNumero figuras = *this;
    // Keeps only the type before the separator that tipoEnCuenta puts in: for type AN on account
    // 1120106 it keeps AN. With no separator, find gives npos and the whole string stays.
    if (cuenta) figuras.tipoEnCuenta = figuras.tipoEnCuenta.substr(0, figuras.tipoEnCuenta.find('\x1f'));
    if (lado) figuras.lado = 0;
    return figuras;
}

bool FigurasSinNumero::igualSalvoSerie(const FigurasSinNumero& otras) const
{
    // Branch and letter are left out, so the same figures in another series still compare equal.
    return std::tie(tipoEnCuenta, fecha, lado, importe, vencimiento, total, libro, totalIva) ==
           std::tie(otras.tipoEnCuenta, otras.fecha, otras.lado, otras.importe, otras.vencimiento, otras.total, otras.libro,
                    otras.totalIva);
}

std::string tipoEnCuenta(const std::string& tc, const std::string& cuenta)
{
    // Only the type is trimmed; the account goes in as given, and both are upper-cased.
    return base::toUpperCase(base::trim(tc) + '\x1f' + cuenta);
}

std::string serie(const ClaveComprobante& clave) { return base::toUpperCase(clave.tc + '\x1f' + clave.sucursal + '\x1f' + clave.letra); }

FigurasSinNumero figurasDe(const RegistrosSaldo::Registro& registro)
{
    // Requires a record whose cuota is set.
    const RegistrosSaldo::Cuota& cuota = *registro.cuota;
    std::optional<base::DateTime> vencimiento;
    if (!cuota.vencimiento.isNull()) vencimiento = cuota.vencimiento.asDateTime();
    return FigurasSinNumero{tipoEnCuenta(registro.clave.tc, registro.cuenta),
                            registro.clave.sucursal,
                            base::toUpperCase(registro.clave.letra),
                            cuota.fecha.dateOnly(),
                            cuota.lado.value_or(0),
                            cuota.importe,
                            vencimiento,
                            cuota.total,
                            base::toUpperCase(libroIva(registro.tipo).value_or("")),
                            totalIva(registro.tipo, cuota.total)};
}

bool dice(const RegistrosSaldo::Cuota& cuota, const base::Value& importe, const base::Value& vencimiento,
          const base::Value& total)
{
    if (!importe.isNumeric() || importe.toCurrency() != cuota.importe) return false;
    // A non-numeric stored total counts as 0, so it matches a record whose total is zero.
    if ((total.isNumeric() ? total.toCurrency() : base::Currency()) != cuota.total) return false;
    // A Null due date matches only another Null.
    if (vencimiento.isNull() || cuota.vencimiento.isNull()) return vencimiento.isNull() && cuota.vencimiento.isNull();
    return vencimiento.kind() == base::Value::Kind::DateTime && vencimiento.asDateTime() == cuota.vencimiento.asDateTime();
}

namespace {

// Non-numeric stored amounts print as zero in messages.
base::Currency monto(const base::Value& valor) { return valor.isNumeric() ? valor.toCurrency() : base::Currency(); }

}  // namespace

std::string CandidatoSinNumero::texto() const
{
    return textoComprobante(clave) + " " + textoPartida(fecha, lado, monto(importe), vencimiento, monto(total));
}

std::string CandidatoSinNumero::textoEnCuenta() const
{
    return textoComprobante(clave) + " de la cuenta " + cuenta + " " +
           textoPartida(fecha, lado, monto(importe), vencimiento, monto(total));
}

}  // namespace movimientos
