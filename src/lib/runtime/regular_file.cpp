/*
 * Opens a path for reading without ever blocking on it, then checks its kind on the opened
 * descriptor. Only a regular file goes back to blocking reads and is handed to the caller. Every
 * other outcome closes the descriptor and reports either an errno or the kind found, which
 * kind_in_words turns into words for messages.
 */
#include "lib/runtime/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace brenvaldo {

OpenedFile open_regular_file(const std::filesystem::path& path) {
  OpenedFile opened;
  // O_NONBLOCK keeps a named pipe without a writer from holding the open, O_NOCTTY stops a
  // terminal from becoming the controlling terminal, and O_CLOEXEC keeps the descriptor out of
  // child processes.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    opened.error = errno;
    // A socket cannot be opened at all: say what it is rather than the
    // system's "No such device or address".
    struct stat st;
    // This stat only names the kind for the message; it follows links like the open did.
    if (opened.error == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      opened.not_a_file = st.st_mode & S_IFMT;
    return opened;
  }
  struct stat st;
  int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || flags < 0) {
    opened.error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    opened.not_a_file = st.st_mode & S_IFMT;
  } else if (::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    opened.error = errno;
  } else {
    opened.fd = fd;
    return opened;
  }
  ::close(fd);
  return opened;
}

const char* kind_in_words(mode_t kind) {
  // Masking accepts a full st_mode too: S_IFDIR | 0755 gives "a folder".
  switch (kind & S_IFMT) {
    case S_IFIFO: return "a named pipe";
    case S_IFDIR: return "a folder";
    case S_IFSOCK: return "a socket";
    case S_IFCHR:
    case S_IFBLK: return "a device";
    default: return "something else";
  }
}

}  // namespace brenvaldo
