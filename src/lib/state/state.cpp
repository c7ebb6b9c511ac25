/*
 * Swaps the stored connection in and out, bumping conn_generation under the connection lock and
 * taking the undo lock after it. New folder locks are taken without holding the state's lock.
 */
#include "lib/state/state.hpp"

namespace brenvaldo {

Status take_connection_out(AppState& state) {
  SlotGuard conn(state.conn);
  if (!conn) return conn.failure();
  conn->reset();
  state.conn_generation.fetch_add(1);
  SlotGuard undo(state.undo);
  // If this fails, the connection is already gone and counted, and only the undo is left.
  if (!undo) return undo.failure();
  undo->reset();
  return ok_status();
}

Status put_connection(AppState& state, sqlite::Connection conn) {
  SlotGuard held(state.conn);
  if (!held) return held.failure();  // `conn` closes as it goes out of scope
  *held = std::move(conn);
  state.conn_generation.fetch_add(1);
  SlotGuard undo(state.undo);
  if (!undo) return undo.failure();
  if (*undo && (*undo)->file != connection_file(**held)) undo->reset();
  return ok_status();
}

Result<std::optional<std::filesystem::path>> read_db_path(AppState& state) {
  SlotGuard path(state.db_path);
  if (!path) return path.failure();
  return *path;
}

Result<std::optional<FolderLock>> lock_for_folder(AppState& state, const std::filesystem::path& data_folder) {
  {
    SlotGuard held(state.folder_lock);
    if (!held) return held.failure();
    if (*held && (*held)->holds(data_folder)) return std::optional<FolderLock>();
  }
  // The slot's lock was released above, so FolderLock::take runs without it.
  auto lock = FolderLock::take(data_folder);
  if (!lock) return lock.failure();
  return std::optional<FolderLock>(std::move(*lock));
}

void keep_folder_lock(AppState& state, std::optional<FolderLock> lock) {
  if (!lock) return;
  SlotGuard held(state.folder_lock);
  if (!held) return;
  *held = std::move(lock);
}

}  // namespace brenvaldo
