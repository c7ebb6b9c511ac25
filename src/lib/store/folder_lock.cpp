#include "lib/store/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "lib/runtime/log.hpp"
#include "lib/store/files.hpp"

namespace brenvaldo {

namespace fs = std::filesystem;

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_), folder_(std::move(other.folder_)) {
  other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    folder_ = std::move(other.folder_);
    other.fd_ = -1;
  }
  return *this;
}

Result<FolderLock> FolderLock::take(const fs::path& data_folder) {
  FolderLock lock;
  lock.folder_ = data_folder;
  if (files::has_nul(data_folder)) return Failure{"file name contained an unexpected NUL byte"};
  // Close-on-exec: a program the application starts must not inherit it.
  lock.fd_ = ::open(data_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock.fd_ < 0) return Failure{files::os_error_text(errno)};
  if (::flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) return lock;
  int error = errno;
  if (error == EWOULDBLOCK)
    return Failure{"The data folder is in use by another window or process of Brenvaldo Ostrel: " +
                   files::path_text(data_folder)};
  log_warn("The data folder cannot be locked, using it unlocked: " + files::path_text(data_folder) + ": " +
           files::os_error_text(error));
  return lock;
}

bool FolderLock::holds(const fs::path& data_folder) const {
  // The folder's identity, not its name: the descriptor stays on the folder
  // it locked even when that one has since been renamed or replaced.
  struct stat held {
  }, wanted{};
  if (fd_ < 0) return folder_ == data_folder;  // used unlocked: only its name is known
  if (::fstat(fd_, &held) != 0 || files::has_nul(data_folder)) return false;
  if (::stat(data_folder.c_str(), &wanted) != 0) return false;
  return held.st_dev == wanted.st_dev && held.st_ino == wanted.st_ino;
}

}  // namespace brenvaldo
