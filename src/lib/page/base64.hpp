// Base64 (RFC 4648) for the bytes pages hand to the layer: the standard
// alphabet and the URL-safe one alike, so `-` and `_` read as `+` and `/`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brenvaldo {

// Decodes Base64 text; white space is skipped, padding optional. Nothing when
// the text holds any other character.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace brenvaldo
