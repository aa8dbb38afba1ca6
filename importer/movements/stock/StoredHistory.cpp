#include "importer/movements/stock/StoredHistory.h"

#include "core/DB_Dll.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/db/Recordset.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace movimientos {
namespace {

// What a row holds, appended to a text: its texts each closed by a character no legacy text carries, its
// numbers in as few bytes as they need, seven bits to a byte with the top bit saying another follows (the
// sign folded into the lowest bit, so that small amounts of either sign are short). Each part ends where it
// says, so two rows hold the same when their texts are the same. Made for every record and every stored row,
// so put together by hand; kept for every stored row, so short.
class Clave {
public:
    explicit Clave(std::string& texto) : texto_(texto) {}
    void texto(std::string_view parte)
    {
        texto_ += parte;
        texto_ += '\x1f';
    }
    void numero(std::int64_t valor)
    {
        char bytes[10];
        std::size_t n = 0;
        auto resto = (static_cast<std::uint64_t>(valor) << 1) ^ static_cast<std::uint64_t>(valor >> 63);
        for (; resto >= 0x80; resto >>= 7) bytes[n++] = static_cast<char>(resto | 0x80);
        bytes[n++] = static_cast<char>(resto);
        texto_.append(bytes, n);
    }

private:
    std::string& texto_;
};

void agregaClave(std::string& texto, const FilaHistoria& f)
{
    Clave clave(texto);
    clave.texto(f.tc);
    clave.texto(f.idComprobante);
    clave.texto(f.cuentaProveedor);
    clave.numero(f.secuencia);
    clave.numero(f.fecha.seconds());
    clave.texto(f.idArticulo);
    clave.texto(f.idUnidad);
    clave.numero(f.cantidad.scaled());
    clave.texto(f.idDeposito);
    clave.numero(f.costo.scaled());
    clave.numero(f.ivaRi.scaled());
    clave.numero(f.precioVenta.scaled());
    clave.texto(f.unegocio);
    clave.texto(f.idMotivoStock);
}

// An amount as the row keeps it; none when the column holds something no record writes.
std::optional<base::Currency> importe(const base::Value& valor)
{
    if (valor.isNull()) return std::nullopt;
    if (valor.isNumeric()) return valor.toCurrency();
    return base::Currency::parse(base::trim(valor.toText()));
}

// What the stored row in hand holds, appended to `texto` as agregaClave appends a record's row: the query's
// columns are FilaHistoria's in its order, the texts without the blanks a char column pads them with. False,
// with nothing appended, for a row no record writes (a Null date or amount, a value changed by hand into
// something that is no number). The rows are many, so each value is looked at where it lies.
bool agregaClaveGuardada(std::string& texto, db::Recordset& filas)
{
    enum class Tipo { Texto, Entero, Fecha, Importe };
    static constexpr Tipo kColumnas[] = {Tipo::Texto,   Tipo::Texto,   Tipo::Texto,   Tipo::Entero, Tipo::Fecha,
                                         Tipo::Texto,   Tipo::Texto,   Tipo::Importe, Tipo::Texto,  Tipo::Importe,
                                         Tipo::Importe, Tipo::Importe, Tipo::Texto,   Tipo::Texto};
    const std::size_t desde = texto.size();
    Clave clave(texto);
    std::string otro;  // a text column holding something else, as text
    for (std::size_t c = 0; c < std::size(kColumnas); ++c) {
        const base::Value& valor = filas.field(c).value();
        switch (kColumnas[c]) {
        case Tipo::Texto:
            if (valor.isNull()) clave.texto({});
            else if (valor.kind() == base::Value::Kind::Text) clave.texto(base::rightTrimmedView(valor.asText()));
            else clave.texto(base::rightTrimmedView(otro = valor.toText()));
            break;
        case Tipo::Fecha:
            if (valor.kind() != base::Value::Kind::DateTime) {
                texto.resize(desde);
                return false;
            }
            clave.numero(valor.asDateTime().seconds());
            break;
        case Tipo::Entero:
        case Tipo::Importe: {
            const auto cantidad = importe(valor);
            if (!cantidad) {
                texto.resize(desde);
                return false;
            }
            // The sequence goes into a whole-number column, as a record's does.
            clave.numero(kColumnas[c] == Tipo::Entero ? cantidad->scaled() / base::Currency::kScale : cantidad->scaled());
            break;
        }
        }
    }
    return true;
}

}  // namespace

