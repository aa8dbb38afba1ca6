#pragma once
// The voucher numbers of a cheque import that replaces what its earlier run wrote (its entry lines of one
// voucher type, marked Transmision 1), all inside the replacement's one transaction. A voucher that replaces
// one of the same cheque (the same bank and cheque number, as the earlier voucher's first line holds them)
// keeps that voucher's number, whatever else changed and wherever the cheque now stands; k vouchers of one
// cheque keep the k lowest numbers of that cheque's earlier vouchers, in the order they are written. That is
// decided with every voucher to come in view, so no voucher takes a number one after it keeps. The others
// take the earlier numbers no voucher keeps, lowest first, then the booklet's next ones.
//
// An earlier number is taken again only while a booklet numbers its branch for its letter and holds it in
// its range; the earlier numbers no voucher takes again are given back: no longer recorded as used, and the
// booklet not left past them. An unchanged source so keeps every number it had, a booklet moved to another
// branch numbers the replacement from its own next number, and no number stays used by no voucher.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace movimientos {

// What a run that replaced an earlier run's vouchers says after its counts.
inline constexpr std::string_view kReemplazanAnteriores = "; reemplazan los de la corrida anterior";

// The cheque a voucher is written for: its bank code and its cheque number, both trimmed.
struct ClaveCheque {
    std::string banco, numero;
    auto operator<=>(const ClaveCheque&) const = default;
};

class NumerosReemplazados {
public:
    // `tipo` as the numbering takes it ("CC"); `controlSiempre` as the task records its numbers.
    NumerosReemplazados(std::string tipo, bool controlSiempre) : tipo_(std::move(tipo)), controlSiempre_(controlSiempre)
    {
    }

    // The numbers the task's lines of the type hold, before they are removed, each with the cheque its
    // voucher's first line names (none without a bank) and whether a booklet of its branch would record it
    // again. A failed read raises base::Error.
    void lee();
    // The earlier numbers the vouchers to come keep: `cheques` holds the cheque of each voucher, in the order
    // they are written (none for one that names no cheque). Without it every earlier number is free.
    void reparte(const std::vector<std::optional<ClaveCheque>>& cheques);
    // The branch, number and letter of voucher `voucher` (from 0, in the order they are written): the number
    // it keeps, else the lowest earlier number no voucher keeps, else the booklet's next. False when there is
    // none (`fallo` says why).
    bool toma(std::size_t voucher, std::string& sucursal, std::string& numero, std::string& letra);
    // The statements that record the number `toma` gave last, for its voucher's transaction: a new number
    // advances its booklet; an earlier one keeps its used-number row. False when it could not be recorded.
    bool graba(const std::string& sistema, std::string& sentencias);
    // The statements that give back the earlier numbers no voucher took, once the earlier lines are removed.
    // False when they could not be worked out.
    bool devuelve(std::string& sentencias);

    // Why toma, graba or devuelve answered False: the type and, for a number, its branch, number and letter,
    // then the numbering's reason.
    const std::string& fallo() const { return fallo_; }
    // Whether the numbering has shown that reason in a box of its own.
    bool avisado() const { return avisado_; }
    // Whether `lee` found lines of the task's type, whatever their numbers: the run replaces an earlier one.
    bool hayAnteriores() const { return hayAnteriores_; }

private:
    struct Numero {
        std::int64_t numero = 0;
        std::string sucursal, letra;
        std::optional<ClaveCheque> cheque;
        bool conservable = false;  // a booklet of its branch would record it again
        bool guardado = false;     // a voucher to come keeps it
        bool tomado = false;
    };

    // The next earlier number no voucher keeps; none when they are all taken.
    std::optional<std::size_t> siguienteLibre();
    // Whether a number the booklet hands out is an earlier one that a voucher still to come keeps.
    bool guardadoParaOtro(const std::string& sucursal, const std::string& numero, const std::string& letra) const;
    bool falla(std::string fallo, bool avisado);

    std::string tipo_;
    bool controlSiempre_;
    std::vector<Numero> anteriores_;  // lowest first
    std::vector<std::optional<std::size_t>> guardados_;  // per voucher, the earlier number it keeps
    std::size_t libre_ = 0;  // where the walk over the earlier numbers no voucher keeps goes on
    bool anterior_ = false;  // the number taken last is an earlier one
    bool hayAnteriores_ = false;
    std::string sucursal_, numero_, letra_;
    std::string fallo_;
    bool avisado_ = false;
};

}  // namespace movimientos
