// Placeholder until the data store lands: nothing to reopen yet.
#include "lib/setup_hook.hpp"

namespace brenvaldo {

void auto_open_on_setup(AppState&) {}

}  // namespace brenvaldo
