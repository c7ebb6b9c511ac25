#include "lib/store/db_files.hpp"

#include <atomic>

#include "lib/store/files.hpp"

namespace brenvaldo::db_files {

namespace {

// The empty suffix is the file itself; the others are SQLite's companion files.
constexpr const char* kCompanions[] = {"", "-wal", "-shm", "-journal"};

fs::path with_suffix(const fs::path& path, const std::string& suffix) { return fs::path(path.native() + suffix); }

}  // namespace

Result<std::string> run_integrity_check(sqlite::Connection& conn) {
  auto check = sqlite::Statement::prepare(conn, "PRAGMA integrity_check");
  if (!check) return check.failure();
  auto row = check->step();
  if (!row) return row.failure();
  if (!*row) return Failure{"Query returned no rows"};
  return std::string(check->column_text(0));
}

Result<fs::path> stage_copy(const fs::path& source, const fs::path& db_path) {
  static std::atomic<unsigned> sequence{0};
  // For db_path brenvaldo.sqlite, this gives brenvaldo.sqlite.incoming-<ms>-<n>.
  fs::path staged = with_suffix(
      db_path, ".incoming-" + std::to_string(files::now_ms()) + "-" + std::to_string(sequence.fetch_add(1)));
  // Stale companions of an earlier copy with this name are removed before the new copy is written.
  for (const char* companion : kCompanions) files::remove_quietly(with_suffix(staged, companion));
  if (auto st = files::copy_file_durably(source, staged); !st) return st.failure();
  return staged;
}

void discard_staged(const fs::path& staged) {
  for (const char* companion : kCompanions) files::remove_quietly(with_suffix(staged, companion));
}

}  // namespace brenvaldo::db_files
