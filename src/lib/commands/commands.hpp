// The bodies of the host commands, called by the dispatcher once the
// arguments have been read (db_batch has its own header, batch.hpp).
//
// Each takes the locks of the state it needs itself (state.hpp) and
// excludes, for its callers, those and the ones after them in the lock
// order: the dispatcher calls them holding none, and clang refuses a call
// made while holding one of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/commands/outcome.hpp"
#include "lib/state/state.hpp"

namespace brenvaldo::commands {

Outcome init_data_folder(AppState& state, const std::string& path)
    EXCLUDES(state.file_work, state.folder_lock, state.conn, state.db_path, state.undo, state.staged_batch);
Outcome get_data_path(AppState& state) EXCLUDES(state.db_path, state.staged_batch);
Outcome check_db_integrity(AppState& state)
    EXCLUDES(state.file_work, state.folder_lock, state.conn, state.db_path, state.undo, state.staged_batch);
Outcome db_get(AppState& state, const std::string& table, const std::string& id)
    EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
Outcome db_put(AppState& state, const std::string& table, const std::string& id, const json& data)
    EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
// With `fields`, each record keeps only the members it names (record_members.hpp).
// With `columns` as well, the answer is one object holding, for each named
// member, the array of its stored values in the records' order, null where a
// record lacks it; the members named in `heads` are answered by their head
// (a text cut to its first kHeadBytes bytes, text_head), so a list can tell
// what a large member holds (a receipt's media type) without carrying it.
inline constexpr size_t kHeadBytes = 256;
// No column or member name comes near this many bytes: a longer `orderBy` or
// field name is refused before the query does any work with it.
inline constexpr size_t kMaxNameBytes = 256;
Outcome db_query(AppState& state, const std::string& table, const std::optional<json>& filter,
                 const std::optional<std::string>& order_by, std::optional<int64_t> limit,
                 const std::optional<std::vector<std::string>>& fields = std::nullopt, bool columns = false,
                 const std::optional<std::vector<std::string>>& heads = std::nullopt)
    EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
// The next sequence of a document kind ("invoice" or "quote") and year,
// recorded in its counter {id, key, value} in the same transaction; it
// passes every number a stored document of the kind bears for that year.
Outcome db_next_sequence(AppState& state, const std::string& kind, int64_t year)
    EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
Outcome db_delete(AppState& state, const std::string& table, const std::string& id)
    EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
Outcome db_count(AppState& state, const std::string& table, const std::optional<json>& filter)
    EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
Outcome db_stats(AppState& state) EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
Outcome get_schema_version_cmd(AppState& state) EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
Outcome create_backup(AppState& state) EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
Outcome restore_backup(AppState& state, const std::string& backup_path)
    EXCLUDES(state.file_work, state.folder_lock, state.conn, state.db_path, state.undo, state.staged_batch);
Outcome list_backups(AppState& state) EXCLUDES(state.db_path, state.staged_batch);
// The held undo of the import wizard (undo_journal.hpp). undo_take starts a
// new one on the open database, replacing any; undo_restore puts it back and
// answers false when none is held; undo_discard drops it (with
// `only_unchanged`, only when no row changed since it was taken, answering
// false when it stays); undo_changes answers how many rows it would put
// back, or null when none is held.
Outcome undo_take(AppState& state) EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
Outcome undo_restore(AppState& state) EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
Outcome undo_discard(AppState& state, bool only_unchanged = false)
    EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);
Outcome undo_changes(AppState& state) EXCLUDES(state.conn, state.db_path, state.undo, state.staged_batch);

}  // namespace brenvaldo::commands
