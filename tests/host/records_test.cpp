// The record commands over the dispatcher: guard order, stored rows and their
// index columns, the canonical record text, filters, ordering and limits.
#include <gtest/gtest.h>

#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

// One guard check: a command, its arguments as JSON text, and the exact error expected.
struct GuardCase {
  const char* command;
  const char* args;
  const char* error;
};

class GuardWithoutDatabase : public ::testing::TestWithParam<GuardCase> {};

// A fresh AppState has no open database, so each command answers "DB not initialized" even where
// the table or column is also wrong; the database check runs before any table or column check.
TEST_P(GuardWithoutDatabase, AnswersNotInitializedFirst) {
  AppState state;
  EXPECT_EQ(error(state, GetParam().command, json::parse(GetParam().args)), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuardWithoutDatabase,
    ::testing::Values(GuardCase{"db_get", R"({"table":"nope","id":"x"})", "DB not initialized"},
                      GuardCase{"db_put", R"({"table":"nope","id":"x","data":{}})", "DB not initialized"},
                      GuardCase{"db_query", R"({"table":"contacts","filter":{"data":1}})", "DB not initialized"},
                      GuardCase{"db_delete", R"({"table":"contacts","id":"x"})", "DB not initialized"},
                      GuardCase{"db_count", R"({"table":"contacts"})", "DB not initialized"},
                      GuardCase{"db_stats", R"({})", "DB not initialized"},
                      GuardCase{"get_schema_version_cmd", R"({})", "DB not initialized"}));

class GuardWithDatabase : public ::testing::TestWithParam<GuardCase> {};

// Table names must match a record table exactly: case, a leading blank, schema_meta and
// sqlite_master are all refused. Filter keys are checked before orderBy, as the sku case shows.
TEST_P(GuardWithDatabase, ChecksTableThenColumns) {
  OpenStore store;
  EXPECT_EQ(error(store.state, GetParam().command, json::parse(GetParam().args)), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuardWithDatabase,
    ::testing::Values(
        GuardCase{"db_get", R"({"table":"Contacts","id":"x"})", "Unknown table: Contacts"},
        GuardCase{"db_put", R"({"table":" contacts","id":"x","data":{}})", "Unknown table:  contacts"},
        GuardCase{"db_query", R"({"table":"schema_meta"})", "Unknown table: schema_meta"},
        GuardCase{"db_delete", R"({"table":"contacts;--","id":"x"})", "Unknown table: contacts;--"},
        GuardCase{"db_count", R"({"table":"sqlite_master"})", "Unknown table: sqlite_master"},
        GuardCase{"db_query", R"({"table":"nope","filter":{"data":1}})", "Unknown table: nope"},
        GuardCase{"db_query", R"({"table":"contacts","filter":{"data":1}})", "Unknown column: data"},
        GuardCase{"db_query", R"({"table":"contacts","filter":{"email":null}})", "Unknown column: email"},
        GuardCase{"db_query", R"({"table":"contacts","filter":{"sku":"a"},"orderBy":"data"})", "Unknown column: sku"},
        GuardCase{"db_query", R"({"table":"contacts","orderBy":"data DESC"})", "Unknown column: data"},
        GuardCase{"db_query", R"({"table":"contacts","orderBy":"name; DROP TABLE contacts"})", "Unknown column: name;"},
        GuardCase{"db_query", R"({"table":"contacts","filter":{"supplier_id":"s"}})", "no such column: supplier_id"}));

// store is declared before raw, so the store has created the database file before RawDb opens the
// same path.
class Records : public ::testing::Test {
 protected:
  OpenStore store;
  RawDb raw{store.db_path()};

  // Answers what db_put answers, which is the id argument rather than the record's own id.
  std::string put(const std::string& table, json data, const std::string& id = "arg-id") {
    return ok(store.state, "db_put", {{"table", table}, {"id", id}, {"data", data}}).get<std::string>();
  }
  // The SQL is built by concatenation, so table, column and key must be test-chosen texts without
  // quotes.
  std::string column(const std::string& table, const std::string& column, const std::string& key) {
    return raw.text("SELECT " + column + " FROM " + table + " WHERE id = '" + key + "'");
  }
  int64_t integer(const std::string& table, const std::string& column, const std::string& key) {
    return raw.integer("SELECT " + column + " FROM " + table + " WHERE id = '" + key + "'");
  }
  json query(json args) { return ok(store.state, "db_query", std::move(args)); }
  std::vector<std::string> ids(const json& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.value("id", ""));
    return out;
  }
};

// The row is keyed by the record's id "c1"; the id argument only comes back in the answer, so a
// get by "other" finds nothing.
TEST_F(Records, PutKeysByTheRecordIdAndAnswersTheArgument) {
  EXPECT_EQ(put("contacts", {{"id", "c1"}, {"name", "Ana"}}, "other"), "other");
  EXPECT_EQ(column("contacts", "name", "c1"), "Ana");
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "other"}}), nullptr);

  // Without a string id the row key is the empty text, replacing what was there.
  EXPECT_EQ(put("items", {{"name", "first"}}, "x"), "x");
  // A numeric id is not a string id either, so this record also takes the empty key and replaces
  // the first, leaving one row.
  EXPECT_EQ(put("items", {{"id", 7}, {"name", "second"}}, "y"), "y");
  EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM items"), 1);
  EXPECT_EQ(column("items", "name", ""), "second");
  // Null data is still stored, as the text "null" under the empty key.
  EXPECT_EQ(put("counters", nullptr, "n"), "n");
  EXPECT_EQ(column("counters", "data", ""), "null");
}

