// The open items of the legacy current accounts (SALDCLIE, SALDPROV) become two-line entries of
// MV_ASIENTOS: the item on the customer's or supplier's account and a balancing line of the same amount on
// the other side of the adjustment account the operator typed into the window. Each record is one
// transaction: its account row (when the account is new) and both lines. The record's date goes into the
// calendar on its own first, as any entry date does, once a run for each day.
//
// A second run writes nothing twice, and a run after refused records were mended writes those: a record is
// passed over when the entries hold the line it writes on its account, matched by amount, due date and
// voucher total, each stored line with one record; or when its voucher is there otherwise on its account (a
// line this import did not write). The records passed over are counted in the end text. A record no line
// matches beside a line of its voucher no record matches tells the voucher differently from what an earlier
// run booked: it is refused, naming both, and nothing is booked twice. A customer's voucher the entries hold
// only on another customer's account is not this customer's to pass over: the record is refused, naming both
// accounts and both figures. A record without a voucher number is recognised by what it holds, never by its
// place (ComprobantesSinNumero); the voucher it keeps stays its own when a numbered record names its number
// later, and that record is refused. A voucher kept in instalments books its VAT figures once, on its first
// record's line. A record that cannot be written as it is meant (no account, a side that is neither debit nor
// credit, no entry number) is listed and logged, never guessed; at the end one box counts them with the batches
// the database refused. Every refusal names both sides' figures and the ways that would get the record in, each
// with the condition that makes it right. Where nothing tells which of several records a voucher is, they are
// refused together, told of each other, and offered only the ways past safe whichever it is.
//
// A run that read the whole table names in the log, and counts in its end text, the vouchers earlier runs
// wrote for this side that no record holds any more on their account, and the instalments taken out of a
// voucher whose other records remain; their entries stay, as every entry does.

#include "core/AyudaControles.h"
#include "core/BatchRunner.h"
#include "core/DB_Dll.h"
#include "core/FormattingHelpers.h"
#include "core/ProgramServices.h"
#include "core/Utilidades.h"
#include "importer/AccountRow.h"
#include "importer/Importar.h"
#include "importer/movements/EntryLines.h"
#include "importer/movements/ImportRun.h"
#include "importer/movements/LegacyRecord.h"
#include "importer/movements/balances/BalanceDecisions.h"
#include "importer/movements/balances/BalanceRecords.h"
#include "importer/movements/balances/BalanceRefusals.h"
#include "importer/movements/balances/StoredInstalments.h"
#include "importer/movements/balances/UnnumberedVouchers.h"
#include "importer/movements/balances/VanishedVouchers.h"
#include "importer/movements/balances/VoucherKey.h"
#include "numbering/EntryChecks.h"
#include "platform/base/ErrorTrap.h"
#include "platform/base/Text.h"
#include "platform/base/Utf8.h"
#include "platform/ui/Prompter.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

namespace movimientos {
namespace {

constexpr long kSinAutorizacion = 50000;

std::string sql(std::string_view texto) { return gDB_Dll().SQLValue(base::Value(std::string(texto))); }

// The record's open item as a refusal names it; put into words only for a refusal, since most records of a
// run again pass over.
struct CuotaLeida {
    base::DateTime fecha;
    char lado;
    base::Currency importe;
    const base::Value& vencimiento;
    base::Currency total;

    std::string texto() const { return textoCuota(importe, vencimiento, total); }
    std::string conFechaYLado() const
    {
        return textoPartida(base::Value(fecha), std::string(1, lado), importe, vencimiento, total);
    }
};

class SaldosCtaCte {
public:
    SaldosCtaCte(Importar& ventana, bool clientes)
        : ventana_(ventana), corrida_(ventana, "ImportaSaldosCtaCte"), clientes_(clientes),
          tabla_(clientes ? "SALDCLIE" : "SALDPROV")
    {
    }