void HistoriaGuardada::lee(std::int32_t clasePrecio)
{
    // Read as they are walked: the rows are looked at once, and a copy of a history would cost its size.
    db::Recordset filas;
    filas.cursorLocation = db::CursorLocation::Server;
    gDB_Dll().abreSinTratamiento(
        fmt::format("SELECT TC, IDCOMPROBANTE, CUENTAPROVEEDOR, SECUENCIA, FECHA, IDARTICULO, IDUNIDAD, CANTIDAD, "
                    "IDDEPOSITO, COSTO, IVARI, PRECIOVENTA, UNEGOCIO, IDMOTIVOSTOCK, ID FROM V_MV_STOCKHIS WHERE "
                    "TRANSMISION = {} AND CLASEPRECIO = {} ORDER BY ID",
                    kTransmisionHistoria, clasePrecio),
        filas);
    // A row no record writes (an empty text) is matched by none, and goes with the rows of records the table
    // no longer has.
    for (; !filas.eof(); filas.moveNext()) {
        Guardada& guardada = filas_.emplace_back();
        leida_.clear();
        agregaClaveGuardada(leida_, filas);
        guarda(leida_, guardada);
        guardada.id = filas.field(14).value().toInteger();
    }
}

void HistoriaGuardada::guarda(std::string_view texto, Guardada& fila)
{
    // Pieces of a megabyte: a few for the largest history, and room enough for any row.
    constexpr std::size_t kTramo = std::size_t{1} << 20;
    if (tramos_.empty() || tramos_.back().capacity() - tramos_.back().size() < texto.size())
        tramos_.emplace_back().reserve(std::max(kTramo, texto.size()));
    std::string& tramo = tramos_.back();
    fila.tramo = static_cast<std::uint32_t>(tramos_.size() - 1);
    fila.desde = static_cast<std::uint32_t>(tramo.size());
    fila.largo = static_cast<std::uint32_t>(texto.size());
    tramo += texto;
}

bool HistoriaGuardada::guardada(const FilaHistoria& fila)
{
    buscado_.clear();
    agregaClave(buscado_, fila);
    while (siguiente_ < filas_.size() && filas_[siguiente_].emparejada) ++siguiente_;
    if (siguiente_ < filas_.size() && textoDe(filas_[siguiente_]) == buscado_) {
        filas_[siguiente_++].emparejada = true;
        return true;
    }
    return buscaFuera(buscado_);
}

bool HistoriaGuardada::buscaFuera(std::string_view buscado)
{
    if (!indexadas_) {
        // Latest first out, so the rows of one text are matched in the order they were written.
        for (std::size_t i = filas_.size(); i-- > 0;)
            if (filas_[i].largo > 0) porTexto_[textoDe(filas_[i])].push_back(i);
        indexadas_ = true;
    }
    const auto iguales = porTexto_.find(buscado);
    if (iguales == porTexto_.end()) return false;
    std::vector<std::size_t>& indices = iguales->second;
    while (!indices.empty() && filas_[indices.back()].emparejada) indices.pop_back();
    if (indices.empty()) return false;
    const std::size_t hallada = indices.back();
    indices.pop_back();
    filas_[hallada].emparejada = true;
    // The records after it were most likely written after it too.
    siguiente_ = hallada + 1;
    return true;
}

std::vector<std::int64_t> HistoriaGuardada::sinRegistro() const
{
    std::vector<std::int64_t> ids;
    for (const Guardada& fila : filas_)
        if (!fila.emparejada) ids.push_back(fila.id);
    return ids;
}

}  // namespace movimientos