// Each table copies certain record members into its own columns, with a default where a member is
// missing or not a string.
TEST_F(Records, PutFillsTheIndexColumnsOfEachTable) {
  put("contacts", {{"id", "c1"}});
  // A missing type becomes "client", and the other contact columns hold an empty string, not NULL.
  EXPECT_EQ(column("contacts", "type", "c1"), "client");
  for (const char* col : {"name", "nif", "email", "phone"}) {
    EXPECT_EQ(column("contacts", col, "c1"), "") << col;
    EXPECT_FALSE(raw.is_null(std::string("SELECT ") + col + " FROM contacts WHERE id='c1'")) << col;
  }
  put("contacts", {{"id", "c2"}, {"type", "supplier"}, {"name", "Prov"}, {"nif", "B1"}, {"email", 5}});
  EXPECT_EQ(column("contacts", "type", "c2"), "supplier");
  EXPECT_EQ(column("contacts", "nif", "c2"), "B1");
  // A numeric email is not a string, so the column holds an empty string.
  EXPECT_EQ(column("contacts", "email", "c2"), "");

  put("invoices", {{"id", "i1"}, {"contactId", "c1"}, {"status", "draft"}, {"date", "2024-05-01"}});
  EXPECT_EQ(column("invoices", "contact_id", "i1"), "c1");
  EXPECT_EQ(column("invoices", "status", "i1"), "draft");
  // A text date is not a number, so the date column falls back to updated_at.
  EXPECT_EQ(integer("invoices", "date", "i1"), integer("invoices", "updated_at", "i1"));
  put("quotes", {{"id", "q1"}, {"date", 1700000000000}});
  EXPECT_EQ(integer("quotes", "date", "q1"), 1700000000000);
  put("quotes", {{"id", "q2"}, {"date", -5}});
  EXPECT_EQ(integer("quotes", "date", "q2"), -5);
  // A fraction, a double, a value above the int64 range and null all take updated_at, so only
  // whole numbers that fit int64 are kept as the date.
  for (json odd : {json(2.5), json(1e30), json(18446744073709551615ull), json(nullptr)}) {
    put("quotes", {{"id", "q3"}, {"date", odd}});
    EXPECT_EQ(integer("quotes", "date", "q3"), integer("quotes", "updated_at", "q3")) << odd.dump();
  }

  put("expenses", {{"id", "e1"}, {"supplierId", "s1"}, {"category", "software"}, {"date", 42}});
  EXPECT_EQ(column("expenses", "supplier_id", "e1"), "s1");
  EXPECT_EQ(column("expenses", "category", "e1"), "software");
  EXPECT_EQ(integer("expenses", "date", "e1"), 42);

  put("items", {{"id", "it1"}, {"sku", "S-1"}});
  EXPECT_EQ(column("items", "name", "it1"), "");
  // name defaults to an empty string, while sku stays NULL when it is absent.
  EXPECT_TRUE(raw.is_null("SELECT sku FROM items WHERE id='it1'"));
  put("templates", {{"id", "t1"}, {"isDefault", true}});
  EXPECT_EQ(column("templates", "type", "t1"), "");
  // isDefault true still leaves is_default at 0, and a missing type is stored as an empty string.
  EXPECT_EQ(integer("templates", "is_default", "t1"), 0);
}

// A second put rewrites every column, so values set by hand outside the record text become NULL
// again.
TEST_F(Records, RewritingReplacesTheWholeRow) {
  put("invoices", {{"id", "i1"}, {"status", "draft"}});
  raw.exec("UPDATE invoices SET created_at = 1, quote_id = 'q' WHERE id = 'i1'");
  int64_t first = integer("invoices", "updated_at", "i1");
  put("invoices", {{"id", "i1"}, {"status", "issued"}});
  EXPECT_EQ(column("invoices", "status", "i1"), "issued");
  EXPECT_TRUE(raw.is_null("SELECT created_at FROM invoices WHERE id='i1'"));
  EXPECT_TRUE(raw.is_null("SELECT quote_id FROM invoices WHERE id='i1'"));
  EXPECT_GE(integer("invoices", "updated_at", "i1"), first);
  EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM invoices"), 1);
}

// The stored text is canonical: keys are sorted by their bytes at every level, so "Z" comes before
// "a" and "é" after "s".
TEST_F(Records, StoresTheCanonicalRecordText) {
  json record = json::parse(R"({"id":"r","b":1,"a":{"d":[3,{"z":1,"y":2}],"c":"x"},"é":1,"Z":0,
    "f":1.10,"g":1e300,"h":-0.5,"i":100.0,"j":"tab\tquote\"slash/\u0001é","k":18446744073709551615,
    "l":-9223372036854775808,"m":0.1,"n":1e-7,"o":123456789012345678901234567890,"p":[],"q":{},"r":null,"s":true})");
  put("settings", record);
  std::string expected =
      R"({"Z":0,"a":{"c":"x","d":[3,{"y":2,"z":1}]},"b":1,"f":1.1,"g":1e300,"h":-0.5,"i":100.0,"id":"r",)"
      R"("j":"tab\tquote\"slash/\u0001é","k":18446744073709551615,"l":-9223372036854775808,"m":0.1,"n":1e-7,)"
      R"("o":1.2345678901234568e29,"p":[],"q":{},"r":null,"s":true,"é":1})";
  EXPECT_EQ(column("settings", "data", "r"), expected);
  // A get parses the stored text back, so it equals the parsed canonical form.
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "settings"}, {"id", "r"}}), json::parse(expected));
}