    void ejecuta()
    {
        gCampos.clear();
        ventana_.ValidaEjercicio();
        if (!leeCuentaAjuste()) return;
        corrida_.preparaListaErrores();
        // Every record's voucher, account and first line, read before anything is written: each voucher's
        // records in view at its first, and what becomes of the records without a number decided with the whole
        // table in view. A voucher or account that cannot be read here, or a failed read of the entries, stops
        // the task before it starts.
        if (!leeSaldos(corrida_, tabla_, clientes_, registros_, sinNumero_)) return;
        if (!corrida_.abre("Select * from " + tabla_ + " ", origen_)) return;
        corrida_.contadores.total = static_cast<std::int32_t>(origen_.recordCount());

        ImportLoop::PasosPorRegistro pasos = corrida_.pasos({});
        pasos.progreso = [](const ContadoresImportacion& c) { return c.lineaRestante(); };
        pasos.trataError = [this](const base::Error& error, int) { return trataError(error); };
        pasos.arma = [this](ListaSentencias& lote, std::int32_t registro, std::string& motivo) {
            registro_ = registro;
            return arma(lote, motivo);
        };
        pasos.textoFallo = [this](const std::string& textoError) { return textoFallo(textoError); };
        pasos.ejecuta = [this](const ListaSentencias& lote, std::string& textoError) { return ejecutaLote(lote, textoError); };

        ImportLoop loop(ventana_, tabla_, corrida_.contadores);
        const ImportLoop::Fin fin = loop.porRegistro(origen_, pasos);
        gDB_Dll().CierraRecordset(origen_);
        if (fin == ImportLoop::Fin::Completo) nombraSinRegistro();
        corrida_.termina(fin, tabla_);
    }

private:
    // The adjustment account of the window's box for this side. An empty box is told before anything is read:
    // every balancing line would go to no account.
    bool leeCuentaAjuste()
    {
        std::vector<const ui::TextBox*> cajas;
        for (const ui::TextBox& caja : ventana_.txtFields) cajas.push_back(&caja);
        const int indice = gAyudaControles().IndiceDeCampo(clientes_ ? "CtaAjusteCliente" : "CtaAjusteProveedor", cajas);
        if (indice >= 0) ajuste_ = base::trim(ventana_.txtFields[static_cast<std::size_t>(indice)].text);
        if (!ajuste_.empty()) return true;
        const std::string mensaje = fmt::format("La cuenta de ajuste de {} está vacía: escríbala antes de importar los saldos.",
                                                clientes_ ? "clientes" : "proveedores");
        gDB_Dll().registraError(mensaje, "ImportaSaldosCtaCte", 0);
        programPrompter().msgBox(mensaje, ui::vbOKOnly | ui::vbExclamation, "");
        corrida_.falla(mensaje);
        return false;
    }

    // A record that cannot be read or built stops the task: one box names the table, the record and, for a
    // field, the field.
    int trataError(const base::Error& error) const
    {
        const std::string prefijo = fmt::format("Tabla {}, registro {}", tabla_, registro_);
        const base::Error nombrado = error.description().starts_with(prefijo)
                                         ? error
                                         : base::Error(error.number(), prefijo + ": " + error.description(), error.source());
        return corrida_.trataError(nombrado, ui::vbOKOnly | ui::vbCritical);
    }

    ImportLoop::Destino rechaza(std::string porque, std::string& motivo) const
    {
        corrida_.rechaza(fmt::format("Tabla {}, registro {}: {}; no se importa", tabla_, registro_, porque), motivo);
        return ImportLoop::Destino::Rechaza;
    }

