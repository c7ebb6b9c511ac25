// create_backup with its retention, list_backups and restore_backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>

#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

// Reduces each listed path to its file name, keeping the order of the list.
std::vector<std::string> names(const json& paths) {
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(fs::path(p.get<std::string>()).filename().string());
  return out;
}

TEST(CreateBackup, WritesACompleteCopyInAFolderWhosePathHoldsAQuote) {
  // The apostrophe puts a quote into every path the backup builds from the folder.
  TempDir dir("brenvaldo-o'neill-");
  AppState state;
  ok(state, "init_data_folder", {{"path", dir.path().string()}});
  fill_contacts(state, 5);
  // With the backups folder gone, create_backup must make it itself.
  fs::remove_all(dir.path() / "BrenvaldoData" / "backups");

  LogCapture log;
  std::string path = ok(state, "create_backup").get<std::string>();
  EXPECT_TRUE(contains(log.finish(), "INFO  brenvaldo_ostrel_lib::commands] [Brenvaldo] Backup created: " + path));
  fs::path backup(path);
  EXPECT_EQ(backup.parent_path(), dir.path() / "BrenvaldoData" / "backups");
  std::string name = backup.filename().string();
  EXPECT_EQ(name.rfind("brenvaldo_backup_", 0), 0u);
  // 17 characters of prefix, 13 digits, 7 of ".sqlite": 37 in all; 13 digits is the width of the
  // millisecond times used as names below.
  EXPECT_EQ(name.size(), std::string("brenvaldo_backup_").size() + 13 + std::string(".sqlite").size());
  RawDb copy(backup);
  EXPECT_EQ(copy.integer("SELECT COUNT(*) FROM contacts"), 5);
  EXPECT_EQ(copy.integer("SELECT version FROM schema_meta"), 1);
  EXPECT_EQ(copy.text("PRAGMA integrity_check"), "ok");
}

// Retention counts names ending in lowercase ".sqlite": 29 old backups, a.sqlite, z.sqlite and the
// new one make 32, so two go. The list runs by falling name: z.sqlite, the new backup, then the
// old ones from 028 down, so a.sqlite and the 000 backup, lowest by name, are deleted though
// a.sqlite was written after the old ones. Files with other endings are not counted.
TEST(CreateBackup, KeepsTheNewestThirtySqliteFiles) {
  OpenStore store;
  fs::create_directories(store.backups());
  for (int i = 0; i < 29; ++i)
    write_file(store.backups() / ("brenvaldo_backup_" + std::to_string(1600000000000 + i) + ".sqlite"), "old");
  for (const char* other : {"a.sqlite", "z.sqlite", "x.SQLITE", "x.db", "brenvaldo_backup_1.sqlite-wal"})
    write_file(store.backups() / other, "other");

  LogCapture log;
  std::string newest = ok(store.state, "create_backup").get<std::string>();
  std::string lines = log.finish();
  EXPECT_TRUE(contains(lines, "[Brenvaldo] Backup retention: deleted " + (store.backups() / "a.sqlite").string()));
  EXPECT_TRUE(contains(lines, "[Brenvaldo] Backup retention: deleted " +
                                  (store.backups() / "brenvaldo_backup_1600000000000.sqlite").string()));
  EXPECT_FALSE(fs::exists(store.backups() / "a.sqlite"));
  for (const char* kept :
       {"z.sqlite", "x.SQLITE", "x.db", "brenvaldo_backup_1.sqlite-wal", "brenvaldo_backup_1600000000001.sqlite"})
    EXPECT_TRUE(fs::exists(store.backups() / kept)) << kept;

  json listed = ok(store.state, "list_backups");
  // 28 old backups (001 to 028), z.sqlite and the new one.
  ASSERT_EQ(listed.size(), 30u);
  auto listed_names = names(listed);
  EXPECT_EQ(listed_names[0], "z.sqlite");
  EXPECT_EQ(listed[1], newest);
  EXPECT_EQ(listed_names[2], "brenvaldo_backup_1600000000028.sqlite");
  EXPECT_EQ(listed_names.back(), "brenvaldo_backup_1600000000001.sqlite");
}

// Both commands refuse without an open folder; with one, an empty or missing backups folder lists
// as an empty array.
TEST(ListBackups, AnswersEmptyWithoutBackupsAndNeedsAnOpenFolder) {
  AppState empty;
  EXPECT_EQ(error(empty, "list_backups"), "DB not initialized");
  EXPECT_EQ(error(empty, "create_backup"), "DB not initialized");
  OpenStore store;
  EXPECT_EQ(ok(store.state, "list_backups"), json::array());
  fs::remove_all(store.backups());
  EXPECT_EQ(ok(store.state, "list_backups"), json::array());
}

