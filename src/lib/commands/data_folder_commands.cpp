// init_data_folder, check_db_integrity and get_data_path.
#include <system_error>

#include "lib/commands/commands.hpp"
#include "lib/runtime/log.hpp"
#include "lib/state/backup_file.hpp"
#include "lib/state/setup_hook.hpp"
#include "lib/store/data_folder.hpp"
#include "lib/store/db_files.hpp"
#include "lib/store/db_swap.hpp"
#include "lib/store/files.hpp"
#include "lib/store/recovery.hpp"
#include "lib/store/schema.hpp"

namespace brenvaldo::commands {

namespace fs = std::filesystem;

namespace {

// The store's texts for a file whose header or schema cannot be read.
bool cannot_be_read_as_database(const std::string& error) {
  return error == "file is not a database" || error == "database disk image is malformed";
}

json source_json(const std::optional<std::string>& source) { return source ? json(*source) : json(nullptr); }

// After a failed check: the stored connection goes, the newest sound backup
// (if any) replaces the database, and the file is opened again.
struct Recovery {
  sqlite::Connection conn;
  std::optional<std::string> source;
};

// Whether the stored connection is open on `db_path`. Only then must it be
// closed before the file is replaced: recovering another folder leaves the
// open one, its path and its lock as they are, so a failure there changes
// nothing here.
Result<bool> serves_file(AppState& state, const fs::path& db_path) REQUIRES(state.file_work) {
  auto stored = read_db_path(state);
  if (!stored) return stored.failure();
  if (!*stored) return false;
  if (**stored == db_path) return true;
  std::error_code ec;
  return fs::equivalent(**stored, db_path, ec);
}

Result<Recovery> recover(AppState& state, const fs::path& db_path, const fs::path& backups_folder)
    REQUIRES(state.file_work) {
  auto same = serves_file(state, db_path);
  if (!same) return same.failure();
  if (*same) {
    if (auto st = take_connection_out(state); !st) return st.failure();
  }
  auto source = auto_recover(db_path, backups_folder);
  if (!source) return source.failure();
  auto conn = open_db(db_path);
  if (!conn) return conn.failure();
  return Recovery{std::move(*conn), *source};
}

}  // namespace

Outcome init_data_folder(AppState& state, const std::string& path) {
  SlotGuard file_work(state.file_work);
  if (!file_work) return Outcome::failure(file_work.error());
  fs::path data_folder = fs::path(path) / kDataFolderName;
  fs::path db_path = data_folder / kDatabaseFileName;
  fs::path backups_folder = data_folder / kBackupsFolderName;

  if (auto st = files::create_dir_all(data_folder); !st) return Outcome::failure(st.error());
  auto folder_lock = lock_for_folder(state, data_folder);
  if (!folder_lock) return Outcome::failure(folder_lock.error());
  if (auto st = ensure_data_dirs(data_folder); !st) return Outcome::failure(st.error());
  settle_interrupted_swaps(db_path);
  clean_interrupted_backups(backups_folder);
  auto conn = open_db(db_path);
  std::optional<std::string> source;
  if (!conn) {
    // A file that cannot be read as a database at all (a damaged first
    // page) is recovered like one that fails its check, when a usable
    // backup exists; otherwise it stays untouched and the error stands.
    if (!cannot_be_read_as_database(conn.error())) return Outcome::failure(conn.error());
    log_warn("Database cannot be opened: " + conn.error() + " — starting recovery", kTargetCommands);
    auto recovery = recover(state, db_path, backups_folder);
    if (!recovery) return Outcome::failure(recovery.error());
    if (!recovery->source) return Outcome::failure(conn.error());
    conn = std::move(recovery->conn);
    source = recovery->source;
  }
  // Where nothing was recovered, the hook's check of this database, made
  // while the window started, stands for this one when nothing was written
  // since.
  std::optional<std::string> early = source ? std::nullopt : early_sound_report(state, db_path);
  auto report = early ? Result<std::string>(*early) : db_files::run_integrity_check(*conn);
  if (!report) return Outcome::failure(report.error());

  if (*report != "ok" && !source) {
    log_warn("Integrity check failed: " + *report + " — starting recovery", kTargetCommands);
    conn->close();
    auto recovery = recover(state, db_path, backups_folder);
    if (!recovery) return Outcome::failure(recovery.error());
    *conn = std::move(recovery->conn);
    source = recovery->source;
  }
  if (auto st = put_connection(state, std::move(*conn)); !st) return Outcome::failure(st.error());
  {
    SlotGuard stored(state.db_path);
    if (!stored) return Outcome::failure(stored.error());
    *stored = db_path;
  }
  keep_folder_lock(state, std::move(*folder_lock));
  // Keys in the order callers read them.
  return Outcome::success_raw("{\"path\":" + json(files::path_text(data_folder)).dump() +
                              ",\"db_path\":" + json(files::path_text(db_path)).dump() +
                              ",\"initialized\":true,\"recovered\":" + (source ? "true" : "false") +
                              ",\"recovery_source\":" + source_json(source).dump() + "}");
}

Outcome check_db_integrity(AppState& state) {
  SlotGuard file_work(state.file_work);
  if (!file_work) return Outcome::failure(file_work.error());
  std::string detail;
  {
    ConnectionGuard conn(state);
    if (!conn) return Outcome::failure(conn.error());
    auto report = db_files::run_integrity_check(*conn);
    if (!report) return Outcome::failure(report.error());
    detail = *report;
  }
  auto answer = [&](bool ok, const std::optional<std::string>& source) {
    return Outcome::success_raw(std::string("{\"ok\":") + (ok ? "true" : "false") +
                                ",\"detail\":" + json(detail).dump(-1, ' ', false, json::error_handler_t::replace) +
                                ",\"recovered\":" + (source ? "true" : "false") +
                                ",\"recovery_source\":" + source_json(source).dump() + "}");
  };
  if (detail == "ok") return answer(true, std::nullopt);

  log_warn("check_db_integrity FAIL: " + detail, kTargetCommands);
  auto path = read_db_path(state);
  if (!path) return Outcome::failure(path.error());
  if (!*path) return Outcome::failure("DB path not set");
  fs::path db_path = **path;
  auto folder = files::parent_folder(db_path);
  if (!folder) return Outcome::failure(kNoParentFolder);
  auto recovery = recover(state, db_path, *folder / kBackupsFolderName);
  if (!recovery) return Outcome::failure(recovery.error());
  if (auto st = put_connection(state, std::move(recovery->conn)); !st) return Outcome::failure(st.error());
  return answer(false, recovery->source);
}

Outcome get_data_path(AppState& state) {
  auto path = read_db_path(state);
  if (!path) return Outcome::failure(path.error());
  if (!*path) return Outcome::success(nullptr);
  return Outcome::success(files::path_text(**path));
}

}  // namespace brenvaldo::commands