    ImportLoop::Destino arma(ListaSentencias& lote, std::string& motivo)
    {
        Utilidades& util = gUtilidades();
        const CamposLegado campos(origen_, tabla_, registro_, "ImportaSaldosCtaCte");
        const base::DateTime fecha = campos.fecha("FECH_FTE");
        agregaAlCalendario(fecha);

        // The voucher, its type and the account as read before the loop.
        const RegistrosSaldo::Registro& leido = registros_.registro(registro_);
        ClaveComprobante clave = leido.clave;
        const std::string& cuenta = leido.cuenta;
        const std::string& tipo = leido.tipo;

        LineaAsiento linea;
        if (const auto lado = ladoDelTipo(tipo)) {
            linea.debeHaber = *lado;
        } else {
            const std::string dh = base::toUpperCase(base::trim(campos.texto("DH_fte")));
            if (dh != "D" && dh != "H") return rechaza(sinLado(leido, campos), motivo);
            linea.debeHaber = dh[0];
        }
        if (cuenta.empty()) return rechaza(sinCuenta(leido), motivo);

        const base::Currency total = campos.numeroOCero("CTot_fte");
        // Each instalment repeats the voucher's total: the VAT book takes it from the first one's line alone.
        const base::Currency delLibro = leido.orden == 1 ? totalIva(tipo, total) : base::Currency();
        const base::Currency importe = campos.numero("Impo_fte");
        const base::Value vencimiento = campos.fechaONula("Venc_fte");
        const CuotaLeida propia{fecha, linea.debeHaber, importe, vencimiento, total};
        const auto asentado = clave.numeroCero ? sinNumeroAsentado(clave, cuenta, propia, motivo)
                                               : numeradoAsentado(clave, cuenta, propia, motivo);
        if (asentado) return *asentado;

        const bool compras = base::equalsIgnoringCase(base::trim(campos.texto("Subd_fte")), "CPAS");
        linea.tipoReg = compras ? "CPRA" : "VTAS";
        linea.fecha = fecha;
        linea.periodo = periodoDe(fecha);
        linea.numeroAsiento = ObtieneNroAsiento(base::Value(fecha.month()), base::Value(linea.periodo), linea.tipoReg);
        if (linea.numeroAsiento <= 0)
            return rechaza(fmt::format("no hay número de asiento para el mes {} del período {} en {}", fecha.month(),
                                       linea.periodo, linea.tipoReg),
                           motivo);

        const std::string nombre = campos.texto("Nomb_fte");
        if (!cuentas::existeCuenta("MA_CUENTAS", cuenta)) {
            lote.back() = "INSERT INTO MA_CUENTAS (CODIGO,DESCRIPCION) VALUES(" + sql(cuenta) + "," +
                          sql(base::replace(nombre, "'", "")) + ")";
            lote.emplace_back();
        }

        linea.cuenta = cuenta;
        linea.importe = importe;
        // The header account as the legacy system wrote it; only the blanks its field pads it with go.
        linea.cabCuenta = base::rightTrim(campos.texto("Ccue_fte"));
        linea.cabImporte = total;
        linea.tc = clave.tc;
        linea.sucursal = clave.sucursal;
        linea.numero = clave.numero;
        linea.letra = clave.letra;
        linea.cabecera = CabeceraAsiento{libroIva(tipo),
                                         delLibro,
                                         base::trim(nombre),
                                         vencimiento,
                                         base::trim(campos.texto("Cuit_fte")),
                                         util.RellenaCodigo(base::trim(campos.texto("CIva_fte")), 4)};
        linea.detalle = base::trim(campos.texto("Glos_fte"));
        if (clientes_) linea.idVendedor = util.RellenaCodigo(base::trim(campos.texto("codv_fte")), 4);
        lote.back() = lineaSaldo(linea);
        lote.emplace_back();
        ventana_.eventos().doEvents();

        linea.debeHaber = linea.debeHaber == 'H' ? 'D' : 'H';
        linea.cuenta = ajuste_;
        linea.cabecera.reset();
        linea.secuencia = 2;
        linea.esAjuste = true;
        lote.back() = lineaSaldo(linea);
        lote.emplace_back();
        return ImportLoop::Destino::Escribe;
    }

