#include "lib/store/schema.hpp"

#include <string>
#include <utility>
#include <vector>

#include "lib/runtime/log.hpp"
#include "lib/store/files.hpp"

namespace brenvaldo {

namespace {

// WAL mode is kept in the database file, while foreign_keys and the other settings last only for
// this connection, so they are set at every open; mmap_size 134217728 is 128 × 1024 × 1024 bytes.
constexpr const char* kPragmas =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous  = NORMAL;"
    "PRAGMA foreign_keys = ON;"
    "PRAGMA temp_store   = MEMORY;"
    "PRAGMA mmap_size    = 134217728;";

// The schema applied at every open, in three parts: a document table's
// `number` index follows each of the first two (schema_sql).
constexpr const char* kSchemaThroughQuotes = R"sql(
CREATE TABLE IF NOT EXISTS settings (
  id TEXT PRIMARY KEY DEFAULT 'default',
  data TEXT NOT NULL DEFAULT '{}',
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS contacts (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  type TEXT NOT NULL,
  name TEXT NOT NULL,
  nif TEXT,
  email TEXT,
  phone TEXT,
  active INTEGER DEFAULT 1,
  created_at INTEGER,
  updated_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_contacts_type ON contacts (type);
CREATE INDEX IF NOT EXISTS idx_contacts_name ON contacts (name);
CREATE TABLE IF NOT EXISTS items (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  name TEXT NOT NULL,
  sku TEXT,
  category TEXT,
  active INTEGER DEFAULT 1,
  created_at INTEGER,
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS templates (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  type TEXT NOT NULL,
  is_default INTEGER DEFAULT 0,
  created_at INTEGER,
  updated_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_templates_type ON templates (type);
CREATE TABLE IF NOT EXISTS quotes (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  contact_id TEXT,
  status TEXT,
  date INTEGER,
  created_at INTEGER,
  updated_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_quotes_status ON quotes (status);
CREATE INDEX IF NOT EXISTS idx_quotes_date ON quotes (date);
)sql";
// The schema is split so that each `number` index is made right after its table exists: this part
// starts after the quotes index and ends with the invoices table.
constexpr const char* kSchemaThroughInvoices = R"sql(
CREATE TABLE IF NOT EXISTS recurring_quotes (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  name TEXT,
  active INTEGER DEFAULT 1,
  next_run INTEGER,
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS invoices (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  contact_id TEXT,
  status TEXT,
  date INTEGER,
  quote_id TEXT,
  created_at INTEGER,
  updated_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_invoices_status ON invoices (status);
CREATE INDEX IF NOT EXISTS idx_invoices_date ON invoices (date);
)sql";
constexpr const char* kSchemaRest = R"sql(
CREATE TABLE IF NOT EXISTS recurring_invoices (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  name TEXT,
  active INTEGER DEFAULT 1,
  next_run INTEGER,
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS expenses (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  supplier_id TEXT,
  category TEXT,
  date INTEGER,
  created_at INTEGER,
  updated_at INTEGER
);
CREATE INDEX IF NOT EXISTS idx_expenses_date ON expenses (date);
CREATE TABLE IF NOT EXISTS payments (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  invoice_id TEXT,
  date INTEGER,
  created_at INTEGER,
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS communications (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  contact_id TEXT,
  type TEXT,
  status TEXT,
  date INTEGER,
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS inbox_threads (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  party_id TEXT,
  party_type TEXT,
  last_message_at INTEGER,
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS inbox_messages (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  thread_id TEXT,
  channel TEXT,
  status TEXT,
  created_at INTEGER,
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS inbox_templates (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  name TEXT,
  channel TEXT,
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS email_templates (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  name TEXT,
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS counters (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  updated_at INTEGER
);
CREATE TABLE IF NOT EXISTS schema_meta (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  version INTEGER NOT NULL DEFAULT 0,
  applied_at INTEGER
);
INSERT OR IGNORE INTO settings (id, data) VALUES ('default', '{}');
)sql";

// The `number` index of a document table, which lets the number allocator
// find the numbers of a kind and year without reading every record.
std::string number_index(std::string_view table) {
  // The table name is spliced in unquoted; only the fixed names of this file are passed. "quotes"
  // gives "CREATE INDEX IF NOT EXISTS idx_quotes_number ON quotes (<expression>);".
  const std::string name(table);
  return "CREATE INDEX IF NOT EXISTS idx_" + name + "_number ON " + name + " (" +
         std::string(kDocumentNumberExpression) + ");";
}

// Assembled once, on the first call, as a function-local static: the quotes table, its number
// index, the next part with invoices, its number index, then the rest.
const std::string& schema_sql() {
  static const std::string sql = std::string(kSchemaThroughQuotes) + number_index("quotes") + kSchemaThroughInvoices +
                                 number_index("invoices") + kSchemaRest;
  return sql;
}

// INSERT OR REPLACE overwrites a row that exists but holds no usable version. If any step fails,
// the transaction object's destructor rolls it back, so schema_meta is never half-written.
Status apply_migration_1(sqlite::Connection& conn) {
  auto tx = sqlite::ImmediateTransaction::begin(conn);
  if (!tx) return tx.failure();
  auto insert = sqlite::Statement::prepare(
      conn, "INSERT OR REPLACE INTO schema_meta (id, version, applied_at) VALUES (1, 1, ?1)");
  if (!insert) return insert.failure();
  if (auto st = insert->bind_int64(1, files::now_ms()); !st) return st;
  if (auto st = insert->run(); !st) return st;
  return tx->commit();
}

// The expression of the number indexes before numbers were read trimmed
// and in capitals; the allocator's query no longer repeats it.
constexpr std::string_view kEarlierNumberExpression =
    "(CASE WHEN json_valid(data) THEN json_extract(data, '$.number') END)";

// The document tables with a `number` index; both the renewal and is_schema_index walk this list.
constexpr std::string_view kNumberedTables[] = {"quotes", "invoices"};

std::string number_index_name(std::string_view table) { return "idx_" + std::string(table) + "_number"; }

// The statement of a table's number index as SQLite records it.
std::string recorded_number_index(std::string_view table, std::string_view expression) {
  // The form SQLite keeps in sqlite_master for the statement number_index makes: "CREATE INDEX"
  // with no IF NOT EXISTS and no trailing semicolon, so a stored index can be matched by exact
  // text.
  return "CREATE INDEX " + number_index_name(table) + " ON " + std::string(table) + " (" + std::string(expression) +
         ")";
}

// A number index of the earlier expression is made again with today's, in
// one transaction. Any other statement under the name is left as it is for
// the integrity check to judge. A failure (a long wait for the write lock)
// leaves it for the next open: the allocator's query still answers, only
// without the index.
void renew_earlier_number_indexes(sqlite::Connection& conn) {
  std::vector<std::string_view> earlier;
  {
    auto stored = sqlite::Statement::prepare(conn, "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?1");
    if (!stored) return;
    for (std::string_view table : kNumberedTables) {
      // The one prepared statement is reused for each table, so it is reset (which also clears its
      // binding) before the next name is bound.
      stored->reset();
      if (!stored->bind_text(1, number_index_name(table))) return;
      auto row = stored->step();
      // A table whose index is missing, whose step fails, or whose stored text differs in any way
      // is left out of the renewal.
      if (row && *row && stored->column_text(0) == recorded_number_index(table, kEarlierNumberExpression))
        earlier.push_back(table);
    }
  }
  if (earlier.empty()) return;
  // The lambda scopes the transaction: any failing exec returns early, the destructor rolls back,
  // and no index is left dropped without its replacement.
  Status done = [&]() -> Status {
    auto tx = sqlite::ImmediateTransaction::begin(conn);
    if (!tx) return tx.failure();
    for (std::string_view table : earlier) {
      // The DROP is needed because CREATE INDEX IF NOT EXISTS does nothing while an index of that
      // name still exists.
      if (auto st = conn.exec(("DROP INDEX " + number_index_name(table)).c_str()); !st) return st;
      if (auto st = conn.exec(number_index(table).c_str()); !st) return st;
    }
    return tx->commit();
  }();
  // The open goes on after a failed renewal; only a warning is logged.
  if (!done) {
    log_warn("Number indexes of the earlier expression kept for now: " + done.error());
    return;
  }
  for (std::string_view table : earlier)
    log_info("Index " + number_index_name(table) + " made again as the schema has it");
}

}  // namespace

const std::map<std::string, std::string>& schema_indexes() {
  // Built once per process; if the in-memory open or the schema fails, the map holds whatever was
  // read by then and keeps it.
  static const std::map<std::string, std::string> indexes = [] {
    std::map<std::string, std::string> found;
    auto conn = sqlite::Connection::open(":memory:", kOpenFlags);
    if (!conn || !conn->exec(schema_sql().c_str())) return found;
    auto select = sqlite::Statement::prepare(
        *conn, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    if (!select) return found;
    while (true) {
      auto row = select->step();
      if (!row || !*row) break;
      found.emplace(std::string(select->column_text(0)), std::string(select->column_text(1)));
    }
    return found;
  }();
  return indexes;
}

bool is_schema_index_name(std::string_view name) { return schema_indexes().count(std::string(name)) > 0; }

// Names not in the map are never schema indexes. Besides an exact match, a number index name also
// accepts the earlier statement: idx_invoices_number recorded with the earlier expression answers
// true.
bool is_schema_index(std::string_view name, std::string_view sql) {
  auto it = schema_indexes().find(std::string(name));
  if (it == schema_indexes().end()) return false;
  if (it->second == sql) return true;
  for (std::string_view table : kNumberedTables)
    if (name == number_index_name(table)) return sql == recorded_number_index(table, kEarlierNumberExpression);
  return false;
}

Result<sqlite::Connection> open_db(const std::filesystem::path& path) {
  auto conn = sqlite::Connection::open(path.native(), kOpenFlags);
  if (!conn) return conn;
  // Error texts and codes from this handle then carry SQLite's extended result codes.
  sqlite3_extended_result_codes(conn->handle(), 1);
  // Locked database files are retried for up to 5000 ms before a call fails as busy.
  if (sqlite3_busy_timeout(conn->handle(), 5000) != SQLITE_OK) return Failure{conn->error_text()};
  if (auto st = conn->exec(kPragmas); !st) return st.failure();
  if (auto st = conn->exec(schema_sql().c_str()); !st) return st.failure();
  // Its outcome is not checked: a failure there is only logged, and the open still succeeds.
  renew_earlier_number_indexes(*conn);

  int64_t version = get_schema_version(*conn);
  log_info("Schema version: " + std::to_string(version) + " (target: " + std::to_string(TARGET_SCHEMA_VERSION) + ")");
  // Any stored version above 0, including one above TARGET_SCHEMA_VERSION, skips the migration.
  if (version > 0) return conn;
  if (auto st = apply_migration_1(*conn); !st) return st.failure();
  log_info("Migration 1 applied — schema_meta seeded");
  return conn;
}

std::string document_numbers_between_sql(std::string_view table) {
  const std::string number(kDocumentNumberExpression);
  // For "quotes" this reads: SELECT <expression> FROM quotes WHERE <expression> >= ?1 AND
  // <expression> < ?2.
  return "SELECT " + number + " FROM " + std::string(table) + " WHERE " + number + " >= ?1 AND " + number + " < ?2";
}

int64_t get_schema_version(sqlite::Connection& conn) {
  auto select = sqlite::Statement::prepare(conn, "SELECT version FROM schema_meta WHERE id = 1");
  if (!select) return 0;
  auto row = select->step();
  // A missing row, a NULL or a non-integer version reads as 0, which makes open_db apply migration
  // 1.
  if (!row || !*row || select->column_type(0) != SQLITE_INTEGER) return 0;
  return select->column_int64(0);
}

}  // namespace brenvaldo