TEST_F(Records, GetAnswersNullForAnUnknownId) {
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "missing"}}), nullptr);
  // A fresh store already answers the "default" settings id with an empty object, and the settings
  // count below is 1 without any put.
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "settings"}, {"id", "default"}}), json::object());
}

// Filter members combine with AND; members whose value is null, an array or an object are skipped,
// and a filter that is not an object filters nothing.
TEST_F(Records, QueryFiltersOnSortedKeysAndSkipsEmptyValues) {
  put("contacts", {{"id", "a"}, {"type", "client"}, {"name", "Ana"}});
  put("contacts", {{"id", "b"}, {"type", "supplier"}, {"name", "Ana"}});
  put("contacts", {{"id", "c"}, {"type", "client"}, {"name", "Luis"}});
  auto filtered = [&](json filter) {
    auto v = ids(query({{"table", "contacts"}, {"filter", filter}, {"orderBy", "id"}}));
    return v;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(filtered(json::parse(R"({"type":"client","name":"Ana"})")), V({"a"}));
  EXPECT_EQ(filtered(json::parse(R"({"status":null,"type":"client","id":[1],"nif":{}})")), V({"a", "c"}));
  EXPECT_EQ(filtered("type"), V({"a", "b", "c"}));
  EXPECT_EQ(filtered(json::array({1, 2})), V({"a", "b", "c"}));
  // active true keeps all three contacts, and active false keeps none.
  EXPECT_EQ(filtered(json::parse(R"({"active":true})")), V({"a", "b", "c"}));
  EXPECT_EQ(filtered(json::parse(R"({"active":false})")), V());
  // The value is matched as plain data: nothing matches it and the table still holds its three
  // rows.
  EXPECT_EQ(filtered(json::parse(R"({"name":"Ana'; DROP TABLE contacts; --"})")), V());
  EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM contacts"), 3);

  put("invoices", {{"id", "i1"}, {"date", 1700000000000}});
  put("invoices", {{"id", "i2"}, {"date", 5}});
  EXPECT_EQ(ids(query({{"table", "invoices"}, {"filter", {{"date", 1700000000000}}}})), V({"i1"}));
  // 1.7e12 equals the stored integer 1700000000000 and matches; 5.5 equals no whole date.
  EXPECT_EQ(ids(query({{"table", "invoices"}, {"filter", {{"date", 1.7e12}}}})), V({"i1"}));
  EXPECT_EQ(ids(query({{"table", "invoices"}, {"filter", {{"date", 5.5}}}})), V());
}

// DESC is read from the word after the column name, in any case and after tabs or runs of blanks;
// anything after it is ignored.
TEST_F(Records, QueryOrdersAndLimits) {
  for (int i = 1; i <= 3; ++i) put("quotes", {{"id", "q" + std::to_string(i)}, {"date", i}});
  using V = std::vector<std::string>;
  auto ordered = [&](const char* order_by) { return ids(query({{"table", "quotes"}, {"orderBy", order_by}})); };
  for (const char* desc :
       {"date DESC", "date desc", "date DeSc", "date\tDESC", "  date   desc  extra words", "date de\u017Fc"})
    EXPECT_EQ(ordered(desc), V({"q3", "q2", "q1"})) << desc;
  // "descending", "DES" and a trailing no-break space all give ascending order.
  for (const char* asc : {"date", "date ASC", "date descending", "date\u00A0", "date DES"})
    EXPECT_EQ(ordered(asc), V({"q1", "q2", "q3"})) << asc;
  // A blank orderBy orders nothing and still answers every row.
  EXPECT_EQ(query({{"table", "quotes"}, {"orderBy", " \t "}}).size(), 3u);
  EXPECT_EQ(query({{"table", "quotes"}, {"orderBy", "date"}, {"limit", 0}}), json::array());
  // A limit of 0 answers nothing, while -1 means no limit.
  EXPECT_EQ(query({{"table", "quotes"}, {"orderBy", "date"}, {"limit", -1}}).size(), 3u);
  EXPECT_EQ(ids(query({{"table", "quotes"}, {"orderBy", "date DESC"}, {"limit", 2}})), V({"q3", "q2"}));
  // Ordering an empty table by its own column answers an empty array.
  EXPECT_EQ(query({{"table", "inbox_threads"}, {"orderBy", "last_message_at DESC"}}), json::array());
}

// The 256-byte limit covers the whole orderBy text, blanks included: 4 + 248 + 4 = 256 passes, and
// one more blank makes 257 and fails.
TEST_F(Records, QueryRefusesANameLongerThanAnyColumnOrMemberBeforeAnyWork) {
  put("quotes", {{"id", "q1"}, {"date", 1}});
  const std::string at_limit = "date" + std::string(248, ' ') + "DESC";  // 256 bytes: still ordered
  EXPECT_EQ(query({{"table", "quotes"}, {"orderBy", at_limit}}).size(), 1u);
  // A field name of exactly 256 bytes is allowed; the record lacks it, so the answer is one empty
  // object.
  EXPECT_EQ(query({{"table", "quotes"}, {"fields", {std::string(256, 'n')}}}), json::array({json::object()}));
  // 10 << 20 is 10485760 bytes, the number in the expected errors.
  const std::string huge(10 << 20, 'd');
  struct Case {
    const char* what;
    json args;
    std::string error;
  };
  const Case cases[] = {
      {"an ordering with blanks past the limit",
       {{"table", "quotes"}, {"orderBy", "date" + std::string(249, ' ') + "DESC"}},
       "orderBy too long: 257 bytes, the limit is 256"},
      {"an ordering of 10 MiB",
       {{"table", "quotes"}, {"orderBy", huge}},
       "orderBy too long: 10485760 bytes, the limit is 256"},
      {"before the table is looked at",
       {{"table", "nope"}, {"orderBy", huge}},
       "orderBy too long: 10485760 bytes, the limit is 256"},
      {"a field name of 10 MiB",
       {{"table", "quotes"}, {"fields", {"id", huge}}},
       "Field name too long: 10485760 bytes, the limit is 256"},
      {"a column read's head of 10 MiB",
       {{"table", "quotes"}, {"fields", {"id"}}, {"columns", true}, {"heads", {huge}}},
       "Field name too long: 10485760 bytes, the limit is 256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error(store.state, "db_query", c.args), c.error);
  }
}

// The answer is true only when a row was deleted, so a second delete of the same id answers false.
TEST_F(Records, DeleteAnswersWhetherARowWent) {
  put("payments", {{"id", "p1"}});
  EXPECT_EQ(ok(store.state, "db_delete", {{"table", "payments"}, {"id", "p1"}}), true);
  EXPECT_EQ(ok(store.state, "db_delete", {{"table", "payments"}, {"id", "p1"}}), false);
  EXPECT_EQ(ok(store.state, "db_delete", {{"table", "payments"}, {"id", "never"}}), false);
}

TEST_F(Records, CountIgnoresTheFilter) {
  put("contacts", {{"id", "a"}, {"type", "client"}});
  put("contacts", {{"id", "b"}, {"type", "supplier"}});
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 2);
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}, {"filter", {{"type", "supplier"}}}}), 2);
  // The settings table already holds its one default row.
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "settings"}}), 1);
}

