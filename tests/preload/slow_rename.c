/* Loaded with LD_PRELOAD by the crash test: every rename(2) of the process
 * waits BRENVALDO_RENAME_DELAY_US microseconds first, which widens the
 * moments in which a database replacement or a backup can be cut short. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int rename(const char* from, const char* to) {
  static int (*real_rename)(const char*, const char*);
  if (!real_rename) real_rename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  const char* delay = getenv("BRENVALDO_RENAME_DELAY_US");
  if (delay) usleep((useconds_t)atoi(delay));
  return real_rename(from, to);
}
