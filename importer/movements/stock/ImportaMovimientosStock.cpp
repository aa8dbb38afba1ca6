// The legacy stock history: every record of VENTAS, COMPRAS or MOVSTK becomes one row of V_MV_STOCKHIS, in
// a transaction of its own. The history keeps what the legacy system had: a movement of an article or an
// account the ERP does not know is written all the same, with the article's code as its description.
//
// A record without a readable date, article code or quantity is refused, never written without that
// column; a row the database refuses is rolled back. Each is logged, listed and named in Text1, and the run
// goes on; one box at the end counts them. A second run writes nothing twice: a record whose row an earlier
// run wrote is passed over and counted in the end text, and one refused or not reached then is written; once
// the whole table is read, the rows no record matched go or stay as UnmatchedHistory says.

#include "core/Configuracion.h"
#include "core/DB_Dll.h"
#include "core/FormattingHelpers.h"
#include "core/MasterLookups.h"
#include "core/StatementBuilders.h"
#include "core/Utilidades.h"
#include "importer/ErrorList.h"
#include "importer/ImportLoop.h"
#include "importer/Importar.h"
#include "importer/movements/ImportRun.h"
#include "importer/movements/LegacyRecord.h"
#include "importer/movements/stock/StoredHistory.h"
#include "importer/movements/stock/UnmatchedHistory.h"
#include "platform/base/ErrorTrap.h"
#include "platform/base/Text.h"
#include "platform/base/Utf8.h"
#include "platform/ui/Prompter.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

namespace {

constexpr std::string_view kRutina = "ImportaMovimientosStock";
constexpr long kTipoIncorrecto = 13;

// The legacy table a kind of movement comes from, and the price class its rows carry.
struct Fuente {
    std::string sentencia;
    std::string tabla;
    int clasePrecio;
};

Fuente fuenteDe(std::string_view tipo)
{
    if (base::equalsIgnoringCase(tipo, "Ventas")) return {"SELECT * FROM VENTAS ", "VENTAS", 4};
    if (base::equalsIgnoringCase(tipo, "Compras")) return {"Select * from COMPRAS ", "COMPRAS", 1};
    return {"Select * from MOVSTK ", "MOVSTK", 0};
}

// A text field as NuloACadena gives it. The texts of every record are looked at and cut, and only some of
// them kept: a view of the field's own text when it holds one, else of `aparte`.
std::string_view textoDe(const movimientos::CamposLegado& campos, std::string_view campo, std::string& aparte)
{
    const base::Value& valor = campos.valor(campo);
    if (valor.kind() == base::Value::Kind::Text) return valor.asText();
    aparte = gUtilidades().NuloACadena(valor);
    return aparte;
}

// The legacy number without its separators; a number without a letter of its own gets "X".
std::string idComprobante(std::string_view leido)
{
    const std::string_view numero = base::rightTrimmedView(leido);
    std::string id;
    id.reserve(numero.size() + 1);
    for (const char c : numero)
        if (c != '-') id += c;
    if (numero.empty()) return id;
    const char ultima = static_cast<char>(std::toupper(static_cast<unsigned char>(numero.back())));
    if (std::string_view("ABCMRX").find(ultima) == std::string_view::npos) id += 'X';
    return id;
}

// The account before its "/" suffix.
std::string cuentaDe(std::string_view leida)
{
    const std::string_view cuenta = base::trimmedView(leida);
    return std::string(cuenta.substr(0, cuenta.find('/')));
}

// "KG" in whatever case the legacy system wrote it; any other unit is counted in units.
std::string_view unidadDe(std::string_view leida)
{
    const std::string_view unidad = base::trimmedView(leida);
    return base::equalsIgnoringCase(unidad, "KG") ? unidad : std::string_view("UN");
}

class HistoriaStock {
public:
    HistoriaStock(Importar& ventana, std::string_view tipo)
        : corrida_(ventana, std::string(kRutina)), ventana_(ventana), fuente_(fuenteDe(tipo))
    {
    }

