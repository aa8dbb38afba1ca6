// A received quantity changed in the folder after its order was received: the refusal names both figures and
// the reception that holds the ERP's, and each of its two ways past, followed as it is told, leaves a run
// after it that is quiet. Order 20/1 receives screws, an article made of components and boards; order 30/1,
// received beside it, is never touched.

#include "tests/importer/movements/orders/OrderChangesFixture.h"

#include <fmt/format.h>

#include <cctype>

namespace {

using namespace testing_support;

const std::string kOrder = "000100000201C", kReception = "000100000001X";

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
        // the motive's 2.1.01, and its discharge takes 30 C1 from the lot; reception 2 (order 30/1) brings 5
        // keys at 20.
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
            {"1", toldOtherwise("20/1", kOrder, "TOR-06", "600", "700", "IR " + kReception)},
            {"2", toldOtherwise("20/1", kOrder, "MAD-01", "10", "0", "IR " + kReception)}};
        EXPECT_EQ(errorList(), named);
        for (const auto& [ordinal, text] : named) EXPECT_NE(errorLog().find(text), std::string::npos) << text;
        // The box offers both ways, and what the second deletes.
        const std::string& box = prompter.shown().back().text;
        for (const char* said : {"si vale la del ERP, haga que FDEORCOM diga la misma",
                                 "TC_ORIGEN \"  IR\" e IDCOMPROBANTE_ORIGEN la recepción", "anularla no basta"})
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

    // The reception deleted from the ERP as the way past says: its movements, the component discharge made
    // from it, and their entries.
    static void deleteReception(std::string_view id)
    {
        execute(fmt::format("DELETE FROM V_MV_STOCK WHERE TC = '  IR' AND IDCOMPROBANTE = '{}'", id));
        execute(fmt::format("DELETE FROM V_MV_STOCK WHERE TC_ORIGEN = '  IR' AND IDCOMPROBANTE_ORIGEN = '{}'", id));
        execute(fmt::format("DELETE FROM MV_ASIENTOS WHERE TC = '  IR' AND SUCURSAL = '{}' AND NUMERO = '{}' AND LETRA = '{}'",
                            id.substr(0, 4), id.substr(4, 8), id.substr(12)));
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

TEST_F(ReceptionWaysPast, TheReceptionDeletedIsReceivedOnceAsTheFolderSays)
{
    receivedThenChanged();
    deleteReception(kReception);
    importOrders();
    EXPECT_TRUE(errorList().empty());
    EXPECT_EQ(prompter.shown().size(), 1u);  // the refusal's, before

    // By hand: reception 3, the IR booklet's next, brings 700 screws at 5 (3500) and 10 A1 at 50 (500)
    // against 4000, and its own discharge takes 30 C1 again; no boards. Reception 2 stands as it was.
    EXPECT_EQ(moved(), (Rows{{"  IR", "CD61", "A1", "10"},
                             {"  IR", "CD61", "LLA-25", "5"},
                             {"  IR", "CD61", "TOR-06", "700"},
                             {"  PE", "CD61", "C1", "30"}}));
    EXPECT_EQ(booked(), (Rows{{"00000002", "D", "1.1.05", "100"},
                              {"00000002", "H", "2.1.01", "100"},
                              {"00000003", "D", "1.1.05", "500"},
                              {"00000003", "D", "1.1.06", "3500"},
                              {"00000003", "H", "2.1.01", "4000"}}));
    EXPECT_TRUE(unbalanced().empty());
    EXPECT_EQ(rows("SELECT DISTINCT TC, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN FROM V_MV_STOCK ORDER BY 1, 2"),
              (Rows{{"  IR", "000100000002X", "000100000301C"},
                    {"  IR", "000100000003X", kOrder},
                    {"  PE", "000100000002X", "000100000003X"}}));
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
    std::string left;                  // what the refusal names as left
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
              fmt::format("Recepción de la orden 20/1 del proveedor 2110101123, comprobante {}: de su recepción IR {}, "
                          "cuyos movimientos ya no están, {}; no se recibe de nuevo, para no contar dos veces lo que "
                          "queda: bórrelo del ERP y ejecute de nuevo",
                          kOrder, kReception, GetParam().left));
    EXPECT_EQ(snapshot(), before);

    deleteReception(kReception);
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
const std::string kDischargeLeft = "1 fila de su descarga de insumos en V_MV_STOCK (TC_ORIGEN \"  IR\" e "
                                   "IDCOMPROBANTE_ORIGEN 000100000001X)";
const std::string kEntriesLeft = "3 líneas de MV_ASIENTOS (TC \"  IR\", SUCURSAL 0001, NUMERO 00000001, LETRA X)";

INSTANTIATE_TEST_SUITE_P(
    Parts, ReceptionDeletedInPart,
    ::testing::Values(Part{"its movements, not its entry", {kOwnRows, kDischarge}, "quedan " + kEntriesLeft},
                      Part{"its own movements and entry, not its discharge", {kOwnRows, kEntries}, "queda " + kDischargeLeft},
                      Part{"its own movements alone", {kOwnRows}, "quedan " + kDischargeLeft + " y " + kEntriesLeft}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
