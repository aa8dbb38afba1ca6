#pragma once
// A voucher of one first line the balance import wrote that a record without a number may be, and the figures
// such a record is recognised by: shared by what decides which record is which voucher (ComprobantesSinNumero)
// and what names them in refusals (JuntoAComprobantes).

#include "importer/movements/balances/BalanceRecords.h"
#include "importer/movements/balances/VoucherKey.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/base/Value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace movimientos {

// What a record without a number is recognised by: its account and type, and what its first line holds.
struct FigurasSinNumero {
    std::string tipoEnCuenta, sucursal, letra;  // the letter in upper case
    base::DateTime fecha;                        // the day
    char lado = 'D';                             // 0 where the record tells none
    base::Currency importe;
    std::optional<base::DateTime> vencimiento;
    base::Currency total;
    std::string libro;  // LIVA_TIPO in upper case, empty when there is none
    base::Currency totalIva;
    auto operator<=>(const FigurasSinNumero&) const = default;

    // The same figures without those a record refused for them does not tell: the account (the type stays), the
    // side, or both.
    FigurasSinNumero sin(bool cuenta, bool lado) const;
    // Alike in every figure but the branch and the letter.
    bool igualSalvoSerie(const FigurasSinNumero& otras) const;
};

// A type on an account, as the vouchers numbered here are looked for on a record's account.
std::string tipoEnCuenta(const std::string& tc, const std::string& cuenta);
// A type, branch and letter, whose numbers are handed out together: the letter in upper case, a blank one
// already read as X.
std::string serie(const ClaveComprobante& clave);
// Of a record without a number whose values could be read; the side 0 where it has none.
FigurasSinNumero figurasDe(const RegistrosSaldo::Registro& registro);
// Whether a numbered record tells the stored first line: the same amount, due date (Null included) and total,
// a total that is Null told as 0, which is what a record with an empty one writes.
bool dice(const RegistrosSaldo::Cuota& cuota, const base::Value& importe, const base::Value& vencimiento,
          const base::Value& total);

// A voucher of one first line this import wrote on a record's account, of its type: as read, as a refusal
// names it, and, when every value it is recognised by is there, as figures.
struct CandidatoSinNumero {
    ClaveComprobante clave;
    std::string cuenta;
    std::int64_t numero = 0;  // for lowest first; 0 when NUMERO is no number
    base::Value fecha, vencimiento, importe, total;
    std::string lado;
    std::optional<base::Currency> neto;  // LIVA_IMPNETOGRAV
    std::optional<FigurasSinNumero> figuras;
    std::string deSerie;        // serie(clave)
    // The amount (as Currency::scaled) and the day (as DateTime::seconds) when they can be read, to tell how
    // near a record's own figures it is.
    std::optional<std::int64_t> importeEscalado, dia;
    std::size_t lineas = 0;     // its first lines on the account: one for a voucher numbered here
    std::int32_t registro = 0;  // the record without number that is it

    // "AN 0000-00000001-X del 01/07/2005, H 250.00 con vencimiento 31/07/2005 de un total de 250.00"
    std::string texto() const;
    // "AN 0000-00000001-X de la cuenta 1120106 del 01/07/2005, H 250.00 ..."
    std::string textoEnCuenta() const;
};

}  // namespace movimientos