// A stored text that is not JSON fails both get and query, but does not stop the good row from
// being read.
TEST_F(Records, StoredTextThatIsNotJsonFailsTheRead) {
  put("items", {{"id", "good"}, {"name", "a"}});
  raw.exec("INSERT INTO items (id, data, name) VALUES ('bad', '{\"broken\":', 'b')");
  EXPECT_NE(error(store.state, "db_get", {{"table", "items"}, {"id", "bad"}}), "");
  EXPECT_NE(error(store.state, "db_query", {{"table", "items"}}), "");
  // A blob in the data column fails with a fixed text naming the column type.
  raw.exec("UPDATE items SET data = x'7B7D' WHERE id = 'bad'");  // a blob, not text
  EXPECT_EQ(error(store.state, "db_get", {{"table", "items"}, {"id", "bad"}}),
            "Invalid column type Blob at index: 0, name: data");
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "items"}, {"id", "good"}}), json({{"id", "good"}, {"name", "a"}}));
}

// One cut-down read: the stored text, the field names as a JSON array, and the exact answer text
// inside the outer brackets.
struct CutCase {
  const char* stored;  // the data column as a hand-made or older file may hold it
  const char* fields;
  const char* answered;
};

class RecordsCutDown : public Records, public ::testing::WithParamInterface<CutCase> {};

// Each kept member is copied as stored, so the page reads the same values
// from the cut-down record as from the whole one.
TEST_P(RecordsCutDown, KeepsTheNamedMembersAsStored) {
  const CutCase& c = GetParam();
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw.handle(), "INSERT INTO invoices (id, data) VALUES ('r', ?1)", -1, &st, nullptr),
            SQLITE_OK);
  // Length -1 binds up to the NUL, and SQLITE_TRANSIENT makes SQLite copy the text before step.
  sqlite3_bind_text(st, 1, c.stored, -1, SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  json fields = json::parse(c.fields);
  auto answer = brenvaldo::dispatch_and_wait(store.state, "db_query", {{"table", "invoices"}, {"fields", fields}});
  ASSERT_TRUE(answer.ok) << answer.json;
  // The answer is compared as bytes, so stored spacing, escapes, order and repeated keys must all
  // come through unchanged.
  EXPECT_EQ(answer.json, std::string("[") + c.answered + "]");

  json whole = query({{"table", "invoices"}})[0];
  json expected = whole;
  // A record that is not an object is answered whole, so the expected value is the whole record
  // itself.
  if (whole.is_object()) {
    expected = json::object();
    for (const auto& name : fields)
      if (whole.contains(name)) expected[name.get<std::string>()] = whole[name.get<std::string>()];
  }
  EXPECT_EQ(json::parse(answer.json)[0], expected);
}

