#pragma once

namespace brenvaldo {

// Whole start-up: logger, application assembly, context, window, event loop.
// The one option read from the command line is --automation (a WebDriver
// session drives the window). Returns only with the process's exit status.
int run(int argc, char** argv);

}  // namespace brenvaldo
