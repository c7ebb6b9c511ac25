/*
 * Each backup registers a temporary name unique to this process in in_flight for its whole run,
 * sweeps leftovers, copies the database to that name, flushes it, and then claims a final name
 * with a rename that never overwrites. The registry lets the sweep run while other backups in this
 * process are still writing, because any name in the set is skipped.
 */
#include "lib/state/backup_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <set>
#include <string>
#include <system_error>

#include "lib/runtime/log.hpp"
#include "lib/runtime/thread_safety.hpp"
#include "lib/store/files.hpp"

namespace brenvaldo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempPrefix = ".brenvaldo_backup-";
constexpr const char* kTempSuffix = ".partial";

// Temporary files of the backups this process is writing now. The lock is
// taken last: nothing else is locked while it is held.
Mutex in_flight_lock;
std::set<std::string> in_flight GUARDED_BY(in_flight_lock);

// Registers the name for the object's lifetime. The destructor erases it on every return path of
// write_backup_file, failures included.
struct InFlight {
  std::string name;
  explicit InFlight(std::string n) : name(std::move(n)) {
    MutexLock guard(in_flight_lock);
    in_flight.insert(name);
  }
  ~InFlight() {
    MutexLock guard(in_flight_lock);
    in_flight.erase(name);
  }
};

// Quotes text as an SQL string by doubling each single quote, so it's becomes 'it''s'.
std::string sql_string_literal(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

Status flush_file(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure{files::os_error_text(errno)};
  int rc = ::fsync(fd);
  // errno is saved before close, which may overwrite it.
  int error = errno;
  ::close(fd);
  if (rc != 0) return Failure{files::os_error_text(error)};
  return ok_status();
}

// Renames `from` to `to` unless `to` exists: true when renamed, false when
// the name is taken.
Result<bool> rename_if_free(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  int error = errno;
  if (error == EEXIST) return false;
  // Only the errors that mean the flag is unsupported fall through to the link fallback; every
  // other error is returned.
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return Failure{files::os_error_text(error)};
  // File systems without that flag: a second name fails just as well when taken.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  error = errno;
  if (error == EEXIST) return false;
  if (files::exists(to)) return false;
  if (auto st = files::rename_path(from, to); !st) return st.failure();
  return true;
}

}  // namespace

Result<fs::path> write_backup_file(AppState& state, const fs::path& folder) {
  // With the time and pid, this keeps two backups started in the same millisecond from sharing a
  // temporary name.
  static std::atomic<unsigned> sequence{0};
  int64_t now = files::now_ms();
  InFlight temp(std::string(kTempPrefix) + std::to_string(now) + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(sequence.fetch_add(1)) + kTempSuffix);
  fs::path temp_path = folder / temp.name;
  // Runs after the name is registered, so this backup's own temporary file is never swept.
  clean_interrupted_backups(folder);
  {
    ConnectionGuard conn(state);
    if (!conn) return conn.failure();
    std::string target = sqlite::plain_filename(temp_path.native());
    if (auto st = conn->exec(("VACUUM INTO " + sql_string_literal(target)).c_str()); !st) {
      files::remove_quietly(temp_path);
      return st.failure();
    }
  }
  if (auto st = flush_file(temp_path); !st) {
    files::remove_quietly(temp_path);
    return st.failure();
  }
  // Tries successive milliseconds until a name is free. With now at 1000 and
  // brenvaldo_backup_1000.sqlite present, the copy lands at brenvaldo_backup_1001.sqlite.
  for (int64_t ms = now;; ++ms) {
    fs::path backup = folder / ("brenvaldo_backup_" + std::to_string(ms) + ".sqlite");
    auto renamed = rename_if_free(temp_path, backup);
    if (!renamed) {
      files::remove_quietly(temp_path);
      return renamed.failure();
    }
    // The folder sync's result is ignored because the backup already stands under its final name.
    if (*renamed) {
      (void)files::sync_folder(folder);
      return backup;
    }
  }
}

void clean_interrupted_backups(const fs::path& folder) {
  std::error_code ec;
  // A listing error ends the sweep quietly.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().native();
    bool temp = name.rfind(kTempPrefix, 0) == 0 &&
                (ends_with(name, kTempSuffix) || ends_with(name, std::string(kTempSuffix) + "-journal"));
    // Journals of a copy written straight under a backup's name.
    bool journal = name.rfind("brenvaldo_backup_", 0) == 0 && ends_with(name, ".sqlite-journal");
    if (!temp && !journal) continue;
    {
      MutexLock guard(in_flight_lock);
      // A journal's owner is its name without the 8 characters of -journal, so X.partial-journal
      // is kept while X.partial is in flight.
      std::string owner = ends_with(name, "-journal") ? name.substr(0, name.size() - 8) : name;
      if (in_flight.count(owner)) continue;
    }
    files::remove_quietly(it->path());
    log_info("Leftover of an interrupted backup removed: " + files::path_text(it->path()), kTargetCommands);
  }
}

}  // namespace brenvaldo
