// db_stats and get_schema_version_cmd.
#include <sys/stat.h>

#include "lib/commands/commands.hpp"
#include "lib/store/schema.hpp"
#include "lib/store/tables.hpp"

namespace brenvaldo::commands {

namespace {

// 0 for a table that cannot be counted (missing, locked...).
int64_t count_rows(sqlite::Connection& conn, std::string_view table) {
  // A failed prepare, a failed step and an empty result all give 0, so one table that cannot be
  // counted does not fail the whole stats answer.
  auto count = sqlite::Statement::prepare(conn, "SELECT COUNT(*) FROM " + std::string(table));
  if (!count) return 0;
  auto row = count->step();
  if (!row || !*row) return 0;
  return count->column_int64(0);
}

}  // namespace

Outcome db_stats(AppState& state) {
  json stats = json::object();
  {
    // The inner block ends the connection lock before the database path is read.
    ConnectionGuard conn(state);
    if (!conn) return Outcome::failure(conn.error());
    for (std::string_view table : kCountedTables) stats[std::string(table)] = count_rows(*conn, table);
  }
  auto path = read_db_path(state);
  if (!path) return Outcome::failure(path.error());
  struct stat st;
  // A missing path or a failed stat leaves out db_size_bytes instead of failing; the size is the
  // main file's alone, not its companions'.
  if (*path && ::stat((*path)->c_str(), &st) == 0) stats["db_size_bytes"] = static_cast<int64_t>(st.st_size);
  return Outcome::success(stats);
}

Outcome get_schema_version_cmd(AppState& state) {
  ConnectionGuard conn(state);
  if (!conn) return Outcome::failure(conn.error());
  // The version is returned as it comes back, under the connection lock.
  return Outcome::success(get_schema_version(*conn));
}

}  // namespace brenvaldo::commands
