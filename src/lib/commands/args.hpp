// Reading the named arguments of a request, shared by the host commands and
// the plug-in operations. The rejection texts are the ones the page has always
// received ("invalid args `<key>` for command `<name>`: …"): the interface and
// its tests tell a bad call by them, so they stay word for word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lib/runtime/json.hpp"
#include "lib/runtime/result.hpp"

namespace brenvaldo {

// Thrown by ArgReader with the rejection text; callers catch it before the
// body runs, so it never leaves a request.
struct ArgError {
  std::string text;
};

class ArgReader {
 public:
  ArgReader(std::string_view command, const json& args) : command_(command), args_(args) {}

  // The host commands' rules: a required key must be present and of its type
  // (null is a wrong type); an optional one may be absent or null.
  std::string required_string(const char* key) const;
  std::optional<std::string> optional_string(const char* key) const;
  std::optional<json> optional_value(const char* key) const;
  json any_value(const char* key) const;
  std::optional<int64_t> optional_i64(const char* key) const;
  int64_t required_i64(const char* key) const;
  std::optional<std::vector<std::string>> optional_string_list(const char* key) const;
  std::optional<bool> optional_bool(const char* key) const;
  // A required JSON array, read in place.
  const json& required_list(const char* key) const;

  // The plug-in operations' rules: null counts as absent, and a wrong type is
  // refused as "expected <what>" without naming the type given.
  const json* given(const char* key) const;
  std::string given_string(const char* key) const;
  [[noreturn]] void missing(const char* key) const;
  [[noreturn]] void expected(const char* key, const char* what) const;

 private:
  const json* find(const char* key) const;
  std::string prefix(const char* key) const;
  [[noreturn]] void mistyped(const char* key, const json& v, const char* expected) const;

  std::string_view command_;
  const json& args_;
};

// The value `read` makes with an ArgReader, or the reader's rejection text as
// the failure: for steps that answer a Result rather than leave the
// rejection to the dispatcher.
template <typename Read>
Result<std::invoke_result_t<Read&>> read_args(Read read) {
  try {
    return read();
  } catch (const ArgError& e) {
    return Failure{e.text};
  }
}

}  // namespace brenvaldo