    void ejecuta()
    {
        gCampos.clear();
        corrida_.preparaListaErrores();
        db::Recordset origen;
        if (!corrida_.abre(fuente_.sentencia, origen)) return;
        // The rows earlier runs wrote from this table, read before the first record.
        if (!corrida_.pasoPrevio([this] { guardadas_.lee(fuente_.clasePrecio); })) {
            gDB_Dll().CierraRecordset(origen);
            return;
        }

        ImportLoop bucle(ventana_, fuente_.tabla, corrida_.contadores);
        ImportLoop::PasosPorRegistro pasos = corrida_.pasos("");
        pasos.progreso = [&](const ContadoresImportacion& c) { return progreso(fechaDe(origen), c.leidos + 1, c); };
        pasos.cuentaFinal = [](const ContadoresImportacion& c) { return progreso({}, c.leidos, c); };
        pasos.arma = [&](ListaSentencias& lote, std::int32_t registro, std::string&) {
            registro_ = registro;
            return arma(movimientos::CamposLegado(origen, fuente_.tabla, registro, kRutina), lote);
        };
        pasos.trataError = [this](const base::Error& error, int botones) { return rechaza(error, botones); };
        pasos.ejecuta = [this](const ListaSentencias& lote, std::string& textoError) { return graba(lote, textoError); };
        const ImportLoop::Fin fin = bucle.porRegistro(origen, pasos);
        gDB_Dll().CierraRecordset(origen);
        const std::string sinQuitar = fin == ImportLoop::Fin::Completo
                                          ? movimientos::resuelveSinRegistro(corrida_, fuente_.tabla, guardadas_.sinRegistro())
                                          : std::string();
        if (sinQuitar.empty()) return corrida_.termina(fin, fuente_.tabla);
        // Only a run that refused no record tries the removal, so its failure is the one error the box has to
        // tell, and a count of records not imported would name none that was.
        corrida_.anotaFin(fin);
        avisaFinDeTarea({sinQuitar});
    }

private:
    // The current record's date as text; "" when it cannot be read (the record's own reading names the field).
    static std::string fechaDe(db::Recordset& origen)
    {
        try {
            return gUtilidades().NuloACadena(origen.field("FECH_FTE").value());
        } catch (const base::Error&) {
            return {};
        }
    }

    // The counters after `fecha`, the record in hand (or, at the end, the records read) as `leidos`: "<fecha>Leidos
    // n Grabados:n Errores: n", CR LF, " Inicio: <inicio> transcurrido: m Min. (Promedio x minuto: r ) ". Made for
    // every record, so put together by hand in room taken once.
    static std::string progreso(const std::string& fecha, std::int32_t leidos, const ContadoresImportacion& c)
    {
        const std::string& inicio = c.inicioMostrado();
        std::string texto;
        texto.reserve(fecha.size() + inicio.size() + 160);
        const auto numero = [&texto](std::int64_t n) {
            char cifras[24];
            texto.append(cifras, std::to_chars(cifras, cifras + sizeof cifras, n).ptr);
        };
        texto += fecha;
        texto += "Leidos ";
        numero(leidos);
        texto += " Grabados:";
        numero(c.grabados);
        texto += " Errores: ";
        numero(c.errores);
        texto += "\r\n Inicio: ";
        texto += inicio;
        texto += " transcurrido: ";
        numero(c.minutos);
        texto += " Min. (Promedio x minuto: ";
        numero(c.promedio);
        texto += " ) ";
        return texto;
    }

    // The record's row, or nothing when an earlier run wrote it.
    ImportLoop::Destino arma(const movimientos::CamposLegado& campos, ListaSentencias& lote)
    {
        leeFila(campos, fila_);
        if (guardadas_.guardada(fila_)) {
            ++corrida_.yaImportados;
            return ImportLoop::Destino::Omite;
        }
        lote.push_back(sentencia(fila_));
        return ImportLoop::Destino::Escribe;
    }

    // Every column of `f` is written anew, in the room its texts had for the record before.
    void leeFila(const movimientos::CamposLegado& campos, movimientos::FilaHistoria& f)
    {
        Utilidades& util = gUtilidades();
        const auto texto = [&](std::string_view campo) { return textoDe(campos, campo, aparte_); };
        f.fecha = campos.fecha("FECH_FTE");
        const std::string_view codigo = base::trimmedView(texto("Codi_fte"));
        if (codigo.empty())
            throw base::Error(kTipoIncorrecto,
                              fmt::format("Tabla {}, registro {}, campo Codi_fte: está vacío y hace falta un artículo",
                                          fuente_.tabla, registro_),
                              std::string(kRutina));
        util.RellenaCodigo(codigo, 25, f.idArticulo);
        const base::Currency cantidad = campos.numero("Cant_fte");
        const std::string_view tipo = base::trimmedView(texto("TC_fte"));
        const base::Currency signo = base::Currency::fromInteger(base::equalsIgnoringCase(tipo, "NC") ? 1 : -1);
        util.RellenaCodigo(tipo, 4, f.tc);
        f.idComprobante = idComprobante(texto("IDco_fte"));
        f.cuentaProveedor = cuentaDe(texto("CCLI_fte"));
        // The sequence goes into a whole-number column, which keeps the legacy number's whole part.
        f.secuencia = campos.numeroOCero("Secu_fte").scaled() / base::Currency::kScale;
        util.RellenaCodigo(unidadDe(texto("Unid_fte")), 4, f.idUnidad);
        f.cantidad = signo * cantidad;
        util.RellenaCodigo(base::trimmedView(texto("Depo_fte")), 4, f.idDeposito);
        f.costo = campos.numeroOCero("Cost_fte");
        f.ivaRi = campos.numeroOCero("Alic_fte");
        f.precioVenta = campos.numeroOCero("Pven_fte");
        util.RellenaCodigo(base::trimmedView(texto("Unne_fte")), 4, f.unegocio);
        util.RellenaCodigo(base::trimmedView(texto("IdMo_fte")), 4, f.idMotivoStock);
    }

