// The one request router behind both front doors (the window's script message
// handler and the development server's POST /ipc): a request names a host
// command, a plug-in operation ("plugin:<plugin>|<op>") or nothing known, and
// every refusal text a page can receive from the bridge is written here, but
// for the name no command has (command_not_found, dispatch.hpp).
// The front doors keep only their transport.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lib/commands/answer.hpp"
#include "lib/commands/dispatch.hpp"
#include "lib/page/page_ops.hpp"
#include "lib/runtime/json_limits.hpp"
#include "lib/runtime/result.hpp"
#include "lib/state/state.hpp"

namespace brenvaldo {

// What the page receives when a request's reply was dropped unanswered.
std::string command_unanswered(std::string_view name);
inline constexpr const char* kForeignPageRefused = "messages are accepted only from the application's own pages";

// A request as read_request_message gives it (json_limits.hpp: the size and
// depth limits, and kMalformedMessage for anything but {"cmd", "args"}).
using Request = RequestMessage;

enum class Route { HostCommand, PageOperation, Unknown };
Route route_of(std::string_view name);

// Runs a plug-in operation somewhere: on the calling thread when empty.
using OperationRunner = std::function<void(std::function<void()>)>;

struct Router {
  AppState* state = nullptr;
  const PageHost* page_host = nullptr;
  CommandHandler command_handler = command_dispatcher;
  // Where plug-in operations run. The window runs them from an idle on its
  // main loop, so that a dialog's own loop never runs inside WebKit's message
  // delivery; the development server runs them on its request thread.
  OperationRunner run_operation;

  // Answers through `reply` exactly once: from a worker thread for a host
  // command, from `run_operation` for a plug-in operation, at once otherwise.
  // A reply the handler or the runner drops unanswered answers command_unanswered(name)
  // where its last copy is destroyed; a second answer is dropped.
  void route(Request request, ReplyFn reply) const;
  // The same, waiting on the calling thread for the answer.
  Answer route_and_wait(Request request) const;
};

// {"ok":true,"value":…} or {"ok":false,"error":"…"}; the page-side bridge
// resolves with the value or rejects with the plain error text.
std::string envelope_json(Answer answer);

}  // namespace brenvaldo
