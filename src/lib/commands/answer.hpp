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

// An error text may carry bytes that are not UTF-8 (a parser's complaint
// quotes the bytes where it stopped, which can end inside a letter): they
// travel as U+FFFD, so the text itself always reaches the page.
inline Answer failure_answer(std::string_view text) {
  return Answer{false, nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

}  // namespace brenvaldo
