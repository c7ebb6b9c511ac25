// The host state shared by every command: the configuration folder and six
// values, each behind a lock of its own (a Slot): the open database's path,
// its one connection, the held undo of the import wizard, the batch run the
// page is still sending, the file work that keeps two connections off one
// file, and the data folder's lock against other processes. The order of
// the six is declared on AppState's members and checked by clang.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "lib/runtime/result.hpp"
#include "lib/runtime/thread_safety.hpp"
#include "lib/state/early_check.hpp"
#include "lib/state/staged_batch.hpp"
#include "lib/store/folder_lock.hpp"
#include "lib/store/sqlite.hpp"
#include "lib/store/undo_journal.hpp"

namespace brenvaldo {

inline constexpr const char* kDbNotInitialized = "DB not initialized";
inline constexpr const char* kNoParentFolder = "DB path has no parent directory";
inline constexpr const char* kStateLockError = "[Brenvaldo] State lock error: ";

template <typename T>
class SlotGuard;

// A value behind its own lock: reached through the SlotGuard that takes the
// lock, or by a function that REQUIRES the lock its caller holds.
template <typename T>
class CAPABILITY("mutex") Slot {
 public:
  // For checks that no lock of the state was left held.
  bool try_lock() TRY_ACQUIRE(true) { return mutex_.try_lock(); }
  void unlock() RELEASE() { mutex_.unlock(); }
  // The value, for a function whose caller holds the lock.
  T& held() REQUIRES(this) { return value_; }

 private:
  friend class SlotGuard<T>;
  std::mutex mutex_;
  T value_ GUARDED_BY(this){};
};

// Access to a slot while its lock is held; the lock is released when the
// guard goes out of scope, on every path. A lock that cannot be taken
// leaves the guard empty with the text "[Brenvaldo] State lock error: " and
// the reason, which its holder answers without reaching the value.
template <typename T>
class SCOPED_CAPABILITY SlotGuard {
 public:
  explicit SlotGuard(Slot<T>& slot) ACQUIRE(slot) {
    try {
      lock_ = std::unique_lock(slot.mutex_);
      value_ = &slot.value_;  // the address is taken once the lock is held
    } catch (const std::system_error& e) {
      error_ = std::string(kStateLockError) + e.what();
    }
  }
  ~SlotGuard() RELEASE() {}
  // Not moved: the lock stays in the scope that took it, where the analysis
  // sees it.
  SlotGuard(const SlotGuard&) = delete;
  SlotGuard& operator=(const SlotGuard&) = delete;

  explicit operator bool() const { return value_ != nullptr; }
  const std::string& error() const { return error_; }
  Failure failure() const { return Failure{error_}; }
  T& operator*() const { return *value_; }
  T* operator->() const { return value_; }

 private:
  std::unique_lock<std::mutex> lock_;
  T* value_ = nullptr;
  std::string error_;
};

// The lock order, declared on the members below:
//   file_work → folder_lock
//   file_work → conn → db_path (held together only by the setup hook)
//               conn → undo
//   staged_batch last, taken alone.
// Clang checks it in every function that takes a second lock while it holds
// one, and in every function that REQUIRES one and takes another. A guard
// cannot be moved out of the scope that takes it, so the check sees every
// lock a function holds. The steps below that take a lock themselves
// exclude, for their callers, the locks they take and the ones after them.
struct AppState {
  // The application's configuration folder (holds data_path.txt).
  std::filesystem::path config_dir;
  Slot<std::optional<std::filesystem::path>> db_path;
  Slot<std::optional<sqlite::Connection>> conn ACQUIRED_BEFORE(db_path);
  // Counts every replacement or closing of the connection (changed under
  // its lock): a batch run staged on one database is never committed on
  // another.
  std::atomic<uint64_t> conn_generation{0};
  // The held undo of the import wizard (undo_journal.hpp), taken only while
  // the connection lock is held.
  Slot<std::optional<UndoJournal>> undo ACQUIRED_AFTER(conn);
  // The one batch run whose parts the page is still sending (staged_batch.hpp).
  // Taken alone: last in the order, so no other lock of the state is taken
  // while it is held, and the functions that take it exclude all the others.
  Slot<std::shared_ptr<StagedBatch>> staged_batch ACQUIRED_AFTER(db_path, undo, folder_lock);
  // Held for the whole of every operation that opens the database beside the
  // stored connection or replaces its file (init_data_folder,
  // check_db_integrity, restore_backup): a file must never be renamed or
  // replaced while a connection of another such operation is open on it.
  Slot<Unit> file_work ACQUIRED_BEFORE(conn);
  // The data folder's lock against other processes (see folder_lock.hpp).
  Slot<std::optional<FolderLock>> folder_lock ACQUIRED_AFTER(file_work);
  // The setup hook's check of the database it reopened (early_check.hpp).
  // Last, so that it is gone first: a check under way still uses the
  // connection.
  EarlyCheck early_check;
};

// The connection lock with an open connection. Empty when the lock cannot
// be taken (the lock text) or no database is open ("DB not initialized").
class SCOPED_CAPABILITY ConnectionGuard {
 public:
  explicit ConnectionGuard(AppState& state) ACQUIRE(state.conn) : slot_(state.conn) {}
  ~ConnectionGuard() RELEASE() {}
  ConnectionGuard(const ConnectionGuard&) = delete;
  ConnectionGuard& operator=(const ConnectionGuard&) = delete;

  explicit operator bool() const { return slot_ && slot_->has_value(); }
  std::string error() const { return slot_ ? kDbNotInitialized : slot_.error(); }
  Failure failure() const { return Failure{error()}; }
  sqlite::Connection& operator*() const { return **slot_; }
  sqlite::Connection* operator->() const { return &**slot_; }

 private:
  SlotGuard<std::optional<sqlite::Connection>> slot_;
};

// The open connection, for a function whose caller holds a ConnectionGuard
// that found it open.
inline sqlite::Connection& held_connection(AppState& state) REQUIRES(state.conn) { return *state.conn.held(); }

// Closes and removes the stored connection (under its lock), and drops the
// held undo: the file is closed to be replaced.
Status take_connection_out(AppState& state) EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);

// Stores `conn`, closing the one it replaces; on a lock failure `conn` is
// closed. A held undo stays only when `conn` is open on the same file.
Status put_connection(AppState& state, sqlite::Connection conn)
    EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);

// The stored database path (copied), or the lock text; none when unset.
Result<std::optional<std::filesystem::path>> read_db_path(AppState& state) EXCLUDES(state.db_path, state.staged_batch);

// The lock for `data_folder` that `state` must hold: none when it holds it
// already, else a newly taken one for the caller to store once the folder
// is in use (see keep_folder_lock).
Result<std::optional<FolderLock>> lock_for_folder(AppState& state, const std::filesystem::path& data_folder)
    EXCLUDES(state.folder_lock, state.staged_batch);

// Stores a newly taken lock in the state, releasing the one it replaces.
void keep_folder_lock(AppState& state, std::optional<FolderLock> lock) EXCLUDES(state.folder_lock, state.staged_batch);

}  // namespace brenvaldo
