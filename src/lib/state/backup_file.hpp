// Writing one backup file: VACUUM INTO a temporary name that no listing
// counts, flushed to the disk, then renamed to the first free backup name,
// so that a backup interrupted half-way never looks like a backup.
#pragma once

#include <filesystem>

#include "lib/runtime/result.hpp"
#include "lib/state/state.hpp"

namespace brenvaldo {

// Writes a consistent copy of the open database into `folder` as
// "brenvaldo_backup_<ms>.sqlite": <ms> is the current time, or the next free
// millisecond when a backup of that name exists already. Holds the
// connection lock only while the copy is written.
Result<std::filesystem::path> write_backup_file(AppState& state, const std::filesystem::path& folder)
    EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);

// Removes what interrupted backups left in `folder` (their temporary files
// and the journals of the copy), leaving alone those being written now.
void clean_interrupted_backups(const std::filesystem::path& folder);

}  // namespace brenvaldo
