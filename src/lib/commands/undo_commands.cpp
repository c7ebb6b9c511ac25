// undo_take, undo_restore, undo_discard and undo_changes: the held undo of
// the import wizard (undo_journal.hpp), under the connection lock like every
// record command.
#include "lib/commands/commands.hpp"
#include "lib/store/undo_journal.hpp"

namespace brenvaldo::commands {

namespace {

// Runs `body` with the open connection and the held undo, both locked.
template <typename Body>
Outcome with_undo(AppState& state, Body body) {
  ConnectionGuard conn(state);
  if (!conn) return Outcome::failure(conn.error());
  SlotGuard undo(state.undo);
  if (!undo) return Outcome::failure(undo.error());
  return body(*conn, *undo);
}

// The undo held for the open database, or none.
UndoJournal* held_for(std::optional<UndoJournal>& undo, sqlite::Connection& conn) {
  return undo && undo->file == connection_file(conn) ? &*undo : nullptr;
}

}  // namespace

Outcome undo_take(AppState& state) {
  return with_undo(state, [](sqlite::Connection& conn, std::optional<UndoJournal>& undo) {
    undo = UndoJournal{connection_file(conn), {}, {}};
    return Outcome::success(true);
  });
}

Outcome undo_restore(AppState& state) {
  return with_undo(state, [](sqlite::Connection& conn, std::optional<UndoJournal>& undo) {
    UndoJournal* journal = held_for(undo, conn);
    if (!journal) return Outcome::success(false);
    if (auto put = put_back(conn, *journal); !put) return Outcome::failure(put.error());
    return Outcome::success(true);
  });
}

Outcome undo_discard(AppState& state, bool only_unchanged) {
  SlotGuard conn(state.conn);  // taken first, as by every writer that reads the undo
  if (!conn) return Outcome::failure(conn.error());
  SlotGuard undo(state.undo);
  if (!undo) return Outcome::failure(undo.error());
  // A run that failed changed nothing; but a change it did make (an answer
  // lost on its way back) keeps the only way back from it.
  if (only_unchanged && *undo && !(*undo)->before.empty()) return Outcome::success(false);
  undo->reset();
  return Outcome::success(true);
}

Outcome undo_changes(AppState& state) {
  return with_undo(state, [](sqlite::Connection& conn, std::optional<UndoJournal>& undo) {
    UndoJournal* journal = held_for(undo, conn);
    return journal ? Outcome::success(journal->before.size()) : Outcome::success(nullptr);
  });
}

}  // namespace brenvaldo::commands
