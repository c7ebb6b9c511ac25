// A command's result: a JSON value or a plain error text.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace brenvaldo {

using json = nlohmann::json;

struct Outcome {
  bool ok = false;
  json value;       // the result, when ok and raw is empty
  std::string raw;  // an already serialised JSON result (avoids re-encoding large answers)
  std::string error;

  static Outcome success(json v) { return Outcome{true, std::move(v), {}, {}}; }
  static Outcome success_raw(std::string text) { return Outcome{true, nullptr, std::move(text), {}}; }
  static Outcome failure(std::string e) { return Outcome{false, nullptr, {}, std::move(e)}; }
};

}  // namespace brenvaldo