    // The record's day into the calendar, on its own. Once a run for each day: the records of a day would ask
    // again what the first one made sure of. A day the database did not take is asked again by the next.
    void agregaAlCalendario(base::DateTime fecha)
    {
        const std::int64_t dia = fecha.dateOnly().seconds();
        if (diasEnCalendario_.contains(dia)) return;
        std::string calendario = filaCalendario(fecha);
        DB_Dll& erp = gDB_Dll();
        erp.EjecutaConsultaSQL(calendario);
        if (erp.gCnn.errors().empty()) diasEnCalendario_.insert(dia);
    }

    ImportLoop::Destino yaImportado()
    {
        ++corrida_.yaImportados;
        return ImportLoop::Destino::Omite;
    }

    // What becomes of a record without a number, decided before the loop: passed over as the voucher it is,
    // refused beside the vouchers of its account it may be, or none when it is written, `clave` then taking
    // the number it is written with.
    std::optional<ImportLoop::Destino> sinNumeroAsentado(ClaveComprobante& clave, const std::string& cuenta,
                                                         const CuotaLeida& propia, std::string& motivo)
    {
        const ComprobantesSinNumero::Destino* destino = sinNumero_.destino(registro_);
        // Decided before the loop from what the table held then: a table changed since is read again by a new run.
        if (!destino) return rechaza("el registro cambió en la tabla durante la importación; vuelva a importar", motivo);
        switch (destino->tipo) {
        case ComprobantesSinNumero::Destino::Tipo::Importado:
            return yaImportado();
        case ComprobantesSinNumero::Destino::Tipo::Cambiado: {
            const ComprobantesSinNumero::Junto junto = conLista(sinNumero_.junto(registro_));
            return rechaza(fmt::format("el comprobante {}, sin número, de la cuenta {}: {}; el registro es {}{}{}; {}",
                                       textoComprobante(clave), cuenta, puedenSerEsteRegistro(junto.comprobantes, junto.cuantos),
                                       propia.conFechaYLado(), junto.ivaDelRegistro, textoJunto(junto), salidasDeSinNumero(junto)),
                           motivo);
        }
        case ComprobantesSinNumero::Destino::Tipo::Nuevo:
            clave.numero = destino->numero;
            break;
        }
        return std::nullopt;
    }

    // What becomes of a numbered record: passed over when its voucher's lines on its account hold it, refused
    // when they tell it otherwise or, for a customer, when another customer's account holds the voucher; none
    // when it is written.
    std::optional<ImportLoop::Destino> numeradoAsentado(const ClaveComprobante& clave, const std::string& cuenta,
                                                        const CuotaLeida& propia, std::string& motivo)
    {
        if (const auto* conservado = sinNumero_.conservado(clave, cuenta))
            return rechaza(conservadoPorSinNumero(clave, cuenta, propia, cuenta, *conservado), motivo);
        const CuotasGuardadas::Destino destino = guardadas_.destino(registros_, registro_);
        if (destino.tipo == CuotasGuardadas::Destino::Tipo::Importada) return yaImportado();
        if (destino.tipo == CuotasGuardadas::Destino::Tipo::Cambiada) return rechaza(cambiado(clave, cuenta, propia, destino), motivo);
        if (!clientes_) return std::nullopt;
        const std::vector<ComprobanteEnCuenta> otras = cuentasDeOtrosClientes(clave, cuenta);
        if (otras.empty()) return std::nullopt;
        for (const ComprobanteEnCuenta& otra : otras) nombradosEnRechazos_.insert(claveEnCuenta(clave, otra.cuenta));
        for (const ComprobanteEnCuenta& otra : otras)
            if (const auto* conservado = sinNumero_.conservado(clave, otra.cuenta))
                return rechaza(conservadoPorSinNumero(clave, cuenta, propia, otra.cuenta, *conservado), motivo);
        for (const ComprobanteEnCuenta& otra : otras)
            if (const auto junto = sinNumero_.juntoANumerado(registro_, clave, otra.cuenta))
                return rechaza(fmt::format("el comprobante {} es de otro cliente: el ERP lo tiene en la cuenta {}, {}, y puede "
                                           "ser el que esta importación numeró para un registro sin número; el registro es de "
                                           "la cuenta {}, {}{}; {}",
                                           textoComprobante(clave), otra.cuenta, otra.lineas, cuenta, propia.conFechaYLado(),
                                           textoJunto(conLista(*junto)), salidasDeNumerado(*junto)),
                               motivo);
        // One no record of the table holds there may be the voucher numbered here for a record without a number.
        const bool deUnSinNumero = std::any_of(otras.begin(), otras.end(), [&](const ComprobanteEnCuenta& otra) {
            return otra.unaPrimeraPropia && !registros_.comprobanteEn(clave, otra.cuenta);
        });
        return rechaza(fmt::format("el comprobante {} es de otro cliente: el ERP lo tiene en {}; el registro es de la cuenta "
                                   "{}, {}{}; si el registro es ese comprobante de otro cliente, corrija cuen_fte; si no, "
                                   "quite ese comprobante del ERP a mano y vuelva a importar",
                                   textoComprobante(clave), textoCuentas(otras), cuenta, propia.conFechaYLado(),
                                   deUnSinNumero ? "; " + talVezDeUnSinNumero() : ""),
                       motivo);
    }

