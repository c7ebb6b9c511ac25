// Helpers for the data-store suites: temporary folders, calls through the
// dispatcher with their answers decoded, and raw SQLite access to the file.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/commands/dispatch.hpp"
#include "lib/runtime/log.hpp"
#include "lib/state/state.hpp"

namespace store_testing {

namespace fs = std::filesystem;
using brenvaldo::json;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "brenvaldo-store-") {
    std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A command's answer: `value` when it succeeded, `error` when it failed.
struct Reply {
  bool ok;
  json value;
  std::string error;
};

inline Reply call(brenvaldo::AppState& state, const std::string& command, json args = json::object()) {
  brenvaldo::Answer answer = brenvaldo::dispatch_and_wait(state, command, std::move(args));
  json parsed = json::parse(answer.json);
  if (answer.ok) return Reply{true, parsed, {}};
  return Reply{false, nullptr, parsed.get<std::string>()};
}

// Calls and expects success; answers the value.
inline json ok(brenvaldo::AppState& state, const std::string& command, json args = json::object()) {
  Reply r = call(state, command, std::move(args));
  EXPECT_TRUE(r.ok) << command << " " << args.dump() << ": " << r.error;
  return r.value;
}

// Calls and expects failure; answers the error text.
inline std::string error(brenvaldo::AppState& state, const std::string& command, json args = json::object()) {
  Reply r = call(state, command, std::move(args));
  EXPECT_FALSE(r.ok) << command << " unexpectedly answered " << r.value.dump();
  return r.error;
}

// A state with a data folder opened through init_data_folder.
struct OpenStore {
  TempDir dir;
  brenvaldo::AppState state;
  fs::path data_folder() const { return dir.path() / "BrenvaldoData"; }
  fs::path db_path() const { return data_folder() / "brenvaldo.sqlite"; }
  fs::path backups() const { return data_folder() / "backups"; }
  OpenStore() { ok(state, "init_data_folder", {{"path", dir.path().string()}}); }
  // Closes the database and lets go of the folder, as when its process ends.
  void end() {
    EXPECT_TRUE(brenvaldo::take_connection_out(state));
    brenvaldo::SlotGuard held(state.folder_lock);
    held->reset();
  }
};

// A plain SQLite connection of the test's own to a database file.
class RawDb {
 public:
  explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  sqlite3* handle() { return db_; }

  void exec(const std::string& sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
    sqlite3_free(message);
  }
  // The first column of the first row as text ("" when none or NULL).
  std::string text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_text(st, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
  }
  int64_t integer(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    int64_t out = -1;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return out;
  }
  bool is_null(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    bool out = false;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = sqlite3_column_type(st, 0) == SQLITE_NULL;
    sqlite3_finalize(st);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

inline void write_file(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    brenvaldo::log_init();
    ::testing::internal::CaptureStderr();
  }
  std::string finish() {
    if (!done_) text_ = ::testing::internal::GetCapturedStderr();
    done_ = true;
    return text_;
  }
  ~LogCapture() { finish(); }

 private:
  bool done_ = false;
  std::string text_;
};

// Fills `count` contacts of about 600 bytes each.
inline void fill_contacts(brenvaldo::AppState& state, int count, const std::string& prefix = "c") {
  for (int i = 0; i < count; ++i) {
    std::string id = prefix + std::to_string(i);
    ok(state, "db_put",
       {{"table", "contacts"},
        {"id", id},
        {"data", {{"id", id}, {"name", "Name " + id}, {"notes", std::string(500, 'n')}}}});
  }
}

// Overwrites the root page of the contacts name index with garbage: the file
// still opens, the integrity check fails. The file must not be open.
inline void damage_database(const fs::path& db) {
  int64_t page = 0, page_size = 0;
  {
    RawDb raw(db);
    raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    page = raw.integer("SELECT rootpage FROM sqlite_master WHERE name = 'idx_contacts_name'");
    page_size = raw.integer("PRAGMA page_size");
  }
  std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp((page - 1) * page_size);
  std::string garbage(static_cast<size_t>(page_size), '\xAB');
  file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

inline bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// Files of the data folder other than the database, its companions
// and the three folders, sorted: what a restore or recovery must not leave behind.
inline std::vector<std::string> stray_files(const fs::path& data_folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(data_folder)) {
    std::string n = e.path().filename().string();
    if (n != "brenvaldo.sqlite" && n != "brenvaldo.sqlite-wal" && n != "brenvaldo.sqlite-shm" && n != "backups" &&
        n != "documents" && n != "exports")
      out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace store_testing
