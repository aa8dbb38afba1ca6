// The legacy stock balances of SALDOSTK become one opening stock voucher "  SI": one V_MV_STOCK line per
// article and warehouse with a quantity, all dated 15/08/2005 and under one number of the type's booklet.
//
// The voucher is one transaction, from its first line to the booklet's advance: a cancel, a line the
// database refuses, an article the ERP does not have, a record that cannot be read or a number that cannot
// be recorded leave no line and the booklet as it was, and a re-run after the cause is mended writes the
// voucher whole.
//
// An opening already in the movements is never written a second time: the run reads SALDOSTK against it
// instead. When they agree there is nothing to do; when they do not, each difference is named, and the
// operator is told how to load SALDOSTK as it is now: remove the lines of every opening voucher, the ERP's own
// included, and the next run writes it whole under a new number.

#include "core/BatchRunner.h"
#include "core/Configuracion.h"
#include "core/DB_Dll.h"
#include "core/FormattingHelpers.h"
#include "core/ProgramServices.h"
#include "core/StatementBuilders.h"
#include "core/Utilidades.h"
#include "importer/ErrorList.h"
#include "importer/ImportLoop.h"
#include "importer/Importar.h"
#include "importer/OpenTransaction.h"
#include "importer/movements/ImportRun.h"
#include "importer/movements/LegacyRecord.h"
#include "importer/movements/stock/StoredOpening.h"
#include "numbering/NumberingBooklets.h"
#include "numbering/VoucherTypes.h"
#include "platform/base/Text.h"
#include "platform/base/Utf8.h"
#include "platform/ui/Prompter.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kTabla = "SALDOSTK";
constexpr std::string_view kRutina = "ImportaSaldosStock";
constexpr std::string_view kTipo = "SI";
constexpr std::string_view kTipoGrabado = "  SI";
constexpr std::string_view kNoGrabado = " - EL SALDO INICIAL DE STOCK NO SE GRABO";

std::string sql(std::string_view texto) { return gDB_Dll().SQLValue(base::Value(std::string(texto))); }

// True when the statement answers a row; a failed read raises.
bool hayFilas(const std::string& consulta)
{
    db::Recordset filas;
    gDB_Dll().abreSinTratamiento(consulta, filas);
    return !filas.eof();
}

// "KG" in whatever case the legacy system wrote it; any other unit is counted in units.
std::string unidadDe(const std::string& leida)
{
    const std::string unidad = base::trim(leida);
    return base::equalsIgnoringCase(unidad, "KG") ? unidad : std::string("UN");
}

class SaldoInicial {
public:
    explicit SaldoInicial(Importar& ventana) : corrida_(ventana, std::string(kRutina)), ventana_(ventana) {}

    void ejecuta()
    {
        gCampos.clear();
        ventana_.ValidaEjercicio();
        corrida_.preparaListaErrores();
        if (!corrida_.pasoPrevio([this] { guardado_.lee(); })) return;
        db::Recordset origen;
        if (!corrida_.abre("Select * from SALDOSTK ", origen)) return;
        if (!guardado_.vacio()) return compara(origen);
        if (!numerado()) return;
        if (!transaccion_.comienza()) return corrida_.falla(transaccion_.fallo());

        ImportLoop bucle(ventana_, std::string(kTabla), corrida_.contadores);
        ImportLoop::PasosPorRegistro pasos = pasosComunes();
        pasos.arma = [&](ListaSentencias& lote, std::int32_t registro, std::string&) { return arma(origen, lote, registro); };
        pasos.ejecuta = [this](const ListaSentencias& lote, std::string&) {
            if (transaccion_.ejecuta(lote.back(), contexto_)) return ImportLoop::Escritura::Grabado;
            listaRechazo(transaccion_.fallo());
            return ImportLoop::Escritura::Termina;
        };
        ImportLoop::Fin fin = bucle.porRegistro(origen, pasos);
        gDB_Dll().CierraRecordset(origen);
        if (fin == ImportLoop::Fin::Completo && !cierra()) fin = ImportLoop::Fin::Detenido;
        if (fin != ImportLoop::Fin::Completo) {
            transaccion_.deshace();
            ventana_.LblDetalle.caption += kNoGrabado;
        }
        corrida_.termina(fin, kTabla);
    }

private:
    // What both ways of reading SALDOSTK show, and how they stop on a record that cannot be read.
    ImportLoop::PasosPorRegistro pasosComunes()
    {
        ImportLoop::PasosPorRegistro pasos = corrida_.pasos("");
        pasos.progreso = [](const ContadoresImportacion& c) { return "Procesando Registro " + std::to_string(c.leidos + 1); };
        pasos.cuentaFinal = [](const ContadoresImportacion& c) { return "Procesando Registro " + std::to_string(c.leidos); };
        pasos.trataError = [this](const base::Error& error, int) { return rechazaVoucher(error); };
        return pasos;
    }

