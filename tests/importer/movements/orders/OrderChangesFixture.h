#pragma once
// What the tests of the purchase-order import run on a folder mended since share: order lines by quantity,
// amount and units received, the articles they name, the stock and the entry lines read back, and a
// received line the folder tells otherwise, as the error list names it.

#include "tests/importer/movements/orders/ReceptionFixture.h"
#include "tests/support/LegacyFixtures.h"

#include <fmt/format.h>

// A line of order (nume, nums) of supplier 123: `units` of `code` for `amount`; `received` units came in,
// none when it is empty.
inline testing_support::LegacyRow line(std::string_view nume, std::string_view nums, std::string_view code,
                                       std::string_view units, std::string_view amount, std::string_view received = {})
{
    using namespace testing_support;
    return orderLine(nume, nums,
                     {{"CODI_FOD", text(code)},
                      {"UNID_FOD", number(units)},
                      {"PRET_FOD", number(amount)},
                      {"ESTA_FOD", text(received.empty() ? "P" : "C")},
                      {"ZREC_FOD", number("0")},
                      {"CREC_FOD", number(received.empty() ? "0" : received)}});
}

// What is there of IR reception `id`, as a refusal names it to be deleted: `own` rows of its own and
// `discharge` rows of its component discharge in V_MV_STOCK, `entry` lines of its entry in MV_ASIENTOS, each
// part by the keys it is stored under.
inline std::string receptionRows(std::string_view id, int own, int discharge, int entry)
{
    const auto count = [](int n, std::string_view one, std::string_view many) {
        return n == 1 ? std::string(one) : fmt::format(fmt::runtime(many), n);
    };
    std::string stock;
    if (own > 0)
        stock = fmt::format("{} (TC '  IR' e IDCOMPROBANTE '{}')", count(own, "su fila", "sus {} filas"), id);
    if (discharge > 0)
        stock += fmt::format("{}{} de su descarga de insumos (TC '  PE', TC_ORIGEN '  IR' e IDCOMPROBANTE_ORIGEN '{}')",
                             stock.empty() ? "" : " y ", count(discharge, "la fila", "las {} filas"), id);
    std::string text = stock.empty() ? std::string() : "en V_MV_STOCK " + stock;
    if (entry > 0)
        text += fmt::format("{}en MV_ASIENTOS {} de su asiento (TC '  IR', SUCURSAL '{}', NUMERO '{}' y LETRA '{}')",
                            text.empty() ? "" : ", y ", count(entry, "la línea", "las {} líneas"), id.substr(0, 4),
                            id.substr(4, 8), id.substr(12));
    return text;
}

// "Recepción de la orden n/s ...": a received line the folder tells otherwise, as the list and the log name it.
// The ERP's figure is put on FDEORCOM record `record`, or on a line to be given when no line stands against
// it (0); the reception that holds it is deleted as `reception` (receptionRows) names it.
inline std::string toldOtherwise(std::string_view pair, std::string_view id, std::string_view code, std::string_view erp,
                                 std::string_view folder, int record, std::string_view reception)
{
    const std::string asTheErp =
        record == 0 ? fmt::format("dé en FDEORCOM a un renglón de {} ESTA_FOD \"C\" y {} en CREC_FOD", code, erp)
                    : fmt::format("FDEORCOM registro {}, artículo {}: {}", record, code,
                                  erp == "0" ? std::string("ponga 0 en CREC_FOD y en ZREC_FOD")
                                             : fmt::format("ponga {} en CREC_FOD", erp));
    return fmt::format("Recepción de la orden {} del proveedor 2110101123, comprobante {}, artículo {}: recibidas en el "
                       "ERP {}, en FDEORCOM {} (CREC_FOD); la orden ya se recibió y no se recibe de nuevo. Si vale la "
                       "cifra del ERP, {}; si vale la de FDEORCOM, borre del ERP su recepción entera, con las claves "
                       "escritas como aquí: {}; y ejecute de nuevo",
                       pair, id, code, erp, folder, asTheErp, reception);
}

class OrderChanges : public Receptions {
protected:
    void SetUp() override
    {
        Receptions::SetUp();
        entriesOn();
        addArticle("LLA-25", "Llave 25", "1.1.05");
        addArticle("MAD-01", "Madera", "1.1.05");
        addArticle("TOR-06", "Tornillo 6", "1.1.06");
        addArticle("PIN-20", "Pintura 20 l", "1.1.06");
    }

    // The units in stock per warehouse and article.
    static Rows stock()
    {
        return rows("SELECT IDDEPOSITO, LTRIM(IDARTICULO), CAST(SUM(CANTIDADUD) AS float) FROM V_MV_STOCK GROUP BY "
                    "IDDEPOSITO, IDARTICULO ORDER BY 2");
    }

    // Each entry line: reception number, account, side and amount.
    static Rows entries()
    {
        return rows("SELECT NUMERO, CUENTA, [DEBE-HABER], CAST(IMPORTE AS float) FROM MV_ASIENTOS ORDER BY ID");
    }

    // Every entry whose debits and credits differ; none in sound books.
    static Rows unbalanced()
    {
        return rows("SELECT NUMERO FROM MV_ASIENTOS GROUP BY NUMERO HAVING SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE "
                    "ELSE -IMPORTE END) <> 0");
    }
};
