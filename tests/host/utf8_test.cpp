// What counts as UTF-8 where the host reads bytes from outside (the
// remembered data folder's file): well-formed sequences only, as Unicode
// defines them, and lossy_utf8 leaves exactly those texts as they are.
#include <gtest/gtest.h>

#include <string>

#include "lib/runtime/text.hpp"

namespace {

using brenvaldo::text::is_valid_utf8;
using brenvaldo::text::lossy_utf8;

// One case: a label printed when the case fails, the bytes to check, and whether they must count
// as well-formed.
struct Bytes {
  const char* what;
  std::string bytes;
  bool valid;
};

TEST(Utf8, WellFormedSequencesOnly) {
  // Valid boundary code points, overlong forms, surrogates, values past U+10FFFF, stray and cut
  // bytes. The last two cases put a bad byte after 64 good ones and a three-byte sequence that
  // spans byte 64.
  const Bytes cases[] = {
      {"empty", "", true},
      {"ASCII with a NUL", std::string("a\0b", 3), true},
      {"U+007F", "\x7F", true},
      {"U+0080", "\xC2\x80", true},
      {"U+07FF", "\xDF\xBF", true},
      {"U+0800", "\xE0\xA0\x80", true},
      {"U+D7FF, below the surrogates", "\xED\x9F\xBF", true},
      {"U+E000, above the surrogates", "\xEE\x80\x80", true},
      {"U+FFFF", "\xEF\xBF\xBF", true},
      {"U+10000", "\xF0\x90\x80\x80", true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"characters of one to four bytes", "Café ñandú 😀 € /home/ana/Facturación", true},
      {"overlong NUL", "\xC0\x80", false},
      {"overlong two bytes", "\xC1\xBF", false},
      {"overlong three bytes", "\xE0\x9F\xBF", false},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
      {"high surrogate", "\xED\xA0\x80", false},
      {"low surrogate", "\xED\xBF\xBF", false},
      {"surrogate pair written as UTF-8", "\xED\xA0\xBD\xED\xB8\x80", false},
      {"U+110000", "\xF4\x90\x80\x80", false},
      {"lead byte F5", "\xF5\x80\x80\x80", false},
      {"lead byte FF", "\xFF", false},
      {"lone continuation", "a\x80", false},
      {"cut two-byte sequence", "\xC3", false},
      {"cut four-byte sequence", "\xF0\x9F\x98", false},
      {"continuation missing inside", "\xE2\x28\xA1", false},
      {"invalid byte after 64 valid ones", std::string(64, 'a') + "\xFF", false},
      {"sequence across the 64th byte", std::string(63, 'a') + "\xE2\x82\xAC", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.what;
    // The comparison must equal `valid`, so lossy_utf8 must return well-formed input unchanged and
    // must change every ill-formed input.
    EXPECT_EQ(lossy_utf8(c.bytes) == c.bytes, c.valid) << c.what;
  }
}

}  // namespace
