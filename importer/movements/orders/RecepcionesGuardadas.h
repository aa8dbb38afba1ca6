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
    std::string tc, comprobante;  // of an ERP movement, the voucher that made it, as stored ("  IR")
    std::int32_t registro = 0;    // of a folder line, its FDEORCOM record as dBase numbers it
};

// A line the folder and the ERP tell differently.
struct Diferencia {
    std::string articulo;  // trimmed
    base::Currency enErp, enLegado;
    std::int32_t registro = 0;  // the folder line's record; 0 when no folder line stands against the ERP's
};

// A reception as the ERP stores it, and how many rows of it are there, each part under the keys it is
// stored by. Its discharge is a voucher of its own ("  PE") whose IdComprobante comes from another booklet
// and may be the reception's, as may a stock opening's: only the TC tells their rows apart.
struct Recepcion {
    std::string tc, id;          // as stored: "  IR", "000100000001X"
    std::int64_t filas = 0;      // its own rows in V_MV_STOCK (TC and IDCOMPROBANTE)
    std::int64_t descarga = 0;   // its component discharge's in V_MV_STOCK (TC_ORIGEN and IDCOMPROBANTE_ORIGEN)
    std::int64_t asientos = 0;   // its entry's lines in MV_ASIENTOS (TC, SUCURSAL, NUMERO and LETRA)

    bool dejoRestos() const { return filas > 0 || descarga > 0 || asientos > 0; }
};

// The order's stock movements, one per line it received, in the order they were posted: the units each
// brought in and its reception. Empty when it was never received. Void movements count: a reception voided
// in the ERP still holds what the order received. A failed read raises: an order is never taken for
// unreceived because its movements could not be looked at.
std::vector<Recibido> recibidoEnErp(const std::string& id);

// The receptions the movements were made by, each once, in the order of the movements, with what of each
// is there. A failed read raises.
std::vector<Recepcion> recepciones(const std::vector<Recibido>& enErp);

// Each folder line is set against its own movement: the movements were posted in the order of the received
// lines, so the lines of an article and its movements are paired in order. Where lines were received since
// or are no longer, so that one side outnumbers the other, those left unpaired are the ones that let the
// most pairs keep their units. A line or movement left unpaired stands against nothing (0). The differences
// in the order of the folder's lines, then of the movements.
std::vector<Diferencia> diferencias(const std::vector<Recibido>& enErp, const std::vector<Recibido>& enLegado);

// "<orden>, artículo A: recibidas en el ERP x, en FDEORCOM y (CREC_FOD); ...", as the error list names it:
// both figures and the two ways past, each with its condition: the folder's record to put the ERP's figure
// on, and the receptions that hold the ERP's, every row of them named by the keys it is stored under.
std::string textoDiferencia(const std::string& orden, const std::vector<Recepcion>& recepciones,
                            const Diferencia& diferencia);

// The ways past of a received line told otherwise, for the run's closing box.
std::string textoSalidas();

// The receptions an earlier run made of the order, named by the marks they left on the order's lines, for an
// order without reception movements: what is still there of each. Deleted whole, nothing is, and the order
// is received again; deleted in part, its component discharge or its entry would stand beside the new
// reception's and count twice. A failed read raises.
std::vector<Recepcion> recepcionesBorradas(const std::string& id);

// "<orden>: de su recepción ... quedan ...", the refusal of an order whose earlier reception was deleted in
// part, with what to delete; empty when none left anything.
std::string textoRestos(const std::string& orden, const std::vector<Recepcion>& borradas);

}  // namespace ordenes
