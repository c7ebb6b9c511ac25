// What a file must be before it may replace the database, by restore or by
// recovery: a regular, non-empty SQLite file that passes its integrity check
// and holds at least one of this system's tables (older or partial backups
// with only some of them stay usable; an empty database has none). Its
// staged copy then loses the schema objects this system does not make
// (foreign_schema.hpp).
#pragma once

#include <filesystem>

#include "lib/runtime/result.hpp"

namespace brenvaldo {

// Before anything is copied: `source` exists, is a regular file (a folder is
// "Is a directory (os error 21)"; a pipe or a device would be read without
// end) and is not the open database `db_path` itself, whose recent writes
// are still in its log.
Status check_source_file(const std::filesystem::path& source, const std::filesystem::path& db_path);

// On the staged copy of `source`: not empty, a sound SQLite database, one of
// our tables; then stripped of what is not ours. The failure names the reason.
Status check_staged_source(const std::filesystem::path& staged, const std::filesystem::path& source);

// Both checks around a staged copy beside `db_path`: the path of a checked
// copy, or the reason (nothing is left behind then).
Result<std::filesystem::path> stage_checked_copy(const std::filesystem::path& source,
                                                 const std::filesystem::path& db_path);

}  // namespace brenvaldo
