// Shared by the C++ benchmarks: contenders timed in turns, the report line,
// invoice-like records, and a connection of our own with the store's settings
// for the direct SQLite side of each comparison.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lib/commands/outcome.hpp"
#include "lib/store/schema.hpp"

namespace bench {

namespace fs = std::filesystem;
using brenvaldo::json;

struct Contender {
  const char* name;
  std::function<void()> setup;  // outside the clock
  std::function<void()> work;
  double best = 1e30;
};

// Runs the contenders in turns, several rounds, and keeps the best time of
// each, so that both sides see the same load of the machine.
inline void run_rounds(int rounds, std::vector<Contender*> contenders) {
  for (int r = 0; r < rounds; ++r) {
    for (Contender* c : contenders) {
      if (c->setup) c->setup();
      auto start = std::chrono::steady_clock::now();
      c->work();
      c->best = std::min(c->best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
}

inline void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s failed\n", what);
    std::exit(1);
  }
}

inline std::string uuid_like(std::mt19937_64& random) {
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 36; ++i) s += (i == 8 || i == 13 || i == 18 || i == 23) ? '-' : hex[random() % 16];
  return s;
}

// An invoice of about 1.5 KB in its stored form.
inline json invoice(int n, std::mt19937_64& random) {
  json lines = json::array();
  for (int l = 0; l < 4; ++l)
    lines.push_back({{"id", uuid_like(random)},
                     {"description", "Servicio de consultoría técnica, fase " + std::to_string(l + 1)},
                     {"quantity", 1 + static_cast<int>(random() % 20)},
                     {"price", static_cast<double>(random() % 100000) / 100.0},
                     {"unit", "horas"},
                     {"vat", 21},
                     {"discount", l == 2 ? 10 : 0},
                     {"retention", 15}});
  return {{"id", uuid_like(random)},
          {"number", "F2025-" + std::to_string(1000 + n)},
          {"contactId", uuid_like(random)},
          {"templateId", uuid_like(random)},
          {"status", n % 3 ? "issued" : "paid"},
          {"date", "2025-03-14"},
          {"dueDate", "2025-04-13"},
          {"lines", lines},
          {"notes", "Pago por transferencia bancaria a la cuenta indicada. Gracias por su confianza."},
          {"terms",
           "Condiciones: el pago se realizará en un plazo máximo de treinta días desde la fecha de "
           "emisión. Los retrasos devengarán el interés legal de demora previsto en la Ley 3/2004, "
           "de 29 de diciembre, más la indemnización por costes de cobro."},
          {"subtotal", 1234.56},
          {"vatTotal", 259.26},
          {"retentionTotal", 185.18},
          {"total", 1308.64},
          {"paidAmount", 0},
          {"paymentMethod", "transfer"},
          {"createdAt", 1741939200000 + n},
          {"updatedAt", 1741939200000 + n}};
}

inline int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A connection of our own with the store's settings on an existing database
// file (one the host may have open at the same time).
inline sqlite3* open_raw(const fs::path& path) {
  sqlite3* db = nullptr;
  check(sqlite3_open_v2(path.c_str(), &db, brenvaldo::kOpenFlags, nullptr) == SQLITE_OK, "sqlite3_open_v2");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_exec(db,
               "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;"
               "PRAGMA temp_store = MEMORY; PRAGMA mmap_size = 134217728;",
               nullptr, nullptr, nullptr);
  return db;
}

// The same, on a file that open_db prepares first.
inline sqlite3* open_direct(const fs::path& path) {
  check(static_cast<bool>(brenvaldo::open_db(path)), "open_db");
  return open_raw(path);
}

// What db_put of an invoice does to the file: INSERT OR REPLACE in its own
// immediate transaction, prepared per call.
inline void insert_invoice(sqlite3* db, const json& record, const std::string& text) {
  const char* sql =
      "INSERT OR REPLACE INTO invoices (id,data,contact_id,status,date,updated_at) VALUES (?1,?2,?3,?4,?5,?6)";
  check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK, "begin");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  const auto& id = record["id"].get_ref<const std::string&>();
  const auto& contact = record["contactId"].get_ref<const std::string&>();
  const auto& status = record["status"].get_ref<const std::string&>();
  int64_t now = now_ms();
  sqlite3_bind_text(st, 1, id.data(), int(id.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 3, contact.data(), int(contact.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 4, status.data(), int(status.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(st, 5, now);
  sqlite3_bind_int64(st, 6, now);
  check(sqlite3_step(st) == SQLITE_DONE, "insert");
  sqlite3_finalize(st);
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "commit");
}

// What db_get does to the file: SELECT by id, prepared per call.
inline std::string select_by_id(sqlite3* db, const char* table, const std::string& id) {
  sqlite3_stmt* st = nullptr;
  std::string sql = std::string("SELECT data FROM ") + table + " WHERE id = ?1";
  sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  sqlite3_bind_text(st, 1, id.data(), int(id.size()), SQLITE_TRANSIENT);
  check(sqlite3_step(st) == SQLITE_ROW, "get");
  std::string text(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                   static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  sqlite3_finalize(st);
  return text;
}

}  // namespace bench
