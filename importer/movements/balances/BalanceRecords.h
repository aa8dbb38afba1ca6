#pragma once
// Every record of a current-account balance table as the import needs it in view before its loop: the voucher
// it names (one without a number of its own with the number the run gives it), its account, and what it
// writes on the voucher's first line. The records of one voucher on one account are compared with what the
// entries hold of it together, whatever their place in the table; and once the whole table has been read, a
// voucher that no record names is one an earlier run wrote from a record the table no longer has.

#include "importer/movements/balances/VoucherKey.h"
#include "platform/base/Currency.h"
#include "platform/base/Value.h"
#include "platform/db/Recordset.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace movimientos {

class RegistrosSaldo {
public:
    // What a record writes on its voucher's first line.
    struct Cuota {
        base::Currency importe;
        base::Value vencimiento;  // Null or a date
        bool conIva = false;      // it carries the voucher's VAT figures, a VAT total other than 0
    };
    struct Registro {
        ClaveComprobante clave;
        std::string cuenta;       // trimmed
        std::int32_t orden = 0;   // 1 for the first record of the voucher on the account, 2 for the second...
        // None when its amount, due date or total cannot be read: the loop stops at the record and says why.
        std::optional<Cuota> cuota;
        std::size_t comprobante = 0;  // the voucher on the account, for registrosDe
    };

    // Walks `origen` (tipo_fte, Nume_fte, cuen_fte, Impo_fte, Venc_fte and CTot_fte of every record) to its
    // end, then reads the numbers the entries hold where a voucher without one takes its number. A voucher or
    // account that cannot be read, or a read of the entries that fails, raises base::Error, the record's
    // naming `tabla`, the record and the field.
    void lee(db::Recordset& origen, std::string_view tabla, std::string_view rutina);

    // Record `numero`, 1 for the first of the table.
    const Registro& registro(std::int32_t numero) const;
    // The numbers of the records of a voucher on an account, in the table's order.
    const std::vector<std::int32_t>& registrosDe(std::size_t comprobante) const { return comprobantes_[comprobante]; }
    // Whether a record names the voucher (claveTexto), on any account.
    bool nombra(const std::string& clave) const { return nombrados_.contains(clave); }

private:
    std::vector<Registro> registros_;
    std::vector<std::vector<std::int32_t>> comprobantes_;
    std::unordered_set<std::string> nombrados_;
};

}  // namespace movimientos
