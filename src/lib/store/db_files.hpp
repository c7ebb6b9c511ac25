// The database file's integrity check and the copies staged beside it.
#pragma once

#include <filesystem>
#include <string>

#include "lib/runtime/result.hpp"
#include "lib/store/sqlite.hpp"

namespace brenvaldo::db_files {

namespace fs = std::filesystem;

// "PRAGMA integrity_check": the first row of the report ("ok" when sound).
Result<std::string> run_integrity_check(sqlite::Connection& conn);

// Copies `source` to a new file beside `db_path` and flushes it.
Result<fs::path> stage_copy(const fs::path& source, const fs::path& db_path);

// Removes a staged copy with any companions its check left.
void discard_staged(const fs::path& staged);

}  // namespace brenvaldo::db_files
