/*
 * Reads whole files and replaces them atomically through POSIX descriptors. Each failure becomes
 * an Outcome whose text names the action, the path, the system message and the errno number.
 */
#include "lib/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace brenvaldo {

namespace {

std::string os_error(std::string_view what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error) + " (os error " + std::to_string(error) +
         ")";
}

}  // namespace

Outcome read_whole_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Outcome::failure(os_error("failed to open file at path:", path, errno));
  std::string bytes;
  char buffer[65536];
  for (;;) {
    // Reads 64 KiB at a time until read returns 0, retrying reads interrupted by a signal.
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      return Outcome::failure(os_error("failed to read file at path:", path, error));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return Outcome::success(std::move(bytes));
}

Outcome write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
  // The temporary file sits in the same folder, so the final rename stays on one file system.
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Outcome::failure(os_error("failed to create file at path:", path, errno));
  const char* at = bytes.data();
  size_t left = bytes.size();
  int error = 0;
  while (left > 0) {
    ssize_t n = ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    at += n;
    left -= static_cast<size_t>(n);
  }
  // mkostemp creates the file as 0600, so its mode is widened first; fsync comes before the rename
  // so the bytes are on disk before the file takes the name.
  if (!error && ::fchmod(fd, 0644) != 0) error = errno;
  if (!error && ::fsync(fd) != 0) error = errno;
  // Only the first error is kept, and close runs even after a failed step so the descriptor is
  // always released.
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    return Outcome::failure(os_error("failed to write file at path:", path, error));
  }
  return Outcome::success(nullptr);
}

}  // namespace brenvaldo
