// The setup hook: runs once when the event loop is ready, before any command
// is served, and reopens the last data folder.
#pragma once

#include "lib/runtime/state.hpp"

namespace brenvaldo {

void auto_open_on_setup(AppState& state);

}  // namespace brenvaldo