    // The movements hold an opening: SALDOSTK is read whole and set against it, and nothing is written.
    void compara(db::Recordset& origen)
    {
        ImportLoop bucle(ventana_, std::string(kTabla), corrida_.contadores);
        ImportLoop::PasosPorRegistro pasos = pasosComunes();
        pasos.arma = [&](ListaSentencias&, std::int32_t registro, std::string&) {
            suma(origen, registro);
            return ImportLoop::Destino::Omite;
        };
        const ImportLoop::Fin fin = bucle.porRegistro(origen, pasos);
        gDB_Dll().CierraRecordset(origen);
        if (fin != ImportLoop::Fin::Completo) {
            ventana_.LblDetalle.caption += kNoGrabado;
            return corrida_.termina(fin, kTabla);
        }
        const std::vector<movimientos::DiferenciaSaldo> diferencias = guardado_.diferencias();
        if (!diferencias.empty()) return nombraDiferencias(diferencias);
        ventana_.LblDetalle.caption += guardado_.comprobantes().size() == 1
                                           ? fmt::format(" el saldo inicial {} ya estaba importado", saldosIniciales())
                                           : fmt::format(" los saldos iniciales {} ya estaban importados", saldosIniciales());
        corrida_.anotaFin(ImportLoop::Fin::Completo);
    }

    // A record's quantity, where the import would write it.
    void suma(db::Recordset& origen, std::int32_t registro)
    {
        const movimientos::CamposLegado campos(origen, kTabla, registro, kRutina);
        const std::string codigo = campos.texto("Codi_fte");
        const std::string deposito = campos.texto("Depo_fte");
        const std::string unidad = unidadDe(campos.texto("Unid_fte"));
        guardado_.suma(codigo, deposito, unidad, campos.numero("Cant_fte"));
    }

    // Each difference in the error list and the log, then the one box that counts them and says how to go on,
    // and when each way is right. The task ends in error: SALDOSTK is not what the ERP holds.
    void nombraDiferencias(const std::vector<movimientos::DiferenciaSaldo>& diferencias)
    {
        for (const movimientos::DiferenciaSaldo& diferencia : diferencias) {
            const std::string texto = movimientos::textoDiferencia(diferencia);
            gDB_Dll().registraError(texto, kRutina, 0);
            ++corrida_.contadores.errores;
            corrida_.listaError(texto);
        }
        const std::vector<movimientos::ComprobanteSaldo>& comprobantes = guardado_.comprobantes();
        const bool uno = comprobantes.size() == 1;
        std::vector<std::string> lineas;
        for (const movimientos::ComprobanteSaldo& comprobante : comprobantes)
            lineas.push_back(fmt::format("{} de {} (TC '{}' e IDCOMPROBANTE '{}')",
                                         comprobante.lineas == 1 ? std::string("la línea")
                                                                 : fmt::format("las {} líneas", comprobante.lineas),
                                         movimientos::nombreSaldoInicial(comprobante.id), kTipoGrabado, comprobante.id));
        const std::string motivo = fmt::format(
            "SALDOSTK y {} {} ya {} difieren en {}: no se graba otro saldo inicial", uno ? "el saldo inicial" : "los saldos iniciales",
            saldosIniciales(), uno ? "importado" : "importados",
            diferencias.size() == 1 ? std::string("1 cantidad") : fmt::format("{} cantidades", diferencias.size()));
        // Deleting every voucher is right only when SALDOSTK holds the whole opening: a voucher keyed in the ERP
        // counts as the import's own do, and what it holds that SALDOSTK lacks would be lost.
        const std::string salida = fmt::format(
            "Para cargar SALDOSTK como está ahora, vuelva a importar tras borrar de V_MV_STOCK {}: SALDOSTK se graba "
            "entero, una vez, con el próximo número del talonario de SI, y reemplaza a {}. Hágalo solo si SALDOSTK tiene "
            "todo el saldo inicial que el ERP debe tener. Si lo que está bien es el saldo del ERP, ponga esas cantidades "
            "en SALDOSTK: la próxima importación no graba nada.",
            Enumera(lineas),
            uno ? "ese comprobante aunque no lo haya grabado esta importación"
                : "todos esos comprobantes, también a los que no haya grabado esta importación");
        avisaFinDeTarea({textoConDetalle(motivo), salida});
        corrida_.falla(motivo);
    }

