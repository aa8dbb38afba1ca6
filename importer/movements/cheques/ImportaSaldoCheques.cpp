// The opening cheque balance of the tab-separated file "d:\libro5.txt" becomes one opening voucher "  SI":
// every line with a date and an amount is a line of its one entry in MV_ASIENTOS, numbered in the month and
// period of the first such line, where all its lines are booked.
//
// The file is read whole before anything is written: a line whose date or amount cannot be read, or whose
// side is not plain, rejects it, named by line and fields; so does a line that may carry an amount and has no
// date, or that carries one and has no account, since a cheque left out or booked to no account would leave
// the books wrong while the run says it went well; and so does a file whose debits and credits differ, since
// the entry would not balance (the file carries its own closing line). A dated line without an amount is
// written nowhere and named, each in the error log and all in one box, however short the line is.
//
// The voucher is then one transaction that first removes the lines an earlier run of the file wrote, so a
// second run replaces the first under the number the first one held; its number is recorded in the same
// transaction, so the stock opening never takes the same one. A file with no line to write removes nothing:
// the earlier voucher stays, and the task says which. The task ends with the file's own counts (its lines
// read, written and left out) and whether they replaced an earlier run's voucher, or with what stopped it.

#include "core/Configuracion.h"
#include "core/DB_Dll.h"
#include "core/FormattingHelpers.h"
#include "core/ProgramServices.h"
#include "core/StatementBuilders.h"
#include "core/Utilidades.h"
#include "importer/Importar.h"
#include "importer/OpenTransaction.h"
#include "importer/movements/EntryLines.h"
#include "importer/movements/cheques/ChequeLines.h"
#include "importer/movements/cheques/ReplacedNumbers.h"
#include "numbering/EntryChecks.h"
#include "numbering/VoucherTypes.h"
#include "platform/base/DateParsing.h"
#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/os/PathMapping.h"
#include "platform/os/TextFile.h"
#include "platform/ui/Prompter.h"

#include <fmt/format.h>
#include <deque>
#include <vector>

namespace {

constexpr std::string_view kRutina = "ImportaSaldoCheques";
constexpr std::string_view kArchivo = "d:\\libro5.txt";
constexpr std::string_view kTipo = "SI";
constexpr std::string_view kTipoGrabado = "  SI";
constexpr std::string_view kSinImporte = "sin importe en los campos 10 y 11";
// The lines without an amount a box names; the error log has every one.
constexpr std::size_t kNombradas = 5;

// A line of the file that writes: everything but the voucher's number and its entry number.
struct LineaLeida {
    movimientos::LineaSaldoCheque linea;
    std::int32_t numeroLinea = 0;
};

// The lines are kept where they were read: a file of many lines is never copied over as the list grows.
using Lineas = std::deque<LineaLeida>;

class SaldoCheques {
public:
    explicit SaldoCheques(Importar& ventana) : ventana_(ventana), ruta_(os::mapWindowsPath(kArchivo)) {}

    void ejecuta()
    {
        gCampos.clear();
        Lineas lineas;
        try {
            lineas = lee();
        } catch (const base::Error& error) {
            avisa(error.description(), ui::vbOKOnly | ui::vbCritical);
            ventana_.LblDetalle.caption = error.description();
            return termina(" ---> ERROR");
        }
        if (lineas.empty()) return sinCheques();
        avisaSinImporte();
        if (!numerado()) return termina(" ---> ERROR", 0);
        if (graba(lineas))
            return termina(" ---> FINALIZADO", static_cast<std::int32_t>(lineas.size()), numeros_.hayAnteriores());
        termina(" ---> DETENIDO", 0);
    }

private:
    void avisa(const std::string& mensaje, int estilo) const
    {
        gDB_Dll().registraError(mensaje, kRutina, 0);
        programPrompter().msgBox(mensaje, estilo, "");
    }

