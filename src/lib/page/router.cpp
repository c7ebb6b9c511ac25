#include "lib/page/router.hpp"

#include "lib/page/reply_once.hpp"

namespace brenvaldo {

namespace {

constexpr std::string_view kOperationPrefix = "plugin:";

}  // namespace

std::string command_unanswered(std::string_view name) {
  return "Command " + std::string(name) + " ended without an answer";
}

Route route_of(std::string_view name) {
  if (is_host_command(name)) return Route::HostCommand;
  if (name.rfind(kOperationPrefix, 0) == 0) return Route::PageOperation;
  return Route::Unknown;
}

void Router::route(Request request, ReplyFn reply) const {
  // Whatever path the request takes, the page gets one answer: a handler or
  // runner that drops the reply unanswered answers a failure through it.
  reply = reply_once(std::move(reply), command_unanswered(request.cmd));
  switch (route_of(request.cmd)) {
    case Route::HostCommand:
      if (command_handler(*state, request.cmd, std::move(request.args), reply)) return;
      break;
    case Route::PageOperation: {
      auto run = [host = page_host, request = std::move(request), reply = std::move(reply)] {
        auto outcome = run_page_operation(*host, request.cmd, request.args);
        reply(outcome ? answer_from(std::move(*outcome)) : failure_answer(command_not_found(request.cmd)));
      };
      if (run_operation)
        run_operation(std::move(run));
      else
        run();
      return;
    }
    case Route::Unknown: break;
  }
  reply(failure_answer(command_not_found(request.cmd)));
}

Answer Router::route_and_wait(Request request) const {
  return wait_for_reply([&](ReplyFn reply) { route(std::move(request), std::move(reply)); });
}

std::string envelope_json(Answer answer) {
  // Wrapped in place: a list answer is megabytes, and its buffer keeps room
  // for the few bytes around it.
  std::string text = std::move(answer.json);
  text.insert(0, answer.ok ? "{\"ok\":true,\"value\":" : "{\"ok\":false,\"error\":");
  text += '}';
  return text;
}

}  // namespace brenvaldo
