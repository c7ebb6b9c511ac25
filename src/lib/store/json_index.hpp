// A quick check of a stored record text that also answers where its tokens
// are, for reads that pick a few members out of many records.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace brenvaldo {

// Where one top-level member of an object text lies: its key with its
// quotes, and its value.
struct MemberPlace {
  uint32_t key, key_end, value, value_end;
};

struct JsonIndex {
  bool sure = false;     // the text is one JSON text that validate_json accepts
  bool object = false;   // it is an object, whose top-level members follow in text order
  bool escapes = false;  // some string in it holds an escape
  std::vector<MemberPlace> members;
};

// Fills `index` for `text`, reading no byte past its end. It is sure only of
// a text that validate_json accepts: the bytes are read once by the fast
// parser's first stage, and the structure, strings and numbers are checked
// over the places of the tokens it found. A text it is not sure of (valid or
// not) is for validate_json to judge and to give the error text.
void index_json(std::string_view text, JsonIndex& index);

}  // namespace brenvaldo
