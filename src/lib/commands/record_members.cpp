#include "lib/commands/record_members.hpp"

#include <algorithm>
#include <cstring>
#include <optional>

#include "lib/commands/outcome.hpp"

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

// The text of a stored key (with its quotes) with its escapes read by the
// JSON library. A key it cannot read as text (a lone surrogate) can equal no
// key given as UTF-8 text, so it is answered as no text at all.
std::optional<std::string> unescaped_key(std::string_view raw_key) {
  json key = json::parse(raw_key, nullptr, false);
  if (!key.is_string()) return std::nullopt;
  return key.get<std::string>();
}

// Walks the top-level members of an object record and hands each member
// whose key is one of `keys` to `keep(index of the key, raw key, raw value)`.
// Answers false, having walked nothing, when the record is not an object.
template <class Keep>
Result<bool> walk_members(std::string_view record, const std::vector<std::string>& keys, Keep keep) {
  Walker walk(record);
  walk.skip_space();
  if (!walk.take('{')) return false;
  walk.skip_space();
  if (walk.take('}')) return true;
  for (;;) {
    walk.skip_space();
    size_t key_start = walk.at();
    if (!walk.skip_string()) return malformed();
    std::string_view raw_key = record.substr(key_start, walk.at() - key_start);
    std::string_view body = raw_key.substr(1, raw_key.size() - 2);
    auto wanted = keys.end();
    if (body.find('\\') == std::string_view::npos)
      wanted = std::find(keys.begin(), keys.end(), body);
    else if (auto key = unescaped_key(raw_key))
      wanted = std::find(keys.begin(), keys.end(), *key);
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

Status append_members(std::string& out, std::string_view record, const std::vector<std::string>& keys,
                      const std::vector<bool>& heads, size_t head_bytes) {
  size_t start = out.size();
  out += '{';
  bool first = true;
  auto object = walk_members(record, keys, [&](size_t index, std::string_view raw_key, std::string_view value) {
    if (!first) out += ',';
    first = false;
    out.append(raw_key);
    out += ':';
    if (index < heads.size() && heads[index])
      out += text_head(value, head_bytes);
    else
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

std::string text_head(std::string_view value, size_t bytes) {
  if (value.size() < 2 || value.front() != '"' || value.size() - 2 <= bytes) return std::string(value);
  const size_t limit = bytes + 1;  // the cut ends before this place of `value`
  size_t end = 1;
  while (end < limit) {
    size_t step = value[end] != '\\' ? 1 : value[end + 1] == 'u' ? 6 : 2;
    if (end + step > limit) break;
    end += step;
  }
  while (end > 1 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
  std::string head(value.substr(0, end));
  head += '"';
  return head;
}

}  // namespace brenvaldo
