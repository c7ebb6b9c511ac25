#include "lib/runtime/memory.hpp"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace brenvaldo {

#if defined(__GLIBC__)

namespace {

// Before main, so before any thread (ours, SQLite's or the toolkit's) has
// been given an arena of its own.
__attribute__((constructor)) void one_arena_from_load() { mallopt(M_ARENA_MAX, 1); }

}  // namespace

#endif

void keep_freed_answer_memory() {
#if defined(__GLIBC__)
  // Setting both also stops the library from moving its thresholds by itself.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kReusedBlockBytes));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeBytes));
#endif
}

void release_kept_memory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace brenvaldo
