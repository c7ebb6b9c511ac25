/*
 * RAII wrappers over the SQLite C API. Connection owns a sqlite3 handle and closes it on close or
 * move-assignment. Statement holds a prepared statement with a pointer to its Connection, from
 * which it reads error texts, so the connection must outlive its statements. ImmediateTransaction
 * runs BEGIN IMMEDIATE and rolls back when destroyed unless its commit returned the connection to
 * autocommit mode. Every failure is answered as a Result or Status carrying SQLite's message.
 */
#include "lib/store/sqlite.hpp"

namespace brenvaldo::sqlite {

// Self-assignment is a no-op; otherwise the handle already held is closed before the other's is
// taken over.
Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    close();
    db_ = other.db_;
    other.db_ = nullptr;
  }
  return *this;
}

std::string plain_filename(const std::string& filename) {
  // With URI names enabled, SQLite would read a name starting with "file:" as a URI; the "./"
  // prefix keeps it a relative path, so "file:x.db" opens as "./file:x.db".
  if (filename.rfind("file:", 0) == 0) return "./" + filename;
  return filename;
}

Result<Connection> Connection::open(const std::string& filename, int flags) {
  // A NUL would end the C string early and open another name, so the name is refused and the
  // failure gives the NUL's position.
  if (auto nul = filename.find('\0'); nul != std::string::npos)
    return Failure{"nul byte found in provided data at position: " + std::to_string(nul)};
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(plain_filename(filename).c_str(), &db, flags, nullptr);
  // sqlite3_open_v2 can give a handle even when it fails; it is wrapped before the check so its
  // error message can be read.
  Connection conn(db);
  if (rc != SQLITE_OK) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return Failure{text};
  }
  return conn;
}

// Without a handle the text is "out of memory", the case in which SQLite gives no handle at all.
std::string Connection::error_text() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

Status Connection::exec(const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return ok_status();
  // The message is copied into a string before SQLite's buffer is freed.
  std::string text = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return Failure{text};
}

void Connection::close() {
  // sqlite3_close_v2 defers the real close while statements on the handle are still unfinalized.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    conn_ = other.conn_;
    stmt_ = other.stmt_;
    other.stmt_ = nullptr;
  }
  return *this;
}

Result<Statement> Statement::prepare(Connection& conn, std::string_view sql) {
  Statement st;
  st.conn_ = &conn;
  // The byte count is passed, so the view needs no terminating NUL; only the first statement is
  // prepared.
  int rc = sqlite3_prepare_v2(conn.handle(), sql.data(), static_cast<int>(sql.size()), &st.stmt_, nullptr);
  if (rc != SQLITE_OK) return Failure{conn.error_text()};
  // Empty or comment-only SQL prepares with SQLITE_OK but gives no statement.
  if (!st.stmt_) return Failure{"not an SQL statement"};
  return st;
}

Status Statement::check(int rc) {
  if (rc == SQLITE_OK) return ok_status();
  return Failure{conn_->error_text()};
}

Status Statement::bind_text(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end right after the call.
  return check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}
Status Statement::bind_int64(int index, int64_t value) { return check(sqlite3_bind_int64(stmt_, index, value)); }
Status Statement::bind_double(int index, double value) { return check(sqlite3_bind_double(stmt_, index, value)); }

Result<bool> Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return Failure{conn_->error_text()};
}

// Steps until SQLITE_DONE, discarding any rows; the first error stops it.
Status Statement::run() {
  for (;;) {
    auto row = step();
    if (!row) return row.failure();
    if (!*row) return ok_status();
  }
}

// Clearing the bindings as well makes any parameter left unbound before the next step read as
// NULL.
void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::string_view Statement::column_text(int col) const {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
  if (!text) return {};
  // The text is fetched before its byte count, as SQLite requires; the view stays valid only until
  // the next step, reset or finalize.
  return {text, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))};
}

Result<ImmediateTransaction> ImmediateTransaction::begin(Connection& conn) {
  if (auto st = conn.exec("BEGIN IMMEDIATE"); !st) return st.failure();
  return ImmediateTransaction(conn);
}

Status ImmediateTransaction::commit() {
  auto st = conn_->exec("COMMIT");
  // A failed COMMIT may leave the transaction open; the destructor rolls it back.
  if (st && sqlite3_get_autocommit(conn_->handle())) conn_ = nullptr;
  return st;
}

ImmediateTransaction::~ImmediateTransaction() {
  // Rolls back only when a transaction is still open on the connection; a successful commit has
  // already cleared conn_.
  if (conn_ && !sqlite3_get_autocommit(conn_->handle())) (void)conn_->exec("ROLLBACK");
}

const char* storage_class_name(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "Integer";
    case SQLITE_FLOAT: return "Real";
    case SQLITE_TEXT: return "Text";
    case SQLITE_BLOB: return "Blob";
    // NULL and any unknown type code both give "Null".
    default: return "Null";
  }
}

}  // namespace brenvaldo::sqlite
