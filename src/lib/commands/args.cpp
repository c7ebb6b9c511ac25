/*
 * Implements ArgReader's accessors: each looks its key up through find, which yields nothing when
 * the arguments are not an object, checks the value's type, and either returns it or throws an
 * ArgError whose text starts with prefix. The required and optional readers differ on a present
 * null, and every rejection's wording comes from missing, mistyped or expected.
 */
#include "lib/commands/args.hpp"

namespace brenvaldo {

namespace {

// Describes the value given, for a rejection: scalars carry their value, e.g. true gives boolean
// `true` and 5 gives integer `5`, strings keep their JSON quotes, and arrays and objects are named
// only as sequence and map.
std::string type_name(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "integer `" + v.dump() + "`";
    case json::value_t::number_float: return "floating point `" + v.dump() + "`";
    case json::value_t::string: return "string " + v.dump();
    case json::value_t::array: return "sequence";
    case json::value_t::object: return "map";
    default: return "value";
  }
}

}  // namespace

const json* ArgReader::find(const char* key) const {
  if (!args_.is_object()) return nullptr;
  auto it = args_.find(key);
  return it == args_.end() ? nullptr : &*it;
}

std::string ArgReader::prefix(const char* key) const {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command_) + "`: ";
}

void ArgReader::missing(const char* key) const {
  // The command name appears twice, once in the prefix and again in the reason, e.g. invalid args
  // `id` for command `x`: command x missing required key id.
  throw ArgError{prefix(key) + "command " + std::string(command_) + " missing required key " + key};
}

void ArgReader::mistyped(const char* key, const json& v, const char* expected) const {
  throw ArgError{prefix(key) + "invalid type: " + type_name(v) + ", expected " + expected};
}

void ArgReader::expected(const char* key, const char* what) const { throw ArgError{prefix(key) + "expected " + what}; }

std::string ArgReader::required_string(const char* key) const {
  const json* v = find(key);
  if (!v) missing(key);
  if (!v->is_string()) mistyped(key, *v, "a string");
  return v->get<std::string>();
}

std::optional<std::string> ArgReader::optional_string(const char* key) const {
  const json* v = find(key);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_string()) mistyped(key, *v, "a string");
  return v->get<std::string>();
}

std::optional<json> ArgReader::optional_value(const char* key) const {
  const json* v = find(key);
  if (!v || v->is_null()) return std::nullopt;
  return *v;
}

json ArgReader::any_value(const char* key) const {
  const json* v = find(key);
  if (!v) missing(key);
  return *v;
}

std::optional<int64_t> ArgReader::optional_i64(const char* key) const {
  const json* v = find(key);
  if (!v || v->is_null()) return std::nullopt;
  // Checked before is_number_integer, which also holds for unsigned values: a non-negative number
  // beyond INT64_MAX, such as 9223372036854775808, is refused here rather than wrapping when read
  // as int64_t.
  if (v->is_number_unsigned()) {
    if (v->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(v->get<uint64_t>());
    throw ArgError{prefix(key) + "invalid value: integer `" + v->dump() + "`, expected i64"};
  }
  if (v->is_number_integer()) return v->get<int64_t>();
  mistyped(key, *v, "i64");
}

int64_t ArgReader::required_i64(const char* key) const {
  const json* v = find(key);
  if (!v) missing(key);
  // A present null counts as a wrong type, not a missing key; past this check optional_i64 cannot
  // answer nothing, so dereferencing its result always finds a value.
  if (v->is_null()) mistyped(key, *v, "i64");
  return *optional_i64(key);
}

std::optional<std::vector<std::string>> ArgReader::optional_string_list(const char* key) const {
  const json* v = find(key);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_array()) mistyped(key, *v, "a sequence");
  std::vector<std::string> list;
  for (const auto& element : *v) {
    // A wrong element is reported by its own type, not the list's.
    if (!element.is_string()) mistyped(key, element, "a string");
    list.push_back(element.get<std::string>());
  }
  return list;
}

std::optional<bool> ArgReader::optional_bool(const char* key) const {
  const json* v = find(key);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_boolean()) mistyped(key, *v, "a boolean");
  return v->get<bool>();
}

const json& ArgReader::required_list(const char* key) const {
  const json* v = find(key);
  if (!v) missing(key);
  if (!v->is_array()) mistyped(key, *v, "a sequence");
  return *v;
}

const json* ArgReader::given(const char* key) const {
  const json* v = find(key);
  return v && !v->is_null() ? v : nullptr;
}

std::string ArgReader::given_string(const char* key) const {
  const json* v = given(key);
  if (!v) missing(key);
  if (!v->is_string()) expected(key, "a string");
  return v->get<std::string>();
}

}  // namespace brenvaldo
