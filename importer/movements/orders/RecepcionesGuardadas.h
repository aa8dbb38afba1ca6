#pragma once
// What the ERP received of a purchase order an earlier run received, set against what the folder now says
// was received of it.
//
// Such an order is not received again: its movements and entry stand, and posting the folder's lines once
// more would count them twice. But a line whose units received in the folder are not those of the stock
// movements the ERP made for it (a line received since, a quantity changed, a line no longer received) is
// stock and books the folder and the ERP tell differently; it is named, never posted. The movements are what
// the ERP's stock holds and what the reception's entry was made from; the order's lines keep no received
// quantity of their own, only the mark of the reception that took them.

#include "platform/base/Currency.h"

#include <string>
#include <vector>

namespace ordenes {

// Units of an article received on one line, the article as the ERP keeps it (right-aligned in 25).
struct Recibido {
    std::string articulo;
    base::Currency unidades;
};

// A line the folder and the ERP tell differently.
struct Diferencia {
    std::string articulo;  // trimmed
    base::Currency enErp, enLegado;
};

// The order's stock movements, one per line it received, in the order they were posted: the units each
// brought in. Empty when it was never received. A failed read raises: an order is never taken for
// unreceived because its movements could not be looked at.
std::vector<Recibido> recibidoEnErp(const std::string& id);

// Each movement is matched with a received line of the folder of its article and units; what is left of
// an article is paired in order, line with movement, and what is left after that stands against nothing
// (0). The differences in the order of the folder's lines, then of the movements.
std::vector<Diferencia> diferencias(const std::vector<Recibido>& enErp, const std::vector<Recibido>& enLegado);

// "<orden>, artículo A: recibidas en el ERP x, en FDEORCOM y (CREC_FOD); ...", as the error list names it.
std::string textoDiferencia(const std::string& orden, const Diferencia& diferencia);

}  // namespace ordenes
