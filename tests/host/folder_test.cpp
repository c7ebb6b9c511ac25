// init_data_folder, check_db_integrity, get_data_path and the recovery from
// the newest sound backup.
#include <gtest/gtest.h>

#include "lib/store/schema.hpp"
#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

// Lists the entries of the data folder whose names contain "brenvaldo.sqlite.damaged-", the names
// under which a recovery keeps a damaged database aside. The order from `directory_iterator` is
// unspecified, so callers check only the count or a single entry.
std::vector<fs::path> kept_aside(const fs::path& data_folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(data_folder))
    if (contains(e.path().filename().string(), "brenvaldo.sqlite.damaged-")) out.push_back(e.path());
  return out;
}

TEST(InitDataFolder, LaysOutANewFolder) {
  TempDir dir;
  AppState state;
  // Called directly so that the raw answer text can be compared, which fixes key order and the
  // literal null.
  auto answer = brenvaldo::dispatch_and_wait(state, "init_data_folder", {{"path", dir.path().string()}});
  ASSERT_TRUE(answer.ok) << answer.json;
  std::string data = (dir.path() / "BrenvaldoData").string();
  // The path is dumped through json so the expected text carries the same escaping, and the
  // opening key is then inserted in front of it.
  EXPECT_EQ(answer.json, json(data).dump().insert(0, "{\"path\":") +
                             ",\"db_path\":" + json(data + "/brenvaldo.sqlite").dump() +
                             ",\"initialized\":true,\"recovered\":false,\"recovery_source\":null}");
  // A new folder gets all three subfolders, not only the database file.
  for (const char* sub : {"backups", "documents", "exports"}) EXPECT_TRUE(fs::is_directory(fs::path(data) / sub));
  EXPECT_EQ(ok(state, "get_data_path"), data + "/brenvaldo.sqlite");
}

TEST(InitDataFolder, ReopensTheSameFolderKeepingItsRecords) {
  OpenStore store;
  // Three records written before the reopen must still be there after it.
  fill_contacts(store.state, 3);
  ok(store.state, "init_data_folder", {{"path", store.dir.path().string()}});
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 3);
}

TEST(InitDataFolder, FailsWithTheSystemTextAndLeavesTheStateAlone) {
  OpenStore store;
  TempDir other;
  fs::create_directories(other.path() / "BrenvaldoData");
  // A regular file sits where the documents folder must be made. Creating the folder fails, and
  // the system's error text comes back unchanged.
  write_file(other.path() / "BrenvaldoData" / "documents", "x");
  EXPECT_EQ(error(store.state, "init_data_folder", {{"path", other.path().string()}}), "File exists (os error 17)");
  // After the failure the state still points at its first database, and the `settings` table still
  // holds its single row.
  EXPECT_EQ(ok(store.state, "get_data_path"), store.db_path().string());
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "settings"}}), 1);
  // The string length of 8 keeps the NUL inside the path. The refusal must mention NUL.
  EXPECT_TRUE(contains(error(store.state, "init_data_folder", {{"path", std::string("/tmp/x\0y", 8)}}), "NUL"));
}

TEST(InitDataFolder, AFailedOpenOfAnotherFolderLeavesTheOpenOneInUseAndLocked) {
  // The other folder's database is not a database, with no backup or only an unusable one.
  for (const char* backup : {"", "not a backup"}) {
    SCOPED_TRACE(backup);
    OpenStore a;
    fill_contacts(a.state, 3);
    TempDir b;
    fs::create_directories(b.path() / "BrenvaldoData" / "backups");
    write_file(b.path() / "BrenvaldoData" / "brenvaldo.sqlite", "these are my notes, not a database\n");
    // `*backup` tests the first character, so the empty case writes nothing.
    if (*backup) write_file(b.path() / "BrenvaldoData" / "backups" / "brenvaldo_backup_1700000000000.sqlite", backup);

    EXPECT_EQ(error(a.state, "init_data_folder", {{"path", b.path().string()}}), "file is not a database");
    EXPECT_EQ(ok(a.state, "get_data_path"), a.db_path().string());
    EXPECT_EQ(ok(a.state, "db_count", {{"table", "contacts"}}), 3);
    // A write right after the failure shows the first folder's connection is still open and
    // writable.
    ok(a.state, "db_put", {{"table", "contacts"}, {"id", "after"}, {"data", {{"id", "after"}, {"name", "Luz"}}}});
    // A keeps its lock; the lock taken for B went with the failure.
    AppState other;
    // Another state is still refused A, so A's lock survived the failed open of B.
    EXPECT_TRUE(contains(error(other, "init_data_folder", {{"path", a.dir.path().string()}}), "in use"));
    // B gets the database error instead of an in-use refusal, which shows the lock taken for B was
    // released when its open failed.
    EXPECT_EQ(error(other, "init_data_folder", {{"path", b.path().string()}}), "file is not a database");
  }
}

