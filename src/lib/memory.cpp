#include "lib/memory.hpp"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace brenvaldo {

void keep_freed_answer_memory() {
#if defined(__GLIBC__)
  // Setting both also stops the library from moving its thresholds by itself.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kReusedBlockBytes));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeBytes));
#endif
}

}  // namespace brenvaldo
