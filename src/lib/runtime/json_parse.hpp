// Reading a JSON text into a json value as nlohmann's parser reads it,
// several times faster for the texts the host receives most: messages of up
// to a few MiB and the records inside them. simdjson reads those; nlohmann
// reads larger texts and every text simdjson refuses, so what is accepted,
// the values and the error texts all stay nlohmann's, with one difference
// of kind: an integer written "-0" reads as the unsigned 0 where nlohmann
// gives a signed 0 (simdjson keeps no sign of an integer zero). The two
// compare equal and are written alike ("0"), so nothing stored or answered
// differs; only is_number_unsigned() tells them apart.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "lib/runtime/result.hpp"

namespace brenvaldo {

// Texts up to this size are read by simdjson. Its parser needs about 14
// bytes of memory per byte of text, so larger ones are left to nlohmann.
inline constexpr size_t kQuickParseBytes = size_t{4} << 20;

// As nlohmann::json::parse(text): throws what it throws (a
// nlohmann::json::exception) when the text is not one JSON document.
nlohmann::json parse_json(std::string_view text);

// The same, with nlohmann's error text (its what()) as the failure.
Result<nlohmann::json> read_json(std::string_view text);

}  // namespace brenvaldo
