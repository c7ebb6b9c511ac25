// The one list of record tables: what the schema creates, what the record
// commands accept, what db_stats counts and what the interface names.
#include "lib/store/tables.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "store_support.hpp"

using namespace store_testing;

namespace {

// Copies any range of string-like entries into a vector of std::string, so gtest can compare
// kRecordTables directly with the names read from the interface file.
std::vector<std::string> listed(auto const& tables) { return {tables.begin(), tables.end()}; }

TEST(RecordTables, AreTheTablesTheSchemaCreates) {
  OpenStore store;
  RawDb raw(store.db_path());
  // Lists every table except schema_meta, in sqlite_master's rowid order, joined by commas, so the
  // check covers both which tables exist and their order.
  std::string created = raw.text(
      "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
      "AND name <> 'schema_meta' ORDER BY rowid)");
  std::string expected;
  // Builds the same text from kRecordTables with no leading comma: tables a and b give "a,b".
  for (auto table : brenvaldo::kRecordTables) expected += (expected.empty() ? "" : ",") + std::string(table);
  EXPECT_EQ(created, expected);
}

TEST(RecordTables, EachTakesAndGivesBackARecord) {
  OpenStore store;
  for (auto table : brenvaldo::kRecordTables) {
    std::string name(table);
    json record{{"id", "r1"}, {"name", "Ana"}};
    ok(store.state, "db_put", {{"table", name}, {"id", "r1"}, {"data", record}});
    EXPECT_EQ(ok(store.state, "db_get", {{"table", name}, {"id", "r1"}}), record) << name;
    // After one put, settings must count 2 and every other table 1, so settings already holds one
    // row when the store opens.
    EXPECT_EQ(ok(store.state, "db_count", {{"table", name}}), name == "settings" ? 2 : 1) << name;
  }
}

TEST(RecordTables, StatsCountEachCountedTable) {
  OpenStore store;
  for (auto table : brenvaldo::kCountedTables)
    ok(store.state, "db_put", {{"table", std::string(table)}, {"id", "x"}, {"data", {{"id", "x"}}}});
  json stats = ok(store.state, "db_stats");
  for (auto table : brenvaldo::kCountedTables) EXPECT_EQ(stats[std::string(table)], 1) << table;
  // One key per counted table plus db_size_bytes, so a missing or extra key changes the size.
  EXPECT_EQ(stats.size(), brenvaldo::kCountedTables.size() + 1) << stats.dump();  // and db_size_bytes
}

TEST(RecordTables, AreTheInterfacesTableNames) {
  std::string types = read_file(fs::path(SOURCE_DIR) / "ui" / "data" / "types.ts");
  std::smatch block;
  // The capture is the text between the brackets; [^\]]* stops at the first ], so the list may
  // hold no ].
  ASSERT_TRUE(std::regex_search(types, block, std::regex(R"(TABLE_NAMES\s*=\s*\[([^\]]*)\])"))) << types;
  std::vector<std::string> names;
  std::string body = block[1];
  std::regex quoted(R"(['"]([a-z_]+)['"])");
  // Takes each quoted name of lowercase letters and underscores, in order; a name with other
  // characters is skipped and then fails the comparison.
  for (std::sregex_iterator it(body.begin(), body.end(), quoted), end; it != end; ++it) names.push_back((*it)[1]);
  EXPECT_EQ(names, listed(brenvaldo::kRecordTables));
}

}  // namespace