    // The dated lines without an amount as a box names them: "línea 5", "líneas 3, 5 y 7", or the first few
    // and how many more, "líneas 3, 5, 7, 9, 11 y 20 más".
    std::string lineasSinImporte() const
    {
        std::vector<std::string> nombradas;
        for (std::size_t i = 0; i < sinImporte_.size() && i < kNombradas; ++i) nombradas.push_back(std::to_string(sinImporte_[i]));
        if (sinImporte_.size() > kNombradas) nombradas.push_back(fmt::format("{} más", sinImporte_.size() - kNombradas));
        return fmt::format("{} {}", sinImporte_.size() == 1 ? "línea" : "líneas", Enumera(nombradas));
    }

    // Where the lines a box leaves unnamed are: empty when it names them all.
    std::string listaCompleta() const
    {
        if (sinImporte_.size() <= kNombradas) return {};
        return fmt::format("; la lista completa está en el registro de errores {}", gDB_Dll().rutaRegistroErrores().string());
    }

    // One box for all the dated lines without an amount, however many: each has had its own log line.
    void avisaSinImporte() const
    {
        if (sinImporte_.empty()) return;
        avisa(fmt::format("{}, {}: {}, {}{}", ruta_.string(), lineasSinImporte(), kSinImporte,
                          sinImporte_.size() == 1 ? "no se grabó" : "no se grabaron", listaCompleta()),
              ui::vbOKOnly | ui::vbExclamation);
    }

    // A file with no line to write replaces nothing, so an earlier run's voucher stays as it was. The end
    // text alone would read as a load that went well: the operator is told, in one box, that nothing was
    // loaded and which voucher the ERP keeps. Without an earlier voucher the counts say all there is.
    void sinCheques()
    {
        std::vector<std::string> anteriores;
        try {
            anteriores = comprobantesAnteriores();
        } catch (const base::Error& error) {
            avisa("Saldo inicial de cheques anterior: " + error.description(), ui::vbOKOnly | ui::vbCritical);
            return termina(" ---> ERROR", 0);
        }
        if (anteriores.empty()) {
            avisaSinImporte();
            return termina(" ---> FINALIZADO", 0);
        }
        const std::string cuales = Enumera(anteriores);
        const std::string sinImporte =
            sinImporte_.empty() ? std::string()
                                : fmt::format(" ({}: {}{})", lineasSinImporte(), kSinImporte, listaCompleta());
        avisa(fmt::format("{} no tiene ningún cheque{}: no se grabó nada y se {} {}", ruta_.string(), sinImporte,
                          anteriores.size() == 1 ? "conserva el comprobante anterior" : "conservan los comprobantes anteriores",
                          cuales),
              ui::vbOKOnly | ui::vbExclamation);
        termina(" ---> FINALIZADO", 0);
    }

    // The vouchers an earlier run of the file wrote, as the other messages name a voucher: "SI 0001-00000001-X".
    // A failed read raises base::Error.
    static std::vector<std::string> comprobantesAnteriores()
    {
        const Utilidades& util = gUtilidades();
        db::Recordset filas;
        gDB_Dll().abreSinTratamiento(fmt::format("SELECT DISTINCT SUCURSAL, NUMERO, LETRA FROM MV_ASIENTOS WHERE TC = '{}' "
                                                 "AND TRANSMISION = 1 ORDER BY SUCURSAL, NUMERO, LETRA",
                                                 kTipoGrabado),
                                     filas);
        std::vector<std::string> comprobantes;
        for (; !filas.eof(); filas.moveNext())
            comprobantes.push_back(fmt::format("{} {}-{}-{}", kTipo, base::trim(util.NuloACadena(filas.field("SUCURSAL").value())),
                                               base::trim(util.NuloACadena(filas.field("NUMERO").value())),
                                               base::trim(util.NuloACadena(filas.field("LETRA").value()))));
        gDB_Dll().CierraRecordset(filas);
        return comprobantes;
    }

    // A stop the numbering caused: the replacement undone, its reason in the error log, and shown too unless
    // the numbering has shown its own box.
    void detiene()
    {
        transaccion_.deshace();
        const std::string mensaje = fmt::format("{}: {}", ruta_.string(), numeros_.fallo());
        if (numeros_.avisado()) gDB_Dll().registraError(mensaje, kRutina, 0);
        else avisa(mensaje, ui::vbOKOnly | ui::vbCritical);
    }

