// The allow-lists through which every table and column name passes before it
// is written into an SQL text, and the shared guard of the database commands.
#pragma once

#include <string_view>

#include "lib/runtime/result.hpp"
#include "lib/runtime/state.hpp"

namespace brenvaldo {

// The list's own entry for `name`, or "Unknown table: {name}".
Result<std::string_view> sanitize_table(std::string_view name);
// The list's own entry for `name`, or "Unknown column: {name}".
Result<std::string_view> sanitize_column(std::string_view name);

// The connection lock with an open connection and a table from the list,
// with the errors in this order: lock, "DB not initialized", unknown table.
// The guard leaves lock_table inside the Result, out of the analysis' view:
// its holder takes no other lock of the state.
struct TableAccess {
  ConnectionGuard guard;
  std::string_view table;
  sqlite::Connection& conn() { return *guard; }
};
Result<TableAccess> lock_table(AppState& state, std::string_view table) EXCLUDES(state.conn, state.db_path);

}  // namespace brenvaldo
