#include "lib/commands/record_members.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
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

// The named keys, with the set of their lengths to pass over most stored
// keys at a glance.
class WantedKeys {
 public:
  explicit WantedKeys(const std::vector<std::string>& keys) : keys_(keys) {
    for (const auto& key : keys) lengths_ |= length_bit(key.size());
  }

  size_t count() const { return keys_.size(); }

  // The index in the keys of a stored key (with its quotes), or their count.
  size_t find(std::string_view raw_key) const {
    std::string_view body = raw_key.substr(1, raw_key.size() - 2);
    if (body.find('\\') == std::string_view::npos) return find_plain(raw_key);
    if (auto key = unescaped_key(raw_key)) return index_of(*key);
    return keys_.size();
  }

  // The same for a stored key known to hold no escape.
  size_t find_plain(std::string_view raw_key) const {
    std::string_view body = raw_key.substr(1, raw_key.size() - 2);
    return (lengths_ & length_bit(body.size())) ? index_of(body) : keys_.size();
  }

 private:
  static uint64_t length_bit(size_t length) { return uint64_t{1} << std::min<size_t>(length, 63); }
  size_t index_of(std::string_view key) const {
    // Keys are short: compared in place rather than through a library call.
    auto same = [key](const std::string& k) {
      if (k.size() != key.size()) return false;
      for (size_t i = 0; i < k.size(); ++i)
        if (k[i] != key[i]) return false;
      return true;
    };
    return static_cast<size_t>(std::find_if(keys_.begin(), keys_.end(), same) - keys_.begin());
  }

  const std::vector<std::string>& keys_;
  uint64_t lengths_ = 0;
};

// Walks the top-level members of an object record and hands each member
// whose key is one of `keys` to `keep(index of the key, raw key, raw value)`.
// Answers false, having walked nothing, when the record is not an object.
template <class Keep>
Result<bool> walk_text(std::string_view record, const WantedKeys& keys, Keep keep) {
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
    size_t wanted = keys.find(raw_key);
    walk.skip_space();
    if (!walk.take(':')) return malformed();
    walk.skip_space();
    size_t value_start = walk.at();
    if (!walk.skip_value()) return malformed();
    if (wanted != keys.count()) keep(wanted, raw_key, record.substr(value_start, walk.at() - value_start));
    walk.skip_space();
    if (walk.take(',')) continue;
    if (!walk.take('}')) return malformed();
    return true;
  }
}

// The same members taken from the index of a checked text.
template <class Keep>
bool walk_index(std::string_view record, const JsonIndex& index, const WantedKeys& keys, Keep keep) {
  if (!index.object) return false;
  for (const MemberPlace& member : index.members) {
    std::string_view raw_key = record.substr(member.key, member.key_end - member.key);
    size_t wanted = index.escapes ? keys.find(raw_key) : keys.find_plain(raw_key);
    if (wanted != keys.count()) keep(wanted, raw_key, record.substr(member.value, member.value_end - member.value));
  }
  return true;
}

template <class Keep>
Result<bool> walk_members(std::string_view record, const JsonIndex* index, const std::vector<std::string>& keys,
                          Keep keep) {
  WantedKeys wanted(keys);
  if (index && index->sure) return walk_index(record, *index, wanted, keep);
  return walk_text(record, wanted, keep);
}

}  // namespace

Status append_members(std::string& out, std::string_view record, const std::vector<std::string>& keys,
                      const std::vector<bool>& heads, size_t head_bytes, const JsonIndex* index) {
  size_t start = out.size();
  out += '{';
  bool first = true;
  auto object = walk_members(record, index, keys, [&](size_t index, std::string_view raw_key, std::string_view value) {
    if (!first) out += ',';
    first = false;
    bool head = index < heads.size() && heads[index];
    if (!head && raw_key.data() + raw_key.size() + 1 == value.data()) {
      out.append(raw_key.data(), raw_key.size() + 1 + value.size());  // stored as key, colon, value
      return;
    }
    out.append(raw_key);
    out += ':';
    if (head)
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
                    std::vector<std::string_view>& values, const JsonIndex* index) {
  values.assign(keys.size(), std::string_view());
  auto object = walk_members(record, index, keys,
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
