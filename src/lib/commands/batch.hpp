// db_batch: writes and deletes across the record tables, applied in one
// SQLite transaction, so that a restore, an import or an undo changes the
// books all at once or not at all.
//
// A change is {"op":"put","table":…,"id":…,"text":<the record as JSON text>}
// or {"op":"delete","table":…,"id":…}. Each passes the checks of db_put and
// db_delete: the table allow-list, a text id, and for a put a record text
// within the message limits (json_limits.hpp) that reads as JSON. The record
// travels as text so that one the host refuses (nested too deeply, a lone
// surrogate) is refused by name, not as a message that cannot be read. A put
// is stored exactly as db_put stores it (record_writes.hpp), stamped with
// the time of its own write.
//
// A run too large for one message comes in parts under a run id the page
// chooses: parts 0, 1, … are checked and held, and the part marked last
// commits the whole run in one transaction. A refused change, a part out of
// order, a new run, a reopened database (every page load opens the data
// folder again) or a change of data folder discards the held run; nothing of
// a discarded run is ever written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "lib/commands/outcome.hpp"
#include "lib/state/state.hpp"

namespace brenvaldo {

// Changes in one message; the page sends larger runs in parts.
inline constexpr size_t kMaxBatchChanges = 50000;
// What one run may hold: changes and bytes of record text.
inline constexpr size_t kMaxRunChanges = 2000000;
inline constexpr size_t kMaxRunBytes = size_t{1} << 30;

namespace commands {

// Without `run`: applies `changes` at once. With `run`: `part` numbers the
// message from 0, and `last` commits everything the run holds. The answer of
// a commit is {"written": puts, "deleted": rows removed}; of a held part
// {"held": changes held so far}.
Outcome db_batch(AppState& state, const json& changes, const std::optional<std::string>& run,
                 std::optional<int64_t> part, bool last)
    EXCLUDES(state.file_work, state.folder_lock, state.conn, state.db_path, state.undo, state.staged_batch);

}  // namespace commands

}  // namespace brenvaldo
