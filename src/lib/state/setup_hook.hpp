// The setup hook: runs once when the event loop is ready, before any command
// is served, and reopens the last data folder.
#pragma once

#include "lib/state/state.hpp"

namespace brenvaldo {

void auto_open_on_setup(AppState& state)
    EXCLUDES(state.folder_lock, state.conn, state.db_path, state.undo, state.staged_batch);

}  // namespace brenvaldo
