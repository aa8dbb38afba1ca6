#include "importer/movements/stock/UnmatchedHistory.h"

#include "core/BatchRunner.h"
#include "core/DB_Dll.h"
#include "core/ProgramServices.h"
#include "importer/ErrorList.h"
#include "importer/Importar.h"
#include "importer/movements/ImportRun.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace movimientos {
namespace {

constexpr std::string_view kRutina = "ImportaMovimientosStock";
// Ids named in one statement: a history can hold far more rows without a record than a statement takes.
constexpr std::size_t kPorSentencia = 500;

std::string filas(std::size_t n) { return n == 1 ? std::string("1 fila") : fmt::format("{} filas", n); }

// The ids from `desde` on, at most kPorSentencia of them, as the list of an IN.
std::string tramo(const std::vector<std::int64_t>& ids, std::size_t desde)
{
    const auto inicio = ids.begin() + static_cast<std::ptrdiff_t>(desde);
    const auto fin = ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), desde + kPorSentencia));
    return fmt::format("{}", fmt::join(inicio, fin, ","));
}

std::string texto(const base::Value& valor) { return valor.isNull() ? std::string() : base::trim(valor.toText()); }

// The log's line for each row, written before the rows go: the voucher's type and number, the article, the
// warehouse and the quantity. A failed read raises base::Error.
std::vector<std::string> nombra(std::string_view tabla, const std::vector<std::int64_t>& ids)
{
    std::vector<std::string> lineas;
    for (std::size_t desde = 0; desde < ids.size(); desde += kPorSentencia) {
        db::Recordset filas;
        gDB_Dll().abreSinTratamiento("SELECT TC, IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, CANTIDAD FROM V_MV_STOCKHIS "
                                     "WHERE ID IN (" + tramo(ids, desde) + ") ORDER BY ID",
                                     filas);
        for (; !filas.eof(); filas.moveNext())
            lineas.push_back(fmt::format("Tabla {}: se quitará la fila de corridas anteriores {} {}, artículo {}, depósito {}, "
                                         "cantidad {}",
                                         tabla, texto(filas.field(0).value()), texto(filas.field(1).value()),
                                         texto(filas.field(2).value()), texto(filas.field(3).value()),
                                         texto(filas.field(4).value())));
    }
    return lineas;
}

// The rows stay: the end text and the log say how many and why (a sentence of its own, before what the run
// passed over). For an empty table a box says it too, since a table that lost its records on the way is
// what the operator must look at now.
void conserva(CorridaImportacion& corrida, std::string_view tabla, std::size_t n, std::string_view porque)
{
    const std::string conservadas = fmt::format(" {} de corridas anteriores sin registro en {} {}: {}.", filas(n), tabla,
                                                n == 1 ? "se conserva" : "se conservan", porque);
    gDB_Dll().registraError(base::trim(conservadas), kRutina, 0);
    corrida.ventana.LblDetalle.caption += conservadas;
    corrida.ventana.cambio();
    if (corrida.contadores.leidos > 0) return;
    const std::string cuales = n == 1 ? std::string("se conserva la fila") : fmt::format("se conservan las {} filas", n);
    programPrompter().msgBox(fmt::format("La tabla {} no tiene registros: {} que corridas anteriores grabaron de ella en el "
                                         "historial de stock",
                                         tabla, cuales),
                             ui::vbOKOnly | ui::vbExclamation, "");
}

// The rows could not go: nothing of them went, the log says they stay (after the lines that named them, when
// they were named), and the failure is listed and counted with the errors. Handed back is the text of the
// run's end box: the run refused no record, so the box tells the rows kept and why, not records not imported.
std::string noQuitadas(CorridaImportacion& corrida, std::string_view tabla, std::size_t n, std::string_view porque)
{
    const std::string_view causa = porque.substr(0, porque.find_last_not_of("\r\n ") + 1);
    const std::string_view quedan = n == 1 ? "no se quitó, se conserva" : "no se quitaron, se conservan";
    ++corrida.contadores.errores;
    corrida.listaError(corrida.registraFallo(
        fmt::format("Tabla {}: {} de corridas anteriores sin registro en la tabla {}: {}", tabla, filas(n), quedan, causa)));
    // The end text tells it too, as it tells rows kept or removed.
    corrida.ventana.LblDetalle.caption += fmt::format(" {} de corridas anteriores sin registro en {} {}.", filas(n), tabla, quedan);
    corrida.ventana.cambio();
    // The box puts its own full stop after the cause.
    const std::string_view enCaja = causa.ends_with('.') ? causa.substr(0, causa.size() - 1) : causa;
    return textoConDetalle(
        fmt::format("{} de corridas anteriores sin registro en {} {}: {}", filas(n), tabla, quedan, enCaja));
}

// The rows go, together. Each is named in the log before the removal is committed, so that a run killed on
// the way leaves no row gone without its line; one line after the commit says they went. What noQuitadas
// hands back when they could not go, else nothing.
std::string quita(CorridaImportacion& corrida, std::string_view tabla, const std::vector<std::int64_t>& ids)
{
    std::vector<std::string> nombradas;
    try {
        nombradas = nombra(tabla, ids);
    } catch (const base::Error& error) {
        return noQuitadas(corrida, tabla, ids.size(), error.description());
    }
    for (const std::string& linea : nombradas) gDB_Dll().registraError(linea, kRutina, 0);
    ListaSentencias lote;
    for (std::size_t desde = 0; desde < ids.size(); desde += kPorSentencia)
        lote.push_back("DELETE FROM V_MV_STOCKHIS WHERE ID IN (" + tramo(ids, desde) + ")");
    constexpr ModoLote kSinAviso{.muestraMensaje = false};
    bool fallo = false;
    long codigo = 0;
    std::string enviado, textoError;
    EjecutaLote(lote, kSinAviso, fallo, codigo, false, false, enviado, textoError);
    if (fallo) return noQuitadas(corrida, tabla, ids.size(), textoError);
    const std::string quitadas = fmt::format(" {} de corridas anteriores sin registro en {} {}.", filas(ids.size()), tabla,
                                             ids.size() == 1 ? "se quitó" : "se quitaron");
    gDB_Dll().registraError(base::trim(quitadas), kRutina, 0);
    corrida.ventana.LblDetalle.caption += quitadas;
    corrida.ventana.cambio();
    return {};
}

}  // namespace

std::string resuelveSinRegistro(CorridaImportacion& corrida, std::string_view tabla, const std::vector<std::int64_t>& ids)
{
    if (ids.empty()) return {};
    const ContadoresImportacion& c = corrida.contadores;
    if (c.leidos == 0) {
        conserva(corrida, tabla, ids.size(), fmt::format("{} no tiene registros", tabla));
        return {};
    }
    if (c.errores > 0) {
        conserva(corrida, tabla, ids.size(),
                 c.errores == 1 ? std::string("1 registro no se importó")
                                : fmt::format("{} registros no se importaron", c.errores));
        return {};
    }
    return quita(corrida, tabla, ids);
}

}  // namespace movimientos