    // A numbered record no stored first line of its voucher on its account matches, beside one no record matches.
    // Where that line is one this import wrote, it may never have been this record's: records without a number
    // refused beside it are told of this one and share its ways past; alone, the line is this record as once
    // imported or a voucher numbered for a record without a number that left, and the record is told as the ERP
    // shows it only if the legacy system shows it so.
    std::string cambiado(const ClaveComprobante& clave, const std::string& cuenta, const CuotaLeida& propia,
                         const CuotasGuardadas::Destino& destino)
    {
        if (const auto junto = sinNumero_.juntoANumerado(registro_, clave, cuenta))
            return fmt::format("el comprobante {} de la cuenta {}, {}, no es el del ERP, que tiene en esa cuenta {}: puede "
                               "ser este registro como se importó antes, o el comprobante que esta importación numeró para "
                               "un registro sin número{}; {}",
                               textoComprobante(clave), cuenta, propia.conFechaYLado(), junto->comprobantes,
                               textoJunto(conLista(*junto)), salidasDeNumerado(*junto));
        if (destino.unaPrimeraPropia)
            return fmt::format("el comprobante {} de la cuenta {} no es el del ERP: el ERP tiene {}, el registro {}; el del ERP "
                               "es este registro como se importó antes, o un comprobante que esta importación numeró para un "
                               "registro sin número que la tabla ya no tiene; si el sistema anterior muestra este registro "
                               "con las cifras del ERP, corrija el registro como lo muestra el ERP; si no, quite ese "
                               "comprobante del ERP a mano y vuelva a importar",
                               textoComprobante(clave), cuenta, destino.sinPar, propia.texto());
        return fmt::format("el comprobante {} de la cuenta {} cambió desde que se importó: el ERP tiene {}, el registro {}; {}",
                           textoComprobante(clave), cuenta, destino.sinPar, propia.texto(), salidasDeCambio(1));
    }

    // A numbered record whose voucher on `enCuenta` is the one a record without a number keeps: that record is
    // alike it in every figure, so the voucher stays that record's and this one is refused, told both and the
    // way past.
    std::string conservadoPorSinNumero(const ClaveComprobante& clave, const std::string& cuenta, const CuotaLeida& propia,
                                       const std::string& enCuenta, const ComprobantesSinNumero::Conservado& conservado) const
    {
        return fmt::format("el comprobante {} de la cuenta {}, {}, lleva el número que esta importación dio a un registro sin "
                           "número: el ERP tiene en la cuenta {} {}, y el registro {}, sin número, es igual a él en todas "
                           "sus cifras y lo conserva; para importar este registro quite ese comprobante del ERP a mano y "
                           "vuelva a importar: {}",
                           textoComprobante(clave), cuenta, propia.conFechaYLado(), enCuenta, conservado.comprobante,
                           conservado.registro, trasQuitarlo(conservado));
    }

