// The legacy cheques in portfolio of CHEQUES replace the cheque entries an earlier run wrote: each cheque
// becomes a voucher "  CC" of its own number with a two-line entry, the portfolio account debited with the
// cheque's bank details and the balancing account credited.
//
// The whole replacement is one transaction, from the deletion of the earlier entries to the last cheque's
// booklet advance: a cancel, a cheque that cannot be read, a statement the database refuses or a number
// that cannot be had undo it all, so the earlier cheques stay as they were, and the operator is told why
// once. Every cheque is read for its bank and number before anything is removed, so that each keeps the
// number its earlier voucher held wherever it now stands in the table; the others take the earlier numbers
// no cheque keeps, then the booklet's next ones. The numbering is read inside the transaction, so each
// cheque takes the number after the one before it, and the earlier numbers no cheque takes again are given
// back before it ends. A run that replaced an earlier run's cheques says so after its counts.

#include "core/AyudaControles.h"
#include "core/Configuracion.h"
#include "core/DB_Dll.h"
#include "core/ProgramServices.h"
#include "core/StatementBuilders.h"
#include "core/Utilidades.h"
#include "importer/ImportLoop.h"
#include "importer/Importar.h"
#include "importer/OpenTransaction.h"
#include "importer/movements/EntryLines.h"
#include "importer/movements/ImportRun.h"
#include "importer/movements/LegacyRecord.h"
#include "importer/movements/cheques/ChequeLines.h"
#include "importer/movements/cheques/ReplacedNumbers.h"
#include "numbering/EntryChecks.h"
#include "numbering/VoucherTypes.h"
#include "platform/base/Text.h"
#include "platform/base/Utf8.h"
#include "platform/os/Clock.h"
#include "platform/ui/Prompter.h"

#include <fmt/format.h>

#include <functional>

namespace {

constexpr std::string_view kTabla = "CHEQUES";
constexpr std::string_view kRutina = "ImportaChequesCartera";
constexpr std::string_view kTipo = "CC";
constexpr std::string_view kTipoGrabado = "  CC";
constexpr std::string_view kNoReemplazados = " - LOS CHEQUES EN CARTERA NO SE REEMPLAZARON";

std::string sql(std::string_view texto)
{
    std::string literal;
    DB_Dll::agregaTextoSQL(literal, texto);
    return literal;
}

// The bank code as a whole number without leading zeros, right-aligned in 4; empty when the legacy code is
// blank, not a whole number or wider than four digits.
std::string codigoBanco(const std::string& leido)
{
    std::string codigo = base::trim(leido);
    if (codigo.empty() || codigo.size() > 4) return {};
    for (char c : codigo)
        if (c < '0' || c > '9') return {};
    return gUtilidades().RellenaCodigo(std::to_string(std::stoi(codigo)), 4);
}

// The own-cheque flag as the line keeps it: 1 or 0.
int chequePropio(const base::Value& valor)
{
    if (valor.isNull() || valor.isEmpty()) return 0;
    if (valor.kind() == base::Value::Kind::Boolean) return valor.asBoolean() ? 1 : 0;
    return gUtilidades().ValorEntero(valor.toText()) != 0 ? 1 : 0;
}

class ChequesCartera {
public:
    explicit ChequesCartera(Importar& ventana) : corrida_(ventana, std::string(kRutina)), ventana_(ventana) {}

