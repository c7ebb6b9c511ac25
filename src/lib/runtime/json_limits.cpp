/*
 * Enforces the size and nesting limits on page messages before anything is parsed. A single linear
 * scan counts bracket depth, and refuse_if_exceeded turns a passed limit into the error text the
 * page receives. The message reader parses only after both checks pass, then requires an object
 * with a string "cmd".
 */
#include "lib/runtime/json_limits.hpp"

#include <cstring>
#include <string>

#include "lib/runtime/json_parse.hpp"

namespace brenvaldo {

bool json_depth_within(std::string_view text, size_t max_depth) {
  const char* at = text.data();
  const char* end = at + text.size();
  size_t depth = 0;
  while (at < end) {
    char c = *at++;
    if (c == '"') {
      // Skip the string: up to the next quote that no backslash escapes.
      while (at < end) {
        const char* stop = static_cast<const char*>(std::memchr(at, '"', static_cast<size_t>(end - at)));
        if (!stop) return true;  // unterminated: the parser reports it
        size_t backslashes = 0;
        // Counts the backslashes right before the quote, stopping at the string's start; an odd
        // count means the quote is escaped, so in a\"b the quote is skipped and in a\\"b it closes
        // the string.
        for (const char* b = stop; b > at && b[-1] == '\\'; --b) ++backslashes;
        at = stop + 1;
        if (backslashes % 2 == 0) break;
      }
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

Status refuse_if_exceeded(std::string_view text, std::string_view what, size_t max_depth) {
  if (text.size() > kMaxMessageBytes)
    return Failure{std::string(what) + " too large: " + std::to_string(text.size()) + " bytes, the limit is " +
                   std::to_string(kMaxMessageBytes) + " bytes"};
  if (!json_depth_within(text, max_depth))
    return Failure{"JSON nested too deeply: more than " + std::to_string(max_depth) + " levels of arrays and objects"};
  return ok_status();
}

Result<json> parse_json_bounded(std::string_view text) {
  if (auto within = refuse_if_exceeded(text, "Message", kMaxJsonDepth); !within) return within.failure();
  auto parsed = read_json(text);
  // Any parser complaint is replaced by kMalformedMessage, so the page never sees the parser's own
  // wording.
  if (!parsed) return Failure{kMalformedMessage};
  return parsed;
}

Result<RequestMessage> read_request_message(std::string_view text) {
  auto parsed = parse_json_bounded(text);
  if (!parsed) return parsed.failure();
  json& message = *parsed;
  if (!message.is_object()) return Failure{kMalformedMessage};
  auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string()) return Failure{kMalformedMessage};
  RequestMessage request{cmd->get<std::string>(), json::object()};
  if (auto args = message.find("args"); args != message.end()) request.args = std::move(*args);
  return request;
}

}  // namespace brenvaldo
