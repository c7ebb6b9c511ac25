// The command handler: matches one of the host commands, reads its
// arguments and runs its body as a task on the shared worker pool.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/commands/answer.hpp"
#include "lib/commands/outcome.hpp"
#include "lib/state/state.hpp"

namespace brenvaldo {

bool is_host_command(std::string_view name);

// Every host command's name, in the order of the dispatcher's table: what the
// development server lists for the interface's check of its command map.
std::vector<std::string_view> host_command_names();

// "Command <name> not found": the page tells an unknown name by this text.
std::string command_not_found(std::string_view name);

// Takes the request when the name is a host command (true) and answers
// through `reply`: later from a worker thread, or before returning for the
// few commands answered where they arrive (dispatch.cpp); returns false
// otherwise.
bool command_dispatcher(AppState& state, std::string_view name, json args, ReplyFn reply)
    EXCLUDES(state.file_work, state.folder_lock, state.conn, state.db_path, state.undo, state.staged_batch);

// Reads the arguments and runs the body on the calling thread; never throws.
Answer run_command(AppState& state, std::string_view name, const json& args)
    EXCLUDES(state.file_work, state.folder_lock, state.conn, state.db_path, state.undo, state.staged_batch);

using CommandHandler = bool (*)(AppState&, std::string_view, json, ReplyFn);

// Convenience for tests and tools: dispatches and waits for the answer.
Answer dispatch_and_wait(AppState& state, std::string_view name, json args)
    EXCLUDES(state.file_work, state.folder_lock, state.conn, state.db_path, state.undo, state.staged_batch);

// Starts a request through `start`, which hands its reply function on, and
// waits on the calling thread until the reply has arrived.
Answer wait_for_reply(const std::function<void(ReplyFn)>& start);

Answer answer_from(Outcome outcome);

}  // namespace brenvaldo