TEST(RestoreBackup, RefusesAMissingFile) {
  OpenStore store;
  EXPECT_EQ(error(store.state, "restore_backup", {{"backupPath", "/no/such/backup.sqlite"}}),
            "Backup not found: /no/such/backup.sqlite");
  // The store still answers, and its settings table holds the single record it had after opening.
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "settings"}}), 1);
  AppState empty;
  // A state with no open folder refuses before the file is looked at.
  EXPECT_EQ(error(empty, "restore_backup", {{"backupPath", store.db_path().string()}}), "DB not initialized");
}

TEST(RestoreBackup, RefusesAFileThatIsNotASoundDatabaseAndChangesNothing) {
  OpenStore store;
  fill_contacts(store.state, 3);
  TempDir elsewhere;
  fs::path text = elsewhere.path() / "notes.sqlite";
  write_file(text, "shopping list: bread, milk");
  EXPECT_EQ(error(store.state, "restore_backup", {{"backupPath", text.string()}}), "file is not a database");

  // A damaged database is refused with the first line of its check.
  fs::path broken = ok(store.state, "create_backup").get<std::string>();
  fill_contacts(store.state, 200, "x");
  fs::path big = ok(store.state, "create_backup").get<std::string>();
  damage_database(big);
  std::string refusal = error(store.state, "restore_backup", {{"backupPath", big.string()}});
  EXPECT_NE(refusal, "");
  EXPECT_NE(refusal, "ok");

  // 3 contacts from the start plus 200 added: the refused restores changed nothing and left no
  // temporary files.
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 203);
  EXPECT_TRUE(stray_files(store.data_folder()).empty());
  EXPECT_EQ(read_file(text), "shopping list: bread, milk");
  (void)broken;
}

// The restored file has only an items table; afterwards contacts exists with no rows and the
// schema version is 1, so the restore adds what the file lacks. The source file stays in place.
TEST(RestoreBackup, ReplacesTheDatabaseWithAValidFileAndCompletesItsSchema) {
  OpenStore store;
  fill_contacts(store.state, 3);
  TempDir elsewhere;
  fs::path other = elsewhere.path() / "export.db";
  {
    RawDb raw(other);
    raw.exec(
        "CREATE TABLE items (id TEXT PRIMARY KEY, data TEXT NOT NULL, name TEXT NOT NULL, updated_at INTEGER);"
        "INSERT INTO items VALUES ('i1', '{\"id\":\"i1\"}', 'Tornillo', 1)");
  }
  LogCapture log;
  EXPECT_EQ(ok(store.state, "restore_backup", {{"backupPath", other.string()}}), true);
  EXPECT_TRUE(
      contains(log.finish(), "INFO  brenvaldo_ostrel_lib::commands] [Brenvaldo] Restored from: " + other.string()));
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "items"}, {"id", "i1"}}), json({{"id", "i1"}}));
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 0);
  EXPECT_EQ(ok(store.state, "get_schema_version_cmd"), 1);
  EXPECT_TRUE(stray_files(store.data_folder()).empty());
  EXPECT_TRUE(fs::exists(other));
}

TEST(RestoreBackup, NoLogOfTheOldDatabaseIsReplayedOntoTheRestoredOne) {
  OpenStore store;
  fill_contacts(store.state, 3, "kept");
  std::string backup = ok(store.state, "create_backup").get<std::string>();
  // With the host's connection taken out, the raw connection below writes alone.
  ASSERT_TRUE(brenvaldo::take_connection_out(store.state));
  {
    // Another connection leaves committed pages in the log, unmerged, as a
    // crash would.
    RawDb raw(store.db_path());
    // No checkpoint on close and none automatic: the 300 rows of 400 bytes, about 120,000 bytes,
    // stay only in the -wal file, which the size check confirms.
    sqlite3_db_config(raw.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    raw.exec("PRAGMA wal_autocheckpoint = 0");
    for (int i = 0; i < 300; ++i)
      raw.exec("INSERT INTO contacts (id, data, type, name) VALUES ('late" + std::to_string(i) +
               "', '{}', 'client', '" + std::string(400, 'z') + "')");
  }
  ASSERT_GT(fs::file_size(store.db_path().string() + "-wal"), 100000u);

  EXPECT_EQ(ok(store.state, "restore_backup", {{"backupPath", backup}}), true);
  EXPECT_EQ(ok(store.state, "check_db_integrity")["detail"], "ok");
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 3);
  // No late row and exactly the 3 kept contacts: the old database's -wal was not applied to the
  // restored file.
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "late7"}}), nullptr);
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "kept1"}})["name"], "Name kept1");
  EXPECT_TRUE(stray_files(store.data_folder()).empty());
}

