// The host killed (SIGKILL) at random moments while it writes, backs up,
// restores and recovers, every rename slowed down so that a kill often lands
// inside a replacement of the database. After each restart every
// acknowledged write is there, the database passes its check and nothing
// the work left beside it is orphaned.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "child_process.hpp"
#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

using Ids = std::set<std::string>;

Ids ids_in(AppState& state) {
  Ids out;
  for (const char* table : {"contacts", "invoices", "expenses", "items"})
    for (const auto& r : ok(state, "db_query", {{"table", table}})) out.insert(r["id"].get<std::string>());
  return out;
}

Ids ids_in_file(const fs::path& db) {
  Ids out;
  RawDb raw(db);
  for (const char* table : {"contacts", "invoices", "expenses", "items"}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw.handle(), (std::string("SELECT id FROM ") + table).c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) out.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  return out;
}

// Names beside the database that only an unfinished step leaves.
std::vector<std::string> orphans(const fs::path& data_folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(data_folder)) {
    std::string n = e.path().filename().string();
    if (contains(n, ".incoming-") || contains(n, ".pre-restore-")) out.push_back(n);
  }
  for (const auto& e : fs::directory_iterator(data_folder / "backups"))
    if (contains(e.path().filename().string(), ".partial") || contains(e.path().filename().string(), "-journal"))
      out.push_back("backups/" + e.path().filename().string());
  return out;
}

fs::path newest_backup(const fs::path& backups) {
  fs::path newest;
  for (const auto& e : fs::directory_iterator(backups))
    if (e.path().extension() == ".sqlite" && e.path() > newest) newest = e.path();
  return newest;
}

TEST(Crash, KillsDuringWritesBackupsRestoresAndRecoveriesLoseNothingAcknowledged) {
  TempDir chosen;
  const fs::path data = chosen.path() / "BrenvaldoData";
  std::random_device seed_source;
  unsigned seed = seed_source();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  const char* modes[] = {"writes", "backups", "restores", "recovery"};
  constexpr int kRounds = 24;
  Ids must_have;  // acknowledged writes that every later start must find
  int recoveries = 0;

  for (int round = 0; round < kRounds; ++round) {
    std::string mode = modes[round % 4];
    SCOPED_TRACE("round " + std::to_string(round) + " (" + mode + ")");
    fs::path recovery_source;
    if (mode == "recovery" && fs::exists(data / "backups") && !newest_backup(data / "backups").empty()) {
      damage_database(data / "brenvaldo.sqlite");
      recovery_source = newest_backup(data / "backups");
      ++recoveries;
    }
    Ids acked;                      // this round's acknowledged writes
    std::map<std::string, Ids> at;  // what each backup of this round must hold
    std::string restoring;          // a restore that was started
    bool restored = false;
    Ids before_restore, since_backup;
    {
      testing_support::ChildProcess worker(TEST_HELPERS_DIR "/store_crash_worker",
                                           {chosen.path().string(), "r" + std::to_string(round) + "-", mode},
                                           {"LD_PRELOAD=" SLOW_RENAME_PATH, "BRENVALDO_RENAME_DELAY_US=20000"});
      ASSERT_TRUE(worker.started());
      // Half the rounds wait for the opening, however loaded the machine;
      // the others may cut it (and a recovery) short.
      std::string first = round % 2 ? "" : worker.read_line();
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 250000)(random)));
      worker.stop(SIGKILL);
      for (std::string line = first.empty() ? worker.read_line() : first; !line.empty(); line = worker.read_line()) {
        std::istringstream in(line);
        std::string word, a, b;
        in >> word >> a >> b;
        if (word == "ack") {
          acked.insert(b);
          since_backup.insert(b);
        } else if (word == "backup") {
          Ids everything = must_have;
          everything.insert(acked.begin(), acked.end());
          at[a] = everything;
          since_backup.clear();
        } else if (word == "restoring") {
          restoring = a;
          restored = false;
          before_restore = since_backup;
        } else if (word == "restored") {
          restored = true;
          // From here on the database is the backup plus what follows.
          must_have = at[a];
          acked.clear();
          since_backup.clear();
        } else {
          ASSERT_EQ(word, "open") << line;
        }
      }
    }

    AppState state;
    Reply opened = call(state, "init_data_folder", {{"path", chosen.path().string()}});
    ASSERT_TRUE(opened.ok) << opened.error;
    ASSERT_EQ(ok(state, "check_db_integrity")["detail"], "ok");
    Ids stored = ids_in(state);
    Ids expected = must_have;
    if (!recovery_source.empty()) expected = ids_in_file(recovery_source);
    expected.insert(acked.begin(), acked.end());
    if (!restoring.empty() && !restored) {
      // Cut short: the old database whole, or the backup whole, never a mix.
      size_t kept = 0;
      for (const auto& id : before_restore) kept += stored.count(id);
      ASSERT_TRUE(kept == 0 || kept == before_restore.size()) << "half a restore";
      if (kept == 0) expected = at[restoring];
    }
    for (const auto& id : expected) ASSERT_TRUE(stored.count(id)) << "lost " << id;
    EXPECT_EQ(orphans(data), std::vector<std::string>{});
    for (const auto& backup : ok(state, "list_backups")) {
      RawDb copy(backup.get<std::string>());
      EXPECT_EQ(copy.text("PRAGMA integrity_check"), "ok") << backup;
      EXPECT_EQ(copy.integer("SELECT version FROM schema_meta"), 1) << backup;
    }
    must_have = stored;
  }
  EXPECT_GT(must_have.size(), 0u);
  EXPECT_GT(recoveries, 0);
}

