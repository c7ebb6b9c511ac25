// Replacing the database file with a checked copy in one step that a crash
// cannot leave half done, and the start-up pass that settles a replacement a
// crash interrupted.
//
// A staged copy is "<db>.incoming-<token>". Before it is renamed over the
// database, the old file is kept as "<db>.<tag>-<token>" (a hard link, or a
// copy where the file system has no links) and its "-wal" and "-shm" are
// moved beside that name, so nothing of the old log is replayed onto the new
// file. The database path therefore always names a whole database, and the
// shared token tells at start-up which step a crash stopped at: while the
// staged copy still exists the database was not replaced yet.
#pragma once

#include <filesystem>
#include <string>

#include "lib/runtime/result.hpp"

namespace brenvaldo {

// The old database, kept aside by swap_in.
struct KeptAside {
  std::filesystem::path path;  // "<db>.<tag>-<token>"; its companions beside it
};

// Swaps `staged` in over `db_path`, keeping the old file under `tag`
// ("pre-restore" or "damaged"). On failure the database is as it was.
Result<KeptAside> swap_in(const std::filesystem::path& staged, const std::filesystem::path& db_path,
                          const std::string& tag);

// Puts the kept file back over the database (after the new one failed to
// open), with its companions.
void swap_back(const KeptAside& aside, const std::filesystem::path& db_path);

// Removes the kept file and its companions.
void remove_kept(const KeptAside& aside);

// Settles what a crash left in the database's folder, before anything opens
// the database: a replacement stopped before its rename is rolled back, one
// stopped after it is completed (a "pre-restore" copy goes, a "damaged" one
// stays), staged copies are removed, and a missing database is brought back
// from the newest kept copy. Each step is logged.
void settle_interrupted_swaps(const std::filesystem::path& db_path);

}  // namespace brenvaldo
