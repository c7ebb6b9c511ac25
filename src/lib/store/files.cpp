/*
 * Wraps POSIX file calls for the store, turning each errno into a Failure whose text comes from
 * os_error_text. Fd owns a descriptor and closes it at scope exit, unless release hands it back.
 * copy_file_durably creates its target exclusively and unlinks it on any later failure.
 * write_file_atomically writes a temporary file beside the target and renames it over that target.
 * Syncing the folder after a rename is left to callers, through sync_folder.
 */
#include "lib/store/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "lib/runtime/regular_file.hpp"
#include "lib/runtime/text.hpp"

namespace brenvaldo::files {

namespace {

Failure os_failure(int error_number) { return Failure{os_error_text(error_number)}; }

Failure os_failure(std::string_view what, const fs::path& path, int error_number) {
  return Failure{std::string(what) + " " + path.string() + ": " + os_error_text(error_number)};
}

const char* kNulInPath = "file name contained an unexpected NUL byte";

// stat follows symbolic links, so a link to a folder counts as a folder.
bool is_dir(const fs::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // The caller takes over the descriptor; the destructor then closes nothing.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Reads 64 KiB at a time and loops until each block is fully written. EINTR retries the same read
// or write. A read of zero bytes ends the copy.
Status copy_bytes(int in, int out) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_failure(errno);
    }
    if (n == 0) return ok_status();
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return os_failure(errno);
      }
      done += w;
    }
  }
}

}  // namespace

std::string os_error_text(int error_number) {
  char buffer[256];
  // The GNU strerror_r answers a pointer that may or may not be `buffer`.
  const char* description = strerror_r(error_number, buffer, sizeof buffer);
  // Example: 2 gives "No such file or directory (os error 2)" with the glibc text.
  return std::string(description) + " (os error " + std::to_string(error_number) + ")";
}

std::string os_error_text(const std::error_code& ec) { return os_error_text(ec.value()); }

std::string path_text(const fs::path& path) { return text::lossy_utf8(path.native()); }

bool has_nul(const fs::path& path) { return path.native().find('\0') != std::string::npos; }

std::optional<fs::path> parent_folder(const fs::path& path) {
  if (path.empty() || path == path.root_path()) return std::nullopt;
  return path.parent_path();
}

// A name holding a NUL is reported as absent, since c_str would cut it short at the NUL.
bool exists(const fs::path& path) {
  struct stat st;
  return !has_nul(path) && ::stat(path.c_str(), &st) == 0;
}

// The parent is climbed to only on ENOENT. For "a/b/c" where only "a" exists, "a/b" is made by the
// recursion, and then "c" is tried again.
Status create_dir_all(const fs::path& path) {
  if (path.empty()) return ok_status();
  if (has_nul(path)) return Failure{kNulInPath};
  if (::mkdir(path.c_str(), 0777) == 0) return ok_status();
  int err = errno;
  if (err != ENOENT) {
    // For EEXIST and the rest, a folder already there counts as success; a file there gives the
    // mkdir error.
    if (is_dir(path)) return ok_status();
    return os_failure(err);
  }
  fs::path parent = path.parent_path();
  if (parent.empty() || parent == path) return Failure{"failed to create whole tree"};
  if (auto st = create_dir_all(parent); !st) return st;
  if (::mkdir(path.c_str(), 0777) == 0) return ok_status();
  err = errno;
  // Another process may have made the folder between the two mkdir calls.
  if (is_dir(path)) return ok_status();
  return os_failure(err);
}

Status copy_file_durably(const fs::path& from, const fs::path& to) {
  if (has_nul(from) || has_nul(to)) return Failure{kNulInPath};
  Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return os_failure(errno);
  struct stat st;
  if (::fstat(in.get(), &st) != 0) return os_failure(errno);
  if (S_ISDIR(st.st_mode)) return os_failure(EISDIR);
  // O_EXCL makes an existing target fail here. The unlinks below therefore only ever remove a file
  // this call created.
  Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (out.get() < 0) return os_failure(errno);
  auto fail = [&](int err) {
    ::unlink(to.c_str());
    return os_failure(err);
  };
  if (auto copied = copy_bytes(in.get(), out.get()); !copied) {
    ::unlink(to.c_str());
    return copied;
  }
  if (::fsync(out.get()) != 0) return fail(errno);
  // release stops the destructor from closing the descriptor a second time, and a failing close is
  // still reported.
  if (::close(out.release()) != 0) return fail(errno);
  return ok_status();
}

Status rename_path(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return os_failure(errno);
  return ok_status();
}

Status sync_folder(const fs::path& folder) {
  // An empty folder means the current one, as with the parent_path of a bare file name.
  Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return os_failure(errno);
  if (::fsync(fd.get()) != 0) return os_failure(errno);
  return ok_status();
}

Result<std::string> read_whole_file(const fs::path& path) {
  OpenedFile opened = open_regular_file(path);
  if (opened.not_a_file)
    return Failure{"failed to open file at path: " + path.string() + ": not a regular file (" +
                   kind_in_words(opened.not_a_file) + ")"};
  if (opened.fd < 0) return os_failure("failed to open file at path:", path, opened.error);
  Fd fd(opened.fd);
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return os_failure("failed to read file at path:", path, errno);
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

Status write_file_atomically(const fs::path& path, std::string_view bytes) {
  // Example: "conf.json" gives ".conf.json.XXXXXX" in the same folder, which keeps the rename
  // within one file system.
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  // mkostemp creates the file with mode 0600; the fchmod below widens it to 0644.
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return os_failure("failed to create file at path:", path, errno);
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
  if (!error && ::fchmod(fd, 0644) != 0) error = errno;
  if (!error && ::fsync(fd) != 0) error = errno;
  // The descriptor is always closed. A close error is kept only when nothing failed before it.
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  // The temporary file is unlinked on any failure, the rename's included, so the target is left as
  // it was.
  if (error) {
    ::unlink(temp.c_str());
    return os_failure("failed to write file at path:", path, error);
  }
  return ok_status();
}

// Errors are ignored, so a missing file is not a failure.
void remove_quietly(const fs::path& path) { ::unlink(path.c_str()); }

int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace brenvaldo::files
