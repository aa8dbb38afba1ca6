#include "importer/ErrorList.h"

#include "core/DB_Dll.h"
#include "core/ProgramServices.h"
#include "importer/Importar.h"
#include "platform/ui/Prompter.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Widths in twips: the ordinal's column, and what the text's column leaves of the grid's width.
constexpr long kAnchoOrdinal = 350;
constexpr long kMargenTexto = 300;
constexpr long kColumnaTexto = 1;

}  // namespace

void preparaListaErrores(Importar& ventana)
{
    ui::FlexGrid& lista = ventana.MSFlexGrid1;
    lista.clear();
    lista.setColWidth(0, kAnchoOrdinal);
    lista.setColWidth(kColumnaTexto, std::max(0L, lista.width - kMargenTexto));
}

void agregaError(Importar& ventana, std::int32_t ordinal, const std::string& texto)
{
    ui::FlexGrid& lista = ventana.MSFlexGrid1;
    lista.setRows(lista.rows() + 1);
    const long fila = lista.rows() - 1;
    lista.setTextMatrix(fila, 0, std::to_string(ordinal));
    lista.setTextMatrix(fila, kColumnaTexto, texto);
    lista.setTopRow(fila);
}

const std::string& textoDeFila(const Importar& ventana, long fila)
{
    return ventana.MSFlexGrid1.textMatrix(fila, kColumnaTexto);
}

std::string textoConDetalle(std::string_view que)
{
    return fmt::format("{}. El detalle está en la lista de errores y en el registro de errores {}", que,
                       gDB_Dll().rutaRegistroErrores().string());
}

std::string textoNoImportados(std::string_view cuales, bool uno, std::string_view porque)
{
    return textoConDetalle(
        fmt::format("{} no se {}{}{}", cuales, uno ? "importó" : "importaron", porque.empty() ? "" : ": ", porque));
}

void avisaFinDeTarea(const std::vector<std::string>& textos)
{
    std::string mensaje;
    for (const std::string& texto : textos) {
        if (texto.empty()) continue;
        mensaje += (mensaje.empty() ? "" : "\r\n") + texto;
    }
    if (!mensaje.empty()) programPrompter().msgBox(mensaje, ui::vbOKOnly | ui::vbExclamation, "");
}
