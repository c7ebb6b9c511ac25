#include "lib/db_files.hpp"

#include <atomic>

#include "lib/files.hpp"

namespace brenvaldo::db_files {

namespace {

// The empty suffix stands for the main file itself, so every loop over this list covers the
// database and both companions.
constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

// Appends to the native string instead of replacing an extension: "app.db" with "-wal" gives
// "app.db-wal".
fs::path with_suffix(const fs::path& path, const std::string& suffix) { return fs::path(path.native() + suffix); }

}  // namespace

Result<std::string> run_integrity_check(sqlite::Connection& conn) {
  auto check = sqlite::Statement::prepare(conn, "PRAGMA integrity_check");
  if (!check) return check.failure();
  auto row = check->step();
  if (!row) return row.failure();
  // The verdict is read from the first row only; any further rows of the report are not returned.
  if (!*row) return Failure{"Query returned no rows"};
  return std::string(check->column_text(0));
}

Result<fs::path> stage_copy(const fs::path& source, const fs::path& db_path) {
  // The counter keeps two copies staged in the same millisecond apart, as ".incoming-1700-0" and
  // ".incoming-1700-1".
  static std::atomic<unsigned> sequence{0};
  fs::path staged = with_suffix(
      db_path, ".incoming-" + std::to_string(files::now_ms()) + "-" + std::to_string(sequence.fetch_add(1)));
  // Leftover companions under the staged name are removed first, so SQLite cannot pair the fresh
  // copy with an old journal.
  for (const char* companion : kCompanions) files::remove_quietly(with_suffix(staged, companion));
  if (auto st = files::copy_file_durably(source, staged); !st) return st.failure();
  return staged;
}

Result<std::string> check_staged(const fs::path& staged) {
  std::string detail;
  {
    // The connection lives inside the block, so it is closed before the companions are removed
    // below.
    auto conn = sqlite::Connection::open(staged.native(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (!conn) return conn.failure();
    auto report = run_integrity_check(*conn);
    if (!report) return report.failure();
    detail = *report;
  }
  // A sound check leaves nothing beside the copy; make sure of it.
  files::remove_quietly(with_suffix(staged, "-wal"));
  files::remove_quietly(with_suffix(staged, "-shm"));
  return detail;
}

void discard_staged(const fs::path& staged) {
  for (const char* companion : kCompanions) files::remove_quietly(with_suffix(staged, companion));
}

Result<SetAside> set_aside(const fs::path& db_path, const std::string& tag) {
  std::string base = db_path.native() + "." + tag + "-" + std::to_string(files::now_ms());
  std::string name = base;
  for (int n = 1;; ++n) {
    bool taken = false;
    // A name counts as taken when any of the three files exists; after the base, the tries are
    // base-1, base-2 and so on.
    for (const char* companion : kCompanions) taken = taken || files::exists(name + companion);
    if (!taken) break;
    name = base + "-" + std::to_string(n);
  }
  SetAside aside;
  for (const char* companion : kCompanions) {
    fs::path from = with_suffix(db_path, companion);
    if (!files::exists(from)) continue;
    fs::path to = fs::path(name + companion);
    if (auto st = files::rename_path(from, to); !st) {
      // A failed rename first reverses the moves already made, so the live files are not left half
      // moved.
      put_back(aside);
      return st.failure();
    }
    aside.moves.emplace_back(from, to);
  }
  return aside;
}

void put_back(const SetAside& aside) {
  // Undoes the moves in reverse order; a rename that fails is ignored, and the rest are still
  // tried.
  for (auto it = aside.moves.rbegin(); it != aside.moves.rend(); ++it) (void)files::rename_path(it->second, it->first);
}

void remove_set_aside(const SetAside& aside) {
  for (const auto& [from, to] : aside.moves) files::remove_quietly(to);
}

Status install_staged(const fs::path& staged, const fs::path& db_path) {
  // When the rename fails, the staged copy is left where it was.
  if (auto st = files::rename_path(staged, db_path); !st) return st;
  // The rename has happened; a folder that cannot be flushed does not undo it.
  (void)files::sync_folder(db_path.parent_path());
  return ok_status();
}

}  // namespace brenvaldo::db_files
