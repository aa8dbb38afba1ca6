// A received quantity changed in the folder after its order was received: the refusal names both figures and
// the reception that holds the ERP's, and each of its two ways past, followed as it is told, leaves a run
// after it that is quiet. Order 20/1 receives screws, an article made of components and boards; order 30/1,
// received beside it, is never touched.

#include "tests/importer/movements/orders/OrderChangesFixture.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cctype>
#include <regex>

namespace {

using namespace testing_support;

const std::string kOrder = "000100000201C", kReception = "000100000001X";
// Reception 1 as the refusals name it: its rows of A1, MAD-01 and TOR-06, the C1 row of its discharge and the
// three lines of its entry.
const std::string kReceptionRows = receptionRows(kReception, 3, 1, 3);

class ReceptionWaysPast : public OrderChanges {
protected:
    void SetUp() override
    {
        OrderChanges::SetUp();
        // Each A1 is made of 3 C1, whose one lot in CD61 holds 100.
        componentWithLots({"100"});
    }

    // Run 1 receives both orders; then the folder says 700 screws came in and the boards did not, and the run
    // after names both lines and writes nothing.
    void receivedThenChanged()
    {
        write(orders_, {screws_, made_, boards_, other_});
        importOrders();
        ASSERT_TRUE(errorList().empty());

        // Worked by hand, each line at its amount per unit ordered: reception 1 (order 20/1) brings 600 screws
        // at 5 (3000, account 1.1.06), 10 A1 at 50 and 10 boards at 15 (650, account 1.1.05) against 3650 to
        // the motive's 2.1.01; its discharge ("  PE", made from it) writes the 30 C1 of the 10 A1 as one row
        // of lot L1 in CD61 under the reception's sign, which takes stock in: +30 C1 into the lot, not out of
        // it, and it books no entry of its own. Reception 2 (order 30/1) brings 5 keys at 20.
        ASSERT_EQ(moved(), (Rows{{"  IR", "CD61", "A1", "10"},
                                 {"  IR", "CD61", "LLA-25", "5"},
                                 {"  IR", "CD61", "MAD-01", "10"},
                                 {"  IR", "CD61", "TOR-06", "600"},
                                 {"  PE", "CD61", "C1", "30"}}));
        ASSERT_EQ(booked(), (Rows{{"00000001", "D", "1.1.05", "650"},
                                  {"00000001", "D", "1.1.06", "3000"},
                                  {"00000001", "H", "2.1.01", "3650"},
                                  {"00000002", "D", "1.1.05", "100"},
                                  {"00000002", "H", "2.1.01", "100"}}));
        ASSERT_TRUE(unbalanced().empty());
        afterRun1_ = snapshot();

        write(orders_, {with(screws_, {{"CREC_FOD", number("700")}}), made_, line("20", "1", "MAD-01", "10", "150"), other_});
        expectNotImported("2 renglones de FDEORCOM con otra cantidad recibida no se importaron.");
        importOrders();
        const std::vector<std::pair<std::string, std::string>> named{
            {"1", toldOtherwise("20/1", kOrder, "TOR-06", "600", "700", 1, kReceptionRows)},
            {"2", toldOtherwise("20/1", kOrder, "MAD-01", "10", "0", 0, kReceptionRows)}};
        EXPECT_EQ(errorList(), named);
        for (const auto& [ordinal, text] : named) EXPECT_NE(errorLog().find(text), std::string::npos) << text;
        // The box offers both ways, and what the second deletes.
        const std::string& box = prompter.shown().back().text;
        for (const char* said : {"si vale la del ERP, haga que FDEORCOM diga la misma en el registro que la lista nombra",
                                 "(TC '  IR', no 'IR')", "su descarga de insumos (TC '  PE', TC_ORIGEN e IDCOMPROBANTE_ORIGEN)",
                                 "Nunca por IDCOMPROBANTE sin su TC", "Anularla no basta"})
            EXPECT_NE(box.find(said), std::string::npos) << said << "\n" << box;
        EXPECT_EQ(snapshot(), afterRun1_);
    }

    // What each voucher type moved, per warehouse and article.
    static Rows moved()
    {
        return rows("SELECT TC, IDDEPOSITO, LTRIM(IDARTICULO), CAST(SUM(CANTIDAD) AS float) FROM V_MV_STOCK GROUP BY TC, "
                    "IDDEPOSITO, IDARTICULO ORDER BY 1, 3");
    }

