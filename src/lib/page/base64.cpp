/*
 * Decodes Base64 by shifting six bits per character into a buffer and emitting a byte whenever
 * eight are held; sextet accepts both alphabets.
 */
#include "lib/page/base64.hpp"

namespace brenvaldo {

namespace {

int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> base64_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned buffer = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    int v = sextet(c);
    // After any "=", a further data character rejects the text.
    if (v < 0 || padding) return std::nullopt;
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xff);
    }
  }
  // "TWE" gives 18 bits: two bytes and 2 spare bits, which are dropped; one extra character leaves
  // 6 bits, too few for a byte.
  if (bits >= 6) return std::nullopt;  // a lone trailing character
  return out;
}

}  // namespace brenvaldo
