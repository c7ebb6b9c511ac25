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

struct AppState;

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

 private:
  int fd_ = -1;
  std::filesystem::path folder_;
};

// The lock for `data_folder` that `state` must hold: none when it holds it
// already, else a newly taken one for the caller to store once the folder
// is in use (see keep_folder_lock).
Result<std::optional<FolderLock>> lock_for_folder(AppState& state, const std::filesystem::path& data_folder);

// Stores a newly taken lock in the state, releasing the one it replaces.
void keep_folder_lock(AppState& state, std::optional<FolderLock> lock);

}  // namespace brenvaldo
