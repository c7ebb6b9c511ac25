#include "lib/store/foreign_schema.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/runtime/log.hpp"
#include "lib/store/db_files.hpp"
#include "lib/store/files.hpp"
#include "lib/store/schema.hpp"
#include "lib/store/sqlite.hpp"
#include "lib/store/tables.hpp"

namespace brenvaldo {

namespace fs = std::filesystem;

namespace {

// A row of sqlite_master. SQLite refuses to load a schema whose row type,
// name or table disagree with the row's statement ("malformed database
// schema"), so a file that passed its check can be read by these columns.
struct SchemaObject {
  std::string type;  // "table", "index", "view" or "trigger"
  std::string name;
  std::string table;
  int64_t rootpage = 0;  // 0: no b-tree of its own (a view, a trigger, a virtual table)
  bool has_sql = false;  // false: the index of a table's own constraint
  std::string sql;
};

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// SQLite compares names regardless of ASCII case: "CONTACTS" is our table.
bool is_our_table(std::string_view name) {
  std::string lower = lower_ascii(name);
  return lower == "schema_meta" || sanitize_table(lower).ok();
}

std::string quoted_name(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

Result<std::vector<SchemaObject>> read_schema(sqlite::Connection& conn) {
  auto select = sqlite::Statement::prepare(conn, "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master");
  if (!select) return select.failure();
  std::vector<SchemaObject> objects;
  for (;;) {
    auto row = select->step();
    if (!row) return row.failure();
    if (!*row) return objects;
    objects.push_back({std::string(select->column_text(0)), std::string(select->column_text(1)),
                       std::string(select->column_text(2)), select->column_int64(3),
                       select->column_type(4) != SQLITE_NULL, std::string(select->column_text(4))});
  }
}

// Whether `object` may stay in the live database.
bool belongs(const SchemaObject& object) {
  if (object.type == "table") {
    if (object.rootpage == 0) return false;  // a virtual table
    // ANALYZE's figures steer the planner away from our indexes.
    return lower_ascii(object.name).rfind("sqlite_stat", 0) != 0;
  }
  if (object.type != "index") return false;  // a view or a trigger
  if (!object.has_sql) return true;
  // A name of ours is kept only with our statement: open_db makes the index
  // again under that name as the schema has it.
  std::string name = lower_ascii(object.name);
  if (is_schema_index_name(name)) return is_schema_index(name, object.sql);
  return !is_our_table(object.table);
}

// Triggers go first, so that nothing of theirs runs while the rest goes.
int drop_rank(const SchemaObject& object) {
  if (object.type == "trigger") return 0;
  if (object.type == "view") return 1;
  if (object.type == "table" && object.rootpage == 0) return 2;
  return 3;
}

std::string kind_word(const SchemaObject& object) {
  if (object.type == "table" && object.rootpage == 0) return "virtual table";
  return object.type;
}

std::string drop_sql(const SchemaObject& object) {
  std::string keyword = object.type == "index"     ? "INDEX"
                        : object.type == "view"    ? "VIEW"
                        : object.type == "trigger" ? "TRIGGER"
                                                   : "TABLE";
  return "DROP " + keyword + " IF EXISTS " + quoted_name(object.name);
}

// Our schema declares no foreign key; with the connection's foreign keys
// on, one declared on a table of ours would turn the replace of a record
// into deletes cascading elsewhere.
Status refuse_our_foreign_keys(sqlite::Connection& conn, const std::vector<SchemaObject>& objects,
                               const fs::path& source) {
  auto keys = sqlite::Statement::prepare(conn, "SELECT count(*) FROM pragma_foreign_key_list(?1)");
  if (!keys) return keys.failure();
  for (const auto& object : objects) {
    if (object.type != "table" || object.rootpage == 0 || !is_our_table(object.name)) continue;
    keys->reset();
    if (auto st = keys->bind_text(1, object.name); !st) return st;
    auto row = keys->step();
    if (!row) return row.failure();
    if (*row && keys->column_int64(0) > 0)
      return Failure{
          "The table " + object.name +
          " of the file declares a foreign key, which this application's tables never do: " + files::path_text(source)};
  }
  return ok_status();
}

// Takes the row of an object without a b-tree out of the schema itself: a
// virtual table whose module this build lacks cannot be dropped otherwise.
Status remove_schema_row(sqlite::Connection& conn, const SchemaObject& object) {
  sqlite3* db = conn.handle();
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
  Status done = [&]() -> Status {
    auto remove =
        sqlite::Statement::prepare(conn, "DELETE FROM sqlite_master WHERE type = ?1 AND name = ?2 AND rootpage = 0");
    if (!remove) return remove.failure();
    if (auto st = remove->bind_text(1, object.type); !st) return st;
    if (auto st = remove->bind_text(2, object.name); !st) return st;
    return remove->run();
  }();
  sqlite3_db_config(db, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 0, nullptr);
  return done;
}

Status leave_out(sqlite::Connection& conn, std::vector<SchemaObject> foreign, const fs::path& source) {
  std::stable_sort(foreign.begin(), foreign.end(),
                   [](const SchemaObject& a, const SchemaObject& b) { return drop_rank(a) < drop_rank(b); });
  // A rollback journal: the changes are in the file itself once committed,
  // with nothing left in a log beside it.
  if (auto st = conn.exec("PRAGMA journal_mode = DELETE"); !st) return st;
  auto tx = sqlite::ImmediateTransaction::begin(conn);
  if (!tx) return tx.failure();
  for (const auto& object : foreign) {
    Status dropped = conn.exec(drop_sql(object).c_str());
    if (!dropped && object.rootpage == 0) dropped = remove_schema_row(conn, object);
    if (!dropped)
      return Failure{"The " + kind_word(object) + " " + object.name + " of the file cannot be left out (" +
                     dropped.error() + "): " + files::path_text(source)};
  }
  if (auto st = tx->commit(); !st) return st;
  for (const auto& object : foreign)
    log_warn("Left out of the copy of " + files::path_text(source) + ": " + kind_word(object) + " " + object.name);
  return ok_status();
}

std::vector<SchemaObject> foreign_objects(const std::vector<SchemaObject>& objects) {
  std::vector<SchemaObject> foreign;
  for (const auto& object : objects)
    if (!belongs(object)) foreign.push_back(object);
  return foreign;
}

Result<sqlite::Connection> open_staged(const fs::path& staged) {
  return sqlite::Connection::open(staged.native(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
}

}  // namespace

Status strip_foreign_schema(const fs::path& staged, const fs::path& source) {
  {
    auto conn = open_staged(staged);
    if (!conn) return conn.failure();
    auto objects = read_schema(*conn);
    if (!objects) return objects.failure();
    if (auto st = refuse_our_foreign_keys(*conn, *objects, source); !st) return st;
    std::vector<SchemaObject> foreign = foreign_objects(*objects);
    if (foreign.empty()) return ok_status();
    if (auto st = leave_out(*conn, std::move(foreign), source); !st) return st;
  }
  // A fresh connection reads the schema as the file now holds it: it must
  // be sound and hold nothing foreign.
  auto conn = open_staged(staged);
  if (!conn) return conn.failure();
  auto report = db_files::run_integrity_check(*conn);
  if (!report) return report.failure();
  if (*report != "ok") return Failure{*report};
  auto objects = read_schema(*conn);
  if (!objects) return objects.failure();
  std::vector<SchemaObject> left = foreign_objects(*objects);
  if (!left.empty())
    return Failure{"The " + kind_word(left.front()) + " " + left.front().name +
                   " of the file cannot be left out: " + files::path_text(source)};
  return ok_status();
}

}  // namespace brenvaldo