    [[noreturn]] void rechaza(std::string_view que, std::string_view porque) const
    {
        throw base::Error(13, fmt::format("{}{}: {}", ruta_.string(), que, porque), std::string(kRutina));
    }

    [[noreturn]] void rechaza(std::int32_t linea, int campo, std::string_view porque) const
    {
        rechaza(fmt::format(", línea {}, campo {}", linea, campo), porque);
    }

    // A date as the file must hold one: a calendar day, with or without its time. A time alone would read
    // as a day of 1899.
    static std::optional<base::DateTime> fecha(const std::string& texto)
    {
        if (texto.find_first_of("/-") == std::string::npos) return std::nullopt;
        return base::parseDate(texto);
    }

    base::DateTime fecha(const std::vector<std::string>& campos, std::size_t indice, std::int32_t linea) const
    {
        const std::string texto = base::trim(campos[indice]);
        const std::optional<base::DateTime> leida = fecha(texto);
        if (!leida) rechaza(linea, static_cast<int>(indice + 1), fmt::format("\"{}\" no es una fecha", texto));
        return *leida;
    }

    base::Currency importe(const std::vector<std::string>& campos, std::size_t indice, std::int32_t linea) const
    {
        const std::string texto = base::trim(campos[indice]);
        if (texto.empty()) return {};
        const std::optional<base::Currency> valor = base::Currency::parse(texto);
        if (!valor) rechaza(linea, static_cast<int>(indice + 1), fmt::format("\"{}\" no es un importe", texto));
        return *valor;
    }

    // Whether field 10 or 11 (trimmed) holds an amount a heading never does: a number other than 0, or figures
    // the file cannot read as one ("800,50"). A heading's words carry no figures.
    static bool esImporte(const std::string& texto)
    {
        if (const std::optional<base::Currency> valor = base::Currency::parse(texto)) return *valor != base::Currency();
        return texto.find_first_of("0123456789") != std::string::npos;
    }

    // Whether it may hold an amount: anything but empty or 0. "800,50" is no number, but it is an amount
    // all the same.
    static bool puedeSerImporte(const std::string& texto)
    {
        const std::optional<base::Currency> valor = base::Currency::parse(texto);
        return !texto.empty() && !(valor && *valor == base::Currency());
    }

    // A line whose field 2 is not a date is one the entry can do without only when it carries no amount:
    // a blank date beside anything that may be an amount is a cheque (or a totals line) that cannot be
    // booked, so the file is refused naming it; a heading's words in fields 10 and 11 are no amount, figures
    // there are. Returns normally when the line is to be passed over.
    void sinFecha(const std::string& texto, const std::string& debe, const std::string& haber, std::int32_t linea) const
    {
        if (!texto.empty()) {
            if (esImporte(debe) || esImporte(haber)) rechaza(linea, 2, fmt::format("\"{}\" no es una fecha", texto));
            return;
        }
        std::string lleva;
        if (puedeSerImporte(debe)) lleva = "debe " + debe;
        if (puedeSerImporte(haber)) lleva += (lleva.empty() ? "haber " : ", haber ") + haber;
        if (!lleva.empty()) rechaza(linea, 2, fmt::format("está vacío y hace falta una fecha ({})", lleva));
    }

    static std::string enLineas(std::int32_t cuantas) { return fmt::format("{} {}", cuantas, cuantas == 1 ? "línea" : "líneas"); }

