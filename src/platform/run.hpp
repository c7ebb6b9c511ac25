#pragma once

namespace brenvaldo {

// Whole start-up: logger, application assembly, context, window, event loop.
// Returns only with the process's exit status.
int run();

}  // namespace brenvaldo