INSTANTIATE_TEST_SUITE_P(
    OddStoredTexts, RecordsCutDown,
    ::testing::Values(CutCase{R"({"grandTotal":84.80000000000001,"id":"r","lines":[{"price":40}],"status":"paid"})",
                              R"(["id","status","grandTotal"])",
                              R"({"grandTotal":84.80000000000001,"id":"r","status":"paid"})"},
                      CutCase{R"( { "id" : "r" ,	"total" : 1.50 ,
                "n" : { "a" : [ 1 , "]}\"" ] } , "x" : true } )",
                              R"(["n","total"])", R"({"total":1.50,"n":{ "a" : [ 1 , "]}\"" ] }})"},
                      CutCase{R"({"st\u0061tus":"sent","\u00e9":1,"\ud83d\ude00":2,"\u00E9x":3,"id":"r"})",
                              R"(["status","é","😀","id"])",
                              R"({"st\u0061tus":"sent","\u00e9":1,"\ud83d\ude00":2,"id":"r"})"},
                      CutCase{R"({"id":"r","total":1,"total":2,"date":"2025-03-01\\\"}"})", R"(["total","date"])",
                              R"({"total":1,"total":2,"date":"2025-03-01\\\"}"})"},
                      CutCase{R"({"id":"r","notes":"x"})", R"(["status"])", "{}"}, CutCase{R"({"id":"r"})", "[]", "{}"},
                      CutCase{"{}", R"(["id"])", "{}"}, CutCase{R"([{"id":"r"}])", R"(["id"])", R"([{"id":"r"}])"},
                      CutCase{R"("r")", R"(["id"])", R"("r")"}, CutCase{"null", R"(["id"])", "null"}));

// fields combines with filter, orderBy and limit; fields null reads whole records, and a fields
// value of the wrong type fails while the arguments are read.
TEST_F(Records, QueryWithFieldsKeepsOrderFilterAndLimitAndTheirFailures) {
  for (int i = 1; i <= 3; ++i)
    put("quotes", {{"id", "q" + std::to_string(i)}, {"date", i}, {"status", i == 2 ? "sent" : "paid"}, {"n", i}});
  EXPECT_EQ(query({{"table", "quotes"}, {"orderBy", "date DESC"}, {"limit", 2}, {"fields", {"id"}}}),
            json::parse(R"([{"id":"q3"},{"id":"q2"}])"));
  EXPECT_EQ(query({{"table", "quotes"}, {"filter", {{"status", "paid"}}}, {"orderBy", "date"}, {"fields", {"n"}}}),
            json::parse(R"([{"n":1},{"n":3}])"));
  EXPECT_EQ(query({{"table", "quotes"}, {"orderBy", "date"}, {"fields", nullptr}}).size(), 3u);
  EXPECT_EQ(error(store.state, "db_query", {{"table", "quotes"}, {"fields", "id"}}),
            "invalid args `fields` for command `db_query`: invalid type: string \"id\", expected a sequence");
  EXPECT_EQ(error(store.state, "db_query", {{"table", "quotes"}, {"fields", {"id", 1}}}),
            "invalid args `fields` for command `db_query`: invalid type: integer `1`, expected a string");

  // A broken stored text fails a member read with the same text as a whole read.
  raw.exec("INSERT INTO quotes (id, data) VALUES ('bad', '{\"id\":\"bad\",\"n\":')");
  EXPECT_EQ(error(store.state, "db_query", {{"table", "quotes"}, {"fields", {"id"}}}),
            error(store.state, "db_query", {{"table", "quotes"}}));
  raw.exec("UPDATE quotes SET data = x'7B7D' WHERE id = 'bad'");
  EXPECT_EQ(error(store.state, "db_query", {{"table", "quotes"}, {"fields", {"id"}}}),
            "Invalid column type Blob at index: 0, name: data");
}

// One column read: the stored text, the field names, and the exact answer text for a single row.
struct ColumnCase {
  const char* stored;  // one row's data column, as a hand-made or older file may hold it
  const char* fields;
  const char* answered;
};

class RecordsAsColumns : public Records, public ::testing::WithParamInterface<ColumnCase> {};

// Each value is copied as stored and reads as the page reads that member of
// the whole record (the last of a repeated key), null where the member is
// absent, with a stored row of one record and of three records in a row.
TEST_P(RecordsAsColumns, AnswerEachNamedMemberAsStored) {
  const ColumnCase& c = GetParam();
  json fields = json::parse(c.fields);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw.handle(), "INSERT INTO invoices (id, data) VALUES (?1, ?2)", -1, &st, nullptr),
            SQLITE_OK);
  // After each insert the table holds one more copy of the same record, so the read after r2 must
  // answer two entries per name and the read after r3 three.
  for (const char* id : {"r1", "r2", "r3"}) {
    sqlite3_bind_text(st, 1, id, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, c.stored, -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    // Resetting lets the prepared insert run again for the next id.
    sqlite3_reset(st);
    auto answer = brenvaldo::dispatch_and_wait(store.state, "db_query",
                                               {{"table", "invoices"}, {"fields", fields}, {"columns", true}});
    ASSERT_TRUE(answer.ok) << answer.json;
    // Only the one-row answer is compared as bytes; later answers are compared after parsing.
    if (std::string(id) == "r1") EXPECT_EQ(answer.json, c.answered);

    json whole = json::parse(c.stored);
    json expected = json::object();
    for (const auto& name : fields) {
      const std::string key = name.get<std::string>();
      // A member the record lacks, or any member of a record that is not an object, reads as null.
      json value = whole.is_object() && whole.contains(key) ? whole[key] : json(nullptr);
      expected[key] = json::array();
      // Pushes the value once for each row inserted so far, stopping at the current id.
      for (const char* row : {"r1", "r2", "r3"}) {
        expected[key].push_back(value);
        if (row == std::string(id)) break;
      }
    }
    EXPECT_EQ(json::parse(answer.json), expected) << id;
  }
  sqlite3_finalize(st);
}

