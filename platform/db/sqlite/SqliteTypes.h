#pragma once
// Between SQLite's storage classes and the program's values: a column's declared SQL Server type gives
// the field type and defined size the callers read, and decides how a stored value comes back (a bit as a
// boolean, money as currency, a datetime as a date).

#include "platform/base/Value.h"
#include "platform/db/Rows.h"

#include <cstddef>
#include <string>
#include <string_view>

struct sqlite3_stmt;
struct sqlite3_value;

namespace db::sqlite {

// A declared type read apart: "decimal(18, 4)" -> {"decimal", 18, 4}; "varchar(max)" is unbounded, and so
// is "varchar(-1)", as a (max) column is declared to SQLite. The server's synonyms are read as the types they
// stand for: "dec(6, 2)" -> {"decimal", 6, 2}, "sysname" -> {"nvarchar", 128}.
struct DeclaredType {
    std::string name;  // lower case, without the word that only gives the column its SQLite affinity
    int first = 0;
    int second = 0;
    bool unbounded = false;
};
DeclaredType readDeclaredType(std::string_view declaredType);

// The size a (max) column is declared with to SQLite, which takes only numbers there: the length the server's
// catalog gives such a column.
inline constexpr std::string_view kUnboundedSize = "(-1)";

// The characters a conversion (CAST, CONVERT) to the text type `type` keeps: its length; 30 for a char type
// that names none, as the server converts; 0, no limit, for (max) and the types without a length.
std::size_t conversionLength(const DeclaredType& type);

// The type a synonym of the server's stands for, spelled as a declaration ("dec" -> "decimal", "SYSNAME" ->
// "nvarchar(128)"); nothing for any other name.
std::string_view synonymType(std::string_view name);

// Exact numbers (decimal, numeric, money) are declared to SQLite with "real" before their SQL Server type:
// it gives the column floating affinity, so a stored 7 stays 7.0 and divides as SQL Server's decimal does.
// Dates are declared with "text" before theirs: a date compared with '20240229' then compares with that
// text (as a date, through the collation) rather than with the number SQLite would make of it.
// The word to put before `typeName`, or nothing.
std::string_view affinityWord(std::string_view typeName);
bool isExactType(std::string_view typeName);

// The field type and size of a declared type such as "char(4)", "varchar(15)", "money", "datetime".
ColumnInfo describeDeclaredType(std::string_view name, std::string_view declaredType);

// The value of column `index` of the current row, read as the column's type says.
base::Value readColumn(sqlite3_stmt* statement, int index, AdoType type);
// A column's value read into `out` as readColumn reads it; a text takes the room of the text `out` held.
void readValue(sqlite3_value* value, AdoType type, base::Value& out);

// Binds a program value to parameter `index` (1-based): dates as ISO text, booleans as 0/1.
int bindValue(sqlite3_stmt* statement, int index, const base::Value& value);

// The declared width of a text type ("char(4)" -> 4), or 0 when it has none.
long declaredTextWidth(std::string_view declaredType);
bool isDateType(std::string_view declaredType);

}  // namespace db::sqlite
