// Writing and deleting record rows: what db_put takes from a record (its row
// key, its stored text, its index column values) and the statements that
// write and delete rows, shared by db_put, db_delete and db_batch so that a
// record is stored the same way whichever command brings it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lib/commands/outcome.hpp"
#include "lib/runtime/result.hpp"
#include "lib/state/state.hpp"
#include "lib/store/row_write.hpp"
#include "lib/store/sqlite.hpp"
#include "lib/store/undo_journal.hpp"

namespace brenvaldo {

// Everything a row write needs from the record (row_write.hpp), taken
// before the write; `table` must come from the table allow-list.
RowWrite row_write(std::string_view table, const json& data);

// Writes and deletes rows on one connection inside the caller's transaction,
// preparing each table's statement once; every row it changes is first
// shown to `undo`, which keeps it for the held undo.
class RowWriter {
 public:
  RowWriter(sqlite::Connection& conn, UndoCapture& undo) : conn_(conn), undo_(undo) {}

  // INSERT OR REPLACE of the row, stamped with the write time `now`.
  Status put(const RowWrite& row, int64_t now);
  // True when a row was removed.
  Result<bool> remove(std::string_view table, std::string_view id);

 private:
  // The table's statement from `cache`, prepared on first use from `sql` and reset after.
  Result<sqlite::Statement*> statement(std::map<std::string_view, sqlite::Statement>& cache, std::string_view table,
                                       std::string (*sql)(std::string_view table));
  // Runs the table's write statement from `cache` with the row's values.
  Status write(std::map<std::string_view, sqlite::Statement>& cache, std::string (*sql)(std::string_view table),
               const RowWrite& row, int64_t now);

  sqlite::Connection& conn_;
  UndoCapture& undo_;
  std::map<std::string_view, sqlite::Statement> puts_;
  std::map<std::string_view, sqlite::Statement> adds_;
  std::map<std::string_view, sqlite::Statement> deletes_;
};

// Runs `write` (RowWriter& → a Result) in one immediate transaction on the
// open connection, every row it changes kept for the held undo, both locks
// held by the caller. The transaction commits only when `write` succeeds,
// and what the undo kept of it stays only then.
template <typename Write>
std::invoke_result_t<Write&, RowWriter&> write_rows(AppState& state, Write write) REQUIRES(state.conn, state.undo) {
  sqlite::Connection& conn = held_connection(state);
  UndoCapture capture(conn, &state.undo.held());
  auto tx = sqlite::ImmediateTransaction::begin(conn);
  if (!tx) return tx.failure();
  auto written = [&] {
    RowWriter writer(conn, capture);  // its statements are finalized before the commit
    return write(writer);
  }();
  if (!written) return written;
  if (auto st = tx->commit(); !st) return st.failure();
  capture.commit();
  return written;
}

}  // namespace brenvaldo
