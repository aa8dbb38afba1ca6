#pragma once
// The voucher a legacy current-account record names, as its entry lines store it: the type right-aligned
// in 4, and from the number text (branch, "-", eight digits, "-", letter) the branch "0000", the number
// "00000000" and the letter.

#include "platform/base/Currency.h"
#include "platform/base/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace movimientos {

struct ClaveComprobante {
    std::string tc, sucursal, numero, letra;
    bool numeroCero = false;  // the number part is 0: the voucher has no number of its own
};

// `tipo` and `numero` as read. The branch is the number in characters 1-4, the number the one in characters
// 6-13 with any "-" dropped, the letter the last character ("X" when it is blank).
ClaveComprobante claveComprobante(const std::string& tipo, const std::string& numero);

// The voucher as one text, to tell it from other vouchers: letters of either case are the same, as the
// entries compare them.
std::string claveTexto(const ClaveComprobante& clave);
// The voucher on an account (trimmed) as one text, to tell its records apart from other vouchers' and
// accounts'.
std::string claveEnCuenta(const ClaveComprobante& clave, const std::string& cuenta);
// The voucher as messages name it: "FC 0001-00001234-A".
std::string textoComprobante(const ClaveComprobante& clave);
// An open item's amount, due date and voucher total as messages name them: "605.00 con vencimiento
// 31/07/2005 de un total de 1210.00", "500.00 sin vencimiento de un total de 500.00".
std::string textoCuota(base::Currency importe, const base::Value& vencimiento, base::Currency total);
// An open item with its date and side, as messages name it: "del 01/07/2005, D 300.00 con vencimiento
// 31/07/2005 de un total de 300.00"; a date that is none is told so, a side that is none left out.
std::string textoPartida(const base::Value& fecha, std::string_view lado, base::Currency importe, const base::Value& vencimiento,
                         base::Currency total);

// What a voucher type (trimmed, upper case) fixes of its first line: the side of the customer's or
// supplier's line (none where the record's own DH_fte stands), the VAT book (none for a type outside the
// books) and the VAT total, negative for a credit note.
std::optional<char> ladoDelTipo(const std::string& tipo);
std::optional<std::string> libroIva(const std::string& tipo);
base::Currency totalIva(const std::string& tipo, base::Currency total);

}  // namespace movimientos