TEST(InitDataFolder, AFileThatIsNotADatabaseIsRecoveredOnlyFromAUsableBackup) {
  OpenStore store;
  fill_contacts(store.state, 4);
  // The connection must be out of the state before the file is edited. Removing the -wal and -shm
  // files leaves the damaged main file as all there is to open.
  ASSERT_TRUE(brenvaldo::take_connection_out(store.state));
  fs::remove(store.db_path().string() + "-wal");
  fs::remove(store.db_path().string() + "-shm");
  // A damaged first page: the file cannot be opened as a database at all.
  std::string bytes = read_file(store.db_path());
  // The first 100 bytes are the database header. Overwriting them makes opening fail outright
  // instead of failing a later integrity check.
  bytes.replace(0, 100, std::string(100, '\x5A'));
  write_file(store.db_path(), bytes);

  // No usable backup (only a text file): the store's text, the file untouched.
  write_file(store.backups() / "brenvaldo_backup_1700000000000.sqlite", "not a backup");
  EXPECT_EQ(error(store.state, "init_data_folder", {{"path", store.dir.path().string()}}), "file is not a database");
  // A failed recovery leaves the damaged file byte for byte as it was and sets nothing aside.
  EXPECT_EQ(read_file(store.db_path()), bytes);
  EXPECT_TRUE(kept_aside(store.data_folder()).empty());

  // With a sound backup it is recovered as for a failed check, the damaged file kept.
  {
    OpenStore other;
    fill_contacts(other.state, 2);
    // Copied under a larger number than the text file, so it is the newest candidate, and the one
    // recovery must report as its source.
    fs::copy_file(ok(other.state, "create_backup").get<std::string>(),
                  store.backups() / "brenvaldo_backup_1710000000000.sqlite");
  }
  json info = ok(store.state, "init_data_folder", {{"path", store.dir.path().string()}});
  EXPECT_EQ(info["recovered"], true);
  EXPECT_EQ(info["recovery_source"], (store.backups() / "brenvaldo_backup_1710000000000.sqlite").string());
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 2);
  auto aside = kept_aside(store.data_folder());
  ASSERT_EQ(aside.size(), 1u);
  // The one copy kept aside holds exactly the damaged bytes.
  EXPECT_EQ(read_file(aside[0]), bytes);
}

// A store with records, backups written at known names and then a damaged
// database file.
struct Damaged : ::testing::Test {
  OpenStore store;
  std::string damaged_bytes;

  // Path of the backup named with the given millisecond number.
  fs::path backup(const std::string& millis) const {
    return store.backups() / ("brenvaldo_backup_" + millis + ".sqlite");
  }
  void backup_as(const std::string& millis) {
    // Renames a fresh backup to a chosen number, so the test sets the order of the candidates.
    fs::rename(ok(store.state, "create_backup").get<std::string>(), backup(millis));
  }
  void damage() {
    // The connection is taken out before the file is damaged. The damaged bytes are kept so the
    // copy set aside can be compared later.
    ASSERT_TRUE(brenvaldo::take_connection_out(store.state));
    damage_database(store.db_path());
    damaged_bytes = read_file(store.db_path());
  }
  // Puts the damaged file in the state without any check, as a reopening would.
  void open_damaged() {
    // Opens the damaged file with `open_db` alone, without the integrity check that
    // `init_data_folder` runs.
    auto conn = brenvaldo::open_db(store.db_path());
    ASSERT_TRUE(conn) << conn.error();
    // The connection slot is held through the guard while the damaged connection replaces its
    // contents.
    brenvaldo::SlotGuard held(store.state.conn);
    *held = std::move(*conn);
  }
};

