// Automatic recovery of a database that failed its integrity check, from the
// newest sound file backup.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lib/runtime/result.hpp"

namespace brenvaldo {

// Full paths of the entries of `folder` whose extension is exactly "sqlite",
// in listing order; unreadable entries are skipped. Fails when the folder
// cannot be listed.
Result<std::vector<std::filesystem::path>> list_sqlite_files(const std::filesystem::path& folder);

// Replaces the database with the newest backup that passes its own check;
// the damaged file and its companions are kept aside under
// "<db>.damaged-<ms>". Answers the backup's path text, or none when no backup
// could be used (the database is then left as it is).
Result<std::optional<std::string>> auto_recover(const std::filesystem::path& db_path,
                                                const std::filesystem::path& backups_folder);

}  // namespace brenvaldo
