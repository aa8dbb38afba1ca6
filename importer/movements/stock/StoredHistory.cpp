#include "importer/movements/stock/StoredHistory.h"

#include "core/DB_Dll.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/db/Recordset.h"

#include <fmt/format.h>

#include <optional>

namespace movimientos {
namespace {

// What a row holds, as one text appended to `texto`: its texts each closed by a character no legacy text
// carries, its numbers as their eight bytes. Made for every record and every stored row, so put together by
// hand.
void agregaClave(std::string& texto, const FilaHistoria& f)
{
    const auto agrega = [&texto](std::string_view parte) {
        texto += parte;
        texto += '\x1f';
    };
    const auto numero = [&texto](std::int64_t valor) { texto.append(reinterpret_cast<const char*>(&valor), sizeof valor); };
    agrega(f.tc);
    agrega(f.idComprobante);
    agrega(f.cuentaProveedor);
    numero(f.secuencia);
    numero(f.fecha.seconds());
    agrega(f.idArticulo);
    agrega(f.idUnidad);
    numero(f.cantidad.scaled());
    agrega(f.idDeposito);
    numero(f.costo.scaled());
    numero(f.ivaRi.scaled());
    numero(f.precioVenta.scaled());
    agrega(f.unegocio);
    agrega(f.idMotivoStock);
}

std::string texto(const base::Value& valor) { return valor.isNull() ? std::string() : base::rightTrim(valor.toText()); }

// An amount as the row keeps it; none when the column holds something no record writes.
std::optional<base::Currency> importe(const base::Value& valor)
{
    if (valor.isNull()) return std::nullopt;
    if (valor.isNumeric()) return valor.toCurrency();
    return base::Currency::parse(base::trim(valor.toText()));
}

// The row as a record would have written it; none for a row no record writes (a Null date or amount, a
// value changed by hand into something that is no number).
std::optional<FilaHistoria> leeFila(db::Recordset& filas)
{
    FilaHistoria f;
    const base::Value fecha = filas.field(4).value();
    if (fecha.kind() != base::Value::Kind::DateTime) return std::nullopt;
    f.fecha = fecha.asDateTime();
    const auto secuencia = importe(filas.field(3).value());
    const auto cantidad = importe(filas.field(7).value());
    const auto costo = importe(filas.field(9).value());
    const auto iva = importe(filas.field(10).value());
    const auto precio = importe(filas.field(11).value());
    if (!secuencia || !cantidad || !costo || !iva || !precio) return std::nullopt;
    f.tc = texto(filas.field(0).value());
    f.idComprobante = texto(filas.field(1).value());
    f.cuentaProveedor = texto(filas.field(2).value());
    f.secuencia = secuencia->scaled() / base::Currency::kScale;
    f.idArticulo = texto(filas.field(5).value());
    f.idUnidad = texto(filas.field(6).value());
    f.cantidad = *cantidad;
    f.idDeposito = texto(filas.field(8).value());
    f.costo = *costo;
    f.ivaRi = *iva;
    f.precioVenta = *precio;
    f.unegocio = texto(filas.field(12).value());
    f.idMotivoStock = texto(filas.field(13).value());
    return f;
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
        Guardada guardada;
        guardada.desde = texto_.size();
        if (const auto fila = leeFila(filas)) agregaClave(texto_, *fila);
        guardada.largo = texto_.size() - guardada.desde;
        guardada.id = filas.field(14).value().toInteger();
        filas_.push_back(guardada);
    }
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
