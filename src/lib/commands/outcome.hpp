// A command's result: a JSON value or a plain error text.
#pragma once

#include <string>
#include <utility>

#include "lib/runtime/json.hpp"
#include "lib/runtime/result.hpp"

namespace brenvaldo {

struct Outcome {
  bool ok = false;
  json value;       // the result, when ok and raw is empty
  std::string raw;  // an already serialised JSON result (avoids re-encoding large answers)
  std::string error;

  static Outcome success(json v) { return Outcome{true, std::move(v), {}, {}}; }
  static Outcome success_raw(std::string text) { return Outcome{true, nullptr, std::move(text), {}}; }
  static Outcome failure(std::string e) { return Outcome{false, nullptr, {}, std::move(e)}; }
};

// A command's edge: the result of its steps as its Outcome.
inline Outcome outcome_of(Result<json> result) {
  if (!result) return Outcome::failure(result.error());
  return Outcome::success(std::move(*result));
}

}  // namespace brenvaldo
