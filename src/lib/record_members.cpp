#include "lib/record_members.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace brenvaldo {

namespace {

Failure malformed() { return Failure{"Malformed record text"}; }

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A walk over one JSON text that is known to be valid; every step still
// checks its bounds, so a text that is not valid fails instead of overrunning.
class Walker {
 public:
  explicit Walker(std::string_view text) : s_(text) {}

  size_t at() const { return i_; }
  bool done() const { return i_ >= s_.size(); }
  char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  void skip_space() {
    while (i_ < s_.size() && is_space(s_[i_])) ++i_;
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }

  // From an opening quote to just past its closing quote: the first quote
  // after an even run of backslashes.
  bool skip_string() {
    if (!take('"')) return false;
    for (;;) {
      const void* found = std::memchr(s_.data() + i_, '"', s_.size() - i_);
      if (!found) return false;
      size_t quote = static_cast<size_t>(static_cast<const char*>(found) - s_.data());
      size_t run = quote;
      while (run > i_ && s_[run - 1] == '\\') --run;
      i_ = quote + 1;
      if ((quote - run) % 2 == 0) return true;
    }
  }

  // One value of any kind, nested ones whole.
  bool skip_value() {
    char c = peek();
    if (c == '"') return skip_string();
    if (c != '{' && c != '[') {
      size_t start = i_;
      while (i_ < s_.size() && !is_space(s_[i_]) && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']') ++i_;
      return i_ > start;
    }
    int depth = 0;
    while (i_ < s_.size()) {
      c = s_[i_];
      if (c == '"') {
        if (!skip_string()) return false;
        continue;
      }
      ++i_;
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && --depth == 0) return true;
    }
    return false;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

void append_utf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool read_hex4(std::string_view s, size_t at, uint32_t& code) {
  if (at + 4 > s.size()) return false;
  code = 0;
  for (size_t k = at; k < at + 4; ++k) {
    char c = s[k];
    uint32_t digit = c >= '0' && c <= '9'   ? uint32_t(c - '0')
                     : c >= 'a' && c <= 'f' ? uint32_t(c - 'a' + 10)
                     : c >= 'A' && c <= 'F' ? uint32_t(c - 'A' + 10)
                                            : 16;
    if (digit == 16) return false;
    code = code * 16 + digit;
  }
  return true;
}

// The text of a JSON string's contents (without its quotes) with its escapes
// read. A lone surrogate is kept in its three-byte form, which no key given
// as UTF-8 text can equal.
bool unescape(std::string_view body, std::string& out) {
  out.clear();
  for (size_t i = 0; i < body.size();) {
    char c = body[i];
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= body.size()) return false;
    char e = body[i + 1];
    i += 2;
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        uint32_t code = 0;
        if (!read_hex4(body, i, code)) return false;
        i += 4;
        uint32_t low = 0;
        if (code >= 0xD800 && code < 0xDC00 && i + 6 <= body.size() && body[i] == '\\' && body[i + 1] == 'u' &&
            read_hex4(body, i + 2, low) && low >= 0xDC00 && low < 0xE000) {
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          i += 6;
        }
        append_utf8(out, code);
        break;
      }
      default: return false;
    }
  }
  return true;
}

// Walks the top-level members of an object record and hands each member
// whose key is one of `keys` to `keep(index of the key, raw key, raw value)`.
// Answers false, having walked nothing, when the record is not an object.
template <class Keep>
Result<bool> walk_members(std::string_view record, const std::vector<std::string>& keys, Keep keep) {
  Walker walk(record);
  walk.skip_space();
  if (!walk.take('{')) return false;
  std::string key;
  walk.skip_space();
  if (walk.take('}')) return true;
  for (;;) {
    walk.skip_space();
    size_t key_start = walk.at();
    if (!walk.skip_string()) return malformed();
    std::string_view raw_key = record.substr(key_start, walk.at() - key_start);
    std::string_view body = raw_key.substr(1, raw_key.size() - 2);
    if (body.find('\\') != std::string_view::npos) {
      if (!unescape(body, key)) return malformed();
      body = key;
    }
    auto wanted = std::find(keys.begin(), keys.end(), body);
    walk.skip_space();
    if (!walk.take(':')) return malformed();
    walk.skip_space();
    size_t value_start = walk.at();
    if (!walk.skip_value()) return malformed();
    if (wanted != keys.end())
      keep(static_cast<size_t>(wanted - keys.begin()), raw_key, record.substr(value_start, walk.at() - value_start));
    walk.skip_space();
    if (walk.take(',')) continue;
    if (!walk.take('}')) return malformed();
    return true;
  }
}

}  // namespace

Status append_members(std::string& out, std::string_view record, const std::vector<std::string>& keys) {
  size_t start = out.size();
  out += '{';
  bool first = true;
  auto object = walk_members(record, keys, [&](size_t, std::string_view raw_key, std::string_view value) {
    if (!first) out += ',';
    first = false;
    out.append(raw_key);
    out += ':';
    out.append(value);
  });
  if (!object) return object.failure();
  if (!*object) {
    out.resize(start);
    out.append(record);
    return ok_status();
  }
  out += '}';
  return ok_status();
}

Status find_members(std::string_view record, const std::vector<std::string>& keys,
                    std::vector<std::string_view>& values) {
  values.assign(keys.size(), std::string_view());
  auto object = walk_members(record, keys,
                             [&](size_t index, std::string_view, std::string_view value) { values[index] = value; });
  if (!object) return object.failure();
  return ok_status();
}

}  // namespace brenvaldo