INSTANTIATE_TEST_SUITE_P(
    OddStoredTexts, RecordsAsColumns,
    ::testing::Values(
        ColumnCase{R"({"grandTotal":84.80000000000001,"id":"r","lines":[{"price":40}],"status":"paid"})",
                   R"(["id","status","grandTotal","createdAt"])",
                   R"({"id":["r"],"status":["paid"],"grandTotal":[84.80000000000001],"createdAt":[null]})"},
        ColumnCase{R"( { "id" : "r" ,	"total" : 1.50 ,
                "n" : { "a" : [ 1 , "]}\"" ] } , "x" : true } )",
                   R"(["n","total","x"])", R"({"n":[{ "a" : [ 1 , "]}\"" ] }],"total":[1.50],"x":[true]})"},
        ColumnCase{R"({"st\u0061tus":"sent","\u00e9":1,"\ud83d\ude00":2,"\u00E9x":3,"id":"r"})",
                   R"(["status","é","😀"])", R"({"status":["sent"],"é":[1],"😀":[2]})"},
        ColumnCase{R"({"id":"r","total":1,"total":2,"date":null})", R"(["total","date","total"])",
                   R"({"total":[2],"date":[null]})"},
        ColumnCase{R"({"id":"r"})", "[]", "{}"}, ColumnCase{"{}", R"(["id"])", R"({"id":[null]})"},
        ColumnCase{R"([{"id":"r"}])", R"(["id"])", R"({"id":[null]})"},
        ColumnCase{R"("r")", R"(["id"])", R"({"id":[null]})"}));

// Each named member becomes one array, indexed in row order, with filter, orderBy and limit
// applied first; no matching row gives empty arrays.
TEST_F(Records, ColumnsKeepOrderFilterAndLimitAndTheFailuresOfAWholeRead) {
  for (int i = 1; i <= 3; ++i)
    put("quotes", {{"id", "q" + std::to_string(i)}, {"date", i}, {"status", i == 2 ? "sent" : "paid"}});
  auto columns = [&](json args) {
    args["table"] = "quotes";
    args["columns"] = true;
    return ok(store.state, "db_query", args);
  };
  EXPECT_EQ(columns({{"orderBy", "date DESC"}, {"limit", 2}, {"fields", {"id", "status"}}}),
            json::parse(R"({"id":["q3","q2"],"status":["paid","sent"]})"));
  EXPECT_EQ(columns({{"filter", {{"status", "paid"}}}, {"orderBy", "date"}, {"fields", {"id"}}}),
            json::parse(R"({"id":["q1","q3"]})"));
  EXPECT_EQ(columns({{"filter", {{"status", "none"}}}, {"fields", {"id"}}}), json::parse(R"({"id":[]})"));
  // columns false answers the usual list of records.
  EXPECT_EQ(ok(store.state, "db_query", {{"table", "quotes"}, {"fields", {"id"}}, {"columns", false}}).size(), 3u);
  // columns needs fields, and a table check still comes before reading any rows.
  EXPECT_EQ(error(store.state, "db_query", {{"table", "quotes"}, {"columns", true}}), "columns requires fields");
  EXPECT_EQ(error(store.state, "db_query", {{"table", "quotes"}, {"fields", {"id"}}, {"columns", "yes"}}),
            "invalid args `columns` for command `db_query`: invalid type: string \"yes\", expected a boolean");
  EXPECT_EQ(error(store.state, "db_query", {{"table", "nope"}, {"fields", {"id"}}, {"columns", true}}),
            "Unknown table: nope");

  // Broken text fails a column read exactly as it fails a whole read, and a blob keeps its own
  // fixed text.
  raw.exec("INSERT INTO quotes (id, data) VALUES ('bad', '{\"id\":\"bad\",\"n\":')");
  EXPECT_EQ(error(store.state, "db_query", {{"table", "quotes"}, {"fields", {"id"}}, {"columns", true}}),
            error(store.state, "db_query", {{"table", "quotes"}}));
  raw.exec("UPDATE quotes SET data = x'7B7D' WHERE id = 'bad'");
  EXPECT_EQ(error(store.state, "db_query", {{"table", "quotes"}, {"fields", {"id"}}, {"columns", true}}),
            "Invalid column type Blob at index: 0, name: data");
}

