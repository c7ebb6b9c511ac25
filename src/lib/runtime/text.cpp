/*
 * UTF-8 helpers built on one validator. sequence_length checks a sequence against Unicode's
 * well-formed byte ranges, and decode turns a valid sequence into a code point. code_points splits
 * text into points with their byte offsets. Trimming, splitting and upper_case_equals work on
 * those offsets, so the views they return point into the caller's text. lossy_utf8 uses the same
 * validator to replace invalid parts.
 */
#include "lib/runtime/text.hpp"

#include <simdjson.h>

#include <cstdint>

namespace brenvaldo::text {

namespace {

// Length of the well-formed sequence at `i`, or 0 when it is ill-formed; in
// that case `bad` receives the length of its maximal invalid prefix (>= 1).
size_t sequence_length(std::string_view s, size_t i, size_t& bad) {
  // The cast to uint8_t makes the range comparisons work whether char is signed or not.
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b0 = byte(i);
  // Set first, so a rejected lead byte reports a one-byte invalid prefix.
  bad = 1;
  if (b0 < 0x80) return 1;
  size_t need;
  uint8_t lo = 0x80, hi = 0xBF;
  // 0xC0 and 0xC1 fall outside every range because they only start overlong forms.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    // E0 needs A0..BF next (no overlong form), and ED needs 80..9F (no surrogates); F0 and F4
    // limit the second byte the same way against overlong forms and points past U+10FFFF.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (size_t k = 1; k <= need; ++k) {
    // A sequence cut off by the end of the text is ill-formed; bad keeps the bytes accepted so
    // far.
    if (i + k >= s.size()) return 0;
    uint8_t b = byte(i + k);
    if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return 0;
    // For E2 82 41, the 82 passes (bad = 2) and the 41 fails, so lossy_utf8 writes one U+FFFD and
    // resumes at the 41.
    bad = k + 1;
  }
  return need + 1;
}

char32_t decode(std::string_view s, size_t i, size_t len) {
  auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<uint8_t>(s[i + k])); };
  switch (len) {
    case 1: return b(0);
    // C3 A9: (0x03 << 6) | 0x29 = 0xE9.
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

struct CodePoint {
  char32_t value;
  size_t begin, end;
};

// Code points of valid text; an invalid byte counts as one non-space point.
std::vector<CodePoint> code_points(std::string_view s) {
  std::vector<CodePoint> out;
  for (size_t i = 0; i < s.size();) {
    size_t bad;
    size_t len = sequence_length(s, i, bad);
    if (len == 0) {
      // Unlike lossy_utf8, this advances one byte. U+FFFD is not a space, so invalid bytes stay
      // inside words.
      out.push_back({0xFFFD, i, i + 1});
      ++i;
      continue;
    }
    out.push_back({decode(s, i, len), i, i + len});
    i += len;
  }
  return out;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) { return simdjson::validate_utf8(bytes.data(), bytes.size()); }

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    size_t bad;
    size_t len = sequence_length(bytes, i, bad);
    if (len == 0) {
      // EF BF BD is U+FFFD in UTF-8.
      out += "\xEF\xBF\xBD";
      i += bad;  // the maximal invalid prefix
      continue;
    }
    out.append(bytes.substr(i, len));
    i += len;
  }
  return out;
}

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view trim_unicode_space(std::string_view s) {
  auto points = code_points(s);
  size_t first = 0, last = points.size();
  while (first < last && is_unicode_space(points[first].value)) ++first;
  while (last > first && is_unicode_space(points[last - 1].value)) --last;
  // Empty or all-space text gives an empty view at the start of s.
  if (first == last) return s.substr(0, 0);
  // The span runs from the first kept point's first byte to the last kept point's end.
  return s.substr(points[first].begin, points[last - 1].end - points[first].begin);
}

std::vector<std::string_view> split_unicode_space(std::string_view s) {
  std::vector<std::string_view> words;
  size_t start = std::string_view::npos;
  for (const auto& p : code_points(s)) {
    if (is_unicode_space(p.value)) {
      // A word ends where the space begins; runs of spaces add no empty words.
      if (start != std::string_view::npos) words.push_back(s.substr(start, p.begin - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = p.begin;
    }
  }
  // A word still open at the end runs to the end of the text.
  if (start != std::string_view::npos) words.push_back(s.substr(start));
  return words;
}

bool upper_case_equals(std::string_view word, std::string_view upper_ascii) {
  std::string upper;
  for (const auto& p : code_points(word)) {
    char32_t c = p.value;
    if (c >= 'a' && c <= 'z') {
      upper += static_cast<char>(c - 'a' + 'A');
    } else if (c < 0x80) {
      // Other ASCII, such as digits or hyphens, is compared unchanged.
      upper += static_cast<char>(c);
    } else if (c == 0xDF) {  // sharp s
      upper += "SS";
    } else if (c == 0x0131) {  // dotless i
      upper += 'I';
    } else if (c == 0x017F) {  // long s
      upper += 'S';
    } else if (c >= 0xFB00 && c <= 0xFB06) {  // Latin ligatures
      static const char* const kLigatures[] = {"FF", "FI", "FL", "FFI", "FFL", "ST", "ST"};
      // U+FB03 gives index 3, so "FFI".
      upper += kLigatures[c - 0xFB00];
    } else {
      return false;  // no other character upper-cases into ASCII letters
    }
    // Stops as soon as the form is already longer than the target.
    if (upper.size() > upper_ascii.size()) return false;
  }
  return upper == upper_ascii;
}

}  // namespace brenvaldo::text
