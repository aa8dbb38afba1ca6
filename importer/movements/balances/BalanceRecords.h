#pragma once
// Every record of a current-account balance table as the balance import and the suppliers' net pass need it
// in view before their loop: the voucher it names, its account, and what it writes on the voucher's first
// line. The records of one numbered voucher on one account are compared with what the entries hold of it
// together, whatever their place in the table; a record without a number of its own is a voucher by itself,
// recognised by what it holds (ComprobantesSinNumero).

#include "importer/movements/balances/VoucherKey.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/base/Value.h"
#include "platform/db/Recordset.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace movimientos {

class RegistrosSaldo {
public:
    // What a record writes on its voucher's first line.
    struct Cuota {
        base::DateTime fecha;
        std::optional<char> lado;  // none when neither the type nor DH_fte tells it: the record is refused
        base::Currency importe;
        base::Value vencimiento;   // Null or a date
        base::Currency total;      // CABIMPORTE
        bool conIva = false;       // it carries the voucher's VAT figures, a VAT total other than 0
        // A supplier's net (NETO_FTE) with the sign the net pass writes it with; none where the table keeps
        // none or the field is empty.
        std::optional<base::Currency> neto;
    };
    struct Registro {
        ClaveComprobante clave;   // a record without a number keeps "00000000" here
        std::string tipo;         // trimmed, upper case, as the type's rules read it
        std::string cuenta;       // trimmed
        std::int32_t orden = 0;   // 1 for the first record of the voucher on the account, 2 for the second...
        // None when its date, amount, due date or total cannot be read: the loop stops at the record and says
        // why.
        std::optional<Cuota> cuota;
        std::size_t comprobante = 0;  // a numbered voucher on the account, for registrosDe
    };

    // The fields `lee` reads, for the statement that opens the table: NETO_FTE with them when `conNeto`.
    static std::string campos(bool conNeto);
    // Walks `origen` (the fields `campos` names) to its end. A voucher or account that cannot be read raises
    // base::Error naming `tabla`, the record and the field.
    void lee(db::Recordset& origen, std::string_view tabla, std::string_view rutina, bool conNeto);

    // Record `numero`, 1 for the first of the table; one the table did not hold when it was read raises
    // base::Error.
    const Registro& registro(std::int32_t numero) const;
    // Every record, in the table's order.
    const std::vector<Registro>& todos() const { return registros_; }
    // The numbers of the records of a numbered voucher on an account, in the table's order.
    const std::vector<std::int32_t>& registrosDe(std::size_t comprobante) const { return comprobantes_[comprobante]; }
    // The numbered voucher that records name on the account (trimmed), for registrosDe; none when no record
    // does.
    std::optional<std::size_t> comprobanteEn(const ClaveComprobante& clave, const std::string& cuenta) const;
    // Whether a record with a number of its own names the voucher on the account (trimmed): one on that
    // account, or one without an account, whose refusal names the voucher on every account that holds it.
    bool nombra(const ClaveComprobante& clave, const std::string& cuenta) const;
    // The records with a number of their own that name each voucher of `claves` (claveTexto), on whatever
    // account or none, in the table's order; a voucher no record names is left out.
    std::unordered_map<std::string, std::vector<std::int32_t>> nombran(const std::unordered_set<std::string>& claves) const;

private:
    std::vector<Registro> registros_;
    std::vector<std::vector<std::int32_t>> comprobantes_;
    std::unordered_map<std::string, std::size_t> comprobanteDe_;  // by claveEnCuenta
    std::unordered_set<std::string> sinCuenta_;                    // claveTexto of a record without an account
};

}  // namespace movimientos
