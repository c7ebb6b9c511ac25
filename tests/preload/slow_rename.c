/* Loaded with LD_PRELOAD by the crash test and the window suites: every
 * rename(2) and renameat2(2) of the process waits BRENVALDO_RENAME_DELAY_US
 * microseconds first, which widens the moments in which a database
 * replacement or a backup can be cut short, or holds a command's answer.
 * With BRENVALDO_RENAME_DELAY_MATCH set, only renames to a path that holds
 * that text wait (the WebKit processes inherit the library too). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void wait_before(const char* to) {
  const char* delay = getenv("BRENVALDO_RENAME_DELAY_US");
  const char* match = getenv("BRENVALDO_RENAME_DELAY_MATCH");
  if (!delay || (match && *match && !strstr(to, match))) return;
  /* usleep takes at most a second on some systems: sleep the whole seconds first. */
  long us = atol(delay);
  if (us >= 1000000) sleep((unsigned)(us / 1000000));
  usleep((useconds_t)(us % 1000000));
}

int rename(const char* from, const char* to) {
  static int (*real_rename)(const char*, const char*);
  if (!real_rename) real_rename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  wait_before(to);
  return real_rename(from, to);
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned int flags) {
  static int (*real_renameat2)(int, const char*, int, const char*, unsigned int);
  if (!real_renameat2)
    real_renameat2 = (int (*)(int, const char*, int, const char*, unsigned int))dlsym(RTLD_NEXT, "renameat2");
  wait_before(to);
  return real_renameat2(from_dir, from, to_dir, to, flags);
}
