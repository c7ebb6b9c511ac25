/*
 * Restores a damaged database from the newest usable ".sqlite" backup in a folder. auto_recover
 * lists the folder through list_sqlite_files and sorts the paths in descending order. It then
 * tries each one with stage_checked_copy, and the first copy that passes is swapped in with
 * swap_in, which puts the damaged file aside. A candidate that fails its checks is logged and
 * skipped, but a failed swap ends the recovery with that failure. When no candidate is left,
 * no_source logs and answers none.
 */
#include "lib/store/recovery.hpp"

#include <algorithm>
#include <system_error>

#include "lib/runtime/log.hpp"
#include "lib/store/db_files.hpp"
#include "lib/store/db_swap.hpp"
#include "lib/store/files.hpp"
#include "lib/store/source_check.hpp"

namespace brenvaldo {

namespace fs = std::filesystem;

namespace {

// The extension is the text after the last dot, compared case-sensitively: "a.b.sqlite" passes,
// "a.SQLITE" does not, and ".sqlite" (its only dot first) has no extension.
bool has_sqlite_extension(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  return name.compare(dot + 1, std::string::npos, "sqlite") == 0;
}

// Answers none rather than a failure, so the caller goes on with the damaged database.
std::optional<std::string> no_source(const fs::path& backups_folder) {
  log_error("Auto-recovery: no usable backup in " + files::path_text(backups_folder) +
            " — keeping the damaged database");
  return std::nullopt;
}

}  // namespace

Result<std::vector<fs::path>> list_sqlite_files(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return Failure{files::os_error_text(ec)};
  std::vector<fs::path> found;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // An error while advancing stops the listing; the entries found so far are still answered.
    if (ec) break;
    if (has_sqlite_extension(it->path().filename().native())) found.push_back(folder / it->path().filename());
  }
  return found;
}

Result<std::optional<std::string>> auto_recover(const fs::path& db_path, const fs::path& backups_folder) {
  // A missing folder is treated like a folder without backups.
  if (!files::exists(backups_folder)) return no_source(backups_folder);
  auto candidates = list_sqlite_files(backups_folder);
  if (!candidates) return no_source(backups_folder);
  // Newest first: backup names carry their creation time in milliseconds.
  std::sort(candidates->begin(), candidates->end(), [](const fs::path& a, const fs::path& b) { return b < a; });

  for (const fs::path& candidate : *candidates) {
    std::string source = files::path_text(candidate);
    log_warn("Corrupt DB — restoring from: " + source);
    // A candidate that cannot be used (damaged, empty, foreign, a folder,
    // unreadable) is passed over for the next one.
    auto staged = stage_checked_copy(candidate, db_path);
    if (!staged) {
      log_warn("Backup skipped: " + source + ": " + staged.error());
      continue;
    }
    auto aside = swap_in(*staged, db_path, "damaged");
    // Unlike a bad candidate, a failed swap is not retried with an older backup; the staged copy
    // is removed first so nothing is left beside the database.
    if (!aside) {
      db_files::discard_staged(*staged);
      return aside.failure();
    }
    log_warn("Damaged database kept as: " + files::path_text(aside->path));
    log_info("Auto-recovery complete");
    return std::optional<std::string>(source);
  }
  return no_source(backups_folder);
}

}  // namespace brenvaldo
