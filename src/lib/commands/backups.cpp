// create_backup, list_backups and restore_backup.
#include <algorithm>

#include "lib/commands/commands.hpp"
#include "lib/runtime/log.hpp"
#include "lib/state/backup_file.hpp"
#include "lib/store/data_folder.hpp"
#include "lib/store/db_files.hpp"
#include "lib/store/db_swap.hpp"
#include "lib/store/files.hpp"
#include "lib/store/recovery.hpp"
#include "lib/store/schema.hpp"
#include "lib/store/source_check.hpp"

namespace brenvaldo::commands {

namespace fs = std::filesystem;

namespace {

constexpr size_t BACKUP_RETENTION_COUNT = 30;

// The database path and its backups folder, or the command's error text.
struct BackupPlace {
  fs::path db_path;
  fs::path folder;
};

Result<BackupPlace> backup_place(AppState& state) {
  auto path = read_db_path(state);
  if (!path) return path.failure();
  if (!*path) return Failure{kDbNotInitialized};
  auto parent = files::parent_folder(**path);
  if (!parent) return Failure{kNoParentFolder};
  return BackupPlace{**path, *parent / kBackupsFolderName};
}

void apply_retention(const fs::path& folder) {
  auto found = list_sqlite_files(folder);
  if (!found) {
    log_warn("Backup retention: could not read backups dir: " + found.error(), kTargetCommands);
    return;
  }
  std::sort(found->begin(), found->end(), [](const fs::path& a, const fs::path& b) { return a.native() < b.native(); });
  if (found->size() <= BACKUP_RETENTION_COUNT) return;
  size_t excess = found->size() - BACKUP_RETENTION_COUNT;
  for (size_t i = 0; i < excess; ++i) {
    const fs::path& old = (*found)[i];
    std::error_code ec;
    fs::remove(old, ec);
    if (ec)
      log_warn("Backup retention: could not delete " + files::path_text(old) + ": " + files::os_error_text(ec),
               kTargetCommands);
    else
      log_info("Backup retention: deleted " + files::path_text(old), kTargetCommands);
  }
}

// Opens the database in place again after a restore that did not go through.
void reopen(AppState& state, const fs::path& db_path) REQUIRES(state.file_work) {
  auto conn = open_db(db_path);
  if (!conn) {
    log_error("Restore: the previous database could not be reopened: " + conn.error(), kTargetCommands);
    return;
  }
  (void)put_connection(state, std::move(*conn));
}

// Puts the previous database back over the restored one and reopens it.
void reinstate(AppState& state, const fs::path& db_path, const KeptAside& aside) REQUIRES(state.file_work) {
  (void)take_connection_out(state);
  swap_back(aside, db_path);
  reopen(state, db_path);
}

}  // namespace

Outcome create_backup(AppState& state) {
  auto place = backup_place(state);
  if (!place) return Outcome::failure(place.error());
  if (auto st = files::create_dir_all(place->folder); !st) return Outcome::failure(st.error());
  auto backup = write_backup_file(state, place->folder);
  if (!backup) return Outcome::failure(backup.error());
  std::string text = files::path_text(*backup);
  log_info("Backup created: " + text, kTargetCommands);
  apply_retention(place->folder);
  return Outcome::success(text);
}

Outcome list_backups(AppState& state) {
  auto place = backup_place(state);
  if (!place) return Outcome::failure(place.error());
  if (!files::exists(place->folder)) return Outcome::success(json::array());
  auto found = list_sqlite_files(place->folder);
  if (!found) return Outcome::failure(found.error());
  std::vector<std::string> texts;
  for (const auto& p : *found) texts.push_back(files::path_text(p));
  std::sort(texts.begin(), texts.end());
  std::reverse(texts.begin(), texts.end());
  return Outcome::success(texts);
}

Outcome restore_backup(AppState& state, const std::string& backup_path) {
  SlotGuard file_work(state.file_work);
  if (!file_work) return Outcome::failure(file_work.error());
  if (!files::exists(backup_path)) return Outcome::failure("Backup not found: " + backup_path);
  auto path = read_db_path(state);
  if (!path) return Outcome::failure(path.error());
  if (!*path) return Outcome::failure(kDbNotInitialized);
  const fs::path db_path = **path;

  // The source must be a sound database of ours before anything is touched.
  auto staged = stage_checked_copy(backup_path, db_path);
  if (!staged) return Outcome::failure(staged.error());

  if (auto st = take_connection_out(state); !st) {
    db_files::discard_staged(*staged);
    return Outcome::failure(st.error());
  }
  // One rename replaces the database; the old one stays under a second name
  // (with its log and shared-memory files, so that nothing of it is replayed
  // onto the restored one) until the restored one is open.
  auto aside = swap_in(*staged, db_path, "pre-restore");
  if (!aside) {
    db_files::discard_staged(*staged);
    reopen(state, db_path);
    return Outcome::failure(aside.error());
  }
  auto conn = open_db(db_path);
  if (!conn) {
    reinstate(state, db_path, *aside);
    return Outcome::failure(conn.error());
  }
  if (auto st = put_connection(state, std::move(*conn)); !st) {
    reinstate(state, db_path, *aside);
    return Outcome::failure(st.error());
  }
  remove_kept(*aside);
  log_info("Restored from: " + backup_path, kTargetCommands);
  return Outcome::success(true);
}

}  // namespace brenvaldo::commands
