// The stored record text: compact JSON, object members in ascending byte
// order of their keys at every depth, integers as integers and fractional
// numbers in their shortest round-trip form.
//
// The numbers are written here and not by the JSON library's dump(): its
// text of a double is not always the shortest that reads back (39.008934
// comes out as 39.008934000000004, about 300 of 400,000 random amounts and
// rates), and stored texts keep the shortest form they have always had.
#pragma once

#include <string>
#include <string_view>

#include "lib/runtime/json.hpp"
#include "lib/runtime/result.hpp"

namespace brenvaldo {

std::string canonical_json(const json& value);
void append_canonical_json(std::string& out, const json& value);

// Shortest decimal text that reads back as `value` ("1.0", "0.1", "1e21").
void append_shortest_double(std::string& out, double value);

// Checks that `text` is one JSON document. The bytes just past the text must
// be readable padding (json_padding() of them) when `padded` is true.
Status validate_json(std::string_view text, bool padded);

// Readable bytes a buffer must hold after the text for a padded validation.
size_t json_padding();

}  // namespace brenvaldo
