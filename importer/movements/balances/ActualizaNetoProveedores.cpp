// The net taxable amount of every supplier voucher of SALDPROV goes into the supplier's line of its balance
// entry (the balancing line on the adjustment account keeps none), with the sign the balances gave its total:
// a credit note's net is negative. Each record is one UPDATE; a record whose voucher has no line to take it
// is listed and logged, as is one the database refuses, and one box at the end counts them.
//
// The pass reads SALDPROV as the supplier balances read it, and decides what they decide, reading only: a
// record without a number of its own has its net written on the voucher the balances hold for it, and one they
// refuse, or have not written yet, is listed with why. So is a numbered record whose number a record without
// one keeps. Every instalment of a voucher after its first, whose line carries no VAT figures, and a record
// with an empty NETO_FTE, which has no net to write, are passed over and counted in the end text: every record
// read is written, listed or passed over.
//
// A balances' line whose total is not the record's takes no net: the record tells another voucher than the one
// booked there, which the balances refuse as changed. The record is listed and logged with both totals; a line
// the balances did not write takes it as before. The window's labels name the pass by its button and tell its
// end, whatever task ran before it.

#include "core/DB_Dll.h"
#include "core/FormattingHelpers.h"
#include "importer/ErrorList.h"
#include "importer/Importar.h"
#include "importer/LegacySource.h"
#include "importer/movements/EntryLines.h"
#include "importer/movements/ImportRun.h"
#include "importer/movements/LegacyRecord.h"
#include "importer/movements/balances/BalanceDecisions.h"
#include "importer/movements/balances/BalanceRefusals.h"
#include "importer/movements/balances/VoucherKey.h"
#include "platform/base/Text.h"
#include "platform/ui/Prompter.h"

#include <fmt/format.h>

namespace movimientos {
namespace {

constexpr std::string_view kTabla = "SALDPROV";
constexpr std::string_view kRutina = "ActualizaNetoProveedores";

std::string sql(const std::string& texto) { return gDB_Dll().SQLValue(base::Value(texto)); }

class NetoProveedores {
public:
    explicit NetoProveedores(Importar& ventana) : ventana_(ventana), corrida_(ventana, std::string(kRutina)) {}

    void ejecuta()
    {
        corrida_.preparaListaErrores();
        if (!leeSaldos(corrida_, kTabla, false, registros_, sinNumero_)) return;
        db::Recordset origen;
        if (!corrida_.abre("Select * from SALDPROV ", origen)) return;
        corrida_.contadores.total = static_cast<std::int32_t>(origen.recordCount());

        ImportLoop::PasosPorRegistro pasos = corrida_.pasos({});
        pasos.progreso = [](const ContadoresImportacion& c) { return c.lineaRestante(); };
        pasos.trataError = [this](const base::Error& error, int) { return corrida_.trataError(error, ui::vbOKOnly | ui::vbCritical); };
        pasos.arma = [this, &origen](ListaSentencias& lote, std::int32_t registro, std::string& motivo) {
            return arma(CamposLegado(origen, kTabla, registro, kRutina), registro, lote, motivo);
        };
        pasos.ejecuta = [this](const ListaSentencias& lote, std::string& textoError) { return actualiza(lote, textoError); };
        pasos.textoFallo = [this](const std::string& textoError) {
            std::string texto = fmt::format("{}: {}", comprobante_, textoError);
            gDB_Dll().registraError(texto, kRutina, 0);
            return texto;
        };

        ImportLoop loop(ventana_, std::string(kTabla), corrida_.contadores);
        const ImportLoop::Fin fin = loop.porRegistro(origen, pasos);
        gDB_Dll().CierraRecordset(origen);
        if (fin == ImportLoop::Fin::Completo) {
            ventana_.LblDetalle.caption += textoPasados();
            // The button stands outside the task list: its own entry says it ended, as the cheque file's does.
            ventana_.lblTabla.caption += " ---> FINALIZADO";
        }
        corrida_.anotaFin(fin);
        informaNoEscritos();
    }

private:
    // The records passed over, as the end text counts them: " 2 pasados por alto (1 cuota después de la primera
    // y 1 sin NETO_FTE)"; empty when there were none.
    std::string textoPasados() const
    {
        const std::int32_t n = cuotasPosteriores_ + sinNeto_;
        if (n == 0) return {};
        std::string cuales;
        if (cuotasPosteriores_ > 0)
            cuales = fmt::format("{} {} después de la primera", cuotasPosteriores_, cuotasPosteriores_ == 1 ? "cuota" : "cuotas");
        if (sinNeto_ > 0) cuales += fmt::format("{}{} sin NETO_FTE", cuales.empty() ? "" : " y ", sinNeto_);
        return fmt::format(" {} {} por alto ({})", n, n == 1 ? "pasado" : "pasados", cuales);
    }

