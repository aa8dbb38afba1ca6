/*
 * Builds the Spanish texts that name refused balance records and the ways past a refusal, and
 * reads from MV_ASIENTOS what the ERP already holds of a voucher on each account. Counts pick
 * singular or plural, and `registros` names record numbers for the other texts. The `salidas...`
 * functions choose one way out by what a Junto holds. comprobanteEnCuentas groups the ERP's lines
 * per account for textoCuentas to print, and its callers narrow it with their own SQL condition.
 */
#include "importer/movements/balances/BalanceRefusals.h"

#include "core/DB_Dll.h"
#include "core/Utilidades.h"
#include "importer/movements/EntryLines.h"
#include "platform/base/Text.h"
#include "platform/db/Recordset.h"

#include <fmt/format.h>

#include <algorithm>

namespace movimientos {

namespace {

// Records as the ways past name them, from the first four at most: "el registro 3", "los registros 3 y 4", "los
// registros 3, 4, 7 y otros de la lista"; with `uno`, one of them: "uno de los registros 3 y 4", "uno de los
// registros 3, 4, 7 u otro de la lista".
std::string registros(const std::vector<std::int32_t>& numeros, bool uno)
{
    // A single number takes the singular whatever `uno` says: {5} gives "el registro 5".
    if (numeros.size() == 1) return fmt::format("el registro {}", numeros.front());
    std::string texto = uno ? "uno de los registros " : "los registros ";
    // Only three numbers are ever written: {3, 4, 7, 9} gives "los registros 3, 4, 7 y otros de la
    // lista", while {3, 4, 7} gives "los registros 3, 4 y 7".
    const std::size_t nombrados = std::min<std::size_t>(numeros.size(), 3);
    // " y " goes only before the last number, and only when every number is shown; otherwise
    // numbers are joined with ", ".
    for (std::size_t i = 0; i < nombrados; ++i)
        texto += fmt::format("{}{}", i == 0 ? "" : (i + 1 == nombrados && numeros.size() <= 3 ? " y " : ", "), numeros[i]);
    if (numeros.size() > 3) texto += uno ? " u otro de la lista" : " y otros de la lista";
    return texto;
}

// Any count but 1, zero included, takes the plural.
std::string esos(std::size_t comprobantes) { return comprobantes == 1 ? "ese comprobante" : "esos comprobantes"; }

// "de" before records as `registros` names them: "del registro 1", "de uno de los registros 1 y 3".
std::string de(const std::string& registros) { return registros.starts_with("el ") ? "d" + registros : "de " + registros; }

}  // namespace

std::string salidasDeCambio(std::size_t comprobantes)
{
    return fmt::format("si el cambio fue un error, corrija el registro como lo muestra el ERP; si es otra partida o el "
                       "cambio es real, quite {} del ERP a mano y vuelva a importar",
                       esos(comprobantes));
}

// The verb follows the count of vouchers: 1 gives "puede", any other count "pueden".
std::string puedenSerEsteRegistro(const std::string& enElErp, std::size_t comprobantes)
{
    return fmt::format("el ERP tiene en esa cuenta {}, que {} ser este registro antes de un cambio", enElErp,
                       comprobantes == 1 ? "puede" : "pueden");
}

std::string talVezDeUnSinNumero()
{
    return "el del ERP puede ser también un comprobante que esta importación numeró para un registro sin número que la "
           "tabla ya no tiene";
}

std::string textoJunto(const ComprobantesSinNumero::Junto& junto)
{
    // Starts with "; " because it is appended to a message already written; it stays empty when
    // there are no others and no list.
    std::string texto;
    // `cuantos` picks the noun and `cuantosOtros` the verb: 2 and 1 give "; junto a esos
    // comprobantes se rechaza también …".
    if (junto.cuantosOtros > 0)
        texto = fmt::format("; junto a {} se {} también {}", esos(junto.cuantos), junto.cuantosOtros == 1 ? "rechaza" : "rechazan",
                            junto.otros);
    if (!junto.lista.empty()) texto += "; " + junto.lista;
    return texto;
}

void registraListas(const ComprobantesSinNumero::Junto& junto, std::string_view tabla, std::string_view rutina)
{
    // Each entry is logged as its own error under `rutina`, prefixed with the table.
    for (const std::string& entrada : junto.entradas) gDB_Dll().registraError(fmt::format("Tabla {}: {}", tabla, entrada), rutina, 0);
}

std::string salidasDeSinNumero(const ComprobantesSinNumero::Junto& junto)
{
    // The cases are tried in order: records lacking cuen_fte or DH_fte, then numbered records, and
    // only then the general advice of salidasDeCambio. The first case that holds records decides
    // the whole text.
    if (!junto.incompletos.empty())
        return fmt::format("si {} es {}, corrija en él cuen_fte o DH_fte y vuelva a importar: tomará el comprobante que es; si "
                           "no, quite {} del ERP a mano y vuelva a importar",
                           registros(junto.incompletos, true), junto.cuantos == 1 ? "ese comprobante" : "uno de esos comprobantes",
                           esos(junto.cuantos));
    if (!junto.numerados.empty()) {
        // The verb's number follows the count of numbered records, not of vouchers.
        const bool uno = junto.numerados.size() == 1;
        return fmt::format("si el cambio fue un error, corrija el registro como lo muestra el ERP: conservará el comprobante, y "
                           "{} {} por llevar su número; si es otra partida o el cambio es real, quite {} del ERP a mano y "
                           "vuelva a importar",
                           registros(junto.numerados, false), uno ? "quedará rechazado" : "quedarán rechazados",
                           esos(junto.cuantos));
    }
    return salidasDeCambio(junto.cuantos);
}

std::string salidasDeNumerado(const ComprobantesSinNumero::Junto& junto)
{
    const std::string tras = "quite ese comprobante del ERP a mano y vuelva a importar: este registro se escribirá entonces "
                             "con su número";
    // Incomplete records take precedence. Otherwise the unnumbered records are named through `de`:
    // {2, 6} gives "si el cambio de uno de los registros 2 y 6 fue un error", and {2} gives "del
    // registro 2".
    if (!junto.incompletos.empty())
        return fmt::format("si {} es ese comprobante, corrija en él cuen_fte o DH_fte y vuelva a importar: lo tomará, y este "
                           "registro quedará rechazado por llevar su número; si no, {}",
                           registros(junto.incompletos, true), tras);
    return fmt::format("si el cambio {} fue un error, corrija ese registro como lo muestra el ERP: conservará el "
                       "comprobante, y este registro quedará rechazado por llevar su número; si no, {}",
                       de(registros(junto.sinNumero, true)), tras);
}

std::vector<ComprobanteEnCuenta> comprobanteEnCuentas(const ClaveComprobante& clave, const std::string& donde)
{
    DB_Dll& erp = gDB_Dll();
    const auto sql = [&erp](const std::string& texto) { return erp.SQLValue(base::Value(texto)); };
    db::Recordset filas;
    // `donde` is inserted inside the parentheses as a SQL condition, while the key parts go
    // through SQLValue. A line with TRANSMISION kTransmisionSaldos counts only when its SECUENCIA
    // is 1. Ordering by account, then ID, keeps each account's lines together for the grouping
    // below.
    erp.abreSinTratamiento(
        fmt::format("SELECT A.CUENTA, A.FECHA, A.[DEBE-HABER], A.IMPORTE, A.VENCIMIENTO, A.CABIMPORTE, A.TRANSMISION, "
                    "A.SECUENCIA FROM MV_ASIENTOS A LEFT JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO WHERE A.TC = {} AND "
                    "A.SUCURSAL = {} AND A.NUMERO = {} AND A.LETRA = {} AND NOT (A.TRANSMISION = {} AND A.SECUENCIA <> 1) "
                    "AND ({}) ORDER BY A.CUENTA, A.ID",
                    sql(clave.tc), sql(clave.sucursal), sql(clave.numero), sql(clave.letra), kTransmisionSaldos, donde),
        filas);
    Utilidades& util = gUtilidades();
    const auto valor = [&filas](std::size_t columna) -> const base::Value& { return filas.field(columna).value(); };
    // Non-numeric amounts, Null included, read as zero.
    const auto monto = [](const base::Value& v) { return v.isNumeric() ? v.toCurrency() : base::Currency(); };
    const auto es = [](const base::Value& v, std::int64_t numero) { return v.isNumeric() && v.toInteger() == numero; };
    std::vector<ComprobanteEnCuenta> cuentas;
    std::size_t lineas = 0;
    for (; !filas.eof(); filas.moveNext()) {
        const std::string cuenta = base::trim(util.NuloACadena(valor(0)));
        // A new entry starts whenever the trimmed account changes, which relies on the ORDER BY,
        // and the per-account line counter restarts with it.
        if (cuentas.empty() || cuentas.back().cuenta != cuenta) {
            cuentas.push_back({cuenta, {}, true});
            lineas = 0;
        }
        ComprobanteEnCuenta& enCuenta = cuentas.back();
        enCuenta.lineas += (enCuenta.lineas.empty() ? "" : " y ") +
                           textoPartida(valor(1), base::trim(util.NuloACadena(valor(2))), monto(valor(3)), valor(4),
                                        monto(valor(5)));
        // This flag is rewritten on every row. It stays true only for an account whose single line
        // is a balance transmission's SECUENCIA 1; a second line on that account sets it false.
        enCuenta.unaPrimeraPropia = ++lineas == 1 && es(valor(6), kTransmisionSaldos) && es(valor(7), 1);
    }
    return cuentas;
}

std::vector<ComprobanteEnCuenta> cuentasDeOtrosClientes(const ClaveComprobante& clave, const std::string& cuenta)
{
    // Another account counts when MA_CUENTAS marks it 'CL', or when its line is a
    // balance-transmission first line with IDVENDEDOR set. The LEFT JOIN keeps accounts absent
    // from MA_CUENTAS for that second test.
    return comprobanteEnCuentas(clave, fmt::format("A.CUENTA <> {} AND (C.TIPOVISTA = 'CL' OR (A.TRANSMISION = {} AND "
                                                   "A.SECUENCIA = 1 AND A.IDVENDEDOR IS NOT NULL))",
                                                   gDB_Dll().SQLValue(base::Value(cuenta)), kTransmisionSaldos));
}

bool tieneLineas(const ClaveComprobante& clave, const std::string& cuenta)
{
    DB_Dll& erp = gDB_Dll();
    const auto sql = [&erp](const std::string& texto) { return erp.SQLValue(base::Value(texto)); };
    db::Recordset filas;
    // Applies the same exclusion of later balance-transmission lines as comprobanteEnCuentas,
    // counted on the one account.
    erp.abreSinTratamiento(fmt::format("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = {} AND SUCURSAL = {} AND NUMERO = {} AND "
                                       "LETRA = {} AND CUENTA = {} AND NOT (TRANSMISION = {} AND SECUENCIA <> 1)",
                                       sql(clave.tc), sql(clave.sucursal), sql(clave.numero), sql(clave.letra), sql(cuenta),
                                       kTransmisionSaldos),
                           filas);
    // No row, or a non-numeric count, reads as no lines.
    return !filas.eof() && filas.field(0).value().isNumeric() && filas.field(0).value().toInteger() > 0;
}

std::string textoCuentas(const std::vector<ComprobanteEnCuenta>& cuentas)
{
    std::string texto;
    // An empty list gives an empty text; two accounts read "la cuenta A, … y la cuenta B, …".
    for (const ComprobanteEnCuenta& enCuenta : cuentas)
        texto += fmt::format("{}la cuenta {}, {}", texto.empty() ? "" : " y ", enCuenta.cuenta, enCuenta.lineas);
    return texto;
}

}  // namespace movimientos