    // What becomes, once the voucher a record without a number keeps is removed, of the record then left without
    // one: of records alike, the later.
    std::string trasQuitarlo(const ComprobantesSinNumero::Conservado& conservado) const
    {
        if (!conservado.toma.empty())
            return fmt::format("el registro {} tomará entonces {}, igual a él", conservado.queda, conservado.toma);
        if (conservado.tras.cuantos == 0) return fmt::format("el registro {} tomará entonces un número nuevo", conservado.queda);
        return fmt::format("el registro {} quedará entonces rechazado junto a {}, de su serie en esa cuenta", conservado.queda,
                           conservado.tras.comprobantes);
    }

    // A record whose type leaves the side to DH_fte, which tells none. One without a number may be a voucher no
    // record took, alike it in its other figures: it names those, and takes none.
    std::string sinLado(const RegistrosSaldo::Registro& leido, const CamposLegado& campos)
    {
        std::string texto = fmt::format("el tipo \"{}\" deja el lado a DH_fte, y \"{}\" no es D ni H: el registro es el "
                                        "comprobante {}{} {}",
                                        base::trim(campos.texto("tipo_fte")), base::trim(campos.texto("DH_fte")),
                                        textoComprobante(leido.clave), leido.clave.numeroCero ? ", sin número," : "",
                                        leido.cuenta.empty() ? "sin cuenta" : "de la cuenta " + leido.cuenta);
        if (leido.cuota)
            texto += ", " + textoPartida(base::Value(leido.cuota->fecha), "", leido.cuota->importe, leido.cuota->vencimiento,
                                         leido.cuota->total);
        if (leido.clave.numeroCero && leido.cuota) texto += puedeSer(sinNumero_.junto(registro_), !leido.cuenta.empty());
        return texto + (leido.cuenta.empty() ? "; con el lado del registro en DH_fte y su cuenta en cuen_fte se importa"
                                             : "; con el lado del registro en DH_fte se importa");
    }

    // The refusal of a record without an account: its voucher and figures; for one without a number the vouchers
    // no record took it may be; for a numbered one the vouchers the ERP holds under its number, whose account it
    // may have lost. These are named, none of them gone.
    std::string sinCuenta(const RegistrosSaldo::Registro& leido)
    {
        const std::string figuras =
            leido.cuota ? textoPartida(base::Value(leido.cuota->fecha), leido.cuota->lado ? std::string(1, *leido.cuota->lado) : "",
                                       leido.cuota->importe, leido.cuota->vencimiento, leido.cuota->total)
                        : "de cifras que no se pueden leer";
        std::string texto = fmt::format("cuen_fte está vacío: el registro es el comprobante {}{} {}", textoComprobante(leido.clave),
                                        leido.clave.numeroCero ? ", sin número," : "", figuras);
        if (leido.clave.numeroCero) {
            if (leido.cuota) texto += puedeSer(sinNumero_.junto(registro_), false);
            return texto + "; con la cuenta del registro en cuen_fte se importa";
        }
        const std::vector<ComprobanteEnCuenta> guardados = comprobanteEnCuentas(leido.clave, "1 = 1");
        if (guardados.empty()) return texto + "; el ERP no tiene ese comprobante; con la cuenta del registro en cuen_fte se importa";
        texto += "; el ERP tiene ese comprobante en " + textoCuentas(guardados);
        // Where a record without a number keeps it or is refused beside it, filling the account leads to that
        // record's refusal: the text tells both steps.
        for (const ComprobanteEnCuenta& guardado : guardados) {
            const bool igual = sinNumero_.igualAlGuardado(registro_, leido.clave, guardado.cuenta);
            if (const auto* conservado = sinNumero_.conservado(leido.clave, guardado.cuenta)) {
                const std::string despues = igual ? fmt::format("lo tomará, y {}", trasQuitarlo(*conservado))
                                                  : fmt::format("quedará rechazado porque el registro {} lo conserva; para "
                                                                "importarlo entonces, quite ese comprobante del ERP a mano y "
                                                                "vuelva a importar: {}",
                                                                conservado->registro, trasQuitarlo(*conservado));
                return texto + fmt::format("; en la cuenta {} es el comprobante que esta importación dio al registro {}, sin "
                                           "número, igual a él en todas sus cifras, que lo conserva; complete cuen_fte y "
                                           "vuelva a importar: con la cuenta {} {}",
                                           guardado.cuenta, conservado->registro, guardado.cuenta, despues);
            }
            if (const auto junto = sinNumero_.juntoANumerado(registro_, leido.clave, guardado.cuenta)) {
                const std::string despues = igual ? "lo tomará"
                                                  : "quedará rechazado junto a él, y entonces: " + salidasDeNumerado(*junto);
                return texto + fmt::format("; en la cuenta {} puede ser el comprobante que esta importación numeró para un "
                                           "registro sin número{}; complete cuen_fte y vuelva a importar: con la cuenta {} {}",
                                           guardado.cuenta, textoJunto(conLista(*junto)), guardado.cuenta, despues);
            }
        }
        return texto + "; con la cuenta del registro en cuen_fte se importa";
    }