TEST(DbStats, CountsTheMainTablesAndTheFileSize) {
  OpenStore store;
  auto answer = brenvaldo::dispatch_and_wait(store.state, "db_stats", json::object());
  json stats = json::parse(answer.json);
  ASSERT_TRUE(stats.contains("db_size_bytes"));
  EXPECT_EQ(stats["db_size_bytes"], fs::file_size(store.db_path()));
  // The exact text fixes the keys in alphabetical order, eight table counts and the file size.
  EXPECT_EQ(answer.json, R"({"communications":0,"contacts":0,"db_size_bytes":)" + stats["db_size_bytes"].dump() +
                             R"(,"expenses":0,"invoices":0,"items":0,"payments":0,"quotes":0,"templates":0})");

  ok(store.state, "db_put", {{"table", "contacts"}, {"id", "s"}, {"data", {{"id", "s"}, {"type", "supplier"}}}});
  ok(store.state, "db_put", {{"table", "payments"}, {"id", "p"}, {"data", {{"id", "p"}}}});
  // A dropped table counts as 0 instead of failing the command.
  RawDb(store.db_path()).exec("DROP TABLE payments");
  stats = ok(store.state, "db_stats");
  EXPECT_EQ(stats["contacts"], 1);
  EXPECT_EQ(stats["payments"], 0);
}

TEST(CreateBackup, BackupsStartedInTheSameMillisecondEachGetAName) {
  OpenStore store;
  fill_contacts(store.state, 20);
  constexpr int kTogether = 8;
  std::mutex lock;
  std::condition_variable done;
  std::vector<brenvaldo::Answer> answers;
  // All eight are dispatched without waiting; each answer is stored under the mutex and wakes the
  // waiting test.
  for (int i = 0; i < kTogether; ++i)
    brenvaldo::command_dispatcher(store.state, "create_backup", json::object(), [&](brenvaldo::Answer a) {
      std::lock_guard g(lock);
      answers.push_back(std::move(a));
      done.notify_all();
    });
  std::unique_lock g(lock);
  // The predicate re-checks the count, so an early or spurious wake-up cannot end the wait before
  // all eight answers are in.
  done.wait(g, [&] { return answers.size() == kTogether; });
  std::set<std::string> names;
  for (const auto& a : answers) {
    ASSERT_TRUE(a.ok) << a.json;
    names.insert(json::parse(a.json).get<std::string>());
  }
  // Eight different names, and all eight listed, well under the thirty that retention keeps.
  EXPECT_EQ(names.size(), static_cast<size_t>(kTogether));
  EXPECT_EQ(ok(store.state, "list_backups").size(), static_cast<size_t>(kTogether));
}

TEST(CreateBackup, LeftoversOfAnInterruptedBackupAreNeverListedAndAreCleanedUp) {
  OpenStore store;
  // Hidden partial files, their journals and a backup's journal: none ends in ".sqlite", so none
  // is listed.
  const std::vector<std::string> leftovers = {".brenvaldo_backup-1700000000000-77-0.partial",
                                              ".brenvaldo_backup-1700000000000-77-0.partial-journal",
                                              "brenvaldo_backup_1700000000001.sqlite-journal"};
  auto place = [&] {
    for (const auto& name : leftovers) write_file(store.backups() / name, "half written");
  };
  place();
  EXPECT_EQ(ok(store.state, "list_backups"), json::array());
  // At the next start...
  ok(store.state, "init_data_folder", {{"path", store.dir.path().string()}});
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(store.backups() / name)) << name;
  // ...and at the next backup.
  place();
  std::string made = ok(store.state, "create_backup").get<std::string>();
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(store.backups() / name)) << name;
  std::vector<std::string> present;
  for (const auto& e : fs::directory_iterator(store.backups())) present.push_back(e.path().string());
  // After the backup only the new file remains in the folder.
  EXPECT_EQ(present, std::vector<std::string>{made});
}

}  // namespace
