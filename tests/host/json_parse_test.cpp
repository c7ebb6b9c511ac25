// parse_json reads every text as nlohmann's parser does: the same texts are
// accepted with the same values (an integer "-0" of another kind, but equal),
// and the same are refused with the same error text, whichever parser did
// the reading.
#include "lib/runtime/json_parse.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

using brenvaldo::parse_json;
using nlohmann::json;

// The text nlohmann's own parser gives, or its error text.
std::string by_nlohmann(const std::string& text) {
  try {
    return json::parse(text).dump();
  } catch (const json::exception& e) {
    return std::string("error: ") + e.what();
  }
}

std::string by_parse_json(const std::string& text) {
  try {
    return parse_json(text).dump();
  } catch (const json::exception& e) {
    return std::string("error: ") + e.what();
  }
}

std::string long_record(size_t bytes) {
  const json line = {{"description", "Servicio de consultoría, fase ñ"}, {"price", 12.5}, {"qty", 3}};
  json record = {{"id", "f-1"}, {"lines", json::array()}};
  for (size_t size = 0; size < bytes; size += line.dump().size() + 1) record["lines"].push_back(line);
  return record.dump();
}

TEST(ParseJson, ReadsEveryTextAsNlohmannDoes) {
  const std::string cases[] = {
      // Accepted by both parsers.
      R"({"b":1,"a":[true,false,null],"c":{"d":"x"}})",
      R"({"a":1,"a":2})",  // a repeated key keeps its last value
      R"(["\ud83d\ude00","\u0000","ñ€","\"\\\/\b\f\n\r\t"])",
      "[0,-0,-0.0,1.0,1E2,2.5e-324,0.1,-7]",
      "[9223372036854775807,-9223372036854775808,18446744073709551615]",
      " \t\r\n{ } ",
      // Accepted by nlohmann only: read by it, with its values.
      "[18446744073709551616,-9223372036854775809]",
      "\xEF\xBB\xBF{\"bom\":1}",
      // Refused by both: the error is nlohmann's.
      R"("\ud800")",
      R"("\udc00")",
      R"("\ud800\u0041")",
      "[1e400]",
      "[1,]",
      "[01]",
      "[1.]",
      "\"\x01\"",
      "\"\xC3\x28\"",      // ill-formed UTF-8
      "\"\xED\xA0\x80\"",  // a surrogate written as UTF-8
      "{} []",
      "",
      "{\"a\":",
      // Larger than the kept parser takes, and larger than simdjson is given.
      long_record(100'000),
      long_record(brenvaldo::kQuickParseBytes + 1),
      long_record(100'000) + ",",
  };
  for (const auto& text : cases) EXPECT_EQ(by_parse_json(text), by_nlohmann(text)) << "text: " << text.substr(0, 80);
}

TEST(ParseJson, IntegersKeepNlohmannsKinds) {
  json value = parse_json("[5,-5,18446744073709551615,5.0]");
  EXPECT_TRUE(value[0].is_number_unsigned());
  EXPECT_TRUE(value[1].is_number_integer() && !value[1].is_number_unsigned());
  EXPECT_TRUE(value[2].is_number_unsigned());
  EXPECT_TRUE(value[3].is_number_float());
  // "-0" as simdjson reads it: the unsigned 0 where nlohmann gives a signed
  // one, equal to it and written alike.
  json zero = parse_json("[-0]");
  EXPECT_EQ(zero, json::parse("[-0]"));
  EXPECT_EQ(zero.dump(), "[0]");
}

}  // namespace
