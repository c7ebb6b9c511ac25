// The C library's allocator, set before the first thread starts.
#pragma once

namespace brenvaldo {

// All threads allocate from one arena. Runs on its own when the program
// loads; calling it again is harmless.
void tune_allocator();

}  // namespace brenvaldo
