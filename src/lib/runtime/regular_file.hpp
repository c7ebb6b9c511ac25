// Opening a file to read it without ever waiting on what is not a file: a
// named pipe without a writer holds a plain open() for ever, and a device
// can hold its reads, or never end them. The path is opened without blocking
// and its kind checked on the opened descriptor, so nothing can be put in
// its place between the check and the read.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace brenvaldo {

struct OpenedFile {
  int fd = -1;            // a regular file opened for reading (blocking), or -1
  int error = 0;          // the system's error number when the open failed
  mode_t not_a_file = 0;  // the kind found (S_IFIFO, S_IFDIR...) when it is no regular file
};

// Links are followed. The caller closes `fd`.
OpenedFile open_regular_file(const std::filesystem::path& path);

// "a named pipe", "a folder", "a socket", "a device"... for `kind`.
const char* kind_in_words(mode_t kind);

}  // namespace brenvaldo
