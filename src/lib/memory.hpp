// How the process keeps memory it has freed. A whole-table answer is several
// megabytes, built in one buffer and sent from it; by default the C library
// hands such buffers back to the kernel when they are freed, so every list
// read starts again on fresh pages, and on a virtual machine their page
// faults cost several times more than the read itself.
#pragma once

#include <cstddef>

namespace brenvaldo {

// Buffers up to this size come from the heap and are reused once freed.
inline constexpr size_t kReusedBlockBytes = 32 * 1024 * 1024;
// Free memory the heap keeps before giving any back.
inline constexpr size_t kKeptFreeBytes = 64 * 1024 * 1024;

// Called once at start, before the worker threads exist.
void keep_freed_answer_memory();

}  // namespace brenvaldo
