// The setup hook: runs once when the event loop is ready, before any command
// is served, and reopens the last data folder.
#pragma once

#include "lib/state/state.hpp"

namespace brenvaldo {

// Once the database is reopened, its integrity check starts on a thread of
// its own, on the stored connection (early_check.hpp).
void auto_open_on_setup(AppState& state)
    EXCLUDES(state.folder_lock, state.conn, state.db_path, state.undo, state.staged_batch);

// The report "ok" of the hook's check when it holds for the database at
// `db_path` now: the stored connection is still the one the hook opened on
// that file, and no row, schema or commit of another connection has changed
// the database since the check began. None otherwise, and always after the
// first call: the caller then runs the check itself. Waits for the check.
std::optional<std::string> early_sound_report(AppState& state, const std::filesystem::path& db_path)
    EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);

}  // namespace brenvaldo