// Members named in `heads` are answered by their first 256 bytes of text:
// a long receipt by the start of its data URL, never cut inside an escape
// or a character, and every shorter text or other value whole.
TEST_F(Records, HeadsAnswerALongTextByItsStartAndEveryOtherValueWhole) {
  const std::string start = "data:application/pdf;base64,";
  const std::string receipt = start + std::string(100000, 'A');
  const std::string escaped = std::string(253, 'a') + "\\n\\u0001" + std::string(50, 'b');
  // 255 + 2 = 257 bytes passes 256, so the "é" and everything after it are dropped.
  const std::string accented = std::string(255, 'a') + "\u00e9" + std::string(10, 'c');
  // Exactly 256 bytes fits, so this text is answered whole.
  const std::string exact = std::string(256, 'x');
  put("expenses", {{"id", "e1"}, {"attachment", receipt}, {"concept", exact}});
  put("expenses", {{"id", "e2"}, {"attachment", json::parse("\"" + escaped + "\"")}, {"concept", "Luz"}});
  put("expenses", {{"id", "e3"}, {"attachment", json::parse("\"" + accented + "\"")}, {"concept", 7}});
  // An object member is not a text, so its head is the whole object however long it is.
  put("expenses", {{"id", "e4"}, {"attachment", {{"a", std::string(400, 'z')}}}});
  auto answer = ok(store.state, "db_query",
                   {{"table", "expenses"},
                    {"orderBy", "id"},
                    {"fields", {"id", "attachment", "concept"}},
                    {"heads", {"attachment", "concept"}},
                    {"columns", true}});
  EXPECT_EQ(answer["id"], (json{"e1", "e2", "e3", "e4"}));
  // The receipt is 28 + 100000 bytes; only its first 256 are answered.
  EXPECT_EQ(answer["attachment"][0], receipt.substr(0, 256));
  EXPECT_EQ(answer["attachment"][1], std::string(253, 'a') + "\n");  // the next escape would pass the limit
  EXPECT_EQ(answer["attachment"][2], std::string(255, 'a'));         // "é" is two bytes
  EXPECT_EQ(answer["attachment"][3], (json{{"a", std::string(400, 'z')}}));
  // The number 7 comes whole, and e4's missing concept reads as null.
  EXPECT_EQ(answer["concept"], (json{exact, "Luz", 7, nullptr}));

  // heads needs columns, and it must be a list of names.
  EXPECT_EQ(error(store.state, "db_query", {{"table", "expenses"}, {"fields", {"id"}}, {"heads", {"id"}}}),
            "heads requires columns");
  EXPECT_EQ(
      error(store.state, "db_query", {{"table", "expenses"}, {"fields", {"id"}}, {"heads", "id"}, {"columns", true}}),
      "invalid args `heads` for command `db_query`: invalid type: string \"id\", expected a sequence");
}

// A column read holds the stored texts (cut to the named members) and checks
// them in chunks, some on other threads while it reads; a table larger than
// the bytes it lets wait for a check (here 40 records whose named receipt
// holds 1 MiB each) is answered the same, and a failure is the first one in
// the rows' order wherever it lies.
TEST_F(Records, ColumnsOfATableLargerThanTheCopiedPartAnswerTheSameAndFailInRowOrder) {
  // Each receipt is 1 MiB of text plus its prefix, so 40 of them are about 40 MiB in all.
  const std::string receipt = "data:image/png;base64," + std::string(1 << 20, 'A');
  json ids = json::array(), amounts = json::array(), receipts = json::array();
  for (int i = 0; i < 40; ++i) {
    std::string id = "e" + std::to_string(100 + i);
    put("expenses", {{"id", id}, {"amount", i}, {"receipt", receipt}});
    ids.push_back(id);
    amounts.push_back(i);
    receipts.push_back(receipt);
  }
  const json args = {{"table", "expenses"}, {"fields", {"id", "amount", "receipt"}}, {"columns", true}};
  // Every id, amount and receipt comes back in row order, the same as for a small table.
  EXPECT_EQ(ok(store.state, "db_query", args), (json{{"id", ids}, {"amount", amounts}, {"receipt", receipts}}));

  // Broken text after the copied part, then a blob behind it: the broken text is met first.
  raw.exec("INSERT INTO expenses (id, data) VALUES ('z1', '{\"id\":\"z1\",\"n\":')");
  // The blob row sorts after z1, so in row order the broken text is met before the blob.
  raw.exec("INSERT INTO expenses (id, data) VALUES ('z2', x'7B7D')");
  EXPECT_EQ(error(store.state, "db_query", args), error(store.state, "db_query", {{"table", "expenses"}}));
  // The column read must not report the later blob first, even if a chunk holding it is checked
  // first.
  EXPECT_NE(error(store.state, "db_query", args), "Invalid column type Blob at index: 0, name: data");

  // Among the copied rows: the broken text comes before the blob in a small table too.
  raw.exec("DELETE FROM expenses WHERE id LIKE 'e%'");
  EXPECT_EQ(error(store.state, "db_query", args), error(store.state, "db_query", {{"table", "expenses"}}));
  // Once the broken text is gone, the blob is the first fault and its fixed text is the answer.
  raw.exec("DELETE FROM expenses WHERE id = 'z1'");
  EXPECT_EQ(error(store.state, "db_query", args), "Invalid column type Blob at index: 0, name: data");
}

