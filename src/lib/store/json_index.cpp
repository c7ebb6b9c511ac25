#include "lib/store/json_index.hpp"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace brenvaldo {

namespace {

using JsonPlaces = std::span<const uint32_t>;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Deeper texts are left to the full check, whose fast parser stops at 1024.
constexpr size_t kMaxDepth = 1000;

// A number both readers take alike: the JSON grammar, kept to an integer of
// at most 18 digits (within 64 bits) or a fraction of at most 40 bytes with
// at most two exponent digits (finite and not rounded to infinity).
bool plain_number(std::string_view t) {
  if (t.empty() || t.size() > 40) return false;
  size_t i = t[0] == '-' ? 1 : 0;
  const size_t int_start = i;
  if (i >= t.size() || !is_digit(t[i])) return false;
  if (t[i] == '0')
    ++i;
  else
    while (i < t.size() && is_digit(t[i])) ++i;
  const size_t int_digits = i - int_start;
  bool integer = true;
  if (i < t.size() && t[i] == '.') {
    integer = false;
    const size_t start = ++i;
    while (i < t.size() && is_digit(t[i])) ++i;
    if (i == start) return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    integer = false;
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const size_t start = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    if (i == start || i - start > 2) return false;
  }
  return i == t.size() && (!integer || int_digits <= 18);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of "\uXXXX" at `at`, or -1.
int escaped_unit(std::string_view text, size_t at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int unit = 0;
  for (size_t i = at + 2; i < at + 6; ++i) {
    int d = hex_digit(text[i]);
    if (d < 0) return -1;
    unit = unit * 16 + d;
  }
  return unit;
}

// Every escape of the text is one JSON allows, a surrogate only as a pair.
// The first stage has already checked the UTF-8, the closing quotes and that
// no control character stands unescaped in a string; a backslash outside a
// string sits in a token that the structure check refuses.
bool plain_escapes(std::string_view text) {
  for (size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i)) {
    if (i + 1 >= text.size()) return false;
    switch (text[i + 1]) {
      case '"':
      case '\\':
      case '/':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't': i += 2; continue;
      case 'u': break;
      default: return false;
    }
    int unit = escaped_unit(text, i);
    if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      int low = escaped_unit(text, i + 6);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      i += 12;
    } else {
      i += 6;
    }
  }
  return true;
}

// The grammar of one JSON value over the places: each place is a bracket,
// colon or comma, a string's opening quote, or the first byte of another
// value, which runs to the next place less white space. The members of an
// object at the top are noted on the way.
class StructureCheck {
 public:
  StructureCheck(std::string_view text, JsonPlaces places, JsonIndex& index)
      : text_(text.data()), size_(text.size()), at_(places.data()), n_(places.size()), index_(index) {}

  // A plain state machine over the places, one step per place: a value, a
  // key with its colon, or what follows a value.
  bool run() {
    if (n_ == 0 || at_[n_ - 1] >= size_) return false;  // places ascend
    index_.object = byte(0) == '{';
    size_t k = 0;
    size_t depth = 0;
    char close_top = 0;  // the innermost open container's closing bracket
  value:
    if (k >= n_) return false;
    if (const char c = byte(k); c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      if (k + 1 < n_ && byte(k + 1) == close) {
        k += 2;
        if (depth == 1) value_ends(at_[k - 1] + 1);
        goto after;
      }
      if (depth == kMaxDepth) return false;
      open_[depth++] = close_top = close;
      ++k;
      if (close == '}') goto key;
      goto value;
    } else {
      const size_t end = token_end(k);
      if (c == '"' ? end - at_[k] < 2 || text_[end - 1] != '"' : !plain_scalar(at_[k], end)) return false;
      ++k;
      if (depth == 1) value_ends(end);
      goto after;
    }
  key:
    if (k + 2 >= n_ || byte(k) != '"' || byte(k + 1) != ':') return false;
    if (const size_t end = token_end(k); end - at_[k] < 2 || text_[end - 1] != '"') {
      return false;
    } else if (depth == 1 && index_.object) {
      index_.members.push_back({at_[k], static_cast<uint32_t>(end), at_[k + 2], 0});
    }
    k += 2;
    goto value;
  after:
    if (depth == 0) return k == n_;
    if (k >= n_) return false;
    if (const char c = byte(k); c == ',') {
      ++k;
      if (close_top == '}') goto key;
      goto value;
    } else if (c != close_top) {
      return false;
    }
    --depth;
    close_top = depth ? open_[depth - 1] : 0;
    ++k;
    if (depth == 1) value_ends(at_[k - 1] + 1);
    goto after;
  }

 private:
  char byte(size_t k) const { return text_[at_[k]]; }

  // Where the token at k ends: the next place, less white space before it.
  size_t token_end(size_t k) const {
    size_t end = k + 1 < n_ ? at_[k + 1] : size_;
    while (static_cast<unsigned char>(text_[end - 1]) <= ' ' && end > at_[k] + 1 && is_space(text_[end - 1])) --end;
    return end;
  }

  bool plain_scalar(size_t begin, size_t end) const {
    std::string_view t(text_ + begin, end - begin);
    switch (t[0]) {
      case 't': return t == "true";
      case 'f': return t == "false";
      case 'n': return t == "null";
      default: return plain_number(t);
    }
  }

  // A value of the top object ends before `end`.
  void value_ends(size_t end) {
    if (index_.object) index_.members.back().value_end = static_cast<uint32_t>(end);
  }

  const char* text_;
  size_t size_;
  const uint32_t* at_;
  size_t n_;
  JsonIndex& index_;
  std::array<char, kMaxDepth> open_;  // the open containers' closing brackets
};

}  // namespace

void index_json(std::string_view text, JsonIndex& index) {
  index.sure = index.object = index.escapes = false;
  index.members.clear();
  thread_local simdjson::dom::parser parser;
  // The parser's first stage alone (the second builds a whole document that
  // a read of a few members does not need). Unlike a whole parse it reads
  // no padding: its last block is copied into a padded one of its own. The
  // stage is simdjson's own inside, not its public interface: CMakeLists.txt
  // takes only the simdjson versions this was tested with.
  if (parser.capacity() <= text.size() && parser.allocate(std::max(text.size() + 1, 2 * parser.capacity()),
                                                          simdjson::DEFAULT_MAX_DEPTH) != simdjson::SUCCESS)
    return;
  auto& stage = *parser.implementation;
  if (stage.stage1(reinterpret_cast<const uint8_t*>(text.data()), text.size(), simdjson::stage1_mode::regular) !=
      simdjson::SUCCESS)
    return;
  JsonPlaces places(stage.structural_indexes.get(), stage.n_structural_indexes);
  if (!StructureCheck(text, places, index).run()) return;
  index.escapes = text.find('\\') != std::string_view::npos;
  index.sure = !index.escapes || plain_escapes(text);
}

}  // namespace brenvaldo
