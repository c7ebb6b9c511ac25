// The baseline of the restore benchmark (restore.bench.ts): the same records
// written straight into SQLite in one transaction, with the store's settings
// and nothing else (no JSON read, no checks). Reads "table<TAB>id<TAB>text"
// lines, writes them into a fresh database file and prints the time of the
// transaction alone: "raw <milliseconds>".
//   build/raw_write <records file> <database file>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <records file> <database file>\n", argv[0]);
    return 64;
  }
  struct Row {
    std::string table, id, text;
  };
  std::vector<Row> rows;
  std::ifstream in(argv[1]);
  for (std::string line; std::getline(in, line);) {
    size_t a = line.find('\t'), b = line.find('\t', a + 1);
    rows.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
  }
  std::filesystem::remove(argv[2]);
  sqlite3* db = bench::open_raw(argv[2]);
  bench::check(sqlite3_exec(db,
                            "CREATE TABLE records (tbl TEXT, id TEXT, data TEXT NOT NULL, updated_at INTEGER, "
                            "PRIMARY KEY (tbl, id))",
                            nullptr, nullptr, nullptr) == SQLITE_OK,
               "create");
  auto start = std::chrono::steady_clock::now();
  bench::check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK, "begin");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO records (tbl,id,data,updated_at) VALUES (?1,?2,?3,?4)", -1, &st,
                     nullptr);
  for (const Row& row : rows) {
    sqlite3_bind_text(st, 1, row.table.data(), int(row.table.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, row.id.data(), int(row.id.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 3, row.text.data(), int(row.text.size()), SQLITE_STATIC);
    sqlite3_bind_int64(st, 4, bench::now_ms());
    bench::check(sqlite3_step(st) == SQLITE_DONE, "insert");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  bench::check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "commit");
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  sqlite3_close(db);
  std::printf("raw %.2f\n", ms);
}
