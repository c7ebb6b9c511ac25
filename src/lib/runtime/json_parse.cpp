#include "lib/runtime/json_parse.hpp"

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>

namespace brenvaldo {

using json = nlohmann::json;

namespace {

// A parser kept by each thread for small texts: it keeps the memory of the
// largest text it read, so only small ones go through it.
constexpr size_t kKeptParserBytes = size_t{64} << 10;

// The value as nlohmann builds it: non-negative integers unsigned, a
// repeated key keeping its last value. Recursion is bounded by simdjson's
// own depth limit.
json to_json(simdjson::dom::element element) {
  using Type = simdjson::dom::element_type;
  switch (element.type()) {
    case Type::OBJECT: {
      json object = json::object();
      auto& members = object.get_ref<json::object_t&>();
      simdjson::dom::object source = element.get_object().value_unsafe();
      for (auto [key, value] : source) members[std::string(key)] = to_json(value);
      return object;
    }
    case Type::ARRAY: {
      json array = json::array();
      auto& items = array.get_ref<json::array_t&>();
      simdjson::dom::array source = element.get_array().value_unsafe();
      items.reserve(source.size());
      for (simdjson::dom::element value : source) items.push_back(to_json(value));
      return array;
    }
    case Type::STRING: return std::string(element.get_string().value_unsafe());
    case Type::INT64: {
      int64_t value = element.get_int64().value_unsafe();
      if (value >= 0) return static_cast<uint64_t>(value);
      return value;
    }
    case Type::UINT64: return element.get_uint64().value_unsafe();
    case Type::DOUBLE: return element.get_double().value_unsafe();
    case Type::BOOL: return element.get_bool().value_unsafe();
    case Type::NULL_VALUE: return nullptr;
  }
  return nullptr;
}

std::optional<json> parse_quickly(std::string_view text) {
  if (text.size() > kQuickParseBytes) return std::nullopt;
  auto read = [&](simdjson::dom::parser& parser) -> std::optional<json> {
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size(), true).get(root)) return std::nullopt;
    return to_json(root);
  };
  if (text.size() <= kKeptParserBytes) {
    thread_local simdjson::dom::parser kept;
    return read(kept);
  }
  simdjson::dom::parser parser;
  return read(parser);
}

}  // namespace

json parse_json(std::string_view text) {
  if (auto quick = parse_quickly(text)) return std::move(*quick);
  return json::parse(text.begin(), text.end());
}

Result<json> read_json(std::string_view text) {
  try {
    return parse_json(text);
  } catch (const json::exception& e) {
    return Failure{e.what()};
  }
}

}  // namespace brenvaldo
