// Calls that break the commands' lock contracts, for the lock-contract
// check: clang compiles this file with -verify, which passes only when the
// analysis reports each error expected here (on the line after its
// comment) and no other. A command or a dispatch made while the connection
// lock is held would wait for that lock for ever.
#include "lib/commands/batch.hpp"
#include "lib/commands/commands.hpp"
#include "lib/commands/dispatch.hpp"

namespace brenvaldo {

void record_command_under_the_connection_lock(AppState& state) {
  ConnectionGuard conn(state);
  // expected-error@+1 {{cannot call function 'db_get' while mutex 'state.conn' is held}}
  (void)commands::db_get(state, "invoices", "f-1");
}

void batch_under_the_connection_lock(AppState& state) {
  ConnectionGuard conn(state);
  // expected-error@+1 {{cannot call function 'db_batch' while mutex 'state.conn' is held}}
  (void)commands::db_batch(state, json::array(), std::nullopt, std::nullopt, true);
}

void dispatch_under_the_undo_lock(AppState& state) {
  ConnectionGuard conn(state);
  SlotGuard undo(state.undo);
  // expected-error@+2 {{cannot call function 'dispatch_and_wait' while mutex 'state.conn' is held}}
  // expected-error@+1 {{cannot call function 'dispatch_and_wait' while mutex 'state.undo' is held}}
  (void)dispatch_and_wait(state, "db_count", {{"table", "invoices"}});
}

}  // namespace brenvaldo
