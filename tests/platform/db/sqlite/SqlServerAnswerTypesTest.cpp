// What an answer's type makes of it, as the server's does: ISNULL answers in its checked value's type and
// length, a text answered beside a date by ISNULL, COALESCE or CASE becomes that date or fails as no date, a
// decimal is declared with no more than 38 digits, and DEC and SYSNAME are the types they stand for. Each
// table: a statement in, rows or error numbers out, on a fresh database; what a column keeps is read back.

#include "tests/platform/db/sqlite/StatementCases.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

class SqlServerAnswerTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        erp.connection().execute(
            "CREATE TABLE TIPOS (CODIGO char(4) NOT NULL PRIMARY KEY, CORTO char(2), NOMBRE varchar(3), "
            "LARGO varchar(20), F datetime, S smalldatetime, D date, M money)\r"
            "INSERT INTO TIPOS (CODIGO) VALUES ('A')");
    }

    void expectRows(const QueryCase* begin, const QueryCase* end) { testing_support::expectRows(erp, begin, end); }

    // Each statement fails with `natives` and leaves TIPOS as it was.
    void expectRefused(const RefusalCase* begin, const RefusalCase* end)
    {
        testing_support::expectRefused(erp, "TIPOS", begin, end);
    }

    ErpDatabase erp;
};

TEST_F(SqlServerAnswerTypes, IsnullCutsOrPadsATextToItsCheckedValuesLength)
{
    // Columns declared without a length (one character in a column), of no limit, of national chars, and one
    // named as TIPOS names one of its own, but longer.
    erp.connection().execute("CREATE TABLE OTROS (ID int, UNO char, VARIOS varchar, TODO varchar(max), ANCHO nchar(6), "
                             "NOMBRE varchar(10))\r"
                             "INSERT INTO OTROS (ID) VALUES (1)");
    const QueryCase cases[] = {
        {"SELECT ISNULL(CAST(NULL AS VARCHAR(3)), 'abcdef'), ISNULL(CAST(NULL AS CHAR(2)), 'xyz'), "
         "ISNULL(CAST(NULL AS CHAR(5)), 'ab') + '|'",
         {{"abc", "xy", "ab   |"}}},
        // Without a length a conversion's text holds 30 characters; the NULL literal takes the replacement's type.
        {"SELECT LEN(ISNULL(CONVERT(varchar, NULL), REPLICATE('x', 40))), ISNULL(NULL, 'abcdef')", {{"30", "abcdef"}}},
        // So is a text converted without a length: cut to 30, a char padded to them.
        {"SELECT LEN(CAST(REPLICATE('x', 40) AS varchar)), LEN(CONVERT(nvarchar, REPLICATE('y', 31))), "
         "CAST('ab' AS char) + '|', LEN(CONVERT(varchar, 12345678901234567890.5))",
         {{"30", "30", "ab                            |", "22"}}},
        // (max) names no length: nothing is cut, in a conversion or in a column.
        {"SELECT LEN(CAST(REPLICATE('x', 40) AS varchar(max))), LEN(CONVERT(nvarchar(max), REPLICATE('y', 40))), "
         "LEN(ISNULL(TODO, REPLICATE('z', 40))) FROM OTROS",
         {{"40", "40", "40"}}},
        {"SELECT ISNULL(CAST(NULL AS nchar(5)), 'ab') + '|', ISNULL(ANCHO, 'ab') + '|' FROM OTROS", {{"ab   |", "ab    |"}}},
        {"SELECT ISNULL(UNO, 'xyz'), ISNULL(VARIOS, 'xyz') FROM OTROS", {{"x", "x"}}},
        {"SELECT ISNULL(CORTO, 'xyz'), ISNULL(NOMBRE, 'abcdef'), ISNULL(LARGO, 'abcdef') FROM TIPOS",
         {{"xy", "abc", "abcdef"}}},
        // COALESCE and CASE answer in a type long enough for each of their answers.
        {"SELECT COALESCE(NOMBRE, 'abcdef'), CASE WHEN NOMBRE IS NULL THEN 'abcdef' ELSE NOMBRE END FROM TIPOS",
         {{"abcdef", "abcdef"}}},
        // A value that is there is answered as it is.
        {"SELECT ISNULL(CODIGO, 'abcdefgh') FROM TIPOS", {{"A   "}}},
    };
    expectRows(std::begin(cases), std::end(cases));

    erp.connection().execute(
        "UPDATE TIPOS SET LARGO = ISNULL(NOMBRE, 'abcdef') + '|'\r"
        "INSERT INTO TIPOS (CODIGO, LARGO) SELECT 'B', ISNULL(CORTO, 'xyz') FROM TIPOS WHERE CODIGO = 'A'\r"
        "INSERT INTO TIPOS (CODIGO, LARGO) VALUES ('C', ISNULL(CAST(NULL AS char(4)), 'ab') + '|')");
    const QueryCase stored[] = {
        {"SELECT CODIGO, LARGO FROM TIPOS ORDER BY CODIGO", {{"A   ", "abc|"}, {"B   ", "xy"}, {"C   ", "ab  |"}}},
    };
    expectRows(std::begin(stored), std::end(stored));

    // The NOMBRE read is OTROS's, ten characters long: what it answers does not fit TIPOS's three.
    const RefusalCase refused[] = {
        {"INSERT INTO TIPOS (CODIGO, NOMBRE) SELECT 'D', ISNULL(NOMBRE, 'abcdef') FROM OTROS", {8152, 3621}},
    };
    expectRefused(std::begin(refused), std::end(refused));
}

