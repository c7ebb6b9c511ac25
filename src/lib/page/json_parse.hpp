// Reading a JSON text into a json value exactly as nlohmann's parser reads
// it, several times faster for the texts the host receives most: messages
// of up to a few MiB and the records inside them. simdjson reads those;
// nlohmann reads larger texts and every text simdjson refuses, so what is
// accepted, the values and the error texts all stay nlohmann's.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace brenvaldo {

// Texts up to this size are read by simdjson. Its parser needs about 14
// bytes of memory per byte of text, so larger ones are left to nlohmann.
inline constexpr size_t kQuickParseBytes = size_t{4} << 20;

// As nlohmann::json::parse(text): throws what it throws (a
// nlohmann::json::exception) when the text is not one JSON document.
nlohmann::json parse_json(std::string_view text);

}  // namespace brenvaldo
