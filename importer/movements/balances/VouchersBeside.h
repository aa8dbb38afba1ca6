#pragma once
// How a balance refusal beside vouchers the ERP holds names them, and the other records refused beside them,
// in words whose length does not grow with them: the three vouchers nearest the record's own figures and three
// other records, then how many more. The full list of an account and series goes to the error log once a run,
// at the first refusal that leaves names out, and each such refusal points to it.

#include "importer/movements/balances/BalanceRecords.h"
#include "importer/movements/balances/UnnumberedCandidates.h"
#include "importer/movements/balances/UnnumberedVouchers.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace movimientos {

class JuntoAComprobantes {
public:
    // `rechazados`: the records refused beside each voucher of `candidatos`, in the table's order.
    JuntoAComprobantes(const RegistrosSaldo& registros, const std::vector<CandidatoSinNumero>& candidatos,
                       const std::unordered_map<std::size_t, std::vector<std::int32_t>>& rechazados);

    // Record `numero` refused beside `comprobantes`, as its refusal names them: nearest first to the figures of
    // `propio` (the record without a number itself, whose VAT figures are compared too), else lowest number
    // first. `conLista` points to the full lists where names are left out.
    ComprobantesSinNumero::Junto nombra(std::int32_t numero, const std::vector<std::size_t>& comprobantes,
                                        const RegistrosSaldo::Registro* propio, bool conLista = true);

private:
    struct Hash {
        std::size_t operator()(const std::vector<std::int32_t>& numeros) const;
    };

    // Calls `cada` with every record but `numero` refused beside any of `comprobantes`, in the table's order.
    template <typename Cada>
    void cadaOtro(std::int32_t numero, const std::vector<std::size_t>& comprobantes, Cada cada) const;
    // A voucher as refusals name it, and a record as another's refusal names it ("el registro 2, AN
    // 0000-00000001-X de la cuenta 1120106, del ..."): put into words once, for the refusals that name them.
    const std::string& texto(std::size_t candidato);
    const std::string& textoRegistro(std::int32_t numero);
    std::string escribeRegistro(std::int32_t numero) const;
    // The account and series of a voucher, as its full list is keyed.
    std::string lista(std::size_t candidato) const;
    // The full list of the vouchers of an account and series records are refused beside, and of those records.
    std::string entrada(const std::string& clave);

    const RegistrosSaldo& registros_;
    const std::vector<CandidatoSinNumero>& candidatos_;
    const std::unordered_map<std::size_t, std::vector<std::int32_t>>& rechazados_;
    // The records refused beside a voucher, one copy for every voucher beside which the same ones are.
    std::unordered_set<std::vector<std::int32_t>, Hash> conjuntos_;
    std::vector<const std::vector<std::int32_t>*> conjuntoDe_;  // by candidate; none beside it, null
    std::map<std::string, std::vector<std::size_t>> porLista_;                       // by lista
    std::vector<const std::string*> listaDe_;                   // by candidate; none beside it, null
    std::unordered_set<std::string> listadas_;  // the lists written to the error log this run
    std::unordered_map<std::size_t, std::string> textos_;            // by candidate
    std::unordered_map<std::int32_t, std::string> textosRegistro_;  // by record
};

}  // namespace movimientos
