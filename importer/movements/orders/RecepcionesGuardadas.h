#pragma once
// What the ERP received of a purchase order an earlier run received, set against what the folder now says
// was received of it.
//
// Such an order is not received again: its movements and entry stand, and posting the folder's lines once
// more would count them twice. But a line whose units received in the folder are not those of the stock
// movements the ERP made for it (a line received since, a quantity changed, a line no longer received) is
// stock and books the folder and the ERP tell differently; it is named, never posted, with the way to make
// the folder tell the ERP's figure and the way to have the folder's received instead: the reception deleted
// from the ERP, after which the order is received again. The movements are what the ERP's stock holds and
// what the reception's entry was made from; the order's lines keep no received quantity of their own, only
// the mark of the reception that took them.

#include "platform/base/Currency.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordenes {

// What a reception writes on each order line it took, before its IdComprobante.
inline constexpr std::string_view kMarcaRecepcion = "RECEPCIONADO|";

// Units of an article received on one line, the article as the ERP keeps it (right-aligned in 25).
struct Recibido {
    std::string articulo;
    base::Currency unidades;
    std::string recepcion;  // of an ERP movement, the voucher that made it: TC and IdComprobante, trimmed
};

// A line the folder and the ERP tell differently.
struct Diferencia {
    std::string articulo;  // trimmed
    base::Currency enErp, enLegado;
};

// The order's stock movements, one per line it received, in the order they were posted: the units each
// brought in and its reception. Empty when it was never received. Void movements count: a reception voided
// in the ERP still holds what the order received. A failed read raises: an order is never taken for
// unreceived because its movements could not be looked at.
std::vector<Recibido> recibidoEnErp(const std::string& id);

// The receptions the movements were made by, each once, in the order of the movements.
std::vector<std::string> recepciones(const std::vector<Recibido>& enErp);

// Each movement is matched with a received line of the folder of its article and units; what is left of
// an article is paired in order, line with movement, and what is left after that stands against nothing
// (0). The differences in the order of the folder's lines, then of the movements.
std::vector<Diferencia> diferencias(const std::vector<Recibido>& enErp, const std::vector<Recibido>& enLegado);

// "<orden>, artículo A: recibidas en el ERP x, en FDEORCOM y (CREC_FOD); ...", as the error list names it:
// both figures, the order's receptions that hold the ERP's, and the two ways past, each with its condition.
std::string textoDiferencia(const std::string& orden, const std::vector<std::string>& recepciones,
                            const Diferencia& diferencia);

// The ways past of a received line told otherwise, for the run's closing box.
std::string textoSalidas();

// A reception an earlier run made of the order, named by the mark it left on the order's lines, whose
// movements from the order the ERP no longer has: what is still there of it. Deleted whole, nothing is, and
// the order is received again; deleted in part, its component discharge or its entry would stand beside the
// new reception's and count twice.
struct RecepcionBorrada {
    std::string recepcion;         // its IdComprobante
    std::int64_t movimientos = 0;  // rows of its component discharge left in V_MV_STOCK
    std::int64_t asientos = 0;     // lines left in MV_ASIENTOS

    bool dejoRestos() const { return movimientos > 0 || asientos > 0; }
};

// The receptions the marks on the order's lines name, for an order without reception movements. A failed
// read raises.
std::vector<RecepcionBorrada> recepcionesBorradas(const std::string& id);

// "<orden>: de su recepción X ... quedan ...", the refusal of an order whose earlier reception was deleted
// in part, with what to delete; empty when none left anything.
std::string textoRestos(const std::string& orden, const std::vector<RecepcionBorrada>& borradas);

}  // namespace ordenes