TEST_F(SqlServerAnswerTypes, ATextAnsweredBesideADateIsThatDateOrFailsAsNoDate)
{
    const RefusalCase refused[] = {
        {"SELECT ISNULL(CAST(NULL AS DATETIME), 'abc')", {241, 3621}},
        {"SELECT CASE WHEN 1 = 1 THEN 'ayer' ELSE GETDATE() END", {241, 3621}},
        {"SELECT COALESCE(F, 'ayer') FROM TIPOS", {241, 3621}},
        {"SELECT ISNULL(D, '30/02/2024') FROM TIPOS", {241, 3621}},
        {"INSERT INTO TIPOS (CODIGO, F) SELECT 'X', ISNULL(F, 'ayer') FROM TIPOS WHERE CODIGO = 'A'", {241, 3621}},
        {"UPDATE TIPOS SET LARGO = CASE WHEN F IS NULL THEN 'nunca' ELSE F END", {241, 3621}},
    };
    expectRefused(std::begin(refused), std::end(refused));

    // Each read as its date type reads a literal: day first, a smalldatetime to the minute, a date to the day.
    const QueryCase cases[] = {
        {"SELECT CONVERT(varchar(30), ISNULL(CAST(NULL AS DATETIME), '05/01/2024 10:00'))", {{"2024-01-05 10:00:00"}}},
        {"SELECT CONVERT(varchar(30), ISNULL(S, '20240105 10:00:31')), CONVERT(varchar(30), ISNULL(D, '20240105 10:00')) "
         "FROM TIPOS",
         {{"2024-01-05 10:01:00", "2024-01-05 00:00:00"}}},
        {"SELECT CONVERT(varchar(30), CASE WHEN F IS NULL THEN '29/02/2024' ELSE F END), "
         "CONVERT(varchar(30), COALESCE(F, S, '20240301')) FROM TIPOS",
         {{"2024-02-29 00:00:00", "2024-03-01 00:00:00"}}},
        {"SELECT COUNT(*) FROM TIPOS WHERE ISNULL(F, '20240105') = '05/01/2024'", {{"1"}}},
    };
    expectRows(std::begin(cases), std::end(cases));

    erp.connection().execute("UPDATE TIPOS SET F = ISNULL(F, '05/01/2024 23:59:59.999'), D = ISNULL(D, '20240105 10:00')");
    const QueryCase stored[] = {
        {"SELECT CONVERT(varchar(30), F), CONVERT(varchar(30), D) FROM TIPOS", {{"2024-01-06 00:00:00", "2024-01-05 00:00:00"}}},
    };
    expectRows(std::begin(stored), std::end(stored));
}

// A decimal or numeric of more than 38 digits, or of more decimals than digits, is refused as the server reads
// the batch: nothing of it runs, and no table is made with such a column.
TEST_F(SqlServerAnswerTypes, ADecimalIsDeclaredWithNoMoreThan38Digits)
{
    const RefusalCase refused[] = {
        {"SELECT CAST(1 AS decimal(39,2))", {2717}},
        {"SELECT CONVERT(numeric(39), 1)", {2717}},
        {"SELECT CAST(1.5 AS dec(40,2))", {2717}},
        {"SELECT CAST(1 AS decimal(2,3))", {192}},
        {"INSERT INTO TIPOS (CODIGO) VALUES ('Z')\rSELECT CAST(M AS numeric(39,4)) FROM TIPOS", {2717}},
        {"UPDATE TIPOS SET M = CAST(M AS decimal(50,2))", {2717}},
        {"IF EXISTS (SELECT CAST(M AS decimal(39,2)) FROM TIPOS) DELETE FROM TIPOS", {2717}},
        {"INSERT INTO TIPOS (CODIGO) VALUES ('Z')\rCREATE TABLE GRANDES (ID int, IMPORTE decimal(39,2))", {2750}},
        {"CREATE TABLE GRANDES (ID int, IMPORTE numeric(3,4))", {183}},
        {"ALTER TABLE TIPOS ADD GRANDE decimal(40,1)", {2750}},
    };
    expectRefused(std::begin(refused), std::end(refused));
    erp.executeKeepingErrors("SELECT * FROM GRANDES");
    EXPECT_EQ(erp.nativeErrors(), Natives{208});

    // The server's words, numbering the column in its table.
    erp.executeKeepingErrors("ALTER TABLE TIPOS ADD GRANDE decimal(40,1)");
    EXPECT_EQ(erp.connection().errors().item(0).description,
              "Column or parameter #9: Specified column precision 40 is greater than the maximum precision of 38.");
    erp.executeKeepingErrors("SELECT CAST(1 AS decimal(39,2))");
    EXPECT_EQ(erp.connection().errors().item(0).description,
              "The size (39) given to the type 'decimal' exceeds the maximum allowed (38).");

    // 38 digits are taken, and as many decimals as digits, in a conversion and in a column.
    erp.connection().execute("CREATE TABLE GRANDES (ID int, IMPORTE decimal(38,2), TASA decimal(5,5))\r"
                             "INSERT INTO GRANDES (ID, IMPORTE, TASA) VALUES (1, CAST(12.345 AS numeric(38,2)), 0.123456)");
    const QueryCase cases[] = {{"SELECT IMPORTE FROM GRANDES", {{"12.35"}}},
                               {"SELECT CAST(0.123456 AS decimal(5,5)), TASA FROM GRANDES", {{"0.12346", "0.12346"}}}};
    expectRows(std::begin(cases), std::end(cases));
}