    // Every line that writes, in the file's order, debits and credits equal. Raises naming the path, or the
    // line and field.
    //
    // A line of fewer than 10 fields whose field 2 is a date is read with its missing fields empty: it has no
    // amount, so it is named and not written, as a line of 0 and 0 is; its amount saved into another field
    // would otherwise be left out unseen. Without a date it is a note or a heading, and passed over.
    Lineas lee()
    {
        std::optional<os::TextReader> abierto;
        try {
            abierto.emplace(ruta_);
        } catch (const base::Error& error) {
            throw base::Error(error.number(), fmt::format("{}: {}", ruta_.string(), error.description()), std::string(kRutina));
        }
        os::TextReader& archivo = *abierto;
        Lineas lineas;
        std::int32_t numero = 0, contador = 0, lineasDebe = 0, lineasHaber = 0;
        base::Currency debitos, creditos;
        while (const std::optional<std::string> texto = archivo.readLine()) {
            ++numero;
            std::string linea = *texto;
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            std::vector<std::string> campos = base::split(linea, "\t");
            if (campos.size() < 10 && (campos.size() < 2 || !fecha(base::trim(campos[1])))) continue;
            // A spreadsheet saves a line without its empty trailing fields: ten fields are a debit without
            // a credit.
            if (campos.size() < 11) campos.resize(11);
            ++contador;
            const std::string textoFecha = base::trim(campos[1]);
            const std::optional<base::DateTime> leida = fecha(textoFecha);
            if (!leida) {
                sinFecha(textoFecha, base::trim(campos[9]), base::trim(campos[10]), numero);
                continue;
            }
            LineaLeida nueva;
            nueva.numeroLinea = numero;
            movimientos::LineaSaldoCheque& l = nueva.linea;
            l.fecha = *leida;
            if (!base::trim(campos[2]).empty()) l.vencimiento = fecha(campos, 2, numero);
            const base::Currency debe = importe(campos, 9, numero);
            const base::Currency haber = importe(campos, 10, numero);
            if (debe > base::Currency()) {
                if (haber != base::Currency())
                    rechaza(fmt::format(", línea {}, campos 10 y 11", numero),
                            fmt::format("tiene debe ({}) y haber ({}); una línea va a un solo lado", debe.toText(),
                                        haber.toText()));
                l.debeHaber = 'D';
                l.importe = debe;
                debitos = debitos + debe;
                ++lineasDebe;
            } else if (haber < base::Currency()) {
                // A credit below zero is no side a line can take, whatever the debit beside it.
                if (debe != base::Currency())
                    rechaza(fmt::format(", línea {}, campos 10 y 11", numero),
                            fmt::format("el debe ({}) y el haber ({}) son negativos", debe.toText(), haber.toText()));
                rechaza(numero, 11, fmt::format("el haber es negativo ({}) y no hay debe", haber.toText()));
            } else if (haber != base::Currency()) {
                l.debeHaber = 'H';
                l.importe = haber;
                creditos = creditos + haber;
                ++lineasHaber;
            } else if (debe < base::Currency()) {
                rechaza(numero, 10, fmt::format("el debe es negativo ({}) y no hay haber", debe.toText()));
            } else {
                sinImporte_.push_back(numero);
                gDB_Dll().registraError(fmt::format("{}, línea {}: {}, no se grabó", ruta_.string(), numero, kSinImporte),
                                        kRutina, 0);
                continue;
            }
            l.cuenta = base::trim(campos[0]);
            // The file reads no chart, so an account is written as given; a blank one would book the figure
            // to no account at all.
            if (l.cuenta.empty())
                rechaza(numero, 1,
                        fmt::format("está vacío y hace falta una cuenta ({})",
                                    l.debeHaber == 'D' ? "debe " + base::trim(campos[9]) : "haber " + base::trim(campos[10])));
            l.detalle = campos.size() >= 12 ? base::trim(campos[11]) : std::string("Saldo inicial");
            l.tc = std::string(kTipoGrabado);
            l.secuencia = contador;
            const std::string banco = base::trim(campos[7]);
            if (!banco.empty())
                l.cheque = movimientos::DatosCheque{"-" + base::trim(campos[8]), 1, 48, gUtilidades().RellenaCodigo(banco, 4)};
            lineas.push_back(std::move(nueva));
        }
        if (debitos != creditos)
            rechaza("", fmt::format("el debe suma {} en {} y el haber {} en {}; difieren en {} y el asiento no balancea",
                                    debitos.toText(), enLineas(lineasDebe), creditos.toText(), enLineas(lineasHaber),
                                    (debitos > creditos ? debitos - creditos : creditos - debitos).toText()));
        leidas_ = numero;
        omitidas_ = numero - static_cast<std::int32_t>(lineas.size());
        return lineas;
    }

