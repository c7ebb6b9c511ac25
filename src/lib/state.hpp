// The host state shared by every command: the open database's path and its
// one connection, each behind its own lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "lib/folder_lock.hpp"
#include "lib/result.hpp"
#include "lib/sqlite.hpp"
#include "lib/thread_safety.hpp"

namespace brenvaldo {

struct StagedBatch;

inline constexpr const char* kDbNotInitialized = "DB not initialized";
inline constexpr const char* kNoParentFolder = "DB path has no parent directory";
inline constexpr const char* kStateLockError = "[Brenvaldo] State lock error: ";

// A value behind its own lock: reached only through a SlotGuard.
template <typename T>
struct Slot {
  Mutex mutex;
  T value GUARDED_BY(mutex){};
};

// Access to a slot while its lock is held; the lock is released when the
// guard goes out of scope, on every path.
template <typename T>
class SCOPED_CAPABILITY SlotGuard {
 public:
  // The address is taken once the lock is held.
  explicit SlotGuard(Slot<T>& slot) ACQUIRE(slot.mutex) : lock_(slot.mutex), value_(&slot.value) {}
  ~SlotGuard() RELEASE() {}
  SlotGuard(SlotGuard&&) = default;
  T& operator*() const { return *value_; }
  T* operator->() const { return value_; }

 private:
  std::unique_lock<Mutex> lock_;
  T* value_;
};

// The lock order: file_work, then conn, then db_path (only the setup hook
// holds conn and db_path together); no lock is taken in the other order.
struct AppState {
  // The application's configuration folder (holds data_path.txt).
  std::filesystem::path config_dir;
  Slot<std::optional<std::filesystem::path>> db_path;
  Slot<std::optional<sqlite::Connection>> conn;
  // Counts every replacement or closing of the connection (changed under
  // its lock): a batch run staged on one database is never committed on
  // another.
  std::atomic<uint64_t> conn_generation{0};
  // The one batch run whose parts the page is still sending (batch.hpp).
  // Taken alone, never while another lock of the state is held.
  Slot<std::shared_ptr<StagedBatch>> staged_batch;
  // Held for the whole of every operation that opens the database beside the
  // stored connection or replaces its file (init_data_folder,
  // check_db_integrity, restore_backup): a file must never be renamed or
  // replaced while a connection of another such operation is open on it.
  // Taken before, never after, the two locks above.
  Slot<Unit> file_work;
  // The data folder's lock against other processes (see folder_lock.hpp),
  // taken under file_work.
  Slot<std::optional<FolderLock>> folder_lock;
};

using ConnectionGuard = SlotGuard<std::optional<sqlite::Connection>>;

// Takes one lock of the state; a lock that cannot be taken answers
// "[Brenvaldo] State lock error: " and the reason.
// The guard leaves inside a Result, which the analysis cannot follow; the
// guard itself carries the annotations.
template <typename T>
Result<SlotGuard<T>> lock_state(Slot<T>& slot) NO_THREAD_SAFETY_ANALYSIS {
  try {
    return SlotGuard<T>(slot);
  } catch (const std::system_error& e) {
    return Failure{std::string(kStateLockError) + e.what()};
  }
}

// The connection lock with an open connection, or the lock text, or
// "DB not initialized".
Result<ConnectionGuard> lock_connection(AppState& state);

// Closes and removes the stored connection (under its lock).
Status take_connection_out(AppState& state);

// Stores `conn`, closing the one it replaces; on a lock failure `conn` is closed.
Status put_connection(AppState& state, sqlite::Connection conn);

// The stored database path (copied), or the lock text; none when unset.
Result<std::optional<std::filesystem::path>> read_db_path(AppState& state);

// Creates backups, documents and exports inside `data_folder`, in this order;
// the first failure stops and is answered.
Status ensure_data_dirs(const std::filesystem::path& data_folder);

inline constexpr const char* kDataFolderName = "BrenvaldoData";
inline constexpr const char* kDatabaseFileName = "brenvaldo.sqlite";
inline constexpr const char* kBackupsFolderName = "backups";

}  // namespace brenvaldo
