// What a file that replaces the database may bring along of its schema.
// Its ordinary tables come whole, rows and all, and so do the indexes of a
// table that is not ours; of the indexes on our tables only ours (as the
// schema makes them) stay. Triggers, views, virtual tables, indexes of
// another's on our tables and SQLite's statistics tables would run or
// answer with code of someone else's on every later write and read, and be
// carried into every later backup: the staged copy loses them before it
// replaces the database. A table of ours that declares a foreign key (the
// schema declares none) would turn our writes into deletes elsewhere, and
// no table can lose one without being rebuilt: such a file is refused.
#pragma once

#include <filesystem>

#include "lib/runtime/result.hpp"

namespace brenvaldo {

// Leaves out of `staged`, a copy of `source` that passed its integrity
// check, every schema object this system does not make; each one is
// logged. The failure names the object that keeps the file out.
Status strip_foreign_schema(const std::filesystem::path& staged, const std::filesystem::path& source);

}  // namespace brenvaldo