    // The one box of a pass that could not write every net: it writes amounts into lines, it imports no record.
    void informaNoEscritos() const
    {
        const std::int32_t n = corrida_.contadores.errores;
        if (n == 0) return;
        avisaFinDeTarea({textoConDetalle(n == 1 ? fmt::format("1 neto de {} no se escribió en los saldos de proveedores", kTabla)
                                                : fmt::format("{} netos de {} no se escribieron en los saldos de proveedores",
                                                              n, kTabla))});
    }

    ImportLoop::Destino rechaza(const std::string& porque, std::string& motivo) const
    {
        corrida_.rechaza(fmt::format("{}: {}; no se escribe el neto", comprobante_, porque), motivo);
        return ImportLoop::Destino::Rechaza;
    }

    ImportLoop::Destino arma(const CamposLegado& campos, std::int32_t registro, ListaSentencias& lote, std::string& motivo)
    {
        DB_Dll& erp = gDB_Dll();
        const RegistrosSaldo::Registro& leido = registros_.registro(registro);
        const ClaveComprobante& clave = leido.clave;
        const std::string& cuenta = leido.cuenta;
        if (!clave.numeroCero && leido.orden > 1) {
            ++cuotasPosteriores_;
            return ImportLoop::Destino::Omite;
        }
        const base::Value& leidoNeto = campos.valor("NETO_FTE");
        if (leidoNeto.isNull() || leidoNeto.isEmpty()) {
            ++sinNeto_;
            return ImportLoop::Destino::Omite;
        }
        const base::Currency neto = totalIva(leido.tipo, campos.numero("NETO_FTE"));
        total_ = campos.numeroOCero("CTot_fte");
        totalImportado_.reset();
        comprobante_ = fmt::format("Tabla {}, registro {}: cuenta {}, comprobante {}{}, neto {}", kTabla, registro, cuenta,
                                   textoComprobante(clave), clave.numeroCero ? " sin número" : "",
                                   FormatoNumerico(neto.toText(), 0));
        if (cuenta.empty()) return rechaza("cuen_fte está vacío, y los saldos de proveedores no lo importan", motivo);
        const std::string asignacion = "UPDATE MV_ASIENTOS SET LIVA_ImpNetoGrav = " + erp.SQLValue(base::Value(neto), "@");
        if (clave.numeroCero) return armaSinNumero(registro, leido, asignacion, lote, motivo);

        if (const auto* conservado = sinNumero_.conservado(clave, cuenta))
            return rechaza(fmt::format("los saldos de proveedores no lo importan: el registro {}, sin número, es igual en "
                                       "todas sus cifras al comprobante de ese número, {}, y lo conserva",
                                       conservado->registro, conservado->comprobante),
                           motivo);
        const std::string lineas = " WHERE CUENTA = " + sql(cuenta) + " AND TC = " + sql(clave.tc) + " AND SUCURSAL = " +
                                   sql(clave.sucursal) + " AND NUMERO = " + sql(clave.numero) + " AND LETRA = " +
                                   sql(clave.letra) +
                                   // A later instalment's line: a VAT total of 0 beside a voucher total that is not.
                                   " AND (LIVA_TOTAL <> 0 OR CABIMPORTE = 0 OR LIVA_TOTAL IS NULL OR CABIMPORTE IS NULL)";
        const std::string total = erp.SQLValue(base::Value(total_), "@");
        totalImportado_ = totalDistinto(lineas, total);
        lote.back() = asignacion + lineas +
                      fmt::format(" AND (TRANSMISION IS NULL OR TRANSMISION <> {} OR CABIMPORTE = {})", kTransmisionSaldos,
                                  total);
        return ImportLoop::Destino::Escribe;
    }

