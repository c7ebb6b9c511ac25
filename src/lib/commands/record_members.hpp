// A stored record cut down to the members a reader names: for lists whose
// readers need a few members of every record, not the whole records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/runtime/result.hpp"
#include "lib/store/json_index.hpp"

namespace brenvaldo {

// Appends `record` to `out` with only its top-level members whose key (read
// with its escapes) is one of `keys`. Each kept member is copied byte for
// byte in its stored place, a repeated key as often as it is stored, so the
// page reads every kept value exactly as it reads it in the whole record. A
// record that is not an object is appended whole. `record` must already have
// been checked to be one JSON text.
// A member whose `heads` place is true is appended cut to its head
// (text_head with `head_bytes`). With an `index` of `record` that is sure,
// the members are taken from it instead of walking the text; the answer is
// the same.
Status append_members(std::string& out, std::string_view record, const std::vector<std::string>& keys,
                      const std::vector<bool>& heads = {}, size_t head_bytes = 0, const JsonIndex* index = nullptr);

// Sets `values[k]` to the stored text of the member `keys[k]` of `record`
// (the last one where the key is stored more than once, as a page reading
// the record keeps it), or to an empty view when the record lacks it or is
// not an object. `record` must already have been checked to be one JSON text;
// `index` as for append_members.
Status find_members(std::string_view record, const std::vector<std::string>& keys,
                    std::vector<std::string_view>& values, const JsonIndex* index = nullptr);

// The stored text of a member value cut to its head: a JSON text of more than
// `bytes` bytes between its quotes is cut to at most that many, never inside
// an escape or a UTF-8 character, and closed again; any other value whole.
// `value` must be one checked JSON value as `find_members` gives it.
std::string text_head(std::string_view value, size_t bytes);

}  // namespace brenvaldo
