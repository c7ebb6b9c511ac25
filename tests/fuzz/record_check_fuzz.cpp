// libFuzzer target of the quick check of stored record texts (json_index.hpp)
// against the full check (validate_json): one input is a record text as the
// data column may hold it, copied into a buffer of exactly its size, so that
// the address sanitizer stops any read past its end (the quick check reads
// no padding, unlike a whole parse).
//
// Whenever the quick check is sure of a text, the full check must accept it,
// and the members it places must be those the walk of the text finds: for
// each of the text's own top-level keys and for keys it lacks, the cut-down
// record and the member values are the same either way. Every input also
// keeps the UTF-8 check and the lossy rewrite of the text helpers agreed on
// which texts are well-formed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/commands/record_members.hpp"
#include "lib/runtime/json.hpp"
#include "lib/runtime/text.hpp"
#include "lib/store/canonical_json.hpp"
#include "lib/store/json_index.hpp"

using brenvaldo::json;

namespace {

[[noreturn]] void fail(const std::string& what, std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", what.c_str(), static_cast<int>(std::min<size_t>(text.size(), 400)), text.data());
  std::abort();
}

bool accepted(std::string_view text) {
  try {
    return static_cast<bool>(brenvaldo::validate_json(text, false));
  } catch (const json::exception&) {  // a number beyond a double's range
    return false;
  }
}

// The text's own top-level keys, and some it may lack.
std::vector<std::string> keys_of(std::string_view text) {
  std::vector<std::string> keys = {"id", "a", "missing"};
  json parsed = json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_object())
    for (const auto& [key, value] : parsed.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  return keys;
}

void expect_same_members(std::string_view text, const brenvaldo::JsonIndex& index) {
  const auto keys = keys_of(text);
  std::string walked, indexed;
  if (!brenvaldo::append_members(walked, text, keys)) fail("the text walk refused a text the full check accepts", text);
  if (!brenvaldo::append_members(indexed, text, keys, {}, 0, &index))
    fail("the indexed cut refused a text the quick check is sure of", text);
  if (indexed != walked) fail("the indexed cut differs from the text walk's (" + indexed + " / " + walked + ")", text);

  std::vector<std::string_view> walked_values, indexed_values;
  if (!brenvaldo::find_members(text, keys, walked_values) ||
      !brenvaldo::find_members(text, keys, indexed_values, &index))
    fail("a member read refused a text the quick check is sure of", text);
  if (indexed_values != walked_values) fail("the indexed member values differ from the text walk's", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto exact = std::make_unique_for_overwrite<char[]>(size);
  if (size) std::memcpy(exact.get(), data, size);
  const std::string_view text(exact.get(), size);

  if (brenvaldo::text::is_valid_utf8(text) != (brenvaldo::text::lossy_utf8(text) == text))
    fail("the UTF-8 check and the lossy rewrite disagree", text);

  brenvaldo::JsonIndex index;
  brenvaldo::index_json(text, index);
  if (!index.sure) return 0;
  if (!accepted(text)) fail("the quick check is sure of a text the full check refuses", text);
  expect_same_members(text, index);
  return 0;
}
