#include "lib/state/setup_hook.hpp"

#include "lib/runtime/log.hpp"
#include "lib/runtime/text.hpp"
#include "lib/store/data_folder.hpp"
#include "lib/store/db_files.hpp"
#include "lib/store/db_swap.hpp"
#include "lib/store/files.hpp"
#include "lib/store/schema.hpp"

namespace brenvaldo {

namespace fs = std::filesystem;

namespace {

// The remembered folder: the trimmed text of data_path.txt, or none when the
// file is missing, unreadable, not a regular file, not UTF-8 or blank.
std::optional<std::string> remembered_folder(const fs::path& config_dir) {
  auto read = files::read_whole_file(config_dir / "data_path.txt");
  if (!read) return std::nullopt;
  std::string bytes = std::move(*read);
  if (!text::is_valid_utf8(bytes)) return std::nullopt;
  std::string folder(text::trim_unicode_space(bytes));
  if (folder.empty()) return std::nullopt;
  return folder;
}

// The mark of the database as the stored connection sees it now.
std::optional<DatabaseMark> mark_of(sqlite::Connection& conn) {
  auto pragma = [&](const char* sql) -> std::optional<int64_t> {
    auto st = sqlite::Statement::prepare(conn, sql);
    if (!st) return std::nullopt;
    auto row = st->step();
    if (!row || !*row) return std::nullopt;
    return st->column_int64(0);
  };
  auto commits = pragma("PRAGMA data_version");
  auto schema = pragma("PRAGMA schema_version");
  if (!commits || !schema) return std::nullopt;
  return DatabaseMark{*commits, sqlite3_total_changes64(conn.handle()), *schema};
}

// The check of the reopened database. Its connection read the schema when it
// was opened; a commit of another connection before the check started (a
// schema written in place leaves the schema's version as it was) would be
// checked against that older schema, so then the check is left to the
// interface's first init_data_folder.
std::optional<EarlyFinding> check_stored_database(AppState& state, const fs::path& db_path,
                                                  const DatabaseMark& opened) {
  ConnectionGuard conn(state);
  if (!conn) return std::nullopt;
  auto mark = mark_of(*conn);
  if (!mark || *mark != opened) return std::nullopt;
  auto report = db_files::run_integrity_check(*conn);
  if (!report) return std::nullopt;
  return EarlyFinding{db_path, state.conn_generation.load(), *mark, *report};
}

}  // namespace

void auto_open_on_setup(AppState& state) {
  if (state.config_dir.empty()) {
    log_warn("setup: app_config_dir unavailable: unknown path — skipping auto-open");
    return;
  }
  auto folder = remembered_folder(state.config_dir);
  if (!folder) return;
  fs::path db_path = fs::path(*folder) / kDataFolderName / kDatabaseFileName;
  if (!files::exists(db_path.parent_path())) return;
  auto folder_lock = lock_for_folder(state, db_path.parent_path());
  if (!folder_lock) {
    // The set-up screen shows the same text when it opens the folder.
    log_warn("Auto-open skipped: " + folder_lock.error());
    return;
  }
  settle_interrupted_swaps(db_path);
  if (!files::exists(db_path)) return;
  (void)ensure_data_dirs(db_path.parent_path());
  auto conn = open_db(db_path);
  if (!conn) {
    log_error("Auto-open failed: " + conn.error());
    return;
  }
  auto opened = mark_of(*conn);
  {
    SlotGuard conn_guard(state.conn);
    if (!conn_guard) return;
    SlotGuard path_guard(state.db_path);
    if (!path_guard) return;
    *conn_guard = std::move(*conn);
    state.conn_generation.fetch_add(1);
    *path_guard = db_path;
  }
  keep_folder_lock(state, std::move(*folder_lock));
  log_info("Auto-opened DB from: " + *folder);
  if (opened)
    state.early_check.start(
        [&state, db_path, opened = *opened] { return check_stored_database(state, db_path, opened); });
}

std::optional<std::string> early_sound_report(AppState& state, const fs::path& db_path) {
  auto finding = state.early_check.take();
  if (!finding || finding->report != "ok" || finding->db_path != db_path) return std::nullopt;
  ConnectionGuard conn(state);
  if (!conn || state.conn_generation.load() != finding->generation) return std::nullopt;
  auto now = mark_of(*conn);
  if (!now || *now != finding->mark) return std::nullopt;
  return finding->report;
}

}  // namespace brenvaldo
