// Opening the database: schema, settings seed, version and migration.
#include "lib/store/schema.hpp"

#include <gtest/gtest.h>

#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::open_db;

namespace {

// On a new file the version line must come before the migration line. A second open logs version 1
// and runs no migration.
TEST(OpenDb, CreatesTheWholeSchemaAndMigratesOnce) {
  TempDir dir;
  fs::path db = dir.path() / "brenvaldo.sqlite";
  {
    LogCapture log;
    auto conn = open_db(db);
    ASSERT_TRUE(conn) << conn.error();
    std::string lines = log.finish();
    size_t version_line = lines.find("[Brenvaldo] Schema version: 0 (target: 1)");
    size_t migration_line = lines.find("[Brenvaldo] Migration 1 applied — schema_meta seeded");
    EXPECT_NE(version_line, std::string::npos) << lines;
    EXPECT_NE(migration_line, std::string::npos) << lines;
    EXPECT_LT(version_line, migration_line);
    // The log line has the level padded to five characters, then the target name, then the
    // message.
    EXPECT_TRUE(contains(lines, "INFO  brenvaldo_ostrel_lib] [Brenvaldo] Schema version"));
  }
  RawDb raw(db);
  // WAL mode is stored in the file itself, so this separate raw connection reads it back.
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
  // Ordering by rowid gives creation order, so this pins both which tables exist and the order
  // they are created in.
  EXPECT_EQ(raw.text("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
                     "ORDER BY rowid)"),
            "settings,contacts,items,templates,quotes,recurring_quotes,invoices,recurring_invoices,expenses,"
            "payments,communications,inbox_threads,inbox_messages,inbox_templates,email_templates,counters,"
            "schema_meta");
  // The LIKE filter drops SQLite's automatic indexes and keeps only the schema's own idx_ ones.
  EXPECT_EQ(raw.text("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'index' "
                     "AND name LIKE 'idx_%' ORDER BY rowid)"),
            "idx_contacts_type,idx_contacts_name,idx_templates_type,idx_quotes_status,idx_quotes_date,"
            "idx_quotes_number,idx_invoices_status,idx_invoices_date,idx_invoices_number,idx_expenses_date");
  EXPECT_EQ(raw.text("SELECT group_concat(name, ',') FROM pragma_table_info('contacts')"),
            "id,data,type,name,nif,email,phone,active,created_at,updated_at");
  EXPECT_EQ(raw.text("SELECT id || '|' || data FROM settings"), "default|{}");
  EXPECT_TRUE(raw.is_null("SELECT updated_at FROM settings"));
  EXPECT_EQ(raw.integer("SELECT version FROM schema_meta WHERE id = 1"), 1);
  // applied_at is stamped when the migration runs; it is not left at zero.
  EXPECT_GT(raw.integer("SELECT applied_at FROM schema_meta WHERE id = 1"), 1600000000000);

  LogCapture again;
  ASSERT_TRUE(open_db(db));
  std::string lines = again.finish();
  EXPECT_TRUE(contains(lines, "[Brenvaldo] Schema version: 1 (target: 1)")) << lines;
  EXPECT_FALSE(contains(lines, "Migration 1 applied")) << lines;
}

TEST(OpenDb, RestoresTheSeedAndTheVersionRow) {
  TempDir dir;
  fs::path db = dir.path() / "brenvaldo.sqlite";
  ASSERT_TRUE(open_db(db));
  {
    RawDb raw(db);
    // With the settings row and the version row both gone, the reopen must seed settings again and
    // write version 1 with a new applied_at above the 1 set here.
    raw.exec("DELETE FROM settings; UPDATE schema_meta SET applied_at = 1; DELETE FROM schema_meta;");
  }
  ASSERT_TRUE(open_db(db));
  RawDb raw(db);
  EXPECT_EQ(raw.text("SELECT data FROM settings WHERE id = 'default'"), "{}");
  EXPECT_EQ(raw.integer("SELECT version FROM schema_meta"), 1);
  EXPECT_GT(raw.integer("SELECT applied_at FROM schema_meta"), 1);
}

TEST(OpenDb, AcceptsALaterVersionUnchanged) {
  TempDir dir;
  fs::path db = dir.path() / "brenvaldo.sqlite";
  ASSERT_TRUE(open_db(db));
  // The version is raised above the target of 1. The reopen must accept it and keep both the
  // version and applied_at as they were, with no migration run.
  RawDb(db).exec("UPDATE schema_meta SET version = 2, applied_at = 7");
  LogCapture log;
  auto conn = open_db(db);
  ASSERT_TRUE(conn);
  EXPECT_TRUE(contains(log.finish(), "[Brenvaldo] Schema version: 2 (target: 1)"));
  EXPECT_EQ(brenvaldo::get_schema_version(*conn), 2);
  EXPECT_EQ(RawDb(db).integer("SELECT applied_at FROM schema_meta"), 7);
}

TEST(OpenDb, RefusesAFileThatIsNotADatabaseAndLeavesIt) {
  TempDir dir;
  fs::path db = dir.path() / "brenvaldo.sqlite";
  std::string content = "these are my notes, not a database\n";
  write_file(db, content);
  auto conn = open_db(db);
  ASSERT_FALSE(conn);
  EXPECT_EQ(conn.error(), "file is not a database");
  // The refused file is left byte for byte as it was.
  EXPECT_EQ(read_file(db), content);
}

TEST(OpenDb, RefusesUnusablePaths) {
  TempDir dir;
  auto missing_folder = open_db(dir.path() / "nowhere" / "brenvaldo.sqlite");
  ASSERT_FALSE(missing_folder);
  EXPECT_EQ(missing_folder.error(), "unable to open database file");
  // Opening a file in a folder that does not exist fails without creating that folder.
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));

  // The explicit length of 15 keeps the embedded '\0' in the string, so the open is refused with a
  // nul-byte error and does not open the shorter name before it.
  auto with_nul = open_db(std::string("/tmp/a\0b.sqlite", 15));
  ASSERT_FALSE(with_nul);
  EXPECT_TRUE(contains(with_nul.error(), "nul byte")) << with_nul.error();
}

TEST(OpenDb, AFileNameThatLooksLikeAUriIsAPlainFile) {
  TempDir dir;
  fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  // As a URI this would open a database in memory and write nothing to disk.
  auto conn = open_db("file:brenvaldo.sqlite?mode=memory");
  // The working folder is restored before any ASSERT can return early, so the process never stays
  // in a folder that TempDir later removes.
  fs::current_path(previous);
  ASSERT_TRUE(conn) << conn.error();
  // A file with the literal name, query text included, exists in the folder.
  EXPECT_TRUE(fs::exists(dir.path() / "file:brenvaldo.sqlite?mode=memory"));
}

TEST(SchemaVersion, IsZeroWithoutTheVersionTable) {
  OpenStore store;
  RawDb(store.db_path()).exec("DROP TABLE schema_meta");
  // The version reads 0 both when the table is missing and, below, when the version column holds
  // text that is not a number.
  EXPECT_EQ(ok(store.state, "get_schema_version_cmd"), 0);
  RawDb(store.db_path())
      .exec(
          "CREATE TABLE schema_meta (id INTEGER PRIMARY KEY, version TEXT);"
          "INSERT INTO schema_meta VALUES (1, 'one')");
  EXPECT_EQ(ok(store.state, "get_schema_version_cmd"), 0);
}

}  // namespace