    // The opening vouchers found, as the messages name them: "SI 0001-00000001-X y SI 0001-00000002-X".
    std::string saldosIniciales() const
    {
        std::vector<std::string> nombres;
        for (const movimientos::ComprobanteSaldo& comprobante : guardado_.comprobantes())
            nombres.push_back(movimientos::nombreSaldoInicial(comprobante.id));
        return Enumera(nombres);
    }

    // The type's system and the voucher's number, taken once before the first record. False when there is
    // none (the operator has been told).
    bool numerado()
    {
        if (!corrida_.pasoPrevio([this] {
                std::string debeHaber, es;
                ObtieneDatosTipoComprobante(std::string(kTipo), sistema_, debeHaber, es);
            }))
            return false;
        bool modifica = false;
        if (!Obtener_Nro_Comprobante(std::string(kTipo), sucursal_, numero_, letra_, modifica, true, "", gUNegocio)) {
            corrida_.falla(avisaNumeracion("El talonario de SI no dio un número"));
            return false;
        }
        id_ = sucursal_ + numero_ + letra_;
        return true;
    }

    // A line for a record with a quantity; a record without one is passed over. An article the ERP does not
    // have refuses the whole voucher.
    ImportLoop::Destino arma(db::Recordset& origen, ListaSentencias& lote, std::int32_t registro)
    {
        const movimientos::CamposLegado campos(origen, kTabla, registro, kRutina);
        Utilidades& util = gUtilidades();
        const std::string codigo = base::trim(campos.texto("Codi_fte"));
        const std::string deposito = util.RellenaCodigo(base::trim(campos.texto("Depo_fte")), 4);
        const base::Currency cantidad = campos.numero("Cant_fte");
        if (cantidad == base::Currency()) return ImportLoop::Destino::Omite;
        const std::string articulo = util.RellenaCodigo(codigo, 25);
        const std::string unidad = util.RellenaCodigo(unidadDe(campos.texto("Unid_fte")), 4);
        contexto_ = fmt::format("Tabla {}, registro {}, artículo {}, depósito {}: ", kTabla, registro, codigo,
                                base::trim(deposito));

        AgregaCampo("TC", base::Value(std::string(kTipoGrabado)), "'", true);
        AgregaCampo("IdComprobante", base::Value(id_), "'", false);
        AgregaCampo("Secuencia", base::Value(static_cast<long>(lineas_ + 1)), "@", false);
        AgregaCampo("Fecha", base::Value(base::DateTime::fromParts(2005, 8, 15)), "'", false);
        AgregaCampo("IdArticulo", base::Value(articulo), "'", false);
        AgregaCampo("Descripcion", base::Value(base::trim(campos.texto("Desc_fte"))), "'", false);
        AgregaCampo("IdUnidad", base::Value(unidad), "'", false);
        AgregaCampo("IdUnidadBase", base::Value(unidad), "'", false);
        AgregaCampo("Cantidad", base::Value(cantidad), "@", false);
        AgregaCampo("CantidadUd", base::Value(cantidad), "@", false);
        AgregaCampo("IdDeposito", base::Value(deposito), "'", false);
        AgregaCampo("Revisado", base::Value(0), "@", false);
        AgregaCampo("Anulado", base::Value(0), "@", false);
        AgregaCampo("usuario", base::Value(gUsuarioLogeado), "'", false);
        std::string linea = "INSERT INTO V_MV_STOCK ";
        ArmaValores(linea, gCampos, true);

        if (!hayFilas("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = " + sql(articulo))) {
            rechazada_ = linea;
            throw base::Error(0, contexto_ + "el artículo no existe en el maestro de artículos", std::string(kRutina));
        }
        ++lineas_;
        lote.push_back(std::move(linea));
        return ImportLoop::Destino::Escribe;
    }

