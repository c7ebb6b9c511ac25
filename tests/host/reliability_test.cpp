// The store under a killed writer and under many parallel requests.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "child_process.hpp"
#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

// One write the killed writer reported as acknowledged, parsed from an "ack <table> <id> <n>" line
// on its output.
struct Acked {
  std::string table, id;
  long n;
};

// Each of 24 rounds starts the writer on the same folder, kills it with SIGKILL after a random
// delay, then opens the folder afresh and checks every ack collected so far. Acks build up across
// rounds, so each open must also keep the rows of all earlier rounds.
TEST(Crash, EveryAcknowledgedWriteSurvivesAKill) {
  TempDir chosen;
  std::random_device seed_source;
  // The seed is new on each run and shown through SCOPED_TRACE, so a failure names the seed behind
  // its delays.
  unsigned seed = seed_source();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::vector<Acked> acked;
  constexpr int kRounds = 24;
  for (int round = 0; round < kRounds; ++round) {
    {
      testing_support::ChildProcess writer(TEST_HELPERS_DIR "/store_crash_writer",
                                           {chosen.path().string(), "r" + std::to_string(round) + "-"});
      ASSERT_TRUE(writer.started());
      // Every other round lets the writer get going first, however loaded
      // the machine; the others may kill it inside the opening.
      std::string first = round % 2 ? "" : writer.read_line();
      // From the very start up to well into the writes.
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 120000)(random)));
      // Lines the writer printed before the kill can still be read; the loop below reads until
      // read_line gives an empty line.
      writer.stop(SIGKILL);
      // In even rounds the first line was already read before the sleep, so the loop begins with
      // it. In odd rounds `first` is empty and reading starts fresh.
      for (std::string line = first.empty() ? writer.read_line() : first; !line.empty(); line = writer.read_line()) {
        std::istringstream in(line);
        std::string word;
        Acked a;
        in >> word >> a.table >> a.id >> a.n;
        // Any line that is not an ack fails the round and shows that line.
        ASSERT_EQ(word, "ack") << line;
        acked.push_back(a);
      }
    }
    AppState state;
    json info = ok(state, "init_data_folder", {{"path", chosen.path().string()}});
    // A kill must never leave a database that the open reports as recovered.
    ASSERT_EQ(info["recovered"], false) << "round " << round;
    ASSERT_EQ(ok(state, "check_db_integrity")["detail"], "ok") << "round " << round;
    // A set of (id, n) pairs is kept per table, so an ack passes only if its exact pair is stored.
    // A row that holds an older n counts as lost.
    std::map<std::string, std::set<std::pair<std::string, long>>> stored;
    for (const char* table : {"contacts", "invoices", "expenses", "items"})
      for (const auto& r : ok(state, "db_query", {{"table", table}}))
        stored[table].insert({r["id"].get<std::string>(), r["n"].get<long>()});
    for (const auto& a : acked)
      ASSERT_TRUE(stored[a.table].count({a.id, a.n})) << "round " << round << ": lost " << a.table << " " << a.id;
  }
  // Fails the test if no round produced a single ack.
  EXPECT_GT(acked.size(), 0u);
}

