// Measures the record commands and create_backup against the same work done
// directly with the SQLite C API (or the sqlite3 shell) in the same run, and
// prints each ratio. Run by hand after a build with the tests:
// build/store_bench [work folder]
//
// Each comparison runs its contenders in turns, several rounds, and keeps the
// best time of each, so that both sides see the same load of the machine.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "lib/commands/dispatch.hpp"
#include "lib/runtime/memory.hpp"
#include "lib/state/state.hpp"
#include "lib/store/canonical_json.hpp"
#include "lib/store/schema.hpp"

namespace fs = std::filesystem;
using brenvaldo::AppState;
using brenvaldo::json;
using namespace bench;

namespace {

constexpr int kRecords = 10000;
constexpr int kBackupRecords = 50000;

void report(const char* what, const Contender& store, const Contender& direct, double target) {
  std::printf("%-22s %9.1f ms   %-24s %9.1f ms   ratio %5.2fx (target <= %.1fx)\n", what, store.best * 1000,
              direct.name, direct.best * 1000, store.best / direct.best, target);
}

}  // namespace

int main(int argc, char** argv) {
  brenvaldo::keep_freed_answer_memory();  // as both front doors do at start
  fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "brenvaldo-store-bench";
  fs::remove_all(root);
  fs::create_directories(root);
  std::mt19937_64 random(42);
  std::vector<json> records;
  std::vector<std::string> texts;
  size_t bytes = 0;
  for (int i = 0; i < kRecords; ++i) {
    records.push_back(invoice(i, random));
    texts.push_back(brenvaldo::canonical_json(records.back()));
    bytes += texts.back().size();
  }
  std::printf("%d records of %.0f bytes on average, in %s\n\n", kRecords, double(bytes) / kRecords, root.c_str());
  int folder_number = 0;
  auto new_folder = [&] {
    fs::path p = root / ("f" + std::to_string(++folder_number));
    fs::create_directories(p);
    return p;
  };

  // --- db_put of each record / the same INSERT OR REPLACE in its own immediate transaction.
  std::unique_ptr<AppState> state;
  fs::path store_folder;
  std::vector<json> put_args;
  auto fresh_store = [&] {
    store_folder = new_folder();
    state = std::make_unique<AppState>();
    check(brenvaldo::dispatch_and_wait(*state, "init_data_folder", {{"path", store_folder.string()}}).ok, "init");
    put_args.clear();
    for (const auto& r : records) put_args.push_back({{"table", "invoices"}, {"id", r["id"]}, {"data", r}});
  };
  sqlite3* direct = nullptr;
  auto fresh_direct = [&] {
    if (direct) sqlite3_close(direct);
    direct = open_direct(new_folder() / "direct.sqlite");
  };
  Contender put_store{"db_put", fresh_store, [&] {
                        for (auto& args : put_args)
                          check(brenvaldo::dispatch_and_wait(*state, "db_put", std::move(args)).ok, "db_put");
                      }};
  Contender put_inline{"db_put", fresh_store, [&] {
                         for (auto& args : put_args) check(brenvaldo::run_command(*state, "db_put", args).ok, "db_put");
                       }};
  Contender put_direct{"direct INSERT", fresh_direct, [&] {
                         for (int i = 0; i < kRecords; ++i) insert_invoice(direct, records[i], texts[i]);
                       }};
  run_rounds(3, {&put_store, &put_direct, &put_inline});
  sqlite3_close(direct);

  // The reads use the store's last database on both sides: the same pages and
  // the same write-ahead log.
  direct = open_direct(store_folder / "BrenvaldoData" / "brenvaldo.sqlite");

  // --- db_query of the whole table / SELECT data read out into one text.
  Contender query_store{"db_query", nullptr, [&] {
                          auto answer = brenvaldo::dispatch_and_wait(*state, "db_query", {{"table", "invoices"}});
                          check(answer.ok && answer.json.size() > bytes, "db_query");
                        }};
  Contender query_inline{"db_query", nullptr, [&] {
                           check(brenvaldo::run_command(*state, "db_query", {{"table", "invoices"}}).ok, "db_query");
                         }};
  Contender query_direct{"direct SELECT data", nullptr, [&] {
                           sqlite3_stmt* st = nullptr;
                           sqlite3_prepare_v2(direct, "SELECT data FROM invoices", -1, &st, nullptr);
                           std::string read;
                           while (sqlite3_step(st) == SQLITE_ROW)
                             read.append(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                         static_cast<size_t>(sqlite3_column_bytes(st, 0)));
                           sqlite3_finalize(st);
                           check(read.size() == bytes, "select");
                         }};
  // The same read cut down to the members a summary needs (a dashboard's).
  json some_members = json::array({"id", "number", "status", "date", "createdAt", "total", "contactId"});
  Contender query_members{"db_query", nullptr, [&] {
                            auto answer = brenvaldo::dispatch_and_wait(
                                *state, "db_query", {{"table", "invoices"}, {"fields", some_members}});
                            check(answer.ok && answer.json.size() < bytes / 4, "db_query with fields");
                          }};
  // The figures' members alone, answered as columns (a dashboard's long lists).
  json figure_members = json::array({"id", "status", "date", "createdAt", "total"});
  Contender query_columns{"db_query", nullptr, [&] {
                            auto answer = brenvaldo::dispatch_and_wait(
                                *state, "db_query",
                                {{"table", "invoices"}, {"fields", figure_members}, {"columns", true}});
                            check(answer.ok && answer.json.size() < bytes / 4, "db_query as columns");
                          }};
  run_rounds(8, {&query_store, &query_direct, &query_inline, &query_members, &query_columns});

  // --- db_get of random ids / the same SELECT by id, prepared per call as the command does.
  std::vector<std::string> ids;
  for (int i = 0; i < kRecords; ++i) ids.push_back(records[random() % kRecords]["id"].get<std::string>());
  Contender get_store{
      "db_get", nullptr, [&] {
        for (const auto& id : ids)
          check(brenvaldo::dispatch_and_wait(*state, "db_get", {{"table", "invoices"}, {"id", id}}).ok, "db_get");
      }};
  Contender get_inline{
      "db_get", nullptr, [&] {
        for (const auto& id : ids)
          check(brenvaldo::run_command(*state, "db_get", {{"table", "invoices"}, {"id", id}}).ok, "db_get");
      }};
  Contender get_direct{"direct SELECT by id", nullptr, [&] {
                         for (const auto& id : ids) select_by_id(direct, "invoices", id);
                       }};
  run_rounds(3, {&get_store, &get_direct, &get_inline});

  // --- db_next_sequence beside the 10,000 invoices, all of its kind and year
  // (F2025-…, the worst case) / the read of every record's number that the
  // number index spares it.
  constexpr int kAllocations = 50;
  Contender next_store{
      "db_next_sequence", nullptr, [&] {
        for (int i = 0; i < kAllocations; ++i)
          check(brenvaldo::dispatch_and_wait(*state, "db_next_sequence", {{"kind", "invoice"}, {"year", 2025}}).ok,
                "db_next_sequence");
      }};
  Contender number_scan{"direct scan of numbers", nullptr, [&] {
                          for (int i = 0; i < kAllocations; ++i) {
                            sqlite3_stmt* st = nullptr;
                            sqlite3_prepare_v2(direct,
                                               "SELECT json_extract(data, '$.number') FROM invoices WHERE "
                                               "substr(json_extract(data, '$.number'), 1, 6) = 'F2025-'",
                                               -1, &st, nullptr);
                            int rows = 0;
                            while (sqlite3_step(st) == SQLITE_ROW) ++rows;
                            sqlite3_finalize(st);
                            check(rows == kRecords, "scan of numbers");
                          }
                        }};
  run_rounds(3, {&next_store, &number_scan});
  sqlite3_close(direct);

  // The worker-pool hand-over alone: db_count on a state with no database,
  // which the dispatcher hands to a worker, whose body answers "DB not
  // initialized" at once, both ways; and the same body on the caller.
  AppState empty;
  const json count_args = {{"table", "invoices"}, {"filter", nullptr}};
  auto no_database = [](const brenvaldo::Answer& answer) {
    check(!answer.ok && answer.json.find("DB not initialized") != std::string::npos, "db_count without a database");
  };
  Contender hop{"round trip", nullptr, [&] {
                  for (int i = 0; i < kRecords; ++i)
                    no_database(brenvaldo::dispatch_and_wait(empty, "db_count", count_args));
                }};
  Contender no_hop{"same on the caller", nullptr, [&] {
                     for (int i = 0; i < kRecords; ++i)
                       no_database(brenvaldo::run_command(empty, "db_count", count_args));
                   }};
  run_rounds(3, {&hop, &no_hop});

  // --- create_backup of a 50,000-record database / the sqlite3 shell's own VACUUM INTO.
  fs::path big_folder = new_folder();
  fs::path big_db = big_folder / "BrenvaldoData" / "brenvaldo.sqlite";
  fs::create_directories(big_db.parent_path());
  {
    sqlite3* db = open_direct(big_db);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO invoices (id, data, status, date, updated_at) VALUES (?1, ?2, 'issued', 1, 1)",
                       -1, &st, nullptr);
    for (int i = 0; i < kBackupRecords; ++i) {
      std::string id = "inv-" + std::to_string(i);
      sqlite3_bind_text(st, 1, id.data(), int(id.size()), SQLITE_TRANSIENT);
      const std::string& text = texts[i % kRecords];
      sqlite3_bind_text(st, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
      check(sqlite3_step(st) == SQLITE_DONE, "fill");
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  AppState big;
  check(brenvaldo::dispatch_and_wait(big, "init_data_folder", {{"path", big_folder.string()}}).ok, "init big");
  fs::path backups = big_db.parent_path() / "backups";
  auto clear_backups = [&] {
    for (const auto& e : fs::directory_iterator(backups)) fs::remove(e.path());
  };
  std::string shell = "sqlite3 '" + big_db.string() + "' \"VACUUM INTO '" + (backups / "shell.sqlite").string() + "'\"";
  Contender backup_store{
      "create_backup", clear_backups,
      [&] { check(brenvaldo::dispatch_and_wait(big, "create_backup", json::object()).ok, "create_backup"); }};
  Contender backup_shell{"sqlite3 VACUUM INTO", clear_backups,
                         [&] { check(std::system(shell.c_str()) == 0, "sqlite3 shell"); }};
  run_rounds(3, {&backup_store, &backup_shell});

  std::printf("through the dispatcher (worker pool and back):\n");
  report("  db_put", put_store, put_direct, 1.5);
  report("  db_query", query_store, query_direct, 3.0);
  report("  db_query, 7 members", query_members, query_direct, 2.0);
  report("  db_query, 5 columns", query_columns, query_direct, 2.0);
  report("  7 members / whole", query_members, query_store, 1.0);
  report("  5 columns / whole", query_columns, query_store, 1.0);
  report("  db_get", get_store, get_direct, 2.0);
  report("  create_backup", backup_store, backup_shell, 1.2);
  report("  db_next_sequence", next_store, number_scan, 0.2);
  std::printf("on the calling thread (argument reading, body, answer; no hand-over):\n");
  report("  db_put", put_inline, put_direct, 1.5);
  report("  db_query", query_inline, query_direct, 3.0);
  report("  db_get", get_inline, get_direct, 2.0);
  std::printf("the hand-over alone, per request: %.1f us through the pool, %.2f us on the caller\n",
              hop.best * 1e6 / kRecords, no_hop.best * 1e6 / kRecords);
  state.reset();
  fs::remove_all(root);
  return 0;
}