    // What a record refused for its account or side adds of the vouchers no record took that it may be: none
    // when there is none. `enSuCuenta` when they all stand on the record's account.
    std::string puedeSer(const ComprobantesSinNumero::Junto& junto, bool enSuCuenta)
    {
        if (junto.cuantos == 0) return {};
        return fmt::format("; el ERP tiene {}, sin registro igual a {}, {}, que {} ser este registro{}",
                           enSuCuenta ? "en esa cuenta" : "de esa serie", junto.cuantos == 1 ? "él" : "ellos", junto.comprobantes,
                           junto.cuantos == 1 ? "puede" : "pueden", textoJunto(conLista(junto)));
    }

    // The full lists a refusal is the first of the run to point to, into the error log; the refusal's names.
    const ComprobantesSinNumero::Junto& conLista(const ComprobantesSinNumero::Junto& junto) const
    {
        registraListas(junto, tabla_, "ImportaSaldosCtaCte");
        return junto;
    }

    // The vouchers earlier runs wrote for this side that no record holds any more on their account, and the
    // instalments taken out of vouchers whose other records remain: named in the log and counted in the end
    // text, their entries kept. A voucher a refused record may be, or carries the number of, is that record's to
    // tell; one whose record left is told gone though a refusal foretells what a record would meet beside it. A
    // failed read is told and names nothing.
    void nombraSinRegistro()
    {
        std::vector<ComprobanteSinRegistro> ausentes;
        base::ErrorTrap trap([this](const base::Error& error) { return corrida_.trataError(error, ui::vbOKOnly | ui::vbCritical); });
        trap.step([&] {
            ausentes = comprobantesSinRegistro(clientes_, [this](const ClaveComprobante& clave, const std::string& cuenta) {
                return registros_.nombra(clave, cuenta) || sinNumero_.nombra(clave, cuenta) ||
                       nombradosEnRechazos_.contains(claveEnCuenta(clave, cuenta));
            });
        });
        for (const ComprobanteSinRegistro& ausente : ausentes)
            registraAusencia(fmt::format("el comprobante {} de la cuenta {} por {}", textoComprobante(ausente.clave),
                                         ausente.cuenta, FormatoNumerico(ausente.importe.toText(), 0)));
        const std::vector<CuotaSinRegistro>& cuotas = guardadas_.sinRegistro();
        for (const CuotaSinRegistro& cuota : cuotas)
            registraAusencia(fmt::format("la cuota de {} del comprobante {} de la cuenta {}",
                                         textoCuota(cuota.importe, cuota.vencimiento, cuota.total),
                                         textoComprobante(cuota.clave), cuota.cuenta));
        if (ausentes.size() == 1) ventana_.LblDetalle.caption += fmt::format(" 1 comprobante importado antes ya no está en {}", tabla_);
        if (ausentes.size() > 1)
            ventana_.LblDetalle.caption += fmt::format(" {} comprobantes importados antes ya no están en {}", ausentes.size(), tabla_);
        if (cuotas.size() == 1) ventana_.LblDetalle.caption += fmt::format(" 1 cuota importada antes ya no está en {}", tabla_);
        if (cuotas.size() > 1)
            ventana_.LblDetalle.caption += fmt::format(" {} cuotas importadas antes ya no están en {}", cuotas.size(), tabla_);
        ventana_.cambio();
    }