    // A record without a number: its net goes onto the voucher the balances hold for it, the supplier's line of
    // it; one the balances refuse, or have not written, is listed with why.
    ImportLoop::Destino armaSinNumero(std::int32_t registro, const RegistrosSaldo::Registro& leido,
                                      const std::string& asignacion, ListaSentencias& lote, std::string& motivo)
    {
        const ComprobantesSinNumero::Destino* destino = sinNumero_.destino(registro);
        if (!destino) {
            if (!leido.cuota) return rechaza("sus cifras no se pueden leer, y los saldos de proveedores no lo importan", motivo);
            if (!leido.cuota->lado)
                return rechaza("su lado no es D ni H, y los saldos de proveedores no lo importan", motivo);
            return rechaza("el registro cambió en la tabla durante la pasada; vuelva a pulsar el botón", motivo);
        }
        switch (destino->tipo) {
        case ComprobantesSinNumero::Destino::Tipo::Cambiado: {
            const ComprobantesSinNumero::Junto junto = sinNumero_.junto(registro);
            registraListas(junto, kTabla, kRutina);
            return rechaza("los saldos de proveedores no lo importan: " + puedenSerEsteRegistro(junto.comprobantes, junto.cuantos) +
                               (junto.lista.empty() ? "" : "; " + junto.lista),
                           motivo);
        }
        case ComprobantesSinNumero::Destino::Tipo::Nuevo:
            // Written as the table holds it, it would be a voucher of its own: the balances have not been run since
            // the table changed, or never.
            return rechaza("los saldos de proveedores no lo tienen escrito como está ahora en la tabla (no se importaron "
                           "desde que la tabla cambió, o nunca): importe antes los saldos de proveedores",
                           motivo);
        case ComprobantesSinNumero::Destino::Tipo::Importado:
            break;
        }
        const ClaveComprobante& clave = leido.clave;
        lote.back() = asignacion +
                      fmt::format(" WHERE CUENTA = {} AND TC = {} AND SUCURSAL = {} AND NUMERO = {} AND LETRA = {} AND "
                                  "TRANSMISION = {} AND SECUENCIA = 1 AND IDVENDEDOR IS NULL",
                                  sql(leido.cuenta), sql(clave.tc), sql(clave.sucursal), sql(destino->numero),
                                  sql(clave.letra), kTransmisionSaldos);
        return ImportLoop::Destino::Escribe;
    }

    // The total of the balances' line among `lineas` whose total is not the record's `total`; none when
    // there is no such line.
    static std::optional<base::Currency> totalDistinto(const std::string& lineas, const std::string& total)
    {
        db::Recordset filas;
        gDB_Dll().abreSinTratamiento(fmt::format("SELECT CABIMPORTE FROM MV_ASIENTOS{} AND TRANSMISION = {} AND (CABIMPORTE "
                                                 "IS NULL OR CABIMPORTE <> {}) ORDER BY ID",
                                                 lineas, kTransmisionSaldos, total),
                                     filas);
        if (filas.eof()) return std::nullopt;
        const base::Value& importado = filas.field(0).value();
        return importado.isNumeric() ? importado.toCurrency() : base::Currency();
    }

    // The record's one statement on its own. A voucher whose line is not there has not been written: the
    // supplier balances have not been imported, or not this one.
    ImportLoop::Escritura actualiza(const ListaSentencias& lote, std::string& textoError)
    {
        DB_Dll& erp = gDB_Dll();
        ventana_.eventos().doEvents();
        std::string sentencia = lote.front();
        long afectadas = 0;
        erp.EjecutaConsultaSQL(sentencia, &afectadas);
        ventana_.eventos().doEvents();
        if (!erp.gCnn.errors().empty()) {
            textoError = erp.gCnn.errors().item(0).description;
            erp.gCnn.errors().clear();
            return ImportLoop::Escritura::Fallido;
        }
        if (totalImportado_) {
            textoError = fmt::format("el total del registro, {}, no es el de la línea de los saldos, {}; no se escribe el neto",
                                     FormatoNumerico(total_.toText(), 0), FormatoNumerico(totalImportado_->toText(), 0));
            return ImportLoop::Escritura::Fallido;
        }
        if (afectadas > 0) return ImportLoop::Escritura::Grabado;
        textoError = "ninguna línea de los saldos de proveedores es de ese comprobante y esa cuenta";
        return ImportLoop::Escritura::Fallido;
    }

    Importar& ventana_;
    CorridaImportacion corrida_;
    RegistrosSaldo registros_;
    ComprobantesSinNumero sinNumero_;
    std::string comprobante_;  // the current record's voucher, account and net, for its messages
    base::Currency total_;     // the current record's voucher total
    std::optional<base::Currency> totalImportado_;  // the total of its balances' line, when it is not the record's
    std::int32_t cuotasPosteriores_ = 0, sinNeto_ = 0;  // records passed over
};

}  // namespace
}  // namespace movimientos

void Importar::ActualizaNetoProveedores() { movimientos::NetoProveedores(*this).ejecuta(); }

void Importar::CmdNETO_FTE_Click()
{
    if (running_) return;
    // A cancel left over from the task list must not end the pass before its first record.
    Cancelado = false;
    entraEnEjecucion();
    // The labels are the pass's own, never what the task run before it left there.
    lblTabla.caption = "Tabla: " + CmdNETO_FTE.caption;
    LblDetalle.caption.clear();
    cambio();
    DBOrigen = std::make_unique<DB_Dll>();
    try {
        DBOrigen->gCnn.setConnectionString(CadenaOrigenDbf());
        DBOrigen->gCnn.open();
        ActualizaNetoProveedores();
        DBOrigen->gCnn.close();
    } catch (const base::Error& error) {
        gDB_Dll().TratamientoErrores(error, ui::vbOKOnly | ui::vbCritical, "CmdNETO_FTE_Click");
        terminaEnError(*this, error.description());
    }
    DBOrigen.reset();
    vuelveAReposo();
}
