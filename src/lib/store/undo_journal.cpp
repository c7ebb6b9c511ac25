/*
 * Keeps the import undo journal. An UndoCapture, bound to a connection, saves each journaled row's
 * first pre-change image into the journal: the whole row with its rowid, or "absent" when no row
 * stood there. It drops what it added when its write is not committed. put_back replays the
 * journal in one transaction. It first deletes every named row, then reinserts each saved image
 * with statements built from the column names recorded at capture time.
 */
#include "lib/store/undo_journal.hpp"

#include <algorithm>

namespace brenvaldo {

namespace {

// The one record table the undo leaves alone: the communications inbox is
// not part of a backup, and an import never writes it.
bool journaled(std::string_view table) { return table != "communications"; }

// Copies the value out, because SQLite's text and blob pointers are only valid until the statement
// steps or resets. A NULL column keeps the default SQLITE_NULL cell.
StoredCell read_cell(sqlite3_stmt* st, int col) {
  StoredCell cell;
  cell.type = sqlite3_column_type(st, col);
  switch (cell.type) {
    case SQLITE_INTEGER: cell.integer = sqlite3_column_int64(st, col); break;
    case SQLITE_FLOAT: cell.real = sqlite3_column_double(st, col); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const void* data = cell.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, col))
                                                  : sqlite3_column_blob(st, col);
      cell.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(sqlite3_column_bytes(st, col)));
      break;
    }
    default: break;
  }
  return cell;
}

// SQLITE_STATIC makes SQLite use `cell.bytes` in place, so the cell must outlive the statement's
// run. In put_back the journal does, since it stays unchanged for the whole call.
int bind_cell(sqlite3_stmt* st, int index, const StoredCell& cell) {
  switch (cell.type) {
    case SQLITE_INTEGER: return sqlite3_bind_int64(st, index, cell.integer);
    case SQLITE_FLOAT: return sqlite3_bind_double(st, index, cell.real);
    case SQLITE_TEXT:
      return sqlite3_bind_text(st, index, cell.bytes.data(), static_cast<int>(cell.bytes.size()), SQLITE_STATIC);
    case SQLITE_BLOB:
      return sqlite3_bind_blob(st, index, cell.bytes.data(), static_cast<int>(cell.bytes.size()), SQLITE_STATIC);
    default: return sqlite3_bind_null(st, index);
  }
}

// Uses numbered parameters in column order. For columns {"rowid","id","name"} on contacts this
// gives "INSERT INTO contacts (rowid,id,name) VALUES (?1,?2,?3)".
std::string insert_sql(std::string_view table, const std::vector<std::string>& columns) {
  std::string names, values;
  for (size_t i = 0; i < columns.size(); ++i) {
    names += (i ? "," : "") + columns[i];
    values += (i ? ",?" : "?") + std::to_string(i + 1);
  }
  return "INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + values + ")";
}

}  // namespace

// Answers an empty string when SQLite gives no name for "main".
std::string connection_file(sqlite::Connection& conn) {
  const char* name = sqlite3_db_filename(conn.handle(), "main");
  return name ? name : "";
}

// Binds the journal only when it was taken on this connection's file. Otherwise journal_ stays
// null, and wants() refuses every row, so nothing is recorded.
UndoCapture::UndoCapture(sqlite::Connection& conn, std::optional<UndoJournal>* journal) : conn_(conn) {
  if (journal && *journal && (*journal)->file == connection_file(conn)) journal_ = &**journal;
}

// Without commit(), this erases every key this capture added, returning the journal to how it
// stood before the write.
UndoCapture::~UndoCapture() {
  if (!journal_) return;
  for (const auto& key : added_) journal_->before.erase(key);
}

bool UndoCapture::wants(std::string_view table, std::string_view id) const {
  if (!journal_ || !journaled(table)) return false;
  return !journal_->before.count(std::pair<std::string_view, std::string>{table, std::string(id)});
}

void UndoCapture::keep(std::string_view table, std::string_view id, std::optional<StoredRow> image) {
  // The table view is stored as part of the key, so `table` must be an allow-list entry whose
  // storage lasts as long as the journal.
  std::pair<std::string_view, std::string> key{table, std::string(id)};
  journal_->before.emplace(key, std::move(image));
  added_.push_back(std::move(key));
}

