// The database file together with its "-wal" and "-shm" companions: checked
// copies staged beside it, set aside and swapped in by rename.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lib/result.hpp"
#include "lib/sqlite.hpp"

namespace brenvaldo::db_files {

namespace fs = std::filesystem;

// "PRAGMA integrity_check": the first row of the report ("ok" when sound).
Result<std::string> run_integrity_check(sqlite::Connection& conn);

// Copies `source` to a new file beside `db_path` and flushes it.
Result<fs::path> stage_copy(const fs::path& source, const fs::path& db_path);

// Opens a staged copy on its own and answers its integrity report.
Result<std::string> check_staged(const fs::path& staged);

// Removes a staged copy with any companions its check left.
void discard_staged(const fs::path& staged);

// The files that were moved, so that they can be put back.
struct SetAside {
  std::vector<std::pair<fs::path, fs::path>> moves;  // from, to
};

// Renames the database and its companions to "<db>.<tag>-<ms>" (+ "-wal",
// "-shm"), under a name that no file has yet.
Result<SetAside> set_aside(const fs::path& db_path, const std::string& tag);
void put_back(const SetAside& aside);
void remove_set_aside(const SetAside& aside);

// Renames a staged copy onto the database path and flushes the folder.
Status install_staged(const fs::path& staged, const fs::path& db_path);

}  // namespace brenvaldo::db_files