    // The voucher's number, inside the replacement's transaction: the earlier run's voucher read and removed,
    // its number taken again, else the booklet's next one.
    bool numerado()
    {
        tipoReg_ = ObtieneTipoRegCont(std::string(kTipo));
        std::string debeHaber, es;
        ObtieneDatosTipoComprobante(std::string(kTipo), sistema_, debeHaber, es);
        if (!transaccion_.comienza()) return false;
        try {
            numeros_.lee();
        } catch (const base::Error& error) {
            transaccion_.deshace();
            avisa("Saldo inicial de cheques anterior: " + error.description(), ui::vbOKOnly | ui::vbCritical);
            return false;
        }
        if (!transaccion_.ejecuta("DELETE MV_ASIENTOS WHERE TC = '  SI' AND TRANSMISION = 1", "Saldo inicial de cheques anterior: "))
            return false;
        if (numeros_.toma(0, sucursal_, numero_, letra_)) return true;
        detiene();
        return false;
    }

    // This file's lines written, the number recorded, the earlier numbers no voucher holds again given back:
    // with the removal of the earlier run's lines, all or nothing.
    bool graba(Lineas& lineas)
    {
        // One entry: numbered in the month and period of its first line, and booked there whole.
        const base::DateTime primera = lineas.front().linea.fecha;
        const int mes = primera.month();
        const int periodo = movimientos::periodoDe(primera);
        const std::int32_t asiento = ObtieneNroAsiento(base::Value(mes), base::Value(periodo), tipoReg_);
        if (asiento <= 0) {
            avisa(fmt::format("{}: no hay número de asiento para el mes {} del período {}; no se graba nada",
                              ruta_.string(), mes, periodo),
                  ui::vbOKOnly | ui::vbCritical);
            return false;
        }
        for (LineaLeida& leida : lineas) {
            movimientos::LineaSaldoCheque& l = leida.linea;
            l.tipoReg = tipoReg_;
            l.sucursal = sucursal_;
            l.numero = numero_;
            l.letra = letra_;
            l.mesOperativo = mes;
            l.periodo = periodo;
            l.numeroAsiento = asiento;
            if (!transaccion_.ejecuta(movimientos::lineaSaldoCheque(l), fmt::format("{}, línea {}: ", ruta_.string(), leida.numeroLinea)))
                return false;
        }
        std::string numeracion;
        if (!numeros_.graba(sistema_, numeracion) || !numeros_.devuelve(numeracion)) {
            detiene();
            return false;
        }
        return (numeracion.empty() ||
                transaccion_.ejecuta(numeracion, fmt::format("Número {}{}{} de SI: ", sucursal_, numero_, letra_))) &&
               transaccion_.confirma();
    }

    // The end, its text the file's own counts: the lines read, those written (none when the task stops) and
    // those the file's rules leave out; then, when they took the place of an earlier run's voucher, so.
    void termina(std::string_view fin, std::int32_t grabadas, bool reemplazan = false)
    {
        ventana_.LblDetalle.caption = fmt::format("Leidas {} Grabadas:{} Omitidas: {}{}", leidas_, grabadas, omitidas_,
                                                  reemplazan ? movimientos::kReemplazanAnteriores : "");
        termina(fin);
    }

    // The end after what stopped it has been put in LblDetalle.
    void termina(std::string_view fin)
    {
        ventana_.lblTabla.caption += fin;
        if (fin == " ---> FINALIZADO") ventana_.LblDetalle.caption += fin;
        ventana_.cambio();
    }

    Importar& ventana_;
    std::filesystem::path ruta_;
    Reconstruccion transaccion_;
    movimientos::NumerosReemplazados numeros_{std::string(kTipo), true};
    std::vector<std::int32_t> sinImporte_;  // the dated lines without an amount, by their number in the file
    std::int32_t leidas_ = 0, omitidas_ = 0;  // lines of the file
    std::string tipoReg_, sistema_, sucursal_, numero_, letra_;
};

}  // namespace

void Importar::ImportaSaldoCheques() { SaldoCheques(*this).ejecuta(); }

void Importar::Command3_Click()
{
    if (running_) return;
    entraEnEjecucion();
    CmdCancelar.enabled = false;  // the file is read and written to its end
    Cancelado = false;
    lblTabla.caption = "Saldo inicial de cheques";
    cambio();
    ImportaSaldoCheques();
    vuelveAReposo();
}
