/*
 * Serialises a json value by recursion into compact text. Strings are minimally escaped, integers
 * go through to_chars, and doubles are rebuilt from the digits of to_chars' shortest scientific
 * form. Anything not a container, string, boolean or number is written as null. Validation tries a
 * per-thread simdjson parser first and falls back to the full JSON parser only when simdjson
 * refuses.
 */
#include "lib/store/canonical_json.hpp"

#include <simdjson.h>

#include <charconv>
#include <cstdlib>

namespace brenvaldo {

namespace {

void append_string(std::string& out, const std::string& s) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  size_t run = 0;  // start of the pending run of bytes that need no escape
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Printable bytes other than quote and backslash, including every byte from 0x80 up, are
    // copied in runs, so UTF-8 passes through unescaped.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s, run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(s, run, s.size() - run);
  out += '"';
}

template <typename Int>
void append_integer(std::string& out, Int v) {
  // 24 bytes hold any 64-bit integer with its sign, which takes 20 characters at most.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, end);
}

}  // namespace

void append_shortest_double(std::string& out, double value) {
  if (value == 0) {
    // Zero keeps its sign and a fractional part, so -0.0 stays distinct from the integer 0.
    out += std::signbit(value) ? "-0.0" : "0.0";
    return;
  }
  // The shortest digits and their exponent, from the scientific form d.ddde±x.
  char sci[40];
  auto [end, ec] = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  std::string_view form(sci, static_cast<size_t>(end - sci));
  if (form.front() == '-') {
    out += '-';
    form.remove_prefix(1);
  }
  size_t e = form.find('e');
  std::string digits;
  for (char c : form.substr(0, e))
    if (c != '.') digits += c;
  int exponent = std::atoi(std::string(form.substr(e + 1)).c_str());
  int length = static_cast<int>(digits.size());
  // For example, 39.008934 prints as 3.9008934e+01, giving digits 39008934, exponent 1 and point
  // 2, so the second branch writes 39.008934.
  int point = exponent + 1;  // digits before the decimal point
  // Whole values of up to 16 integer digits get padding zeros and .0, so 1e+02 gives 100.0.
  if (point >= length && point <= 16) {
    out += digits;
    out.append(static_cast<size_t>(point - length), '0');
    out += ".0";
  } else if (point > 0 && point <= 16) {
    out.append(digits, 0, static_cast<size_t>(point));
    out += '.';
    out.append(digits, static_cast<size_t>(point));
  } else if (point > -5 && point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out += digits;
  } else {
    out += digits[0];
    if (length > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'e';
    append_integer(out, point - 1);
  }
}

void append_canonical_json(std::string& out, const json& value) {
  switch (value.type()) {
    case json::value_t::object: {
      // The object's map keeps its keys in ascending byte order.
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.get_ref<const json::object_t&>()) {
        if (!first) out += ',';
        first = false;
        append_string(out, key);
        out += ':';
        append_canonical_json(out, member);
      }
      out += '}';
      break;
    }
    case json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& element : value) {
        if (!first) out += ',';
        first = false;
        append_canonical_json(out, element);
      }
      out += ']';
      break;
    }
    case json::value_t::string: append_string(out, value.get_ref<const std::string&>()); break;
    case json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
    case json::value_t::number_integer: append_integer(out, value.get<int64_t>()); break;
    case json::value_t::number_unsigned: append_integer(out, value.get<uint64_t>()); break;
    case json::value_t::number_float: append_shortest_double(out, value.get<double>()); break;
    default: out += "null"; break;
  }
}

std::string canonical_json(const json& value) {
  std::string out;
  append_canonical_json(out, value);
  return out;
}

size_t json_padding() { return simdjson::SIMDJSON_PADDING; }

namespace {

// The full parser: the judge when the fast check refuses (its limits differ,
// such as the nesting depth) and the source of a readable error text.
Status validate_json_fully(std::string_view text) {
  try {
    json parsed = json::parse(text.begin(), text.end());
    (void)parsed;
  } catch (const json::exception& e) {  // a parse error, or a number beyond a double's range
    return Failure{e.what()};
  }
  return ok_status();
}

}  // namespace

Status validate_json(std::string_view text, bool padded) {
  // One parser per thread is reused across calls. The last argument lets it copy unpadded text
  // into padding of its own.
  thread_local simdjson::dom::parser parser;
  if (!parser.parse(text.data(), text.size(), !padded).error()) return ok_status();
  return validate_json_fully(text);
}

}  // namespace brenvaldo
