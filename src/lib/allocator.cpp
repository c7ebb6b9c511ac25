#include "lib/allocator.hpp"

#include <malloc.h>

namespace brenvaldo {

// Large answers (a whole table is several megabytes) are built on a worker
// thread and freed on another. With an arena per thread, such a block comes
// from a worker's arena, which hands it back to the system once freed, so
// every large answer is written into fresh pages (about 11 µs per page here,
// several times the cost of reading the rows). One arena keeps the block for
// the next answer; the commands take turns on the connection anyway, so the
// arena's lock is rarely contended.
void tune_allocator() { mallopt(M_ARENA_MAX, 1); }

namespace {

// Before main, so before any thread (ours, SQLite's or the toolkit's) has
// been given an arena of its own.
__attribute__((constructor)) void tune_allocator_at_load() { tune_allocator(); }

}  // namespace

}  // namespace brenvaldo
