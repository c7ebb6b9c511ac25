// What each kind of file gets as a restore or recovery source, and what
// start-up makes of a replacement of the database that a crash interrupted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <set>

#include "lib/state/setup_hook.hpp"
#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

// A sound backup of another store with `contacts` contacts, copied to `to`.
void sound_backup(const fs::path& to, int contacts) {
  OpenStore other;
  fill_contacts(other.state, contacts, "s");
  fs::copy_file(ok(other.state, "create_backup").get<std::string>(), to);
}

struct SourceCase {
  const char* what;
  // Makes the source at the given path in `store`; answers the path to name.
  std::function<fs::path(OpenStore& store, const fs::path& at)> make;
  // The refusal of restore_backup ("" when the restore goes through); {path}
  // stands for the source's path.
  std::string refusal;
};

std::string with_path(std::string text, const fs::path& path) {
  if (auto at = text.find("{path}"); at != std::string::npos) text.replace(at, 6, path.string());
  return text;
}

std::vector<SourceCase> source_cases() {
  return {
      {"a 0-byte file",
       [](OpenStore&, const fs::path& at) {
         write_file(at, "");
         return at;
       },
       "The file is empty: {path}"},
      {"a text file",
       [](OpenStore&, const fs::path& at) {
         write_file(at, "shopping list: bread, milk");
         return at;
       },
       "file is not a database"},
      {"a damaged backup",
       [](OpenStore& store, const fs::path& at) {
         fill_contacts(store.state, 200, "d");
         fs::rename(ok(store.state, "create_backup").get<std::string>(), at);
         damage_database(at);
         return at;
       },
       "*"},  // the first line of its check
      {"an SQLite file without our tables",
       [](OpenStore&, const fs::path& at) {
         RawDb(at).exec("CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x')");
         return at;
       },
       "Not a backup of this application (none of its tables): {path}"},
      {"an empty SQLite database",
       [](OpenStore&, const fs::path& at) {
         RawDb(at).exec("PRAGMA user_version = 7");
         return at;
       },
       "Not a backup of this application (none of its tables): {path}"},
      {"the open database itself", [](OpenStore& store, const fs::path&) { return store.db_path(); },
       "This is the open database itself, not a backup: {path}"},
      {"a folder",
       [](OpenStore&, const fs::path& at) {
         fs::create_directories(at / "inside");
         return at;
       },
       "Is a directory (os error 21)"},
      {"a named pipe",
       [](OpenStore&, const fs::path& at) {
         mkfifo(at.c_str(), 0644);
         return at;
       },
       "Not a regular file: {path}"},
      {"an older backup with only some tables",
       [](OpenStore&, const fs::path& at) {
         RawDb raw(at);
         raw.exec(
             "CREATE TABLE contacts (id TEXT PRIMARY KEY, data TEXT NOT NULL, type TEXT NOT NULL, name TEXT NOT "
             "NULL, nif TEXT, email TEXT, phone TEXT, active INTEGER DEFAULT 1, created_at INTEGER, updated_at "
             "INTEGER)");
         raw.exec(R"(INSERT INTO contacts (id, data, type, name) VALUES ('p1', '{"id":"p1"}', 'client', 'P'))");
         return at;
       },
       ""},
      {"a sound backup",
       [](OpenStore&, const fs::path& at) {
         sound_backup(at, 3);
         return at;
       },
       ""},
      // With the connection's foreign keys on, replacing a contact would
      // delete its invoices.
      {"a backup whose invoices cascade from its contacts",
       [](OpenStore&, const fs::path& at) {
         sound_backup(at, 3);
         RawDb(at).exec(
             "DROP TABLE invoices; CREATE TABLE invoices (id TEXT PRIMARY KEY, data TEXT NOT NULL, contact_id TEXT "
             "REFERENCES contacts (id) ON DELETE CASCADE, status TEXT, date INTEGER, quote_id TEXT, created_at "
             "INTEGER, updated_at INTEGER)");
         return at;
       },
       "The table invoices of the file declares a foreign key, which this application's tables never do: {path}"},
  };
}

