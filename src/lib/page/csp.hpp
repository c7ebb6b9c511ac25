// Serving HTML pages under the content security policy with a per-load style nonce.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brenvaldo {

// A fresh random nonce (Base64 of 16 random bytes).
std::string make_style_nonce();

// The policy with "'nonce-…'" added to style-src (and style attributes
// allowed by a "style-src-attr 'unsafe-inline'" directive after it) and any
// script hashes ("'sha256-…'") added to script-src.
std::string policy_with(std::string_view nonce, const std::vector<std::string>& script_hashes = {});

// Replaces the nonce placeholder of the page's inline style element.
std::string apply_style_nonce(std::string html, std::string_view nonce);

}  // namespace brenvaldo