    // A record that refuses the voucher: the voucher is undone, then the refusal recorded and shown once.
    int rechazaVoucher(const base::Error& error)
    {
        transaccion_.deshace();
        GrabaError(rechazada_, kRutina, error.number(), error.description());
        rechazada_.clear();
        corrida_.trataError(error, ui::vbOKOnly | ui::vbCritical);
        listaRechazo(error.description());
        return ui::vbAbort;
    }

    // What refused the voucher, in the error list as the other imports list their refusals. Not counted:
    // its own box has told the operator, and the end's box that counts the refusals would tell it again.
    void listaRechazo(std::string texto)
    {
        texto.erase(texto.find_last_not_of("\r\n ") + 1);
        ContadoresImportacion& contadores = corrida_.contadores;
        ++contadores.errores;  // the row's ordinal
        corrida_.listaError(texto);
        --contadores.errores;
    }

    // After the last record: the booklet's advance inside the voucher's transaction, then the commit. An
    // empty voucher writes nothing and leaves its number free. False when the voucher was undone.
    bool cierra()
    {
        if (lineas_ == 0) {
            transaccion_.deshace();
            return true;
        }
        std::string numeracion;
        const std::string siguiente = " " + std::to_string(gUtilidades().ValorEntero(numero_) + 1);
        if (!GrabaNumeroComprobante(std::string(kTipo), sistema_, sucursal_, siguiente, letra_, true, numeracion, true)) {
            transaccion_.deshace();
            listaRechazo(avisaNumeracion(fmt::format("El número {} de SI no pudo registrarse en su talonario", id_)));
            return false;
        }
        if (transaccion_.ejecuta(numeracion, fmt::format("Número {} de SI: ", id_)) && transaccion_.confirma()) return true;
        listaRechazo(transaccion_.fallo());
        return false;
    }

    // The numbering gave or recorded no number: `que` with the numbering's reason, in the error log, and in a
    // box unless the numbering has shown its own. The text is handed back for the label or the list.
    static std::string avisaNumeracion(const std::string& que)
    {
        const FalloNumeracion& fallo = UltimoFalloNumeracion();
        const std::string mensaje =
            (fallo.motivo.empty() ? que : que + " (" + fallo.motivo + ")") + ": el saldo inicial no se graba";
        gDB_Dll().registraError(mensaje, kRutina, 0);
        if (!fallo.avisado) programPrompter().msgBox(mensaje, ui::vbOKOnly | ui::vbCritical, "");
        return mensaje;
    }

    movimientos::CorridaImportacion corrida_;
    movimientos::SaldoInicialGuardado guardado_;  // the opening the movements already hold
    Importar& ventana_;
    Reconstruccion transaccion_;
    std::string sistema_, sucursal_, numero_, letra_, id_;
    std::int32_t lineas_ = 0;
    std::string contexto_;   // what the current line names in a failure
    std::string rechazada_;  // the line of a refused record, for its error row
};

}  // namespace

void Importar::ImportaSaldosStock() { SaldoInicial(*this).ejecuta(); }
