#pragma once
// What a batch tells of each of its statements as it ends: the rows it inserted, updated or deleted, as the
// server counts them for a statement that changes rows. A statement that failed, did not run (an IF whose
// condition did not hold) or changes no rows (a SELECT, a CREATE) is not told.

#include <functional>

namespace db {

using RowsAffected = std::function<void(long rows)>;

}  // namespace db