// The generation of every record of the four tables the batch worker
// rewrites, and how many each table holds.
struct Generations {
  std::set<int> seen;
  std::map<std::string, size_t> counts;
};

Generations generations_in(AppState& state) {
  Generations out;
  for (const char* table : {"contacts", "invoices", "expenses", "items"}) {
    json records = ok(state, "db_query", {{"table", table}});
    out.counts[table] = records.size();
    for (const auto& r : records) out.seen.insert(r["gen"].get<int>());
  }
  return out;
}

TEST(Crash, KillsDuringLargeBatchesLeaveEveryTableBeforeOrAfter) {
  TempDir chosen;
  std::random_device seed_source;
  unsigned seed = seed_source();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  constexpr int kRounds = 24;
  int committed = 0;  // the last generation whose batch was answered
  int cut_short = 0;  // rounds killed while a batch was on its way
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int sending = 0;
    {
      testing_support::ChildProcess worker(TEST_HELPERS_DIR "/batch_crash_worker", {chosen.path().string()});
      ASSERT_TRUE(worker.started());
      ASSERT_EQ(worker.read_line(), "open");
      auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string word;
        int g = 0;
        in >> word >> g;
        if (word == "sending")
          sending = g;
        else if (word == "committed")
          committed = g;
        else
          ADD_FAILURE() << line;
      };
      // However loaded the machine: let a few batches through, then kill
      // at a random moment after the next one has set off.
      for (int through = round % 3; through >= 0;) {
        std::string line = worker.read_line();
        ASSERT_FALSE(line.empty()) << "the worker ended";
        take(line);
        if (line.rfind("sending", 0) == 0) --through;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
      worker.stop(SIGKILL);
      for (std::string line = worker.read_line(); !line.empty(); line = worker.read_line()) take(line);
    }
    AppState state;
    ASSERT_TRUE(call(state, "init_data_folder", {{"path", chosen.path().string()}}).ok);
    ASSERT_EQ(ok(state, "check_db_integrity")["detail"], "ok");
    Generations found = generations_in(state);
    // One generation in every table, whole: the one answered last, or the
    // one that was on its way when the process died.
    ASSERT_LE(found.seen.size(), 1u) << "a mix of generations";
    int now = found.seen.empty() ? 0 : *found.seen.begin();
    if (sending > committed) {
      ++cut_short;
      ASSERT_TRUE(now == committed || now == sending) << now;
    } else {
      ASSERT_EQ(now, committed);
    }
    for (const auto& [table, count] : found.counts)
      ASSERT_EQ(count, now == 0 ? 0u : static_cast<size_t>(400 + (now % 2) * 150)) << table;
    committed = now;
    ASSERT_TRUE(take_connection_out(state));
    {
      brenvaldo::SlotGuard held(state.folder_lock);
      held->reset();
    }
    RawDb raw(chosen.path() / "BrenvaldoData" / "brenvaldo.sqlite");
    ASSERT_EQ(raw.text("PRAGMA integrity_check"), "ok");
  }
  EXPECT_GT(committed, 0);
  EXPECT_GT(cut_short, 0);
}

}  // namespace
