/*
 * Builds the stored form of a voucher key from a record's type and number text, and the texts that
 * key and name it in messages. It also maps a voucher type to its line side, VAT book and signed
 * VAT total.
 */
#include "importer/movements/balances/VoucherKey.h"

#include "core/FormattingHelpers.h"
#include "core/Utilidades.h"
#include "platform/base/Currency.h"
#include "platform/base/Text.h"

#include <fmt/format.h>

namespace movimientos {
namespace {

// The whole number a part of the text holds; 0 when it holds none.
long long valor(const std::string& parte)
{
    // Rounds half to even, so a part reading 12.5 gives 12 and one reading 13.5 gives 14.
    return static_cast<long long>(base::roundHalfEven(gUtilidades().ValorNumerico(parte).toDouble()));
}

}  // namespace

ClaveComprobante claveComprobante(const std::string& tipo, const std::string& numero)
{
    ClaveComprobante clave;
    clave.tc = gUtilidades().RellenaCodigo(base::trim(tipo), 4);
    // For "0001-00001234-A" the branch comes from "0001" and is written back as "0001". The number
    // comes from "00001234" and becomes "00001234", with numeroCero false.
    clave.sucursal = fmt::format("{:04}", valor(numero.substr(0, 4)));
    // Text of five characters or fewer has no number part, so it reads as 0 and numeroCero is
    // true.
    const long long cifras = valor(base::replace(numero.size() > 5 ? numero.substr(5, 8) : std::string(), "-", ""));
    clave.numero = fmt::format("{:08}", cifras);
    clave.numeroCero = cifras == 0;
    // Both an empty text and a trailing blank give the letter "X".
    clave.letra = numero.empty() || numero.back() == ' ' ? "X" : std::string(1, numero.back());
    return clave;
}

std::string claveTexto(const ClaveComprobante& clave)
{
    return base::toUpperCase(clave.tc + clave.sucursal + clave.numero + clave.letra);
}

std::string claveEnCuenta(const ClaveComprobante& clave, const std::string& cuenta)
{
    // The 0x1F separator keeps the key text and the account apart in the joined string.
    return claveTexto(clave) + '\x1f' + base::toUpperCase(cuenta);
}

std::string textoComprobante(const ClaveComprobante& clave)
{
    return fmt::format("{} {}-{}-{}", base::trim(clave.tc), clave.sucursal, clave.numero, clave.letra);
}

std::string textoCuota(base::Currency importe, const base::Value& vencimiento, base::Currency total)
{
    const auto monto = [](base::Currency valor) { return FormatoNumerico(valor.toText(), 0); };
    const std::string cuando = vencimiento.isNull() ? " sin vencimiento" : " con vencimiento " + vencimiento.toText();
    return monto(importe) + cuando + " de un total de " + monto(total);
}

std::string textoPartida(const base::Value& fecha, std::string_view lado, base::Currency importe, const base::Value& vencimiento,
                         base::Currency total)
{
    return fmt::format("del {}, {}{}{}", fecha.isNull() ? "(sin fecha)" : fecha.toText(), lado, lado.empty() ? "" : " ",
                       textoCuota(importe, vencimiento, total));
}

std::optional<char> ladoDelTipo(const std::string& tipo)
{
    // Types listed here fix their side. Any other type returns none, so the record's own side is
    // used.
    if (tipo == "CB" || tipo == "NC" || tipo == "FCC" || tipo == "NDC") return 'H';
    if (tipo == "FC" || tipo == "ND" || tipo == "PG" || tipo == "NCC") return 'D';
    return std::nullopt;
}

std::optional<std::string> libroIva(const std::string& tipo)
{
    if (tipo == "FC" || tipo == "NC" || tipo == "ND") return "Ventas";
    if (tipo == "FCC" || tipo == "NCC" || tipo == "NDC") return "COMPRAS";
    return std::nullopt;
}

// Only NC and NCC, the credit notes, negate the total.
base::Currency totalIva(const std::string& tipo, base::Currency total) { return tipo == "NC" || tipo == "NCC" ? -total : total; }

}  // namespace movimientos
