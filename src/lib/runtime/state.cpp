/*
 * Swaps the shared connection out and in, bumping conn_generation each time while its lock is
 * held, and keeps the undo slot consistent with the connection. The conn lock is taken before the
 * undo lock, and both stay held until return. Also copies out the stored path and creates the data
 * folder's subfolders.
 */
#include "lib/runtime/state.hpp"

#include "lib/store/files.hpp"

namespace brenvaldo {

Status take_connection_out(AppState& state) {
  SlotGuard conn(state.conn);
  if (!conn) return conn.failure();
  // Resetting closes the connection; the generation then changes under the same lock.
  conn->reset();
  state.conn_generation.fetch_add(1);
  SlotGuard undo(state.undo);
  if (!undo) return undo.failure();
  // With no connection left, any undo state is dropped too.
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
  // Undo state survives only when it belongs to the file the new connection has open.
  if (*undo && (*undo)->file != connection_file(**held)) undo->reset();
  return ok_status();
}

Result<std::optional<std::filesystem::path>> read_db_path(AppState& state) {
  SlotGuard path(state.db_path);
  if (!path) return path.failure();
  return *path;
}

Status ensure_data_dirs(const std::filesystem::path& data_folder) {
  for (const char* name : {kBackupsFolderName, "documents", "exports"}) {
    // The first failure is returned as is; folders made before it stay.
    if (auto st = files::create_dir_all(data_folder / name); !st) return st;
  }
  return ok_status();
}

}  // namespace brenvaldo