// Reads of many small records check them in many chunks at once: the
// records come back in the rows' order, and of several broken texts the
// first in that order is the one a member or column read reports, as a
// whole read does.
TEST_F(Records, MemberAndColumnReadsOfManyRecordsKeepTheRowsOrderAndItsFirstFailure) {
  // The recursive query makes 3000 quotes, q00001 to q03000, each with n and a notes text of 1000
  // 'x' characters made from the hex of a 500-byte zero blob.
  raw.exec(
      "INSERT INTO quotes (id, data) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
      "SELECT printf('q%05d', i), json_object('id', printf('q%05d', i), 'n', i, 'notes', "
      "replace(hex(zeroblob(500)), '0', 'x')) FROM n");
  const json members_args = {{"table", "quotes"}, {"fields", {"n", "id"}}};
  const json columns_args = {{"table", "quotes"}, {"fields", {"n", "id"}}, {"columns", true}};
  // The whole read sets the expected order and values for both the member read and the column
  // read.
  const json whole = query({{"table", "quotes"}});
  ASSERT_EQ(whole.size(), 3000u);
  json cut = json::array(), ids = json::array(), numbers = json::array();
  for (const auto& record : whole) {
    cut.push_back({{"id", record["id"]}, {"n", record["n"]}});
    ids.push_back(record["id"]);
    numbers.push_back(record["n"]);
  }
  EXPECT_EQ(query(members_args), cut);
  EXPECT_EQ(query(columns_args), (json{{"id", ids}, {"n", numbers}}));

  struct Broken {
    const char* id;
    const char* data;
  };
  // Faults near both ends of the rows, so they fall in different chunks.
  const Broken early{"q00100", R"({"id":"q00100","n":tru})"}, late{"q02900", R"({"id":)"};
  auto reads_fail_as_the_whole_read = [&] {
    std::string expected = error(store.state, "db_query", {{"table", "quotes"}});
    EXPECT_NE(expected, "");
    EXPECT_EQ(error(store.state, "db_query", members_args), expected);
    EXPECT_EQ(error(store.state, "db_query", columns_args), expected);
    return expected;
  };
  // The data is spliced into the SQL, so it must not contain a single quote.
  auto set = [&](const Broken& b) {
    raw.exec(std::string("UPDATE quotes SET data = '") + b.data + "' WHERE id = '" + b.id + "'");
  };
  set(late);
  const std::string late_error = reads_fail_as_the_whole_read();
  set(early);
  // Adding the early fault changes the error, so each read reports the earlier row rather than
  // whichever chunk finished first.
  EXPECT_NE(reads_fail_as_the_whole_read(), late_error);
}

// A large record is cut down to the named members before it is checked: a
// fault in its structure or in a named member fails the read with the same
// text as a whole read, while a fault inside a member no one named is left
// to the reads of the whole record.
TEST_F(Records, ColumnsOfALargeRecordFailAsAWholeReadForAFaultTheyWouldAnswer) {
  // The 100000-byte attachment makes each record large enough to be cut down to the named members
  // before it is checked.
  const std::string receipt = "data:image/png;base64," + std::string(100000, 'A');
  const json args = {{"table", "expenses"}, {"fields", {"id", "concept"}}, {"columns", true}};
  struct Broken {
    std::string data;
    bool fails;
  };
  // A missing closing brace and a bad escape in concept both fail; a bad escape only in the
  // unnamed attachment still answers id and concept.
  const std::vector<Broken> cases{
      {R"({"attachment":")" + receipt + R"(","concept":"Luz","id":"z")", true},    // cut short
      {R"({"attachment":")" + receipt + R"(","concept":"L\qz","id":"z"})", true},  // a bad escape in a named member
      {R"({"attachment":")" + receipt + "\\q" + R"(","concept":"Luz","id":"z"})", false},  // in a member no one named
  };
  for (const auto& c : cases) {
    raw.exec("DELETE FROM expenses");
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw.handle(), "INSERT INTO expenses (id, data) VALUES ('z', ?1)", -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, c.data.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    if (c.fails)
      EXPECT_EQ(error(store.state, "db_query", args), error(store.state, "db_query", {{"table", "expenses"}}));
    else
      EXPECT_EQ(ok(store.state, "db_query", args), json::parse(R"({"id":["z"],"concept":["Luz"]})"));
  }
}

// init_data_folder opens the hand-made file under BrenvaldoData, and its contacts table lacks the
// columns db_put writes.
TEST(RecordsOnAHandMadeTable, AFailedWriteLeavesNoTransactionOpen) {
  TempDir dir;
  fs::create_directories(dir.path() / "BrenvaldoData");
  {
    RawDb raw(dir.path() / "BrenvaldoData" / "brenvaldo.sqlite");
    raw.exec(
        "CREATE TABLE contacts (id TEXT PRIMARY KEY, data TEXT NOT NULL, type TEXT NOT NULL, name TEXT NOT "
        "NULL, updated_at INTEGER)");
  }
  AppState state;
  ok(state, "init_data_folder", {{"path", dir.path().string()}});
  // The insert fails with SQLite's own message about the first missing column.
  EXPECT_EQ(error(state, "db_put", {{"table", "contacts"}, {"id", "a"}, {"data", {{"id", "a"}}}}),
            "table contacts has no column named nif");
  // A later write to another table succeeds, so the failed put did not leave its transaction open.
  EXPECT_EQ(ok(state, "db_put", {{"table", "items"}, {"id", "a"}, {"data", {{"id", "a"}}}}), "a");
  // No contact row was left behind by the failed put.
  EXPECT_EQ(ok(state, "db_count", {{"table", "contacts"}}), 0);
}

}  // namespace
