#pragma once
// What the stock history already holds of one legacy table, for a second run to pass over what an earlier
// run wrote and to write what it did not. This import's rows of the table (its mark in TRANSMISION and the
// table's price class) are read once, before the first record: the history is the largest table of a
// migration, and a query per record would cost more than the record's own row. Each record is then matched
// with a row by what the record writes from the legacy table, and a row matched is not matched again: k
// identical records are there when k such rows are, and a record refused on an earlier run, or not reached
// by a run that stopped, finds no row of its own. The rows no record matched once the whole table is read
// are those of records the table no longer has as they were written (deleted or changed since), or of
// records this run refused; UnmatchedHistory says what becomes of them.

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace movimientos {

// The mark the stock history's imported rows carry in TRANSMISION.
constexpr std::int32_t kTransmisionHistoria = 4;

// What a record writes into its row from the legacy table, as the row keeps it (texts without the blanks a
// char column pads them with). The description and the net price are left out: they follow the ERP's
// articles and its configured decimals at the time of the run, not the legacy record.
struct FilaHistoria {
    std::string tc, idComprobante, cuentaProveedor;
    std::int64_t secuencia = 0;
    base::DateTime fecha;
    std::string idArticulo, idUnidad;
    base::Currency cantidad;
    std::string idDeposito;
    base::Currency costo, ivaRi, precioVenta;
    std::string unegocio, idMotivoStock;
};

class HistoriaGuardada {
public:
    // Reads the rows this import wrote with `clasePrecio`. A failed read raises base::Error.
    void lee(std::int32_t clasePrecio);
    // Whether the history holds a row of this record not matched yet; that row is then matched.
    bool guardada(const FilaHistoria& fila);
    // The ids of the rows read that no record has matched.
    std::vector<std::int64_t> sinRegistro() const;

private:
    struct Guardada {
        std::int64_t id = 0;
        std::uint32_t tramo = 0, desde = 0, largo = 0;  // what it holds: `largo` bytes of tramos_[tramo] from `desde`
        bool emparejada = false;
    };

    std::string_view textoDe(const Guardada& fila) const
    {
        return std::string_view(tramos_[fila.tramo]).substr(fila.desde, fila.largo);
    }
    // `texto` kept as what `fila` holds.
    void guarda(std::string_view texto, Guardada& fila);
    // Matches the first row not matched yet among those `porTexto_` has for the record's text.
    bool buscaFuera(std::string_view buscado);

    // The rows in the order they were written, which is the order of the records they were written from: a
    // run over an unchanged table finds each record's row where the one before left off, and only a record
    // found elsewhere (the table changed since) is looked up by what its row holds. A history is the largest
    // table of a migration: what its rows hold is kept in pieces that are filled and never moved, as the rows
    // are, so that no room is taken twice over (and the system given none to clear) as they are read.
    std::deque<Guardada> filas_;
    std::vector<std::string> tramos_;  // what the rows hold, one after the other
    std::string leida_;  // the text of the stored row in hand
    std::size_t siguiente_ = 0;  // the row the next record is looked for at first
    std::unordered_map<std::string_view, std::vector<std::size_t>> porTexto_;  // made at the first miss
    bool indexadas_ = false;
    std::string buscado_;  // the record's text, its room kept from one record to the next
};

}  // namespace movimientos
