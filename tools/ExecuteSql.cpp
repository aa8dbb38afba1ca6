// migra-sql: runs a file of SQL statements (in the ERP's SQL Server dialect) on a database through the
// program's own connection layer, so the embedded database gets its collation, checks and triggers.
//     migra-sql "<connection text>" <file.sql>
// After each statement that inserts, updates or deletes it prints "(N filas afectadas)", so a statement
// that matched nothing is seen; each error of the database is printed where it came, and the exit status is
// 1 when there was any.

#include "platform/base/Error.h"
#include "platform/db/Connection.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Prints the errors the connection's list holds past the first `printed`; answers how many it holds.
std::size_t printErrors(const db::Connection& connection, std::size_t printed)
{
    std::fflush(stdout);
    for (; printed < connection.errors().count(); ++printed) {
        const db::ProviderError& entry = connection.errors().item(printed);
        std::fprintf(stderr, "%ld: %s\n", entry.nativeError, entry.description.c_str());
    }
    return printed;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s \"<connection text>\" <file.sql>\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    db::Connection connection;
    std::size_t printed = 0;
    try {
        connection.open(argv[1]);
        connection.execute(text.str(), [&](long rows) {
            printed = printErrors(connection, printed);
            std::printf("(%ld filas afectadas)\n", rows);
        });
    } catch (const base::Error& error) {
        if (connection.errors().empty()) std::fprintf(stderr, "%s\n", error.description().c_str());
        printErrors(connection, printed);
        return 1;
    }
    return 0;
}
