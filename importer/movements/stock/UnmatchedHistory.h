#pragma once
// What a run of the stock history that read its legacy table to the end does with the rows earlier runs
// wrote that no record of this run matched. Such a row is the row of a record the table no longer has as it
// was written (deleted, or changed since), or of a record this run could not use: a record it refused has
// no row to match either, and an empty table matches none. So the rows go only after a run that read at
// least one record and refused none, each named in the error log before they go; any other run keeps them
// and says how many and why, in its end text and in the log. A changed record's old row may so stay beside
// its new one until a run refuses nothing. A removal that fails keeps them all as well: it is then the one
// error of its run, and the run's end box tells the rows kept and why in place of a count of records not
// imported.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace movimientos {

class CorridaImportacion;

// `ids` are the rows no record matched; the run's counters say what it read and refused. Hands back the text
// of the run's end box when the rows could not go, else nothing.
std::string resuelveSinRegistro(CorridaImportacion& corrida, std::string_view tabla, const std::vector<std::int64_t>& ids);

}  // namespace movimientos