    void ejecuta(std::string_view caption)
    {
        gCampos.clear();
        ventana_.ValidaEjercicio();
        if (!base::equalsIgnoringCase(base::trim(caption), "Cheques en Cartera")) return;
        corrida_.preparaListaErrores();
        if (!cuentas() || !chequesLeidos()) return;
        db::Recordset origen;
        if (!corrida_.abre("Select * from CHEQUES ", origen)) return;
        if (!tipoLeido() || !comienza() || !numerosLeidos()) return;
        if (!transaccion_.ejecuta("DELETE MV_ASIENTOS WHERE TC = " + sql(kTipoGrabado) + " AND TRANSMISION = 1",
                                  "Cheques en cartera anteriores: "))
            return corrida_.falla(transaccion_.fallo());

        ImportLoop bucle(ventana_, std::string(kTabla), corrida_.contadores);
        corrida_.contadores.total = static_cast<std::int32_t>(origen.recordCount());
        ImportLoop::PasosPorRegistro pasos = corrida_.pasos("");
        pasos.progreso = [](const ContadoresImportacion& c) { return c.lineaRestante(); };
        pasos.arma = [&](ListaSentencias& lote, std::int32_t registro, std::string&) { return arma(origen, lote, registro); };
        pasos.trataError = [this](const base::Error& error, int) { return rechazaTodo(error); };
        pasos.ejecuta = [this](const ListaSentencias& lote, std::string&) {
            for (const std::string& sentencia : lote)
                if (sentencia.find_first_not_of(' ') != std::string::npos && !transaccion_.ejecuta(sentencia, contexto_)) {
                    chequeRechazado_ = true;
                    return ImportLoop::Escritura::Termina;
                }
            return ImportLoop::Escritura::Grabado;
        };
        ImportLoop::Fin fin = bucle.porRegistro(origen, pasos);
        gDB_Dll().CierraRecordset(origen);
        if (fin == ImportLoop::Fin::Completo && (!numerosDevueltos() || !transaccion_.confirma()))
            fin = ImportLoop::Fin::Detenido;
        if (fin == ImportLoop::Fin::Completo) {
            if (numeros_.hayAnteriores()) ventana_.LblDetalle.caption += movimientos::kReemplazanAnteriores;
            ventana_.lblTabla.caption += " ---> FINALIZADO";
            ventana_.LblDetalle.caption += " ---> FINALIZADO";
            ventana_.cambio();
            return;
        }
        transaccion_.deshace();
        if (fin == ImportLoop::Fin::Detenido) {
            // The cheques counted as written went with the replacement, and the one refused has had its box:
            // the counters say what stays, without a second box for it.
            ContadoresImportacion c = corrida_.contadores;
            c.grabados = 0;
            if (chequeRechazado_) ++c.errores;
            c.actualizaPromedio(programClock().now());
            ventana_.LblDetalle.caption = c.lineaRestante();
        }
        ventana_.LblDetalle.caption += kNoReemplazados;
        corrida_.termina(fin, kTabla);
    }

private:
    // The portfolio and balancing accounts from the window's boxes; false (said) when one is empty.
    bool cuentas()
    {
        std::vector<const ui::TextBox*> cajas;
        for (const ui::TextBox& caja : ventana_.txtFields) cajas.push_back(&caja);
        const AyudaControles& ayuda = gAyudaControles();
        const int cartera = ayuda.IndiceDeCampo("CtaChequesEnCartera", cajas);
        const int ajuste = ayuda.IndiceDeCampo("CtaAjusteCheque", cajas);
        if (cartera >= 0) cuentaCartera_ = base::trim(ventana_.txtFields[cartera].text);
        if (ajuste >= 0) cuentaAjuste_ = base::trim(ventana_.txtFields[ajuste].text);
        if (!cuentaCartera_.empty() && !cuentaAjuste_.empty()) return true;
        const std::string mensaje = "Falta la cuenta de cheques en cartera o la cuenta de ajuste de cheques: no se importan los cheques";
        gDB_Dll().registraError(mensaje, kRutina, 0);
        programPrompter().msgBox(mensaje, ui::vbOKOnly | ui::vbExclamation, "");
        corrida_.falla(mensaje);
        return false;
    }

    // A step before the first cheque, under the run's error box; one that failed undoes what the
    // replacement began and ends the task, nothing removed. False when it failed.
    bool paso(const std::function<void()>& trabajo)
    {
        if (corrida_.pasoPrevio(trabajo)) return true;
        transaccion_.deshace();
        return false;
    }

