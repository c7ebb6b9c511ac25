// Limits on the JSON texts that reach the host from the page: one message
// may not be larger than kMaxMessageBytes nor nest arrays and objects deeper
// than kMaxJsonDepth. Everything after the parse (copies, the stored
// record's encoding, answers) walks the value recursively, so the depth is
// checked before a value is built.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lib/runtime/json.hpp"
#include "lib/runtime/result.hpp"

namespace brenvaldo {

// Well above the largest real record (a record of 40 MiB, such as one with
// a large embedded image, travels in a message of about that size).
inline constexpr size_t kMaxMessageBytes = size_t{128} << 20;

// Records nest a few levels; the message adds two ({"args":{"data":…}}).
inline constexpr size_t kMaxJsonDepth = 512;

// The depth a record may have inside a db_put message: a record that
// db_batch receives as text gets the same limit.
inline constexpr size_t kMaxRecordDepth = kMaxJsonDepth - 2;

// Whether `text` nests arrays and objects at most `max_depth` deep; reads
// the text once, without recursion. Brackets inside strings do not count.
bool json_depth_within(std::string_view text, size_t max_depth);

// Refuses `text` when it exceeds a limit, naming the first it exceeds in the
// words the page receives: "<what> too large: …" past kMaxMessageBytes,
// "JSON nested too deeply: …" past `max_depth`.
Status refuse_if_exceeded(std::string_view text, std::string_view what, size_t max_depth);

// Parses a message text within both limits; the error text names the limit
// that was passed, or the parser's complaint.
Result<json> parse_json_bounded(std::string_view text);

// One request of the page, as both front doors receive it: {"cmd", "args"}.
struct RequestMessage {
  std::string cmd;
  json args;  // an empty object when absent
};

inline constexpr const char* kMalformedMessage = "expected {\"cmd\": name, \"args\": object}";

// Reads a message text within the limits; the error text names the limit
// that was passed, or is kMalformedMessage.
Result<RequestMessage> read_request_message(std::string_view text);

}  // namespace brenvaldo
