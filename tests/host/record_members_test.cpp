// Member and column reads of odd stored texts: the quick check is sure only of
// texts the full check accepts, the members it finds are the bytes the text
// walk finds, and through the commands a members or columns read answers the
// same values, or the same refusal, as a whole read.
#include "lib/commands/record_members.hpp"

#include <gtest/gtest.h>

#include <string>

#include "lib/store/canonical_json.hpp"
#include "lib/store/json_index.hpp"
#include "store_support.hpp"

using namespace store_testing;

namespace {

struct OddText {
  std::string stored;  // the data column as a hand-made, older or damaged file may hold it
  bool quick;          // the quick check is sure of it (else the full check judges it)
};

std::string nested(int depth) { return R"({"id":"r","a":)" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

const std::vector<OddText>& odd_texts() {
  static const std::vector<OddText> texts = {
      // Valid, and plain enough for the quick check.
      {R"({"grandTotal":84.80000000000001,"id":"r","lines":[{"price":40,"n":{"a":[1,"]}\""]}}],"status":"paid"})",
       true},
      {" { \"id\" : \"r\" ,\t\"total\" : 1.50 ,\n \"n\" : { \"a\" : [ 1 , \"]}\\\"\" ] } , \"x\" : true } \r\n", true},
      {R"({"st\u0061tus":"sent","\u00e9":1,"\ud83d\ude00":2,"\u00E9x":3,"id":"r"})", true},
      {R"({"id":"r","total":1,"total":2,"date":"2025-03-01\\\"}","k\"ey":null,"e":"\/\b\f\n\r\t"})", true},
      {R"({"n":-0,"f":-0.0,"e":1E+2,"g":2.5e-3,"i":999999999999999999,"z":0,"m":-12.5e10})", true},
      {R"({"a":{},"b":[],"c":[{}],"d":[[]],"id":"r","t":true,"u":false,"v":null})", true},
      {"{\"name\":\"Café ñandú 😀\",\"id\":\"r\"}", true},
      {"{}", true},
      {"[]", true},
      {R"([{"id":"r"}])", true},
      {R"("r")", true},
      {"null", true},
      {"5", true},
      {nested(900), true},
      // Valid, or perhaps so, but left to the full check.
      {R"({"big":1e400,"id":"r"})", false},
      {R"({"i":123456789012345678901234567890,"id":"r"})", false},
      {R"({"i":9223372036854775807,"id":"r"})", false},
      {R"({"i":1.5e-300,"id":"r"})", false},
      {R"({"a":"\ud800","id":"r"})", false},
      {R"({"a":"\udc00x","id":"r"})", false},
      {nested(1100), false},
      // Not JSON: refused, with the full check's text.
      {R"({"broken":)", false},
      {R"({"a":1,})", false},
      {R"({"a" 1})", false},
      {R"({"a":tru})", false},
      {R"({"a":truex})", false},
      {R"({"a":01})", false},
      {R"({"a":1.})", false},
      {R"({"a":.5})", false},
      {R"({"a":+1})", false},
      {R"({"a":1e})", false},
      {R"({"a":-})", false},
      {R"({"a":NaN})", false},
      {R"({"a":"x"y})", false},
      {R"({"a":1}x)", false},
      {R"({"a":1}{"b":2})", false},
      {R"({"a":[1 2]})", false},
      {R"({"a":[}})", false},
      {R"({"a":{]})", false},
      {R"({"a":1])", false},
      {R"({1:2})", false},
      {R"({"a":1,"b"})", false},
      {R"({"a":"\x"})", false},
      {R"({"a":"\u12g4"})", false},
      {"{\"a\":\"tab\there\"}", false},
      {std::string("{\"a\":\"nul\0here\"}", 16), false},
      {"{\"a\":\"\xff\"}", false},
      {"{\"a\":1\x01}", false},
      {"{\"a\":1\f}", false},
      {"{\"a\":\"unclosed}", false},
      {"   ", false},
      {"", false},
  };
  return texts;
}

// The keys to read from a text: its own top-level keys where it has them, and
// one it lacks.
std::vector<std::string> keys_of(const std::string& text) {
  std::vector<std::string> keys = {"id", "a", "missing"};
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_object())
    for (const auto& [key, value] : parsed.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  return keys;
}

class OddStoredTexts : public ::testing::TestWithParam<size_t> {};

TEST_P(OddStoredTexts, QuickCheckIsSureOnlyOfValidTextsAndFindsTheSameMembers) {
  const OddText& odd = odd_texts()[GetParam()];
  const std::string& text = odd.stored;
  bool valid = false;
  try {
    valid = static_cast<bool>(brenvaldo::validate_json(text, false));
  } catch (const json::exception&) {
    // A number beyond a double's range is refused by a throw (the command
    // bridge turns it into the error text).
  }
  brenvaldo::JsonIndex index;
  brenvaldo::index_json(text, index);
  EXPECT_EQ(index.sure, odd.quick) << text;
  if (index.sure) EXPECT_TRUE(valid) << text;
  if (!valid) return;

  const auto keys = keys_of(text);
  std::string walked, indexed;
  ASSERT_TRUE(brenvaldo::append_members(walked, text, keys));
  ASSERT_TRUE(brenvaldo::append_members(indexed, text, keys, {}, 0, &index));
  EXPECT_EQ(indexed, walked) << text;

  std::vector<std::string_view> walked_values, indexed_values;
  ASSERT_TRUE(brenvaldo::find_members(text, keys, walked_values));
  ASSERT_TRUE(brenvaldo::find_members(text, keys, indexed_values, &index));
  EXPECT_EQ(indexed_values, walked_values) << text;
}

TEST_P(OddStoredTexts, MemberAndColumnReadsAnswerAsTheWholeRead) {
  const std::string& text = odd_texts()[GetParam()].stored;
  OpenStore store;
  {
    RawDb raw(store.db_path());
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw.handle(), "INSERT INTO invoices (id, data) VALUES ('r', ?1)", -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }
  const auto keys = keys_of(text);
  auto read = [&](json args) {
    args["table"] = "invoices";
    return brenvaldo::dispatch_and_wait(store.state, "db_query", std::move(args));
  };
  brenvaldo::Answer whole = read(json::object());
  brenvaldo::Answer members = read({{"fields", keys}});
  brenvaldo::Answer columns = read({{"fields", keys}, {"columns", true}});
  if (!whole.ok) {
    EXPECT_FALSE(members.ok);
    EXPECT_FALSE(columns.ok);
    EXPECT_EQ(members.json, whole.json);
    EXPECT_EQ(columns.json, whole.json);
    return;
  }
  ASSERT_TRUE(members.ok) << members.json;
  ASSERT_TRUE(columns.ok) << columns.json;

  // What the text walk picks from the stored text, as each read answers it.
  std::string cut;
  ASSERT_TRUE(brenvaldo::append_members(cut, text, keys));
  EXPECT_EQ(members.json, "[" + cut + "]");
  std::vector<std::string_view> values;
  ASSERT_TRUE(brenvaldo::find_members(text, keys, values));
  std::string expected = "{";
  for (size_t k = 0; k < keys.size(); ++k) {
    if (k) expected += ',';
    expected += json(keys[k]).dump() + ":[" + (values[k].empty() ? "null" : std::string(values[k])) + "]";
  }
  EXPECT_EQ(columns.json, expected + "}");
}

INSTANTIATE_TEST_SUITE_P(Table, OddStoredTexts, ::testing::Range(size_t{0}, odd_texts().size()));

}  // namespace