    // The cheque each record is for (its bank and number), read once before anything is removed, so that
    // the numbers are shared out with every cheque in view. A bank code that is no number names no cheque
    // here; its record is refused when its turn comes. False when the table could not be read (the operator
    // has been told).
    bool chequesLeidos()
    {
        db::Recordset cheques;
        if (!corrida_.abre("Select * from CHEQUES ", cheques)) return false;
        const bool leidos = paso([&] {
            cheques_.clear();
            for (std::int32_t registro = 1; !cheques.eof(); ++registro, cheques.moveNext()) {
                const movimientos::CamposLegado campos(cheques, kTabla, registro, kRutina);
                const std::string banco = base::trim(codigoBanco(campos.texto("Banc_fte")));
                if (banco.empty()) cheques_.emplace_back();
                else cheques_.emplace_back(movimientos::ClaveCheque{banco, base::trim(campos.texto("Seri_fte"))});
            }
        });
        gDB_Dll().CierraRecordset(cheques);
        return leidos;
    }

    // The register type and system of "CC"; false when they could not be read (the operator has been told).
    bool tipoLeido()
    {
        return paso([this] {
            tipoReg_ = ObtieneTipoRegCont(std::string(kTipo));
            std::string debeHaber, es;
            ObtieneDatosTipoComprobante(std::string(kTipo), sistema_, debeHaber, es);
        });
    }

    bool comienza()
    {
        if (transaccion_.comienza()) return true;
        corrida_.falla(transaccion_.fallo());
        return false;
    }

    // The numbers the earlier cheques hold, read inside the transaction before they are removed, and shared
    // out among the cheques; false when the read failed (the operator has been told).
    bool numerosLeidos()
    {
        return paso([this] {
            numeros_.lee();
            numeros_.reparte(cheques_);
        });
    }

    // The earlier cheques' numbers that no cheque took again, given back inside the transaction.
    bool numerosDevueltos()
    {
        std::string devueltos;
        if (!numeros_.devuelve(devueltos)) {
            informaNumeracion(base::Error(0, fmt::format("Tabla {}: {}", kTabla, numeros_.fallo()), std::string(kRutina)));
            return false;
        }
        return devueltos.empty() || transaccion_.ejecuta(devueltos, "Números de CC liberados: ");
    }

    // A stop the numbering caused, in the error log; shown too, unless the numbering has shown its own box.
    void informaNumeracion(const base::Error& error) const
    {
        if (numeros_.avisado()) gDB_Dll().registraError(error.description(), kRutina, 0);
        else corrida_.trataError(error, ui::vbOKOnly | ui::vbCritical);
    }

    [[noreturn]] void rechaza(std::int32_t registro, const std::string& porque) const
    {
        throw base::Error(0, fmt::format("Tabla {}, registro {}: {}", kTabla, registro, porque), std::string(kRutina));
    }

