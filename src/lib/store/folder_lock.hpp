// One process per data folder: an exclusive advisory lock (flock) on the
// folder "BrenvaldoData" itself, held for as long as a database of that
// folder is open. The in-process locks of the host state cannot keep a
// second window or development server from recovering or restoring the file
// under the first one. A lock file beside the database could be deleted
// under its holder (a sync tool may do that), letting a second process lock
// a new file of the same name; the folder cannot be removed or replaced
// while it holds the database, and restores that swap the database file
// leave it as it is.
#pragma once

#include <filesystem>
#include <optional>

#include "lib/runtime/result.hpp"

namespace brenvaldo {

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `data_folder` without waiting; another holder gives
  // the text naming the folder. On a file system without locks the folder
  // is used unlocked (logged).
  static Result<FolderLock> take(const std::filesystem::path& data_folder);

  const std::filesystem::path& folder() const { return folder_; }
  // Whether `data_folder`, however spelt (through "..", "." or a symbolic
  // link), is the very folder this lock holds.
  bool holds(const std::filesystem::path& data_folder) const;

 private:
  int fd_ = -1;
  std::filesystem::path folder_;
};

}  // namespace brenvaldo
