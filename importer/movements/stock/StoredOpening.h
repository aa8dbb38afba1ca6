#pragma once
// The opening stock the movements already hold (the "  SI" lines of V_MV_STOCK, whatever their voucher), set
// against SALDOSTK as it is now. An opening is written once: a second one would count the stock on hand twice.
// So a run that finds one only tells whether SALDOSTK still says the same, and if not, what differs.
//
// Both sides are compared by what they put in stock, not line by line: quantities summed per article,
// warehouse and unit, each as the import writes it (the article trimmed, the warehouse right-aligned in 4,
// the unit "KG" or "UN"), codes without regard to case as the ERP looks them up, quantities to four decimals.
// A record of quantity 0 writes no line, so it is as if it were not there; descriptions and dates put nothing
// in stock and are not compared. The lines are read once, before the first record: the opening may be as
// large as the legacy table, and a query per record would cost more than the record.

#include "platform/base/Currency.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace movimientos {

// An opening voucher of the movements: its id as V_MV_STOCK stores it, blanks kept (a deletion by it, with
// TC "  SI", matches its lines and no other voucher's), and how many lines it has there.
struct ComprobanteSaldo {
    std::string id;
    long lineas = 0;
};

// What the two sides hold of one article, warehouse and unit, named as SALDOSTK spells it (else as the ERP
// does): the article and the warehouse trimmed, the unit in upper case.
struct DiferenciaSaldo {
    std::string articulo, deposito, unidad;
    base::Currency enErp, enLegado;
};

class SaldoInicialGuardado {
public:
    // Reads every "  SI" line of V_MV_STOCK. A failed read raises base::Error: an opening is never taken for
    // absent because the movements could not be read.
    void lee();
    // True when the movements hold no opening line.
    bool vacio() const { return comprobantes_.empty(); }
    // The opening vouchers read, in the order they were written.
    const std::vector<ComprobanteSaldo>& comprobantes() const { return comprobantes_; }

    // A SALDOSTK record's quantity: the article and warehouse as read, the unit as the import writes it.
    void suma(const std::string& articulo, const std::string& deposito, const std::string& unidad, base::Currency cantidad);
    // Where the sums differ, by article, warehouse and unit.
    std::vector<DiferenciaSaldo> diferencias() const;

private:
    using Clave = std::tuple<std::string, std::string, std::string>;
    // What both sides hold of one key, named as a DiferenciaSaldo is.
    struct Sumas {
        DiferenciaSaldo suma;
        bool nombradoEnLegado = false;  // its names are SALDOSTK's
    };
    Sumas& sumasDe(const std::string& articulo, const std::string& deposito, const std::string& unidad, bool legado);
    ComprobanteSaldo& comprobanteDe(const std::string& id);

    std::map<Clave, Sumas> sumas_;
    std::vector<ComprobanteSaldo> comprobantes_;
};

// "SI 0001-00000001-X", as the other messages name a voucher; an id not of 13 characters as it is (trimmed).
std::string nombreSaldoInicial(const std::string& id);
// One difference as the error list and the log name it: "Tabla SALDOSTK, artículo A, depósito D, unidad U: en
// el ERP x, en SALDOSTK y".
std::string textoDiferencia(const DiferenciaSaldo& diferencia);

}  // namespace movimientos
