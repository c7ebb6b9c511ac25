// What travels back to the page for one request: the result's JSON text, or
// the error text encoded as a JSON string.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace brenvaldo {

struct Answer {
  bool ok;
  std::string json;
};

using ReplyFn = std::function<void(Answer)>;

inline Answer failure_answer(std::string_view text) { return Answer{false, nlohmann::json(text).dump()}; }

}  // namespace brenvaldo
