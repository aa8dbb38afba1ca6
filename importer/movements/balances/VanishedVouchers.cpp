/*
 * Lists the balance import's vouchers of one side that the caller no longer holds. A single query
 * groups their first lines by voucher and account, and each group that `tenido` does not claim is
 * returned with its summed amount.
 */
#include "importer/movements/balances/VanishedVouchers.h"

#include "core/DB_Dll.h"
#include "core/Utilidades.h"
#include "importer/movements/EntryLines.h"
#include "platform/base/Text.h"
#include "platform/db/Recordset.h"

#include <fmt/format.h>

namespace movimientos {

std::vector<ComprobanteSinRegistro>
comprobantesSinRegistro(bool clientes, const std::function<bool(const ClaveComprobante&, const std::string&)>& tenido)
{
    db::Recordset filas;
    // SECUENCIA = 1 keeps only first lines. Grouping by voucher and account adds a voucher's
    // instalments into one amount, and ordering by MIN(ID) yields vouchers in the order they were
    // written.
    gDB_Dll().abreSinTratamiento(
        fmt::format("SELECT TC, SUCURSAL, NUMERO, LETRA, CUENTA, SUM(IMPORTE) AS IMPORTE FROM MV_ASIENTOS WHERE TRANSMISION "
                    "= {} AND SECUENCIA = 1 AND IDVENDEDOR IS {}NULL GROUP BY TC, SUCURSAL, NUMERO, LETRA, CUENTA ORDER BY "
                    "MIN(ID)",
                    kTransmisionSaldos, clientes ? "NOT " : ""),
        filas);
    Utilidades& util = gUtilidades();
    const auto texto = [&](std::string_view columna) { return base::rightTrim(util.NuloACadena(filas.field(columna).value())); };
    std::vector<ComprobanteSinRegistro> ausentes;
    for (; !filas.eof(); filas.moveNext()) {
        ClaveComprobante clave{texto("TC"), texto("SUCURSAL"), texto("NUMERO"), texto("LETRA")};
        // The account is trimmed on both sides here, after the right trim, so `tenido` sees it as
        // records name it.
        const std::string cuenta = base::trim(texto("CUENTA"));
        if (tenido(clave, cuenta)) continue;
        const base::Value importe = filas.field("IMPORTE").value();
        // A sum that is not numeric, such as NULL, is stored as a default-constructed Currency.
        ausentes.push_back({std::move(clave), cuenta, importe.isNumeric() ? importe.toCurrency() : base::Currency()});
    }
    return ausentes;
}

}  // namespace movimientos
