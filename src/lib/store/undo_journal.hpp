// The undo of the import wizard, kept by the host. Once taken, it keeps the
// row of every backed-up table (all record tables but communications) as it
// stood before its first change since, whichever command made the change, so
// putting it back returns exactly the books of that moment in one
// transaction, at the cost of the records that changed, and a reload of the
// page meanwhile loses nothing. It belongs to the database file it was taken
// on: replacing that file (a file-backup restore, a recovery) or opening
// another one drops it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/runtime/result.hpp"
#include "lib/store/sqlite.hpp"

namespace brenvaldo {

// One column value as SQLite stored it.
struct StoredCell {
  int type = SQLITE_NULL;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;  // text or blob
};

// A whole row: its rowid first, then every column in the table's order.
using StoredRow = std::vector<StoredCell>;

struct UndoJournal {
  std::string file;  // the database file it was taken on
  // Table and row id → the row before its first change since, or none when
  // the row did not exist then.
  std::map<std::pair<std::string_view, std::string>, std::optional<StoredRow>> before;
  // Table → "rowid" and its column names, as the rows above hold them.
  std::map<std::string_view, std::vector<std::string>> columns;
};

// The database file a connection has open, as SQLite names it.
std::string connection_file(sqlite::Connection& conn);

// Records, inside a write's transaction, the rows it is about to change.
// With no journal held it records nothing. Rows first seen by this write are
// forgotten again unless commit() is called, so a rolled-back write leaves
// the journal as it was.
class UndoCapture {
 public:
  UndoCapture(sqlite::Connection& conn, std::optional<UndoJournal>* journal);
  ~UndoCapture();
  UndoCapture(const UndoCapture&) = delete;
  UndoCapture& operator=(const UndoCapture&) = delete;

  // Call before writing or deleting the row `id` of `table` (an allow-list entry).
  Status before_change(std::string_view table, std::string_view id);
  // Whether a write of the row must be shown to before_change first: a
  // journal is held and the row was not kept since it was taken.
  bool wants(std::string_view table, std::string_view id) const;
  // Instead of before_change, for a row the caller has just added, in this
  // write's transaction, where none stood: it is kept as absent.
  void added_new(std::string_view table, std::string_view id);
  // The write committed: what it recorded stays.
  void commit() { added_.clear(); }

 private:
  // Keeps the row's image (none: it did not exist), forgotten again unless committed.
  void keep(std::string_view table, std::string_view id, std::optional<StoredRow> image);

  sqlite::Connection& conn_;
  UndoJournal* journal_ = nullptr;
  std::vector<std::pair<std::string_view, std::string>> added_;
  std::map<std::string_view, sqlite::Statement> selects_;  // one per table, prepared once
};

// Puts back every row the journal holds, in one transaction on `conn`: rows
// that did not exist are deleted, the others written back whole with their
// own rowid. The journal stays as it is: the books now match it again.
// Answers the number of rows put back or deleted.
Result<size_t> put_back(sqlite::Connection& conn, const UndoJournal& journal);

}  // namespace brenvaldo
