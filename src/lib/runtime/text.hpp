// Small UTF-8 text helpers with the rules of Unicode white space and of the
// replacement of invalid bytes by U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brenvaldo::text {

// Well-formed UTF-8 as Unicode defines it: no overlong form, surrogate or
// code point past U+10FFFF (simdjson's check, the one its parser makes).
bool is_valid_utf8(std::string_view bytes);

// Each maximal invalid sequence becomes one U+FFFD.
std::string lossy_utf8(std::string_view bytes);

bool is_unicode_space(char32_t c);

// For valid UTF-8 text.
std::string_view trim_unicode_space(std::string_view text);
std::vector<std::string_view> split_unicode_space(std::string_view text);

// Whether the word's Unicode upper-case form is exactly `upper_ascii`
// (an upper-case ASCII word).
bool upper_case_equals(std::string_view word, std::string_view upper_ascii);

}  // namespace brenvaldo::text