    std::string sentencia(const movimientos::FilaHistoria& f) const
    {
        const base::Currency sinIva = f.ivaRi > base::Currency() ? movimientos::cociente(f.precioVenta, f.ivaRi) : f.precioVenta;
        const std::string codigo = base::trim(f.idArticulo);
        const auto texto = [](std::string_view columna, std::string valor) {
            AgregaCampo(columna, base::Value(std::move(valor)), "'", false);
        };
        const auto numero = [](std::string_view columna, base::Value valor) { AgregaCampo(columna, valor, "@", false); };
        AgregaCampo("TC", base::Value(f.tc), "'", true);
        texto("IdComprobante", f.idComprobante);
        texto("CuentaProveedor", f.cuentaProveedor);
        numero("Secuencia", base::Value(static_cast<long long>(f.secuencia)));
        AgregaCampo("Fecha", base::Value(f.fecha), "'", false);
        texto("IdArticulo", f.idArticulo);
        texto("Descripcion", descripcionDe(codigo));
        texto("IdUnidad", f.idUnidad);
        texto("IdUnidadBase", f.idUnidad);
        numero("Cantidad", f.cantidad);
        numero("CantidadUd", f.cantidad);
        numero("ClasePrecio", fuente_.clasePrecio);
        texto("IdCaja", "   1");
        texto("IdDeposito", f.idDeposito);
        numero("Costo", f.costo);
        numero("IVARI", f.ivaRi);
        numero("PrecioVenta", f.precioVenta);
        numero("importe_s_iva", gUtilidades().ValorNumerico(FormatoNumerico(sinIva.toText(), -1)));
        texto("UNEGOCIO", f.unegocio);
        texto("IdMotivoStock", f.idMotivoStock);
        numero("Transmision", movimientos::kTransmisionHistoria);
        numero("Revisado", 0);
        numero("Anulado", 0);
        texto("usuario", gUsuarioLogeado);
        std::string sentencia = "INSERT INTO V_MV_STOCKHIS ";
        ArmaValores(sentencia, gCampos, true);
        return sentencia;
    }

    // The ERP's description of the article, or the legacy code when the ERP does not know it.
    static std::string descripcionDe(const std::string& codigo)
    {
        std::string buscado = codigo, descripcion;
        bool porCodigoBarra = false;
        db::Recordset articulo;
        if (!BuscaArticulo(buscado, &articulo, true, porCodigoBarra, descripcion)) return codigo;
        gDB_Dll().CierraRecordset(articulo);
        return base::trim(descripcion);
    }

    // A record that cannot be read is refused and the run goes on; a source that cannot be read further is
    // shown and ends it.
    int rechaza(const base::Error& error, int botones)
    {
        if (botones == (ui::vbOKOnly | ui::vbCritical)) return corrida_.trataError(error, botones);
        gDB_Dll().registraError(error.description(), kRutina, base::answers::kIgnore);
        ventana_.Text1.text = error.description();
        ventana_.cambio();
        return base::answers::kIgnore;
    }

    ImportLoop::Escritura graba(const ListaSentencias& lote, std::string& textoError)
    {
        bool hayError = false;
        long codigo = 0;
        std::string errores;
        ventana_.gActualizarDatosScript3(lote, hayError, &codigo, false, true, nullptr, &errores);
        if (!hayError && codigo == 0) return ImportLoop::Escritura::Grabado;
        ventana_.Text1.text = errores;
        textoError = fmt::format("Tabla {}, registro {}: {}", fuente_.tabla, registro_, errores.substr(0, errores.find_last_not_of("\r\n ") + 1));
        gDB_Dll().registraError(textoError, kRutina, 0);
        ventana_.cambio();
        return ImportLoop::Escritura::Fallido;
    }

    movimientos::CorridaImportacion corrida_;
    Importar& ventana_;
    Fuente fuente_;
    movimientos::HistoriaGuardada guardadas_;
    std::int32_t registro_ = 0;
    movimientos::FilaHistoria fila_;  // the record in hand
    std::string aparte_;              // a text field that holds no text, as text
};

}  // namespace

void Importar::ImportaMovimientosStock(std::string_view tipo) { HistoriaStock(*this, tipo).ejecuta(); }