// Four threads send 600 puts, contacts for even i and invoices for odd i. Thread 0 also sends 150
// queries, at i = 0, 4, …, 596. Each i that is a multiple of 50 sends a backup, which gives 12
// backups (0 to 550).
TEST(Concurrency, ParallelWritesQueriesAndBackupsAllAnswer) {
  OpenStore store;
  constexpr int kPuts = 600, kQueries = 150, kBackups = 12;
  std::mutex lock;
  std::condition_variable all_answered;
  int answered = 0;
  std::vector<brenvaldo::Answer> puts(kPuts), queries(kQueries), backups(kBackups);
  // The callback writes into a slot held by reference. The vectors are sized in advance and never
  // grow, so each slot stays valid. The count and the notify happen under the same lock the wait
  // uses.
  auto answer_into = [&](brenvaldo::Answer& slot) {
    return [&](brenvaldo::Answer a) {
      std::lock_guard g(lock);
      slot = std::move(a);
      ++answered;
      all_answered.notify_all();
    };
  };
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([&, t] {
      for (int i = t; i < kPuts; i += 4) {
        std::string id = "p" + std::to_string(i);
        brenvaldo::command_dispatcher(
            store.state, "db_put",
            {{"table", i % 2 ? "invoices" : "contacts"}, {"id", id}, {"data", {{"id", id}, {"n", i}}}},
            answer_into(puts[i]));
        if (t == 0 && i / 4 < kQueries)
          brenvaldo::command_dispatcher(store.state, "db_query",
                                        {{"table", "invoices"}, {"orderBy", "updated_at DESC"}, {"limit", 50}},
                                        answer_into(queries[i / 4]));
        if (i % 50 == 0 && i / 50 < kBackups)
          brenvaldo::command_dispatcher(store.state, "create_backup", json::object(), answer_into(backups[i / 50]));
      }
    });
  }
  // A finished join only means every command was sent; answers can still arrive, hence the wait.
  for (auto& s : senders) s.join();
  {
    std::unique_lock g(lock);
    all_answered.wait(g, [&] { return answered == kPuts + kQueries + kBackups; });
  }
  for (const auto& a : puts) EXPECT_TRUE(a.ok) << a.json;
  for (const auto& a : queries) {
    ASSERT_TRUE(a.ok) << a.json;
    EXPECT_LE(json::parse(a.json).size(), 50u);
  }
  std::set<std::string> written;
  for (const auto& a : backups) {
    // Two backups in one millisecond each get a name of their own.
    ASSERT_TRUE(a.ok) << a.json;
    // The set counts distinct backup paths, so reaching 12 means no two backups shared a file.
    written.insert(json::parse(a.json).get<std::string>());
    RawDb copy(json::parse(a.json).get<std::string>());
    EXPECT_EQ(copy.text("PRAGMA integrity_check"), "ok");
  }
  EXPECT_EQ(written.size(), static_cast<size_t>(kBackups));
  // Ids p0 to p599 are all distinct, so the two tables together must hold exactly 600 rows.
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}).get<int>() +
                ok(store.state, "db_count", {{"table", "invoices"}}).get<int>(),
            kPuts);
  EXPECT_EQ(ok(store.state, "check_db_integrity")["detail"], "ok");
}

// Six threads each send 60 commands, picking the kind by (t + i) % 5. This mixes reopening,
// restoring, integrity checks, queries and puts with 800-byte names.
TEST(Concurrency, ReopeningAndRestoringAmongWritesKeepTheDatabaseSound) {
  OpenStore store;
  std::vector<std::string> backups;
  for (int i = 0; i < 3; ++i) {
    fill_contacts(store.state, 20, "b" + std::to_string(i) + "-");
    backups.push_back(ok(store.state, "create_backup").get<std::string>());
  }
  std::mutex lock;
  std::vector<std::pair<std::string, brenvaldo::Answer>> answers;
  // The wait begins only after every sender has joined, when all increments are done. A zero seen
  // then means every answer has come in.
  std::atomic<int> pending{0};
  std::condition_variable all_answered;
  auto send = [&](const std::string& command, json args) {
    ++pending;
    brenvaldo::command_dispatcher(store.state, command, std::move(args), [&, command](brenvaldo::Answer a) {
      std::lock_guard g(lock);
      answers.emplace_back(command, std::move(a));
      if (--pending == 0) all_answered.notify_all();
    });
  };
  std::vector<std::thread> senders;
  for (int t = 0; t < 6; ++t) {
    senders.emplace_back([&, t] {
      for (int i = 0; i < 60; ++i) {
        std::string id = "w" + std::to_string(t) + "-" + std::to_string(i);
        switch ((t + i) % 5) {
          case 0: send("init_data_folder", {{"path", store.dir.path().string()}}); break;
          // For example, t = 0 and i = 1 restore backups[1].
          case 1: send("restore_backup", {{"backupPath", backups[(t + i) % backups.size()]}}); break;
          case 2: send("check_db_integrity", json::object()); break;
          case 3: send("db_query", {{"table", "contacts"}, {"limit", 10}}); break;
          default:
            send("db_put",
                 {{"table", "contacts"}, {"id", id}, {"data", {{"id", id}, {"name", std::string(800, 'n')}}}});
        }
      }
    });
  }
  for (auto& s : senders) s.join();
  {
    std::unique_lock g(lock);
    all_answered.wait(g, [&] { return pending == 0; });
  }
  for (const auto& [command, a] : answers) {
    // While a restore has the database out, other commands find none.
    if (!a.ok) {
      // A failure is allowed only with this exact message.
      EXPECT_EQ(json::parse(a.json), "DB not initialized") << command;
      continue;
    }
    json value = json::parse(a.json);
    if (command == "init_data_folder") {
      // A reopen amid restores must never report recovery.
      EXPECT_EQ(value["recovered"], false);
    }
    if (command == "check_db_integrity") {
      EXPECT_EQ(value["detail"], "ok");
    }
  }
  // Once all commands have been answered, the database must still pass the check.
  EXPECT_EQ(ok(store.state, "check_db_integrity")["detail"], "ok");
}

}  // namespace
