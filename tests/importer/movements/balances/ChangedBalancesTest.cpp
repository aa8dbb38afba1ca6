// The balance imports run again after the legacy folder was mended: what the folder now tells differently
// from what an earlier run booked is named, never booked a second time, and nothing booked is removed.
// Each case runs for the customers' table and for the suppliers', with invoices and with credit notes.

#include "tests/importer/movements/balances/BalanceFixture.h"
#include "tests/support/LegacyFixtures.h"

namespace {

using namespace testing_support;

// One side of the current accounts (its table, its entry in the task list, the party's account) and the kind
// of voucher its open items are.
struct Side {
    std::string name;
    bool suppliers;
    bool creditNotes;
};

void PrintTo(const Side& side, std::ostream* os) { *os << side.name; }

class ChangedBalances : public Balances, public ::testing::WithParamInterface<Side> {
protected:
    void SetUp() override
    {
        Balances::SetUp();
        // The ERP knows the customer as one: a voucher of its account is never "another customer's".
        if (!suppliers()) execute("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('1120101', 'Cliente', 'CL')");
    }

    bool suppliers() const { return GetParam().suppliers; }
    bool creditNotes() const { return GetParam().creditNotes; }
    std::string table() const { return suppliers() ? "SALDPROV" : "SALDCLIE"; }
    std::size_t entry() const { return suppliers() ? kProveedores : kClientes; }
    std::string account() const { return suppliers() ? "2110101" : "1120101"; }
    std::string kind() const
    {
        if (creditNotes()) return suppliers() ? "NCC" : "NC";
        return suppliers() ? "FCC" : "FC";
    }
    // A customer's invoice is a debit on the customer, a supplier's a credit on the supplier; a credit note
    // stands on the other side.
    std::string side() const { return suppliers() != creditNotes() ? "H" : "D"; }
    std::string other() const { return side() == "H" ? "D" : "H"; }
    // A voucher's VAT total or net as the lines hold it: a credit note's figures are all negative.
    std::string withSign(std::string_view amount) const
    {
        return creditNotes() && amount != "0" ? "-" + std::string(amount) : std::string(amount);
    }

    // An open item of this side's account: amount `amount` of a voucher of total `total` (net `net`, which
    // only the suppliers' table keeps), due on `due`.
    LegacyRow item(std::string_view voucher, std::string_view amount, std::string_view total, std::string_view net,
                   std::string_view due)
    {
        LegacyRow fields{{"Impo_fte", number(amount)}, {"CTot_fte", number(total)}, {"Venc_fte", date(due)}};
        if (suppliers()) fields.emplace_back("NETO_FTE", number(net));
        return openItem(account(), kind(), voucher, fields);
    }

    void write(const std::vector<LegacyRow>& rows)
    {
        if (suppliers()) writeSuppliers(rows);
        else writeCustomers(rows);
    }

    // The lines of one open item as voucherLines shows them: entry number, then the party's line and the
    // balancing one.
    Rows openItemLines(std::string_view entryNumber, std::string_view amount, std::string_view vat, std::string_view due)
    {
        const std::string number(entryNumber), shown(amount);
        return {{number, "1", account(), side(), shown, std::string(vat), std::string(due)},
                {number, "2", "71104", other(), shown, "NULL", "NULL"}};
    }