void UndoCapture::added_new(std::string_view table, std::string_view id) { keep(table, id, std::nullopt); }

// Prepares one SELECT per table on first use and caches it in selects_ for later rows of the same
// write.
Status UndoCapture::before_change(std::string_view table, std::string_view id) {
  if (!wants(table, id)) return ok_status();
  auto found = selects_.find(table);
  if (found == selects_.end()) {
    // "rowid, *" puts the rowid in column 0, so the saved image starts with it, as StoredRow
    // requires.
    auto prepared = sqlite::Statement::prepare(conn_, "SELECT rowid, * FROM " + std::string(table) + " WHERE id = ?1");
    if (!prepared) return prepared.failure();
    found = selects_.emplace(table, std::move(*prepared)).first;
  }
  sqlite::Statement* select = &found->second;
  select->reset();  // ready again even when its last read failed
  if (auto b = select->bind_text(1, id); !b) return b;
  auto row = select->step();
  if (!row) return row.failure();
  std::optional<StoredRow> image;
  if (*row) {
    sqlite3_stmt* st = select->handle();
    int count = sqlite3_column_count(st);
    // Column names are recorded once per table, from the first existing row seen. Column 0 is
    // named "rowid" explicitly, and the rest come from the result's own names.
    auto& names = journal_->columns[table];
    if (names.empty()) {
      names.push_back("rowid");
      for (int c = 1; c < count; ++c) names.emplace_back(sqlite3_column_name(st, c));
    }
    image.emplace();
    for (int c = 0; c < count; ++c) image->push_back(read_cell(st, c));
  }
  select->reset();  // no read left open while the write goes on
  // A missing row is kept as nullopt, which put_back turns into a deletion only.
  keep(table, id, std::move(image));
  return ok_status();
}

Result<size_t> put_back(sqlite::Connection& conn, const UndoJournal& journal) {
  auto tx = sqlite::ImmediateTransaction::begin(conn);
  if (!tx) return tx.failure();
  std::map<std::string_view, sqlite::Statement> deletes, inserts;
  // Caches one statement per table and kind for the whole call. It resets a cached statement
  // before reuse, so values from the previous row are not left half-run.
  auto statement = [&](std::map<std::string_view, sqlite::Statement>& cache, std::string_view table,
                       const std::string& sql) -> Result<sqlite::Statement*> {
    if (auto it = cache.find(table); it != cache.end()) {
      it->second.reset();
      return &it->second;
    }
    auto prepared = sqlite::Statement::prepare(conn, sql);
    if (!prepared) return prepared.failure();
    return &cache.emplace(table, std::move(*prepared)).first->second;
  };
  // Every row the journal names goes first, so that no row put back meets
  // one written since under its id or its rowid.
  for (const auto& [key, image] : journal.before) {
    auto remove = statement(deletes, key.first, "DELETE FROM " + std::string(key.first) + " WHERE id = ?1");
    if (!remove) return remove.failure();
    if (auto b = (*remove)->bind_text(1, key.second); !b) return b.failure();
    if (auto r = (*remove)->run(); !r) return r.failure();
  }
  // The second pass skips rows that did not exist at capture time, since the first pass already
  // deleted them.
  for (const auto& [key, image] : journal.before) {
    if (!image) continue;
    // A table with any image has its column names, because before_change records them on the same
    // call that saves the image.
    const auto& columns = journal.columns.at(key.first);
    auto insert = statement(inserts, key.first, insert_sql(key.first, columns));
    if (!insert) return insert.failure();
    sqlite3_stmt* st = (*insert)->handle();
    // Binds image cells to ?1..?n in the order insert_sql named them, so each row returns with its
    // own rowid. On failure the early return leaves the transaction uncommitted.
    for (size_t c = 0; c < image->size(); ++c)
      if (int rc = bind_cell(st, static_cast<int>(c + 1), (*image)[c]); rc != SQLITE_OK)
        return Failure{conn.error_text()};
    if (auto r = (*insert)->run(); !r) return r.failure();
  }
  if (auto st = tx->commit(); !st) return st.failure();
  // Counts every journal entry, whether it was only deleted or deleted and written back.
  return journal.before.size();
}

}  // namespace brenvaldo