TEST(RestoreSources, EachKindGetsItsAnswer) {
  for (const auto& c : source_cases()) {
    SCOPED_TRACE(c.what);
    OpenStore store;
    fill_contacts(store.state, 5);
    TempDir elsewhere;
    fs::path source = c.make(store, elsewhere.path() / "chosen.sqlite");
    int64_t before = ok(store.state, "db_count", {{"table", "contacts"}}).get<int64_t>();
    Reply r = call(store.state, "restore_backup", {{"backupPath", source.string()}});
    if (c.refusal.empty()) {
      EXPECT_TRUE(r.ok) << r.error;
      EXPECT_NE(ok(store.state, "db_count", {{"table", "contacts"}}).get<int64_t>(), before);
      EXPECT_EQ(ok(store.state, "get_schema_version_cmd"), 1);
    } else {
      ASSERT_FALSE(r.ok);
      if (c.refusal == "*")
        EXPECT_EQ(r.error, RawDb(source).text("PRAGMA integrity_check"));
      else
        EXPECT_EQ(r.error, with_path(c.refusal, source));
      // Nothing changed, and every write, also those still in the log, is there.
      EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}).get<int64_t>(), before);
    }
    EXPECT_EQ(ok(store.state, "check_db_integrity")["detail"], "ok");
    EXPECT_EQ(stray_files(store.data_folder()), std::vector<std::string>{});
  }
}

TEST(RecoverySources, UnusableCandidatesArePassedOverForTheNextOne) {
  for (const auto& c : source_cases()) {
    if (std::string(c.what) == "the open database itself") continue;  // never in backups/
    SCOPED_TRACE(c.what);
    OpenStore store;
    fs::path older = store.backups() / "brenvaldo_backup_1700000000000.sqlite";
    sound_backup(older, 2);
    fs::path newest = c.make(store, store.backups() / "brenvaldo_backup_1790000000000.sqlite");
    fill_contacts(store.state, 200);
    ASSERT_TRUE(brenvaldo::take_connection_out(store.state));
    damage_database(store.db_path());

    LogCapture log;
    json info = ok(store.state, "init_data_folder", {{"path", store.dir.path().string()}});
    std::string lines = log.finish();
    bool usable = c.refusal.empty();
    EXPECT_EQ(info["recovery_source"], (usable ? newest : older).string());
    if (!usable) {
      EXPECT_TRUE(contains(lines, "WARN  brenvaldo_ostrel_lib] [Brenvaldo] Backup skipped: " + newest.string() + ": "))
          << lines;
    }
    EXPECT_EQ(ok(store.state, "check_db_integrity")["detail"], "ok");
    EXPECT_GT(ok(store.state, "db_count", {{"table", "contacts"}}).get<int64_t>(), 0);
  }
}

// The schema of a database, one "type name: statement" line per object.
std::set<std::string> schema_of(const fs::path& db) {
  RawDb raw(db);
  sqlite3_stmt* st = nullptr;
  std::set<std::string> lines;
  sqlite3_prepare_v2(raw.handle(), "SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM sqlite_master", -1, &st,
                     nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) lines.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return lines;
}

// What another tool or a hand edit can add to a sound backup.
struct ForeignObjectCase {
  const char* what;
  const char* sql;                // run on the backup with sqlite3's own connection
  std::vector<std::string> kept;  // the schema lines of it that stay
  bool left_out = true;           // whether the restore leaves anything of it out
};

std::vector<ForeignObjectCase> foreign_object_cases() {
  return {
      {"a trigger that empties the invoices",
       "CREATE TRIGGER t AFTER INSERT ON contacts BEGIN DELETE FROM invoices; END",
       {}},
      {"a trigger of an odd name on the table named in capitals",
       R"(CREATE TRIGGER "Odd ""one" AFTER INSERT ON CONTACTS BEGIN DELETE FROM invoices; END)",
       {}},
      {"a view", "CREATE VIEW v AS SELECT * FROM invoices", {}},
      {"a virtual table with its own tables",
       "CREATE VIRTUAL TABLE vt USING fts5(body); INSERT INTO vt VALUES ('hola')",
       {}},
      {"a virtual table of a module this build lacks",
       "PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES ('table', 'ghost', 'ghost', 0, 'CREATE "
       "VIRTUAL TABLE ghost USING nosuchmodule(a)'); PRAGMA writable_schema = OFF",
       {}},
      {"an index of another's that refuses a second contact of a name",
       "CREATE UNIQUE INDEX odd ON contacts (name)",
       {}},
      {"one of our indexes made another way",
       "DROP INDEX idx_contacts_name; CREATE UNIQUE INDEX idx_contacts_name ON contacts (name)",
       {}},
      {"the planner's figures", "ANALYZE", {}},
      {"a table of another's with its index and rows",
       "CREATE TABLE notes (t TEXT); CREATE INDEX notes_t ON notes (t); INSERT INTO notes VALUES ('x')",
       {"table notes: CREATE TABLE notes (t TEXT)", "index notes_t: CREATE INDEX notes_t ON notes (t)"},
       false},
      // Kept, and made again at the open as the schema has it now.
      {"the number index of an earlier version",
       "DROP INDEX idx_invoices_number; CREATE INDEX idx_invoices_number ON invoices ((CASE WHEN json_valid(data) "
       "THEN json_extract(data, '$.number') END))",
       {},
       false},
  };
}

