#include "importer/movements/balances/StoredInstalments.h"

#include "core/DB_Dll.h"
#include "importer/movements/EntryLines.h"
#include "platform/db/Recordset.h"

#include <fmt/format.h>

namespace movimientos {

std::optional<CuotasGuardadas::Forma> CuotasGuardadas::forma(const base::Value& importe, const base::Value& vencimiento,
                                                             const base::Value& total)
{
    if (!importe.isNumeric()) return std::nullopt;
    // A record whose total is empty writes 0: a line without one is compared as such, never passed by.
    const base::Currency delTotal = total.isNumeric() ? total.toCurrency() : base::Currency();
    if (vencimiento.isNull()) return Forma{importe.toCurrency(), std::nullopt, delTotal};
    if (vencimiento.kind() == base::Value::Kind::DateTime) return Forma{importe.toCurrency(), vencimiento.asDateTime(), delTotal};
    return std::nullopt;
}

CuotasGuardadas::Destino CuotasGuardadas::destino(const RegistrosSaldo& registros, std::int32_t numero)
{
    auto decidido = destinos_.find(numero);
    if (decidido == destinos_.end()) {
        compara(registros, registros.registro(numero).comprobante);
        decidido = destinos_.find(numero);
    }
    Destino destino = std::move(decidido->second);
    destinos_.erase(decidido);
    return destino;
}

void CuotasGuardadas::compara(const RegistrosSaldo& registros, std::size_t comprobante)
{
    const std::vector<std::int32_t>& numeros = registros.registrosDe(comprobante);
    const RegistrosSaldo::Registro& primero = registros.registro(numeros.front());
    Guardadas guardadas = lee(primero.clave, primero.cuenta);
    // Each record takes a line of its own kind first (with the VAT figures for the voucher's first record,
    // without for the others); only then a line of the other kind: the voucher's figures on every line, as
    // the lines were written while every instalment repeated them, or none on the line of an instalment that
    // is now the first because the first was taken out of the table. A first record refused once and mended
    // thus never takes the line of an instalment alike it, which would leave the voucher's VAT unbooked.
    std::vector<std::int32_t> sinLinea;
    for (const bool mismaClase : {true, false}) {
        std::vector<std::int32_t> pendientes;
        for (const std::int32_t numero : mismaClase ? numeros : sinLinea) {
            const auto& cuota = registros.registro(numero).cuota;
            if (guardadas.ajenas || (cuota && empareja(guardadas, *cuota, mismaClase)))
                destinos_[numero] = Destino{Destino::Tipo::Importada, {}};
            else
                pendientes.push_back(numero);
        }
        sinLinea = std::move(pendientes);
    }
    if (guardadas.ajenas) return;
    std::string sinPar;
    for (const auto& [forma, lineas] : guardadas.propias) {
        const auto& [importe, vence, total] = forma;
        const base::Value vencimiento = vence ? base::Value(*vence) : base::Value::null();
        for (std::int32_t i = 0; i < lineas.conIva + lineas.sinIva; ++i) {
            sinPar += (sinPar.empty() ? "" : " y ") + textoCuota(importe, vencimiento, total);
            if (sinLinea.empty()) sinRegistro_.push_back({primero.clave, primero.cuenta, importe, vencimiento, total});
        }
    }
    for (const std::int32_t numero : sinLinea)
        destinos_[numero] = sinPar.empty() ? Destino{Destino::Tipo::Nueva, {}}
                                           : Destino{Destino::Tipo::Cambiada, sinPar, guardadas.primeras == 1};
}

bool CuotasGuardadas::empareja(Guardadas& guardadas, const RegistrosSaldo::Cuota& cuota, bool mismaClase)
{
    const auto escrita = forma(base::Value(cuota.importe), cuota.vencimiento, base::Value(cuota.total));
    const auto iguales = escrita ? guardadas.propias.find(*escrita) : guardadas.propias.end();
    if (iguales == guardadas.propias.end()) return false;
    Lineas& lineas = iguales->second;
    std::int32_t& libres = cuota.conIva == mismaClase ? lineas.conIva : lineas.sinIva;
    if (libres == 0) return false;
    --libres;
    return true;
}

CuotasGuardadas::Guardadas CuotasGuardadas::lee(const ClaveComprobante& clave, const std::string& cuenta)
{
    DB_Dll& erp = gDB_Dll();
    const auto sql = [&erp](const std::string& texto) { return erp.SQLValue(base::Value(texto)); };
    db::Recordset filas;
    erp.abreSinTratamiento(fmt::format("SELECT SECUENCIA, TRANSMISION, IMPORTE, VENCIMIENTO, CABIMPORTE, LIVA_TOTAL FROM "
                                       "MV_ASIENTOS WHERE TC = {} AND SUCURSAL = {} AND NUMERO = {} AND LETRA = {} AND "
                                       "CUENTA = {}",
                                       sql(clave.tc), sql(clave.sucursal), sql(clave.numero), sql(clave.letra), sql(cuenta)),
                           filas);
    const auto es = [](const base::Value& valor, std::int64_t numero) {
        return valor.isNumeric() && valor.toInteger() == numero;
    };
    Guardadas guardadas;
    for (; !filas.eof(); filas.moveNext()) {
        if (!es(filas.field("TRANSMISION").value(), kTransmisionSaldos)) {
            guardadas.ajenas = true;
            break;
        }
        // This import's balancing line stands on the account only when the account is the adjustment one.
        if (!es(filas.field("SECUENCIA").value(), 1)) continue;
        ++guardadas.primeras;
        const auto escrita =
            forma(filas.field("IMPORTE").value(), filas.field("VENCIMIENTO").value(), filas.field("CABIMPORTE").value());
        if (!escrita) continue;
        const base::Value iva = filas.field("LIVA_TOTAL").value();
        Lineas& lineas = guardadas.propias[*escrita];
        ++(iva.isNumeric() && iva.toCurrency() != base::Currency() ? lineas.conIva : lineas.sinIva);
    }
    return guardadas;
}

}  // namespace movimientos