    // What each entry booked, per side and account.
    static Rows booked()
    {
        return rows("SELECT NUMERO, [DEBE-HABER], CUENTA, CAST(SUM(IMPORTE) AS float) FROM MV_ASIENTOS GROUP BY NUMERO, "
                    "[DEBE-HABER], CUENTA ORDER BY 1, 2, 3");
    }

    // The deletions a refusal tells, typed as an installer reads them: each parenthesised group of keys
    // ("(TC '  IR' e IDCOMPROBANTE '...')") deletes from the table named last before it the rows holding
    // those values, as quoted.
    static std::vector<std::string> deletionsTold(const std::string& told)
    {
        static const std::regex group(R"(\(([^()]*'[^()]*)\))"), key(R"(([A-Z_]+) '([^']*)')");
        std::vector<std::string> statements;
        for (auto g = std::sregex_iterator(told.begin(), told.end(), group); g != std::sregex_iterator(); ++g) {
            const std::string before = told.substr(0, static_cast<std::size_t>(g->position()));
            const std::size_t stock = before.rfind("V_MV_STOCK"), entries = before.rfind("MV_ASIENTOS");
            const bool inEntries = entries != std::string::npos && (stock == std::string::npos || entries > stock);
            std::vector<std::string> keys;
            const std::string inside = (*g)[1];
            for (auto k = std::sregex_iterator(inside.begin(), inside.end(), key); k != std::sregex_iterator(); ++k)
                keys.push_back(fmt::format("{} = '{}'", (*k)[1].str(), (*k)[2].str()));
            statements.push_back(fmt::format("DELETE FROM {} WHERE {}", inEntries ? "MV_ASIENTOS" : "V_MV_STOCK",
                                             fmt::join(keys, " AND ")));
        }
        return statements;
    }

    static void deleteAsTold(const std::string& told)
    {
        const std::vector<std::string> statements = deletionsTold(told);
        ASSERT_FALSE(statements.empty()) << told;
        for (const std::string& statement : statements) execute(statement);
    }

    void expectQuiet()
    {
        const std::string before = snapshot();
        const std::size_t boxes = prompter.shown().size();
        importOrders();
        EXPECT_TRUE(errorList().empty());
        EXPECT_EQ(prompter.shown().size(), boxes);
        EXPECT_EQ(snapshot(), before);
    }