TEST_F(Damaged, InitRecoversFromTheNewestSoundBackupAndKeepsTheDamagedFile) {
  // Backups at …170 hold 1 contact and at …171 hold 3 contacts. The 200 "late" contacts exist only
  // in the newer …172 backup and in the live database.
  fill_contacts(store.state, 1, "old");
  backup_as("1700000000000");
  fill_contacts(store.state, 2, "mid");
  backup_as("1710000000000");
  fill_contacts(store.state, 200, "late");
  // Newer candidates that cannot be used: a damaged copy and a text file.
  backup_as("1720000000000");
  damage_database(backup(("1720000000000")));
  write_file(backup("1730000000000"), "not a backup");
  // This file differs from the candidates by its upper-case extension.
  write_file(store.backups() / "brenvaldo_backup_1740000000000.SQLITE", "ignored");
  damage();

  LogCapture log;
  json info = ok(store.state, "init_data_folder", {{"path", store.dir.path().string()}});
  std::string lines = log.finish();
  EXPECT_EQ(info["recovered"], true);
  EXPECT_EQ(info["recovery_source"], backup("1710000000000").string());
  // The count of 3 (1 "old" plus 2 "mid") shows the sound …171 backup was used. Both newer
  // candidates were passed over, and the 200 "late" contacts are gone.
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 3);
  EXPECT_EQ(ok(store.state, "check_db_integrity")["ok"], true);

  auto aside = kept_aside(store.data_folder());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read_file(aside[0]), damaged_bytes);
  // Each expected log line is looked for on its own in the captured text, and the whole capture is
  // printed when one is missing.
  for (const auto* line : {"WARN  brenvaldo_ostrel_lib::commands] [Brenvaldo] Integrity check failed: ",
                           "WARN  brenvaldo_ostrel_lib] [Brenvaldo] Corrupt DB — restoring from: ",
                           "INFO  brenvaldo_ostrel_lib] [Brenvaldo] Auto-recovery complete"})
    EXPECT_TRUE(contains(lines, line)) << line << "\n" << lines;
  // Only the tail of the line announcing the start of recovery is checked.
  EXPECT_TRUE(contains(lines, " — starting recovery"));
  // Even the unusable candidate the recovery passed over is still on disk.
  EXPECT_TRUE(fs::exists(backup("1720000000000")));  // candidates are never removed
}

TEST_F(Damaged, WithoutABackupTheDamagedDatabaseStaysInUse) {
  fill_contacts(store.state, 200);
  // Neither file matches the `brenvaldo_backup_<n>.sqlite` name, so no backup is usable.
  write_file(store.backups() / "old.db", "x");
  write_file(store.backups() / "x.SQLITE", "x");
  damage();
  LogCapture log;
  json info = ok(store.state, "init_data_folder", {{"path", store.dir.path().string()}});
  EXPECT_EQ(info["recovered"], false);
  EXPECT_EQ(info["recovery_source"], nullptr);
  EXPECT_TRUE(contains(log.finish(), "ERROR brenvaldo_ostrel_lib] [Brenvaldo] Auto-recovery: no usable backup"));
  EXPECT_TRUE(kept_aside(store.data_folder()).empty());
  // With no recovery, the damaged database stays in use, and a record written before the damage is
  // still read.
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "c7"}})["name"], "Name c7");

  // A missing backups folder is handled like an empty one: the open succeeds without recovery.
  fs::remove_all(store.backups());
  EXPECT_EQ(ok(store.state, "init_data_folder", {{"path", store.dir.path().string()}})["recovered"], false);
}

TEST_F(Damaged, CheckDbIntegrityReportsTheFailureAndRecovers) {
  fill_contacts(store.state, 2);
  backup_as("1710000000000");
  fill_contacts(store.state, 200, "late");
  damage();
  // `damage()` took the connection out, so the damaged file is put back unchecked for the check to
  // find.
  open_damaged();
  auto answer = brenvaldo::dispatch_and_wait(store.state, "check_db_integrity", json::object());
  ASSERT_TRUE(answer.ok) << answer.json;
  json result = json::parse(answer.json);
  // The command itself succeeds (`answer.ok`). The answer text starts with `ok` false, with
  // `detail` next.
  EXPECT_EQ(answer.json.substr(0, 20), "{\"ok\":false,\"detail\"");
  EXPECT_NE(result["detail"], "ok");
  EXPECT_EQ(result["recovered"], true);
  EXPECT_EQ(result["recovery_source"], backup("1710000000000").string());
  // Recovery goes back to the …171 backup, so the 200 "late" contacts are gone and 2 remain.
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 2);
  EXPECT_EQ(kept_aside(store.data_folder()).size(), 1u);
}

TEST_F(Damaged, CheckDbIntegrityNeedsThePath) {
  fill_contacts(store.state, 200);
  damage();
  open_damaged();
  {
    // The path is cleared inside the block so that the guard is released before the command needs
    // the slot.
    brenvaldo::SlotGuard path(store.state.db_path);
    path->reset();
  }
  EXPECT_EQ(error(store.state, "check_db_integrity"), "DB path not set");
}

TEST(CheckDbIntegrity, AnswersOnASoundDatabase) {
  AppState empty;
  // With no connection at all, the check answers with an error, not a report.
  EXPECT_EQ(error(empty, "check_db_integrity"), "DB not initialized");
  EXPECT_EQ(ok(empty, "get_data_path"), nullptr);
  OpenStore store;
  auto answer = brenvaldo::dispatch_and_wait(store.state, "check_db_integrity", json::object());
  // On a sound database the raw text is compared whole, which fixes key order and the null source.
  EXPECT_EQ(answer.json, R"({"ok":true,"detail":"ok","recovered":false,"recovery_source":null})");
}

}  // namespace
