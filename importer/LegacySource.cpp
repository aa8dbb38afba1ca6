#include "importer/LegacySource.h"

#include "core/DB_Dll.h"
#include "importer/Importar.h"
#include "platform/base/ErrorTrap.h"
#include "platform/base/Text.h"
#include "platform/ui/Prompter.h"

#include <algorithm>
#include <string_view>

namespace {

// A database tells a failed statement in lines, one per error, each ending in a line break (and a box's text
// may break its lines too): under the entry, where the label shows the one cause, they are read on one line.
std::string enUnaLinea(std::string_view texto)
{
    std::string linea;
    for (std::size_t desde = 0; desde < texto.size();) {
        const std::size_t hasta = std::min(texto.find_first_of("\r\n", desde), texto.size());
        const std::string parte = base::trim(texto.substr(desde, hasta - desde));
        if (!parte.empty()) linea += (linea.empty() ? "" : "; ") + parte;
        desde = hasta + 1;
    }
    return linea;
}

}  // namespace

bool abreOrigen(Importar& ventana, std::string sentencia, db::Recordset& origen)
{
    // The data-access object's AbrirRecordset keeps the operator's answer to itself; here it decides whether
    // the run goes on, so the open runs under a trap of its own with the same error treatment.
    DB_Dll& legado = *ventana.DBOrigen;
    int respuesta = 0;
    std::string causa;
    base::ErrorTrap trap([&respuesta, &causa](const base::Error& error) {
        respuesta = gDB_Dll().TratamientoErrores(error, {}, "AbrirRecordset");
        causa = error.description();
        return respuesta;
    });
    trap.step([&] { origen.open(sentencia, legado.gCnn); });
    if (origen.state() != db::kStateClosed) return true;
    // Abort is the operator giving up the run, as Cancelar would: the dispatcher starts no later entry.
    if (respuesta == ui::vbAbort) ventana.Cancelado = true;
    terminaEnError(ventana, std::move(causa));
    return false;
}

void terminaEnError(Importar& ventana, std::string causa)
{
    ventana.lblTabla.caption += " ---> ERROR";
    ventana.LblDetalle.caption = enUnaLinea(causa);
    ventana.cambio();
}
