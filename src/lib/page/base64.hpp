// Base64 (RFC 4648, standard alphabet) for the bytes pages hand to the layer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brenvaldo {

// Decodes Base64 text; white space is skipped, padding optional. Nothing when
// the text holds any other character.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace brenvaldo
