// The command handler: matches one of the 13 host commands, reads its
// arguments and runs its body as a task on the shared worker pool.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lib/outcome.hpp"
#include "lib/state.hpp"

namespace brenvaldo {

// What travels back to the page: the result's JSON text, or the error text
// encoded as a JSON string.
struct Answer {
  bool ok;
  std::string json;
};

using ReplyFn = std::function<void(Answer)>;

bool is_host_command(std::string_view name);

// "Command <name> not found"
std::string command_not_found(std::string_view name);

// Takes the request when the name is a host command (true) and answers later
// through `reply` from a worker thread; returns false otherwise.
bool command_dispatcher(AppState& state, std::string_view name, json args, ReplyFn reply);

// Reads the arguments and runs the body on the calling thread; never throws.
Answer run_command(AppState& state, std::string_view name, const json& args);

// Convenience for tests and tools: dispatches and waits for the answer.
Answer dispatch_and_wait(AppState& state, std::string_view name, json args);

Answer answer_from(Outcome outcome);

}  // namespace brenvaldo