    static Rows joined(std::initializer_list<Rows> parts)
    {
        Rows all;
        for (const Rows& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    // The refusal of record `record` of a voucher whose lines no longer tell what the folder does, with its two
    // ways past. A voucher of one line the import wrote (`alone`) may be this record as once imported or one it
    // numbered for a record without a number: the record is told as the ERP shows it only if the legacy system
    // shows it so.
    std::string changed(int record, std::string_view voucher, std::string_view erp, std::string_view own, bool alone) const
    {
        if (alone)
            return fmt::format("Tabla {}, registro {}: el comprobante {} {} de la cuenta {} no es el del ERP: el ERP tiene {}, "
                               "el registro {}; el del ERP es este registro como se importó antes, o un comprobante que esta "
                               "importación numeró para un registro sin número que la tabla ya no tiene; si el sistema "
                               "anterior muestra este registro con las cifras del ERP, corrija el registro como lo muestra el "
                               "ERP; si no, quite ese comprobante del ERP a mano y vuelva a importar; no se importa",
                               table(), record, kind(), voucher, account(), erp, own);
        return fmt::format("Tabla {}, registro {}: el comprobante {} {} de la cuenta {} cambió desde que se importó: el "
                           "ERP tiene {}, el registro {}; si el cambio fue un error, corrija el registro como lo muestra el "
                           "ERP; si es otra partida o el cambio es real, quite ese comprobante del ERP a mano y vuelva a "
                           "importar; no se importa",
                           table(), record, kind(), voucher, account(), erp, own);
    }

    using ErrorRows = std::vector<std::pair<std::string, std::string>>;

    // A run that refuses `refused` alone, logs it and names nothing gone from the table; where the log stood
    // before it.
    std::size_t expectRunRefusingOnly(const std::string& refused)
    {
        const std::size_t logged = errorLog().size();
        expectEndBox("1 registro de " + table() + " no se importó");
        run({entry()});
        EXPECT_EQ(errorList(), (ErrorRows{{"1", refused}}));
        EXPECT_NE(errorLog().find(refused, logged), std::string::npos) << errorLog().substr(logged);
        EXPECT_EQ(errorLog().find("se importó antes y ya no está", logged), std::string::npos) << errorLog().substr(logged);
        return logged;
    }

    void expectFinishedPassingOver(std::string_view passedOver)
    {
        EXPECT_TRUE(window.LblDetalle.caption.ends_with(std::string(passedOver) + " FINALIZADO ")) << window.LblDetalle.caption;
    }
};

TEST_P(ChangedBalances, AnImportedVoucherWhoseAmountChangedIsRefusedNamingBothAmounts)
{
    // The customer's voucher of 1,210.00 becomes 1,331.00; the supplier's of 12,100.00 (net 10,000.00)
    // becomes 12,705.00 (net 10,500.00). A second voucher stays as it was.
    const std::string voucher = suppliers() ? "0002-00012345-A" : "0001-00001001-A";
    const std::string before = suppliers() ? "12100" : "1210", after = suppliers() ? "12705" : "1331";
    const std::string netBefore = suppliers() ? "10000" : "1000", netAfter = suppliers() ? "10500" : "1100";
    const auto folder = [&](const std::string& amount, const std::string& net) {
        write({item(voucher, amount, amount, net, "2005-07-31"), item("0003-00000077-A", "605", "605", "500", "2005-07-31")});
    };
    const Rows booked = joined({openItemLines("1", before, withSign(before), "31/07/2005"),
                                openItemLines("2", "605", withSign("605"), "31/07/2005")});

    folder(before, netBefore);
    run({entry()});
    EXPECT_TRUE(prompter.shown().empty());
    ASSERT_EQ(voucherLines(), booked);
    if (suppliers()) press(&Importar::CmdNETO_FTE_Click);
    const Rows nets = rows("SELECT ID, LIVA_IMPNETOGRAV FROM MV_ASIENTOS ORDER BY ID");

    folder(after, netAfter);
    expectEndBox("1 registro de " + table() + " no se importó");
    run({entry()});
    const std::string refused =
        changed(1, voucher, before + ".00 con vencimiento 31/07/2005 de un total de " + before + ".00",
                after + ".00 con vencimiento 31/07/2005 de un total de " + after + ".00", true);
    EXPECT_EQ(errorList(), (ErrorRows{{"1", refused}}));
    EXPECT_NE(errorLog().find(refused), std::string::npos);
    EXPECT_EQ(counters(), "Leidos 2 de 2 Grabados:0 Errores: 1");
    expectFinishedPassingOver(" 1 ya estaba importado");
    // Nothing written: each open item one entry that balances, its VAT once.
    EXPECT_EQ(voucherLines(), booked);
    EXPECT_EQ(entries(), (Rows{{"7", "1", before, before, withSign(before)}, {"7", "2", "605", "605", withSign("605")}}));

    if (suppliers()) {
        // The net of the new total does not go onto the line of the old one.
        expectEndBox("1 neto de SALDPROV no se escribió");
        press(&Importar::CmdNETO_FTE_Click);
        const std::string kept = fmt::format("Tabla SALDPROV, registro 1: cuenta 2110101, comprobante {} {}, neto {}.00: el "
                                             "total del registro, {}.00, no es el de la línea de los saldos, {}.00; no se "
                                             "escribe el neto",
                                             kind(), voucher, withSign(netAfter), after, before);
        EXPECT_EQ(errorList(), (ErrorRows{{"1", kept}}));
        EXPECT_NE(errorLog().find(kept), std::string::npos);
        EXPECT_EQ(rows("SELECT ID, LIVA_IMPNETOGRAV FROM MV_ASIENTOS ORDER BY ID"), nets);
        EXPECT_EQ(rows("SELECT LIVA_IMPNETOGRAV FROM MV_ASIENTOS WHERE SECUENCIA = 1 ORDER BY ID"),
                  (Rows{{withSign(netBefore)}, {withSign("500")}}));
    }

    // The folder mended back: both pass over, nothing is refused.
    folder(before, netBefore);
    run({entry()});
    EXPECT_TRUE(errorList().empty());
    expectFinishedPassingOver(" 2 ya estaban importados");
    EXPECT_EQ(voucherLines(), booked);
}

// A voucher of 1,210.00 (net 1,000.00) kept as two open items of 605.00, due on 31/07 and 31/08; the second
// was typed with the year 205, which the database refuses.
TEST_P(ChangedBalances, TheSecondInstalmentRefusedAndThenMendedIsWrittenOnce)
{
    const auto folder = [&](std::string_view secondDue) {
        write({item("0002-00000010-A", "605", "1210", "1000", "2005-07-31"),
               item("0002-00000010-A", "605", "1210", "1000", secondDue)});
    };
    folder("0205-08-31");
    expectEndBox("1 registro de " + table() + " no se importó");
    run({entry()});
    const Rows first = openItemLines("1", "605", withSign("1210"), "31/07/2005");
    EXPECT_EQ(voucherLines(), first);

    folder("2005-08-31");
    run({entry()});
    EXPECT_EQ(prompter.shown().size(), 1u);
    EXPECT_TRUE(errorList().empty());
    expectFinishedPassingOver(" 1 ya estaba importado");
    const Rows both = joined({first, openItemLines("2", "605", "0", "31/08/2005")});
    EXPECT_EQ(voucherLines(), both);
    // Each open item an entry that balances; the VAT book holds the invoice once.
    EXPECT_EQ(entries(), (Rows{{"7", "1", "605", "605", withSign("1210")}, {"7", "2", "605", "605", "0"}}));

    run({entry()});
    EXPECT_EQ(prompter.shown().size(), 1u);
    expectFinishedPassingOver(" 2 ya estaban importados");
    EXPECT_EQ(voucherLines(), both);
}

TEST_P(ChangedBalances, AChangedInstalmentAndAMendedOneInOneRunAreBothRefused)
{
    write({item("0002-00000010-A", "605", "1210", "1000", "2005-07-31"),
           item("0002-00000010-A", "605", "1210", "1000", "0205-08-31")});
    expectEndBox("1 registro de " + table() + " no se importó");
    run({entry()});
    const Rows first = openItemLines("1", "605", withSign("1210"), "31/07/2005");
    ASSERT_EQ(voucherLines(), first);

    // The first changed to 610.00, the second mended to 600.00 due on 31/08: the ERP's line of 605.00 is either's.
    write({item("0002-00000010-A", "610", "1210", "1000", "2005-07-31"),
           item("0002-00000010-A", "600", "1210", "1000", "2005-08-31")});
    expectEndBox("2 registros de " + table() + " no se importaron");
    run({entry()});
    const std::string erp = "605.00 con vencimiento 31/07/2005 de un total de 1210.00";
    EXPECT_EQ(errorList(),
              (ErrorRows{{"1", changed(1, "0002-00000010-A", erp, "610.00 con vencimiento 31/07/2005 de un total de 1210.00", true)},
                         {"2", changed(2, "0002-00000010-A", erp, "600.00 con vencimiento 31/08/2005 de un total de 1210.00", true)}}));
    EXPECT_EQ(counters(), "Leidos 2 de 2 Grabados:0 Errores: 2");
    EXPECT_EQ(voucherLines(), first);

    // The first mended back: it is the ERP's line, and the second is written, once.
    write({item("0002-00000010-A", "605", "1210", "1000", "2005-07-31"),
           item("0002-00000010-A", "600", "1210", "1000", "2005-08-31")});
    run({entry()});
    run({entry()});
    EXPECT_EQ(prompter.shown().size(), 2u);
    EXPECT_TRUE(errorList().empty());
    EXPECT_EQ(voucherLines(), joined({first, openItemLines("2", "600", "0", "31/08/2005")}));
    EXPECT_EQ(entries(), (Rows{{"7", "1", "605", "605", withSign("1210")}, {"7", "2", "600", "600", "0"}}));
}

TEST_P(ChangedBalances, AVoucherNoLongerInTheFolderIsNamedCountedAndKept)
{
    // The other side's table has a voucher of its own, which this side's run never names.
    const std::string otherTable = suppliers() ? "SALDCLIE" : "SALDPROV";
    const LegacyRow otherItem = suppliers() ? openItem("1120101", "FC", "0009-00000009-A")
                                            : openItem("2110101", "FCC", "0009-00000009-A");
    LegacyTables().table(otherTable, {otherItem}).write(legacy.path());
    run({suppliers() ? kClientes : kProveedores});

    // Vouchers 1001 (1,210.00), 1002 in two open items of 1,210.00, 1003 (500.00) and one without a number
    // (300.00), which takes number 00000001.
    const LegacyRow v1001 = item("0001-00001001-A", "1210", "1210", "1000", "2005-07-31");
    const LegacyRow v1003 = item("0001-00001003-A", "500", "500", "400", "2005-07-31");
    const LegacyRow unnumbered = item("0001-00000000-A", "300", "300", "250", "2005-07-31");
    write({v1001, item("0001-00001002-A", "1210", "2420", "2000", "2005-07-31"),
           item("0001-00001002-A", "1210", "2420", "2000", "2005-08-31"), v1003, unnumbered});
    run({entry()});
    ASSERT_TRUE(prompter.shown().empty());
    const Rows booked = voucherLines();
    ASSERT_EQ(booked.size(), 12u);
    const std::size_t lines = count("SELECT COUNT(*) FROM MV_ASIENTOS");

    // Voucher 1002 deleted from the folder; 1003's record refused now (its account blanked), which still
    // holds its voucher.
    write({v1001, with(v1003, {{"cuen_fte", text("")}}), unnumbered});
    expectEndBox("1 registro de " + table() + " no se importó");
    run({entry()});
    const std::string named = fmt::format("Tabla {}: el comprobante {} 0001-00001002-A de la cuenta {} por 2420.00 se "
                                          "importó antes y ya no está en la tabla; se conserva",
                                          table(), kind(), account());
    const std::string log = errorLog();
    EXPECT_NE(log.find(named), std::string::npos) << log;
    EXPECT_EQ(log.find("0009-00000009-A"), std::string::npos) << log;
    EXPECT_EQ(log.find("00001001-A de la cuenta"), std::string::npos) << log;
    EXPECT_TRUE(window.LblDetalle.caption.ends_with(fmt::format(
        " 1 comprobante importado antes ya no está en {} 2 ya estaban importados FINALIZADO ", table())))
        << window.LblDetalle.caption;
    // Kept as they were, each entry balanced.
    EXPECT_EQ(voucherLines(), booked);
    for (const auto& book : entries()) EXPECT_EQ(book.at(2), book.at(3));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MV_ASIENTOS"), lines);

    // A run cancelled after its first record names nothing; nor does one stopped by a record it cannot read.
    pump.at(pump.calls() + 1, [this] { window.CmdCancelar_Click(); });
    run({entry()});
    EXPECT_EQ(window.lblTabla.caption, "Tabla: " + caption(entry()) + " ---> CANCELADO ");
    EXPECT_EQ(errorLog().find("se importó antes y ya no está", log.size()), std::string::npos);
    write({v1001, with(v1003, {{"FECH_FTE", null()}}), unnumbered});
    prompter.expectMessage(ui::startsWith("Ha ocurrido el Siguiente Error (13)"), ui::vbOKOnly | ui::vbCritical, "Migrador",
                           ui::vbOK);
    run({entry()});
    EXPECT_EQ(errorLog().find(named, log.size()), std::string::npos);
    EXPECT_EQ(errorLog().find("se importó antes y ya no está", log.size()), std::string::npos);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MV_ASIENTOS"), lines);
}

TEST_P(ChangedBalances, ATotalChangedAloneOrWithTheAmountIsRefusedNamingBothTotals)
{
    // A voucher of 1,210.00 booked whole; the folder then tells it of another total, its amount as it was or
    // changed with it.
    struct Case {
        const char *amount, *total;
    };
    for (const Case& c : {Case{"1210", "1331"}, Case{"1331", "1331"}}) {
        SCOPED_TRACE(c.amount);
        execute("DELETE FROM MV_ASIENTOS");
        write({item("0001-00001001-A", "1210", "1210", "1000", "2005-07-31")});
        run({entry()});
        const Rows booked = openItemLines("1", "1210", withSign("1210"), "31/07/2005");
        ASSERT_EQ(voucherLines(), booked);

        write({item("0001-00001001-A", c.amount, c.total, "1100", "2005-07-31")});
        expectEndBox("1 registro de " + table() + " no se importó");
        run({entry()});
        const std::string refused = changed(1, "0001-00001001-A", "1210.00 con vencimiento 31/07/2005 de un total de 1210.00",
                                            fmt::format("{}.00 con vencimiento 31/07/2005 de un total de {}.00", c.amount, c.total),
                                            true);
        EXPECT_EQ(errorList(), (ErrorRows{{"1", refused}}));
        EXPECT_NE(errorLog().find(refused), std::string::npos);
        // The VAT book keeps the total booked, once; the entry balances.
        EXPECT_EQ(voucherLines(), booked);
        EXPECT_EQ(entries(), (Rows{{"7", "1", "1210", "1210", withSign("1210")}}));
    }
}

// A voucher of 1,210.00 in two open items of 605.00; only the first one's line carries the VAT figures.
TEST_P(ChangedBalances, ALaterInstalmentWhoseAmountChangedIsRefusedNotBookedBesideTheOld)
{
    write({item("0002-00000010-A", "605", "1210", "1000", "2005-07-31"),
           item("0002-00000010-A", "605", "1210", "1000", "2005-08-31")});
    run({entry()});
    const Rows booked = joined({openItemLines("1", "605", withSign("1210"), "31/07/2005"),
                                openItemLines("2", "605", "0", "31/08/2005")});
    ASSERT_EQ(voucherLines(), booked);

    write({item("0002-00000010-A", "605", "1210", "1000", "2005-07-31"),
           item("0002-00000010-A", "610", "1210", "1000", "2005-08-31")});
    expectEndBox("1 registro de " + table() + " no se importó");
    run({entry()});
    EXPECT_EQ(errorList(), (ErrorRows{{"1", changed(2, "0002-00000010-A", "605.00 con vencimiento 31/08/2005 de un total de 1210.00",
                                                    "610.00 con vencimiento 31/08/2005 de un total de 1210.00", false)}}));
    expectFinishedPassingOver(" 1 ya estaba importado");
    EXPECT_EQ(voucherLines(), booked);
    EXPECT_EQ(entries(), (Rows{{"7", "1", "605", "605", withSign("1210")}, {"7", "2", "605", "605", "0"}}));
}

// Lines an earlier version wrote with the voucher's VAT figures on every instalment's line.
TEST_P(ChangedBalances, InstalmentsWrittenWithTheirVatFiguresEachPassOver)
{
    write({item("0002-00000010-A", "605", "1210", "1000", "2005-07-31"),
           item("0002-00000010-A", "605", "1210", "1000", "2005-08-31")});
    run({entry()});
    execute(fmt::format("UPDATE MV_ASIENTOS SET LIVA_TOTAL = {} WHERE SECUENCIA = 1", withSign("1210")));
    const Rows earlier = voucherLines();
    run({entry()});
    EXPECT_TRUE(errorList().empty());
    expectFinishedPassingOver(" 2 ya estaban importados");
    EXPECT_EQ(voucherLines(), earlier);
}

TEST_P(ChangedBalances, AnInstalmentTakenOutIsNamedWithItsDueDateAndKept)
{
    // Either instalment of a voucher of 1,210.00 in two of 605.00 taken out, the first one's line carrying the
    // VAT figures: the other passes over, the VAT stays booked once.
    for (const auto& [kept, gone] : {std::pair{"2005-07-31", "31/08/2005"}, {"2005-08-31", "31/07/2005"}}) {
        SCOPED_TRACE(gone);
        execute("DELETE FROM MV_ASIENTOS");
        write({item("0002-00000010-A", "605", "1210", "1000", "2005-07-31"),
               item("0002-00000010-A", "605", "1210", "1000", "2005-08-31")});
        run({entry()});
        const Rows booked = voucherLines();

        write({item("0002-00000010-A", "605", "1210", "1000", kept)});
        const std::size_t logged = errorLog().size();
        run({entry()});
        const std::string named = fmt::format("Tabla {}: la cuota de 605.00 con vencimiento {} de un total de 1210.00 del "
                                              "comprobante {} 0002-00000010-A de la cuenta {} se importó antes y ya no está "
                                              "en la tabla; se conserva",
                                              table(), gone, kind(), account());
        EXPECT_NE(errorLog().find(named, logged), std::string::npos) << errorLog().substr(logged);
        EXPECT_EQ(errorLog().find(": el comprobante", logged), std::string::npos) << errorLog().substr(logged);
        EXPECT_TRUE(errorList().empty());
        expectFinishedPassingOver(fmt::format(" 1 cuota importada antes ya no está en {} 1 ya estaba importado", table()));
        EXPECT_EQ(voucherLines(), booked);
        EXPECT_EQ(entries(), (Rows{{"7", "1", "605", "605", withSign("1210")}, {"7", "2", "605", "605", "0"}}));
    }
}

// A voucher booked on one account whose record the folder now tells on another. Suppliers number their own
// vouchers, so it is another supplier's voucher, booked there, and the old one is gone from its account; a
// customer's voucher number is the company's own, so the record is refused and the old one is not gone.
TEST_P(ChangedBalances, AVoucherMovedToAnotherAccountIsNamedOnTheOldOne)
{
    const std::string other = suppliers() ? "2110109" : "1120109";
    write({item("0001-00001001-A", "1210", "1210", "1000", "2005-07-31")});
    run({entry()});
    write({with(item("0001-00001001-A", "1210", "1210", "1000", "2005-07-31"), {{"cuen_fte", text(other)}})});
    const std::size_t logged = errorLog().size();
    if (!suppliers()) expectEndBox("1 registro de SALDCLIE no se importó");
    run({entry()});
    const std::string gone = fmt::format("Tabla {}: el comprobante {} 0001-00001001-A de la cuenta {} por 1210.00 se importó "
                                         "antes y ya no está en la tabla; se conserva",
                                         table(), kind(), account());
    const Rows sums = rows("SELECT CUENTA, SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END) FROM "
                           "MV_ASIENTOS GROUP BY CUENTA ORDER BY CUENTA");
    const std::string party = side() == "D" ? "1210" : "-1210", adjustment = side() == "D" ? "-1210" : "1210";
    if (suppliers()) {
        EXPECT_NE(errorLog().find(gone, logged), std::string::npos) << errorLog().substr(logged);
        expectFinishedPassingOver(" 1 comprobante importado antes ya no está en SALDPROV");
        EXPECT_EQ(sums, (Rows{{"2110101", party}, {"2110109", party}, {"71104", std::to_string(2 * std::stoi(adjustment))}}));
    } else {
        EXPECT_EQ(errorList().size(), 1u);
        EXPECT_EQ(errorLog().find("se importó antes y ya no está", logged), std::string::npos) << errorLog().substr(logged);
        EXPECT_EQ(sums, (Rows{{"1120101", party}, {"71104", adjustment}}));
    }
}

// A voucher booked whole without a due date, then told with another total (its amount kept) or another amount
// (its total kept): a Null due date matches the line as a date would, and the other figure still tells the
// record apart.
TEST_P(ChangedBalances, AVoucherWithoutADueDateWhoseTotalOrAmountChangedIsRefusedNamingBoth)
{
    struct Case {
        const char *amount, *total;
    };
    const auto undated = [&](std::string_view amount, std::string_view total) {
        return with(item("0001-00001001-A", amount, total, "1000", "2005-07-31"), {{"Venc_fte", null()}});
    };
    for (const Case& c : {Case{"1210", "1331"}, Case{"1100", "1210"}}) {
        SCOPED_TRACE(fmt::format("{} of {}", c.amount, c.total));
        execute("DELETE FROM MV_ASIENTOS");
        write({undated("1210", "1210")});
        run({entry()});
        const Rows booked = openItemLines("1", "1210", withSign("1210"), "NULL");
        ASSERT_EQ(voucherLines(), booked);

        write({undated(c.amount, c.total)});
        const std::string refused = changed(1, "0001-00001001-A", "1210.00 sin vencimiento de un total de 1210.00",
                                            fmt::format("{}.00 sin vencimiento de un total de {}.00", c.amount, c.total),
                                            true);
        for (const char* which : {"second run", "third run"}) {
            SCOPED_TRACE(which);
            expectRunRefusingOnly(refused);
            EXPECT_EQ(counters(), "Leidos 1 de 1 Grabados:0 Errores: 1");
            EXPECT_TRUE(window.LblDetalle.caption.ends_with(" FINALIZADO ")) << window.LblDetalle.caption;
            EXPECT_EQ(window.LblDetalle.caption.find("ya est"), std::string::npos) << window.LblDetalle.caption;
            // Nothing written beside it: one entry that balances, its VAT the total booked, once.
            EXPECT_EQ(voucherLines(), booked);
            EXPECT_EQ(entries(), (Rows{{"7", "1", "1210", "1210", withSign("1210")}}));
        }
    }
}

// A voucher of 1,210.00 in two open items of 605.00, one of them then told of 610.00: the line it leaves
// unmatched is the refused record's, which the refusal names; it is no instalment taken out of the table.
TEST_P(ChangedBalances, AnInstalmentRefusedAsChangedIsNotAlsoNamedAsGone)
{
    struct Case {
        int record;
        const char *due, *shownDue;
    };
    for (const Case& c : {Case{1, "2005-07-31", "31/07/2005"}, Case{2, "2005-08-31", "31/08/2005"}}) {
        SCOPED_TRACE(c.shownDue);
        execute("DELETE FROM MV_ASIENTOS");
        const auto instalment = [&](std::string_view due) {
            return item("0002-00000010-A", due == c.due ? "610" : "605", "1210", "1000", due);
        };
        write({item("0002-00000010-A", "605", "1210", "1000", "2005-07-31"),
               item("0002-00000010-A", "605", "1210", "1000", "2005-08-31")});
        run({entry()});
        const Rows booked = joined({openItemLines("1", "605", withSign("1210"), "31/07/2005"),
                                    openItemLines("2", "605", "0", "31/08/2005")});
        ASSERT_EQ(voucherLines(), booked);

        write({instalment("2005-07-31"), instalment("2005-08-31")});
        const std::string refused =
            changed(c.record, "0002-00000010-A", fmt::format("605.00 con vencimiento {} de un total de 1210.00", c.shownDue),
                    fmt::format("610.00 con vencimiento {} de un total de 1210.00", c.shownDue), false);
        for (const char* which : {"second run", "third run"}) {
            SCOPED_TRACE(which);
            const std::size_t logged = expectRunRefusingOnly(refused);
            EXPECT_EQ(errorLog().find("la cuota de", logged), std::string::npos) << errorLog().substr(logged);
            EXPECT_EQ(counters(), "Leidos 2 de 2 Grabados:0 Errores: 1");
            EXPECT_EQ(window.LblDetalle.caption.find("cuota importada antes"), std::string::npos) << window.LblDetalle.caption;
            expectFinishedPassingOver(" 1 ya estaba importado");
            // Both kept as booked, each entry balanced, the voucher's VAT once on the first instalment's line.
            EXPECT_EQ(voucherLines(), booked);
            EXPECT_EQ(entries(), (Rows{{"7", "1", "605", "605", withSign("1210")}, {"7", "2", "605", "605", "0"}}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, ChangedBalances,
                         ::testing::Values(Side{"CustomersInvoices", false, false}, Side{"SuppliersInvoices", true, false},
                                           Side{"CustomersCreditNotes", false, true},
                                           Side{"SuppliersCreditNotes", true, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
