/*
 * The same state operations for the layout with lock_state, which turns a lock failure into the
 * state-lock text. The connection functions take only the conn lock, and conn_generation changes
 * while that lock is held.
 */
#include "lib/state.hpp"

#include "lib/files.hpp"

namespace brenvaldo {

Result<ConnectionGuard> lock_connection(AppState& state) {
  auto guard = lock_state(state.conn);
  if (!guard) return guard.failure();
  // When no connection is open, the guard is dropped here, which frees the lock.
  if (!(*guard)->has_value()) return Failure{kDbNotInitialized};
  // The guard leaves with the lock held, so the caller uses the connection under it.
  return guard;
}

Status take_connection_out(AppState& state) {
  auto guard = lock_state(state.conn);
  if (!guard) return guard.failure();
  (*guard)->reset();
  state.conn_generation.fetch_add(1);
  return ok_status();
}

Status put_connection(AppState& state, sqlite::Connection conn) {
  auto guard = lock_state(state.conn);
  if (!guard) return guard.failure();  // `conn` closes as it goes out of scope
  **guard = std::move(conn);
  state.conn_generation.fetch_add(1);
  return ok_status();
}

Result<std::optional<std::filesystem::path>> read_db_path(AppState& state) {
  auto guard = lock_state(state.db_path);
  if (!guard) return guard.failure();
  // The path is copied out, and the lock is released on return.
  return **guard;
}

Status ensure_data_dirs(const std::filesystem::path& data_folder) {
  // The folders are created in this fixed order under the data folder.
  for (const char* name : {"backups", "documents", "exports"}) {
    if (auto st = files::create_dir_all(data_folder / name); !st) return st;
  }
  return ok_status();
}

}  // namespace brenvaldo