    const std::vector<LegacyRow> orders_{order("20", "1"), order("30", "1")};
    const LegacyRow screws_ = line("20", "1", "TOR-06", "1000", "5000", "600"), made_ = line("20", "1", "A1", "10", "500", "10"),
                    boards_ = line("20", "1", "MAD-01", "10", "150", "10"), other_ = line("30", "1", "LLA-25", "5", "100", "5");
    std::string afterRun1_;
};

TEST_F(ReceptionWaysPast, TheErpsFigureSetInTheFolderLeavesTheNextRunQuiet)
{
    receivedThenChanged();
    write(orders_, {screws_, made_, boards_, other_});
    expectQuiet();
    EXPECT_EQ(snapshot(), afterRun1_);
}

// The keys are read out of the refusal and used as they stand. The ERP also holds, under the reception's
// IdComprobante, a stock opening's lines and the opening cheque file's entry, both "  SI", and a return made
// in the ERP from the reception: none of them is touched.
TEST_F(ReceptionWaysPast, TheReceptionDeletedByTheKeysItsRefusalGivesIsReceivedOnceAsTheFolderSays)
{
    receivedThenChanged();
    // 12 screws in DEP3 as the stock opening writes them, and the cheque file's opening entry of 250.
    execute(fmt::format("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, IDARTICULO, DESCRIPCION, IDUNIDAD, "
                        "IDUNIDADBASE, CANTIDAD, CANTIDADUD, IDDEPOSITO, REVISADO, ANULADO) VALUES ('  SI', '{}', 1, "
                        "'20050815', '{}', 'Tornillo 6', '  UN', '  UN', 12, 12, 'DEP3', 0, 0)",
                        kReception, padded("TOR-06")));
    for (const char* side : {"D", "H"})
        execute(fmt::format("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, [DEBE-HABER], IMPORTE) VALUES "
                            "('  SI', '0001', '00000001', 'X', '{}', '{}', 250)",
                            side[0] == 'D' ? "1.1.03" : "3.1.01", side));
    // 100 screws sent back to the supplier from the reception: its origin is the reception's, its TC its own.
    execute(fmt::format("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, IDARTICULO, DESCRIPCION, IDUNIDAD, "
                        "IDUNIDADBASE, CANTIDAD, CANTIDADUD, IDDEPOSITO, REVISADO, ANULADO, TC_ORIGEN, "
                        "IDCOMPROBANTE_ORIGEN) VALUES ('  DV', '000100000009X', 1, '20050820', '{}', 'Tornillo 6', '  UN', "
                        "'  UN', -100, -100, 'CD61', 0, 0, '  IR', '{}')",
                        padded("TOR-06"), kReception));
    // Run again beside them, the refusal counts the same rows of the reception, word for word.
    expectNotImported("2 renglones de FDEORCOM con otra cantidad recibida no se importaron.");
    importOrders();
    const std::string told = errorList().at(0).second;
    EXPECT_EQ(told, toldOtherwise("20/1", kOrder, "TOR-06", "600", "700", 1, kReceptionRows));
    const std::vector<std::string> deletions = deletionsTold(told);
    ASSERT_EQ(deletions.size(), 3u) << told;  // its rows, its discharge's, its entry's
    for (const std::string& statement : deletions) execute(statement);

    // Gone: the reception's three rows, the discharge's row and the entry's three lines; nothing else.
    EXPECT_EQ(rows("SELECT TC, IDCOMPROBANTE, LTRIM(IDARTICULO), IDDEPOSITO, CAST(CANTIDAD AS float) FROM V_MV_STOCK "
                   "ORDER BY ID"),
              (Rows{{"  IR", "000100000002X", "LLA-25", "CD61", "5"},
                    {"  SI", kReception, "TOR-06", "DEP3", "12"},
                    {"  DV", "000100000009X", "TOR-06", "CD61", "-100"}}));
    EXPECT_EQ(rows("SELECT TC, SUCURSAL, NUMERO, LETRA, CUENTA, [DEBE-HABER], CAST(IMPORTE AS float) FROM MV_ASIENTOS "
                   "ORDER BY ID"),
              (Rows{{"  IR", "0001", "00000002", "X", "2.1.01", "H", "100"},
                    {"  IR", "0001", "00000002", "X", "1.1.05", "D", "100"},
                    {"  SI", "0001", "00000001", "X", "1.1.03", "D", "250"},
                    {"  SI", "0001", "00000001", "X", "3.1.01", "H", "250"}}));

    importOrders();
    EXPECT_TRUE(errorList().empty());
    EXPECT_EQ(prompter.shown().size(), 2u);  // the refusals', before

    // By hand: reception 3, the IR booklet's next, brings 700 screws at 5 (3500) and 10 A1 at 50 (500)
    // against 4000, and its own discharge writes its +30 C1 row again; no boards. Reception 2, the two SI
    // vouchers and the return stand as they were.
    EXPECT_EQ(moved(), (Rows{{"  DV", "CD61", "TOR-06", "-100"},
                             {"  IR", "CD61", "A1", "10"},
                             {"  IR", "CD61", "LLA-25", "5"},
                             {"  IR", "CD61", "TOR-06", "700"},
                             {"  PE", "CD61", "C1", "30"},
                             {"  SI", "DEP3", "TOR-06", "12"}}));
    EXPECT_EQ(booked(), (Rows{{"00000001", "D", "1.1.03", "250"},
                              {"00000001", "H", "3.1.01", "250"},
                              {"00000002", "D", "1.1.05", "100"},
                              {"00000002", "H", "2.1.01", "100"},
                              {"00000003", "D", "1.1.05", "500"},
                              {"00000003", "D", "1.1.06", "3500"},
                              {"00000003", "H", "2.1.01", "4000"}}));
    EXPECT_TRUE(unbalanced().empty());
    EXPECT_EQ(rows("SELECT DISTINCT TC, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN FROM V_MV_STOCK ORDER BY 1, 2"),
              (Rows{{"  DV", "000100000009X", kReception},
                    {"  IR", "000100000002X", "000100000301C"},
                    {"  IR", "000100000003X", kOrder},
                    {"  PE", "000100000002X", "000100000003X"},
                    {"  SI", kReception, "NULL"}}));
    EXPECT_EQ(next("  IR"), "4");
    EXPECT_EQ(next("  PE"), "3");
    // The boards no longer name the reception that is gone.
    EXPECT_EQ(rows("SELECT LTRIM(IDARTICULO), CONTROLADOPOR FROM C_MV_CPTEINSUMOS ORDER BY ID"),
              (Rows{{"TOR-06", "RECEPCIONADO|000100000003X"},
                    {"A1", "RECEPCIONADO|000100000003X"},
                    {"MAD-01", "NULL"},
                    {"LLA-25", "RECEPCIONADO|000100000002X"}}));

    expectQuiet();
}

// Voided, the reception still holds what the order received: the lines stay named and nothing is written.
TEST_F(ReceptionWaysPast, AReceptionVoidedStillCounts)
{
    receivedThenChanged();
    execute(fmt::format("UPDATE V_MV_STOCK SET ANULADO = 1 WHERE TC = '  IR' AND IDCOMPROBANTE = '{}'", kReception));
    const std::string voided = snapshot();
    expectNotImported("2 renglones de FDEORCOM con otra cantidad recibida no se importaron.");
    importOrders();
    EXPECT_EQ(errorList().size(), 2u);
    EXPECT_EQ(snapshot(), voided);
}

// --- a reception deleted in part: what is left of it would count twice beside a new one

struct Part {
    std::string name;
    std::vector<std::string> deleted;  // what the installer deleted of reception 1
    std::string left;                  // what the refusal names as left, with the keys to delete it by
};

void PrintTo(const Part& part, std::ostream* os) { *os << part.name; }

class ReceptionDeletedInPart : public ReceptionWaysPast, public ::testing::WithParamInterface<Part> {};

TEST_P(ReceptionDeletedInPart, IsNotReceivedAgainUntilTheRestIsDeleted)
{
    receivedThenChanged();
    for (const std::string& statement : GetParam().deleted) execute(statement);
    const std::string before = snapshot();
    expectNotImported("1 recepción de FDEORCOM no se importó.");
    importOrders();
    const auto listed = errorList();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].second,
              fmt::format("Recepción de la orden 20/1 del proveedor 2110101123, comprobante {}: de su recepción de TC '  IR' "
                          "e IDCOMPROBANTE '{}', cuyos movimientos de la orden ya no están, {}; no se recibe de nuevo, para "
                          "no contar dos veces lo que queda: bórrelo del ERP con esas claves, escritas como aquí, y "
                          "ejecute de nuevo",
                          kOrder, kReception, GetParam().left));
    EXPECT_EQ(snapshot(), before);

    deleteAsTold(listed[0].second);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM V_MV_STOCK WHERE IDCOMPROBANTE = '" + kReception + "' OR IDCOMPROBANTE_ORIGEN = '" +
                   kReception + "'"),
              (Rows{{"0"}}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM MV_ASIENTOS WHERE NUMERO = '00000001'"), (Rows{{"0"}}));
    importOrders();
    EXPECT_TRUE(errorList().empty());
    EXPECT_EQ(rows("SELECT DISTINCT IDCOMPROBANTE FROM V_MV_STOCK WHERE TC = '  IR' AND IDCOMPROBANTE_ORIGEN = '" + kOrder +
                   "'"),
              (Rows{{"000100000003X"}}));
    EXPECT_TRUE(unbalanced().empty());
}

const std::string kOwnRows = "DELETE FROM V_MV_STOCK WHERE TC = '  IR' AND IDCOMPROBANTE = '" + kReception + "'";
const std::string kDischarge = "DELETE FROM V_MV_STOCK WHERE TC_ORIGEN = '  IR' AND IDCOMPROBANTE_ORIGEN = '" + kReception + "'";
const std::string kEntries = "DELETE FROM MV_ASIENTOS WHERE TC = '  IR' AND NUMERO = '00000001'";

INSTANTIATE_TEST_SUITE_P(
    Parts, ReceptionDeletedInPart,
    ::testing::Values(Part{"its movements, not its entry", {kOwnRows, kDischarge}, "quedan " + receptionRows(kReception, 0, 0, 3)},
                      Part{"its own movements and entry, not its discharge",
                           {kOwnRows, kEntries},
                           "queda " + receptionRows(kReception, 0, 1, 0)},
                      Part{"its own movements alone", {kOwnRows}, "quedan " + receptionRows(kReception, 0, 1, 3)}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