    void registraAusencia(const std::string& que) const
    {
        gDB_Dll().registraError(fmt::format("Tabla {}: {} se importó antes y ya no está en la tabla; se conserva", tabla_, que),
                                "ImportaSaldosCtaCte", 0);
    }

    // The record's batch with nothing tolerated and no box of its own: the refusal is listed and counted
    // with the others. A trigger's refusal (50000) is the user's rights on accounts, which the operator may
    // mend now and have the batch sent once more.
    ImportLoop::Escritura ejecutaLote(const ListaSentencias& lote, std::string& textoError)
    {
        constexpr ModoLote kSinAviso{.grabaError = true, .muestraMensaje = false, .armadoConTratamiento = false};
        bool fallo = false;
        long codigo = 0;
        std::string enviado;
        EjecutaLote(lote, kSinAviso, fallo, codigo, false, false, enviado, textoError);
        if (fallo && codigo == kSinAutorizacion) {
            const int respuesta = programPrompter().msgBox(
                "Este error se produjo porque el usuario actual no tiene autorizada todas las cuentas, por favor, entre en "
                "autorizacion de tareas, grupos, seleccione el usuario actual y marque todas las cuentas, cuando lo haya "
                "hecho, pulse SI para continuar con el proceso.. para abortar pulse no",
                ui::vbYesNo | ui::vbQuestion, "Atencion");
            if (respuesta != ui::vbYes) return ImportLoop::Escritura::Termina;
            fallo = false;
            codigo = 0;
            textoError.clear();
            EjecutaLote(lote, kSinAviso, fallo, codigo, false, false, enviado, textoError);
        }
        return fallo ? ImportLoop::Escritura::Fallido : ImportLoop::Escritura::Grabado;
    }

    std::string textoFallo(const std::string& textoError) const
    {
        std::string errores = textoError;
        errores.erase(errores.find_last_not_of("\r\n ") + 1);
        std::string texto = fmt::format("Tabla {}, registro {}: {}", tabla_, registro_, errores);
        gDB_Dll().registraError(texto, "ImportaSaldosCtaCte", 0);
        return texto;
    }

    Importar& ventana_;
    CorridaImportacion corrida_;
    const bool clientes_;
    const std::string tabla_;
    std::string ajuste_;
    db::Recordset origen_;
    std::int32_t registro_ = 0;
    RegistrosSaldo registros_;
    ComprobantesSinNumero sinNumero_;
    CuotasGuardadas guardadas_;
    // The vouchers on other customers' accounts that refusals named: not gone from the table.
    std::unordered_set<std::string> nombradosEnRechazos_;
    std::unordered_set<std::int64_t> diasEnCalendario_;
};

}  // namespace
}  // namespace movimientos

void Importar::ImportaSaldosCtaCte(std::string_view caption)
{
    const bool clientes = base::equalsIgnoringCase(caption, "Saldos de Clientes");
    if (!clientes && !base::equalsIgnoringCase(caption, "Saldos de Proveedores")) return;
    movimientos::SaldosCtaCte(*this, clientes).ejecuta();
}