// A sound backup of another store with three contacts and two invoices,
// then given the case's objects.
void doctored_backup(const fs::path& to, const ForeignObjectCase& c) {
  OpenStore other;
  fill_contacts(other.state, 3, "s");
  for (const char* id : {"i1", "i2"})
    ok(other.state, "db_put", {{"table", "invoices"}, {"id", id}, {"data", {{"id", id}, {"status", "sent"}}}});
  fs::copy_file(ok(other.state, "create_backup").get<std::string>(), to);
  RawDb(to).exec(c.sql);
}

// The store holds the backup's rows and our schema with what the case
// keeps, through later writes and into the next backup.
void expect_only_what_is_kept(OpenStore& store, const ForeignObjectCase& c, std::set<std::string> expected) {
  expected.insert(c.kept.begin(), c.kept.end());
  EXPECT_EQ(schema_of(store.db_path()), expected);
  EXPECT_EQ(ok(store.state, "check_db_integrity")["detail"], "ok");
  // A new contact of a name that a contact already bears, and an invoice.
  ok(store.state, "db_put", {{"table", "contacts"}, {"id", "later"}, {"data", {{"id", "later"}, {"name", "Name s0"}}}});
  ok(store.state, "db_put", {{"table", "invoices"}, {"id", "i3"}, {"data", {{"id", "i3"}, {"status", "draft"}}}});
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 4);
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "invoices"}}), 3);
  if (!c.kept.empty()) {
    EXPECT_EQ(RawDb(store.db_path()).text("SELECT t FROM notes"), "x");
  }
  EXPECT_EQ(RawDb(store.db_path()).text("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(schema_of(ok(store.state, "create_backup").get<std::string>()), expected);
}

TEST(RestoreSources, ARestoredBackupBringsNoSchemaObjectsOfItsOwn) {
  for (const auto& c : foreign_object_cases()) {
    SCOPED_TRACE(c.what);
    OpenStore store;
    const std::set<std::string> ours = schema_of(store.db_path());
    TempDir elsewhere;
    fs::path source = elsewhere.path() / "chosen.sqlite";
    doctored_backup(source, c);
    LogCapture log;
    EXPECT_EQ(ok(store.state, "restore_backup", {{"backupPath", source.string()}}), true);
    EXPECT_EQ(contains(log.finish(),
                       "WARN  brenvaldo_ostrel_lib] [Brenvaldo] Left out of the copy of " + source.string() + ": "),
              c.left_out);
    expect_only_what_is_kept(store, c, ours);
    EXPECT_EQ(stray_files(store.data_folder()), std::vector<std::string>{});
  }
}

TEST(RecoverySources, ACandidateBringsNoSchemaObjectsOfItsOwn) {
  for (const auto& c : foreign_object_cases()) {
    SCOPED_TRACE(c.what);
    OpenStore store;
    const std::set<std::string> ours = schema_of(store.db_path());
    fs::path newest = store.backups() / "brenvaldo_backup_1790000000000.sqlite";
    doctored_backup(newest, c);
    fill_contacts(store.state, 200);
    ASSERT_TRUE(brenvaldo::take_connection_out(store.state));
    damage_database(store.db_path());
    json info = ok(store.state, "init_data_folder", {{"path", store.dir.path().string()}});
    EXPECT_EQ(info["recovery_source"], newest.string());
    EXPECT_EQ(ok(store.state, "db_count", {{"table", "invoices"}}), 2);
    expect_only_what_is_kept(store, c, ours);
  }
}

// The files a crash leaves while the database is replaced, made by hand.
struct Interrupted : ::testing::Test {
  OpenStore store;
  fs::path db() const { return store.db_path(); }
  fs::path named(const std::string& suffix) const { return fs::path(db().string() + suffix); }

  // Closes the store with `n` contacts whose last writes are still in the
  // log: the database and its -wal as a crash leaves them.
  void crash_with_log(int n) {
    fill_contacts(store.state, n);
    ASSERT_TRUE(brenvaldo::take_connection_out(store.state));
    TempDir copy;
    {
      RawDb raw(db());
      raw.exec("PRAGMA wal_autocheckpoint = 0");
      raw.exec(R"(INSERT INTO contacts (id, data, type, name) VALUES ('in-log', '{"id":"in-log"}', 'client', 'L'))");
      for (const char* f : {"", "-wal"}) fs::copy_file(named(f), copy.path() / ("db" + std::string(f)));
    }
    for (const char* f : {"", "-wal", "-shm"}) fs::remove(named(f));
    for (const char* f : {"", "-wal"}) fs::copy_file(copy.path() / ("db" + std::string(f)), named(f));
  }
  int64_t contacts_after_start() {
    store.end();
    AppState restarted;
    json info = ok(restarted, "init_data_folder", {{"path", store.dir.path().string()}});
    EXPECT_EQ(info["recovered"], false);
    EXPECT_EQ(ok(restarted, "check_db_integrity")["detail"], "ok");
    return ok(restarted, "db_count", {{"table", "contacts"}}).get<int64_t>();
  }
};

TEST_F(Interrupted, BeforeTheRenameTheOldDatabaseStaysWithItsLog) {
  crash_with_log(3);
  // The staged copy is there, the old file has its second name and its log
  // was moved beside that name.
  sound_backup(named(".incoming-1-0"), 9);
  fs::create_hard_link(db(), named(".pre-restore-1-0"));
  fs::rename(named("-wal"), named(".pre-restore-1-0-wal"));
  LogCapture log;
  EXPECT_EQ(contacts_after_start(), 4);  // the write still in the log too
  EXPECT_TRUE(contains(log.finish(), "[Brenvaldo] Interrupted replacement of the database rolled back: "));
  EXPECT_EQ(stray_files(store.data_folder()), std::vector<std::string>{});
}

TEST_F(Interrupted, AfterTheRenameTheRestoreIsCompleted) {
  fill_contacts(store.state, 3);
  ASSERT_TRUE(brenvaldo::take_connection_out(store.state));
  fs::rename(db(), named(".pre-restore-1-0"));
  sound_backup(db(), 9);
  EXPECT_EQ(contacts_after_start(), 9);
  EXPECT_EQ(stray_files(store.data_folder()), std::vector<std::string>{});
}

TEST_F(Interrupted, AfterTheRenameARecoveryKeepsTheDamagedFile) {
  fill_contacts(store.state, 3);
  ASSERT_TRUE(brenvaldo::take_connection_out(store.state));
  fs::rename(db(), named(".damaged-1-0"));
  sound_backup(db(), 9);
  EXPECT_EQ(contacts_after_start(), 9);
  EXPECT_EQ(stray_files(store.data_folder()), std::vector<std::string>{"brenvaldo.sqlite.damaged-1-0"});
}

TEST_F(Interrupted, AMissingDatabaseComesBackFromItsKeptCopyNotEmpty) {
  // What renaming the old file aside first left: no database at all.
  crash_with_log(3);
  for (const char* f : {"", "-wal"}) fs::rename(named(f), named(".pre-restore-1700000000000" + std::string(f)));
  sound_backup(named(".incoming-1700000000001-0"), 9);
  LogCapture log;
  EXPECT_EQ(contacts_after_start(), 4);
  EXPECT_TRUE(contains(log.finish(), "[Brenvaldo] Database was missing; brought back from: "));
  EXPECT_EQ(stray_files(store.data_folder()), std::vector<std::string>{});
}

TEST_F(Interrupted, TheSetupHookSettlesBeforeItOpens) {
  crash_with_log(3);
  for (const char* f : {"", "-wal"}) fs::rename(named(f), named(".damaged-1700000000000" + std::string(f)));
  store.end();
  TempDir config;
  write_file(config.path() / "data_path.txt", store.dir.path().string());
  AppState hooked;
  hooked.config_dir = config.path();
  brenvaldo::auto_open_on_setup(hooked);
  EXPECT_EQ(ok(hooked, "db_count", {{"table", "contacts"}}), 4);
}

}  // namespace