    // The cheque's calendar day, bank, both lines and booklet advance, each to run inside the transaction.
    ImportLoop::Destino arma(db::Recordset& origen, ListaSentencias& lote, std::int32_t registro)
    {
        const movimientos::CamposLegado campos(origen, kTabla, registro, kRutina);
        const base::DateTime fechaCheque = campos.fecha("FECH_FTE");
        const base::DateTime vencimiento = campos.fecha("Venc_fte");
        const base::Currency importe = campos.numero("Impo_fte");
        const std::string origenCuenta = base::trim(campos.texto("Cori_fte"));
        const std::string nombre = base::trim(campos.texto("Desc_fte"));
        movimientos::DatosCheque cheque;
        cheque.nroComprobante = base::trim(campos.texto("Seri_fte"));
        cheque.chPropio = chequePropio(campos.valor("Prop_fte"));
        cheque.clearing = static_cast<std::int32_t>(campos.numeroOCero("Clea_fte").scaled() / base::Currency::kScale);
        const std::string banco = campos.texto("Banc_fte");
        cheque.idBanco = codigoBanco(banco);
        if (cheque.idBanco.empty())
            rechaza(registro, fmt::format("el código de banco \"{}\" no es un número de hasta cuatro cifras", base::trim(banco)));
        contexto_ = fmt::format("Tabla {}, registro {}, cheque {}: ", kTabla, registro, cheque.nroComprobante);

        std::string sucursal, numero, letra;
        if (!numeros_.toma(static_cast<std::size_t>(registro - 1), sucursal, numero, letra)) detiene(registro);
        const int periodo = movimientos::periodoDe(fechaCheque);
        const std::int32_t asiento = ObtieneNroAsiento(base::Value(vencimiento.month()), base::Value(periodo), tipoReg_);
        if (asiento <= 0) rechaza(registro, "no hay número de asiento para el cheque");
        std::string numeracion;
        if (!numeros_.graba(sistema_, numeracion)) detiene(registro);

        lote.push_back(movimientos::filaCalendario(fechaCheque));
        const std::string idBanco = sql(cheque.idBanco);
        lote.push_back(fmt::format("IF NOT EXISTS (SELECT IDBANCO FROM V_TA_BANCOS WHERE IDBANCO = {0}) INSERT INTO "
                                   "V_TA_BANCOS (IDBANCO,DESCRIPCION) VALUES ({0},'Alta automatica')",
                                   idBanco));
        movimientos::LineaCheque linea;
        linea.tipoReg = tipoReg_;
        linea.fecha = vencimiento;
        linea.cuenta = cuentaCartera_;
        linea.importe = importe;
        linea.cabCuenta = origenCuenta;
        linea.cabNombre = nombre;
        linea.cuentaOrigen = origenCuenta;
        linea.detalle = nombre + "(Migrado Sistema Oracle)";
        linea.tc = std::string(kTipoGrabado);
        linea.sucursal = sucursal;
        linea.numero = numero;
        linea.letra = letra;
        linea.vencimiento = fechaCheque;
        linea.periodo = periodo;
        linea.numeroAsiento = asiento;
        linea.cheque = cheque;
        lote.push_back(movimientos::lineaCheque(linea));
        linea.cuenta = cuentaAjuste_;
        linea.debeHaber = 'H';
        linea.secuencia = 2;
        linea.cheque.reset();
        linea.esAjuste = true;
        lote.push_back(movimientos::lineaCheque(linea));
        lote.push_back(numeracion);
        return ImportLoop::Destino::Escribe;
    }

    // The numbering could not give or record the cheque's number: the replacement stops on its reason.
    [[noreturn]] void detiene(std::int32_t registro)
    {
        porNumeracion_ = true;
        rechaza(registro, numeros_.fallo());
    }

    // A cheque that cannot be written undoes the replacement; then the refusal is recorded and shown once.
    int rechazaTodo(const base::Error& error)
    {
        chequeRechazado_ = true;
        transaccion_.deshace();
        if (porNumeracion_) informaNumeracion(error);
        else corrida_.trataError(error, ui::vbOKOnly | ui::vbCritical);
        return ui::vbAbort;
    }

    movimientos::CorridaImportacion corrida_;
    Importar& ventana_;
    Reconstruccion transaccion_;
    movimientos::NumerosReemplazados numeros_{std::string(kTipo), false};
    std::vector<std::optional<movimientos::ClaveCheque>> cheques_;  // of each record, in the table's order
    std::string cuentaCartera_, cuentaAjuste_, tipoReg_, sistema_;
    std::string contexto_;  // what the current cheque names in a failure
    bool chequeRechazado_ = false;  // a cheque could not be written, and the replacement was undone
    bool porNumeracion_ = false;    // the numbering refused its number
};

}  // namespace

void Importar::ImportaChequesCartera(std::string_view caption) { ChequesCartera(*this).ejecuta(caption); }
