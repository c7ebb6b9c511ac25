// A thin RAII layer over the SQLite C API: one connection, its prepared
// statements and immediate transactions. Errors carry SQLite's own text.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/runtime/result.hpp"

namespace brenvaldo::sqlite {

class Connection {
 public:
  Connection() = default;
  explicit Connection(sqlite3* db) : db_(db) {}
  ~Connection() { close(); }
  Connection(Connection&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens `filename` with `flags`; a relative name that SQLite would read as
  // a URI is passed as "./name" so it always means a file.
  static Result<Connection> open(const std::string& filename, int flags);

  sqlite3* handle() const { return db_; }
  std::string error_text() const;
  // Runs one or more statements without parameters.
  Status exec(const char* sql);
  void close();

 private:
  sqlite3* db_ = nullptr;
};

// SQLite reads names beginning with "file:" as URIs (this build enables them
// globally); "./" in front keeps such a relative name a plain file name.
std::string plain_filename(const std::string& filename);

class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(Statement&& other) noexcept : conn_(other.conn_), stmt_(other.stmt_) { other.stmt_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  static Result<Statement> prepare(Connection& conn, std::string_view sql);

  Status bind_text(int index, std::string_view text);
  Status bind_int64(int index, int64_t value);
  Status bind_double(int index, double value);

  // true: a row is ready; false: done.
  Result<bool> step();
  // Steps until done (a write).
  Status run();
  // Makes the statement ready to run again with new values.
  void reset();

  int column_type(int col) const { return sqlite3_column_type(stmt_, col); }
  int64_t column_int64(int col) const { return sqlite3_column_int64(stmt_, col); }
  std::string_view column_text(int col) const;
  // For reading and binding values of any storage class.
  sqlite3_stmt* handle() const { return stmt_; }

 private:
  Status check(int rc);
  Connection* conn_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

// "BEGIN IMMEDIATE" ... "COMMIT"; rolls back when left without a commit.
class ImmediateTransaction {
 public:
  static Result<ImmediateTransaction> begin(Connection& conn);
  ImmediateTransaction(ImmediateTransaction&& other) noexcept : conn_(other.conn_) { other.conn_ = nullptr; }
  ImmediateTransaction(const ImmediateTransaction&) = delete;
  ImmediateTransaction& operator=(const ImmediateTransaction&) = delete;
  ImmediateTransaction& operator=(ImmediateTransaction&&) = delete;
  ~ImmediateTransaction();

  Status commit();

 private:
  explicit ImmediateTransaction(Connection& conn) : conn_(&conn) {}
  Connection* conn_;
};

// SQLite's name of a storage class, as in "Invalid column type Integer".
const char* storage_class_name(int type);

}  // namespace brenvaldo::sqlite