// A (max) column, made with its table or added to it, keeps a text of any length, compares as every text
// does and is described as the server's provider describes it: a long text.
TEST_F(SqlServerAnswerTypes, AMaxColumnKeepsATextOfAnyLength)
{
    erp.connection().execute("CREATE TABLE NOTAS (ID int, NOTA varchar(max), NACIONAL nvarchar(MAX))\r"
                             "ALTER TABLE NOTAS ADD OTRA varchar(max) NULL\r"
                             "INSERT INTO NOTAS (ID, NOTA, NACIONAL, OTRA) VALUES (1, REPLICATE('x', 8000), 'Peña', 'abc')");
    const QueryCase cases[] = {
        {"SELECT LEN(NOTA), NACIONAL, OTRA FROM NOTAS WHERE OTRA = 'ABC  '", {{"8000", "Peña", "abc"}}},
    };
    expectRows(std::begin(cases), std::end(cases));

    db::Recordset rs;
    rs.open("SELECT NOTA, NACIONAL, OTRA FROM NOTAS", erp.connection());
    EXPECT_EQ(rs.field("NOTA").type(), db::AdoType::LongVarChar);
    EXPECT_EQ(rs.field("NOTA").definedSize(), 2147483647);
    EXPECT_EQ(rs.field("NACIONAL").type(), db::AdoType::LongVarWChar);
    EXPECT_EQ(rs.field("NACIONAL").definedSize(), 1073741823);
    EXPECT_EQ(rs.field("OTRA").type(), db::AdoType::LongVarChar);
}

// DEC is a decimal and SYSNAME an nvarchar(128): cast to, and kept in a column of, either, a value is what the
// type they stand for makes of it, and compares as it does.
TEST_F(SqlServerAnswerTypes, DecAndSysnameAreTheTypesTheyStandFor)
{
    const QueryCase converted[] = {
        {"SELECT CAST(12.345 AS DEC(6,2)), CONVERT(dec(5), 2.5), LEN(CAST(REPLICATE('x', 130) AS SYSNAME)), "
         "CONVERT(sysname, 'abc')",
         {{"12.35", "3", "128", "abc"}}},
    };
    expectRows(std::begin(converted), std::end(converted));

    erp.connection().execute("CREATE TABLE SINONIMOS (ID int, IMPORTE dec(6,2), NOMBRE sysname)\r"
                             "INSERT INTO SINONIMOS (ID, IMPORTE, NOMBRE) VALUES (1, 12.345, 'abc')\r"
                             "INSERT INTO SINONIMOS (ID, IMPORTE, NOMBRE) VALUES (2, 7, REPLICATE('x', 128))");
    const QueryCase stored[] = {
        {"SELECT IMPORTE, NOMBRE FROM SINONIMOS WHERE ID = 1", {{"12.35", "abc"}}},
        {"SELECT ID FROM SINONIMOS WHERE NOMBRE = 'ABC '", {{"1"}}},
        {"SELECT IMPORTE / 2, LEN(NOMBRE) FROM SINONIMOS WHERE ID = 2", {{"3.5", "128"}}},
    };
    expectRows(std::begin(stored), std::end(stored));

    const RefusalCase refused[] = {
        {"INSERT INTO SINONIMOS (ID, NOMBRE) VALUES (3, REPLICATE('x', 129))", {8152, 3621}},
        {"INSERT INTO SINONIMOS (ID, IMPORTE) VALUES (3, 12345.6)", {8115, 3621}},
    };
    for (const RefusalCase& c : refused) {
        erp.executeKeepingErrors(c.statement);
        EXPECT_EQ(erp.nativeErrors(), c.natives) << c.statement;
    }
    EXPECT_EQ(erp.rows("SELECT COUNT(*) FROM SINONIMOS"), (Rows{{"2"}}));

    db::Recordset rs;
    rs.open("SELECT IMPORTE, NOMBRE FROM SINONIMOS", erp.connection());
    EXPECT_EQ(rs.field("IMPORTE").type(), db::AdoType::Numeric);
    EXPECT_EQ(rs.field("NOMBRE").type(), db::AdoType::VarWChar);
    EXPECT_EQ(rs.field("NOMBRE").definedSize(), 128);
}

}  // namespace
