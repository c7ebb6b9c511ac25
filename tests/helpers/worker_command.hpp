// The crash workers' one way to run a command: its answer's value, or the
// error on standard error and the process ended with status 2, so a worker
// never goes on past a step that failed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "lib/commands/dispatch.hpp"

namespace worker {

inline brenvaldo::json must(brenvaldo::AppState& state, const char* command, brenvaldo::json args) {
  auto answer = brenvaldo::dispatch_and_wait(state, command, std::move(args));
  if (!answer.ok) {
    std::fprintf(stderr, "%s: %s\n", command, answer.json.c_str());
    std::exit(2);
  }
  return brenvaldo::json::parse(answer.json);
}

}  // namespace worker
