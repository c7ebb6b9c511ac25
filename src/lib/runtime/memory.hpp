// How the process keeps memory it has freed. A whole-table answer is several
// megabytes, built in one buffer on a worker thread, sent from it and freed
// on another thread; by default the C library hands such buffers back to the
// kernel when they are freed, so every list read starts again on fresh
// pages, and on a virtual machine their page faults cost several times more
// than the read itself.
//
// Two settings of the GNU C library (none elsewhere):
// - one arena for all threads, made when the program loads: with an arena
//   per thread, a block comes from a worker's arena, which hands it back
//   once freed. The commands take turns on the connection anyway, so the
//   arena's lock is rarely contended.
// - buffers up to kReusedBlockBytes come from the heap and are reused, and
//   up to kKeptFreeBytes of free memory are kept (keep_freed_answer_memory).
#pragma once

#include <cstddef>

namespace brenvaldo {

// Buffers up to this size come from the heap and are reused once freed.
inline constexpr size_t kReusedBlockBytes = 32 * 1024 * 1024;
// Free memory the heap keeps before giving any back.
inline constexpr size_t kKeptFreeBytes = 64 * 1024 * 1024;

// Called once at start, before the worker threads exist; a program that
// calls it also has the one arena from its load on.
void keep_freed_answer_memory();

// Hands the free memory the heap keeps back to the system: for a quiet
// while, when no answer is being built, so that an idle window does not
// hold the buffers of its last burst of reads.
void release_kept_memory();

}  // namespace brenvaldo
