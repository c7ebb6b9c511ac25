// The data-folder layout and the start-up reopening of the remembered folder.
#include <gtest/gtest.h>

#include "lib/state/setup_hook.hpp"
#include "lib/store/data_folder.hpp"
#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

TEST(EnsureDataDirs, StopsAtTheFirstFailureWithTheSystemText) {
  TempDir dir;
  // A plain file named "documents" blocks that folder. "backups" is made before it and "exports"
  // after it, so only "backups" exists when creation stops.
  write_file(dir.path() / "documents", "a plain file");
  auto st = brenvaldo::ensure_data_dirs(dir.path());
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error(), "File exists (os error 17)");
  EXPECT_TRUE(fs::is_directory(dir.path() / "backups"));
  EXPECT_FALSE(fs::exists(dir.path() / "exports"));
  // Missing parent folders are created as well.
  EXPECT_TRUE(brenvaldo::ensure_data_dirs(dir.path() / "new" / "deeper"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "new" / "deeper" / "exports"));
}

// A configuration folder and a chosen folder with an existing database.
struct SetupHook : ::testing::Test {
  TempDir config, chosen;
  AppState state;
  void SetUp() override {
    state.config_dir = config.path();
    AppState first;
    // The database is created through a separate AppState, so `state` starts with no connection
    // open and only the hook can open one.
    ok(first, "init_data_folder", {{"path", chosen.path().string()}});
  }
  fs::path data() const { return chosen.path() / "BrenvaldoData"; }
  // data_path.txt in the configuration folder is the remembered folder that the hook reads.
  void remember(const std::string& text) { write_file(config.path() / "data_path.txt", text); }
  std::string run() {
    LogCapture log;
    brenvaldo::auto_open_on_setup(state);
    return log.finish();
  }
};

TEST_F(SetupHook, OpensTheTrimmedRememberedFolder) {
  remember("  " + chosen.path().string() + " \n");
  // The removed backups folder comes back, so the reopening also recreates the data-folder layout.
  fs::remove_all(data() / "backups");
  std::string lines = run();
  EXPECT_TRUE(
      contains(lines, "INFO  brenvaldo_ostrel_lib] [Brenvaldo] Auto-opened DB from: " + chosen.path().string() + "\n"))
      << lines;
  EXPECT_TRUE(fs::is_directory(data() / "backups"));
  EXPECT_EQ(ok(state, "get_data_path"), (data() / "brenvaldo.sqlite").string());
  EXPECT_EQ(ok(state, "db_count", {{"table", "settings"}}), 1);
}

TEST_F(SetupHook, StaysEmptyAndSilentWithoutAUsableRememberedFolder) {
  for (std::string content :
       {std::string(), std::string(" \n\t"), std::string("\xff\xfe/tmp"), (chosen.path() / "elsewhere").string()}) {
    remember(content);
    EXPECT_EQ(run(), "") << content;
    EXPECT_EQ(ok(state, "get_data_path"), nullptr);
  }
  fs::remove(config.path() / "data_path.txt");
  EXPECT_EQ(run(), "");
  // The remembered folder that does not exist is not created.
  EXPECT_FALSE(fs::exists(chosen.path() / "elsewhere"));
}

TEST_F(SetupHook, LogsAFileThatIsNotADatabase) {
  fs::remove(data() / "brenvaldo.sqlite-wal");
  fs::remove(data() / "brenvaldo.sqlite-shm");
  write_file(data() / "brenvaldo.sqlite", "not a database at all, just text");
  remember(chosen.path().string());
  std::string lines = run();
  EXPECT_TRUE(contains(lines, "ERROR brenvaldo_ostrel_lib] [Brenvaldo] Auto-open failed: file is not a database"))
      << lines;
  // After the failed reopening the state has no connection.
  EXPECT_EQ(error(state, "db_count", {{"table", "settings"}}), "DB not initialized");
}

// The hook checks the database it reopened while the window starts, and the
// first init_data_folder takes that check only while nothing was written
// since: whatever the order of the check and of another connection's
// commit, a damage committed after the reopening is found by that init.
TEST_F(SetupHook, TheFirstInitFindsADamageCommittedAfterTheReopening) {
  {
    AppState writer;
    ok(writer, "init_data_folder", {{"path", chosen.path().string()}});
    fill_contacts(writer, 20);
  }
  remember(chosen.path().string());
  run();
  EXPECT_EQ(ok(state, "db_count", {{"table", "contacts"}}), 20);
  {
    RawDb raw(data() / "brenvaldo.sqlite");
    // Rewriting the index definition to a different column makes the stored index entries disagree
    // with the rows, while the file still opens.
    raw.exec(
        "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE INDEX idx_contacts_name ON contacts "
        "(type)' WHERE name = 'idx_contacts_name'");
  }
  LogCapture log;
  (void)brenvaldo::dispatch_and_wait(state, "init_data_folder", {{"path", chosen.path().string()}});
  EXPECT_TRUE(contains(log.finish(), "Integrity check failed: row 1 missing from index idx_contacts_name"))
      << log.finish();
}

TEST_F(SetupHook, WarnsWithoutAConfigurationFolder) {
  state.config_dir.clear();
  // Only the text up to the colon is checked, not what follows it.
  EXPECT_TRUE(contains(run(), "WARN  brenvaldo_ostrel_lib] [Brenvaldo] setup: app_config_dir unavailable: "));
}

}  // namespace
