// db_batch: writes and deletes across tables in one transaction, the same
// checks and stored form as db_put and db_delete, and runs sent in parts.
#include "lib/commands/batch.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lib/page/router.hpp"
#include "lib/runtime/json_limits.hpp"
#include "lib/store/tables.hpp"
#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

// Builds a put change carrying the record as serialized JSON text in "text", not as an object, so
// the batch parses each record itself; the tests below use this member to send text that is
// malformed, too deep or holds surrogates.
json put_change(const std::string& table, const std::string& id, const json& record) {
  return {{"op", "put"}, {"table", table}, {"id", id}, {"text", record.dump()}};
}

// A delete change has no "text" member: only op, table and id.
json delete_change(const std::string& table, const std::string& id) {
  return {{"op", "delete"}, {"table", table}, {"id", id}};
}

// Every row of the record tables, every column as text, in stored order:
// what a refused batch must leave exactly as it was. Without `write_times`,
// updated_at, and a date column that holds the write time, read "now".
std::map<std::string, std::vector<std::string>> rows_of(const fs::path& db, bool write_times = true) {
  // Keyed by table name, each value holding that table's rows as strings, so two snapshots compare
  // with a single equality.
  std::map<std::string, std::vector<std::string>> out;
  RawDb raw(db);
  for (std::string_view table : brenvaldo::kRecordTables) {
    sqlite3_stmt* st = nullptr;
    // Ordering by rowid makes a snapshot change when rows are removed and inserted again, not only
    // when their values change.
    sqlite3_prepare_v2(raw.handle(), ("SELECT * FROM " + std::string(table) + " ORDER BY rowid").c_str(), -1, &st,
                       nullptr);
    // Stays -1 when a table has no updated_at column.
    int updated_at = -1;
    for (int c = 0; c < sqlite3_column_count(st); ++c)
      if (std::string(sqlite3_column_name(st, c)) == "updated_at") updated_at = c;
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const unsigned char* text = sqlite3_column_text(st, c);
        // A SQL NULL reads as the word "NULL", while an empty text reads as "", so the two stay
        // distinct in the snapshot.
        std::string value = text ? reinterpret_cast<const char*>(text) : "NULL";
        // A "date" column is taken for a write time only when its integer equals updated_at in the
        // same row; a date the record supplied differs and is compared as stored.
        bool write_time = c == updated_at || (std::string(sqlite3_column_name(st, c)) == "date" &&
                                              sqlite3_column_int64(st, c) == sqlite3_column_int64(st, updated_at));
        // Each cell is followed by "|", so the values of adjacent columns cannot run together and
        // match a different row.
        row += (!write_times && write_time ? "now" : value) + "|";
      }
      out[std::string(table)].push_back(row);
    }
    sqlite3_finalize(st);
  }
  return out;
}

// Fixed createdAt 5 and updatedAt 6 let db_get return an object equal to this one, as the equality
// check in the first test needs.
json contact(const std::string& id, const std::string& name) {
  return {{"id", id}, {"type", "client"}, {"name", name}, {"createdAt", 5}, {"updatedAt", 6}};
}

TEST(Batch, WritesAndDeletesAcrossTablesInOneGo) {
  OpenStore store;
  ok(store.state, "db_put", {{"table", "contacts"}, {"id", "old"}, {"data", contact("old", "Antigua")}});
  json answer = ok(store.state, "db_batch",
                   {{"changes",
                     {put_change("contacts", "c-1", contact("c-1", "Ana")),
                      put_change("invoices", "f-1", {{"id", "f-1"}, {"contactId", "c-1"}, {"status", "sent"}}),
                      put_change("counters", "invoice-2025", {{"id", "invoice-2025"}, {"key", "invoice-2025"}}),
                      delete_change("contacts", "old"), delete_change("items", "never-there")}}});
  // Three puts and two deletes go in, but the delete of "never-there" removes no row, so deleted
  // counts 1, not 2: deletes are counted by rows removed.
  EXPECT_EQ(answer, json({{"written", 3}, {"deleted", 1}}));
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "c-1"}}), contact("c-1", "Ana"));
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "old"}}), nullptr);
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "invoices"}}), 1);
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "counters"}}), 1);
}

TEST(Batch, ARefusedChangeAnywhereChangesNothing) {
  OpenStore store;
  fill_contacts(store.state, 20);
  ok(store.state, "db_put", {{"table", "invoices"}, {"id", "f-1"}, {"data", {{"id", "f-1"}}}});
  // 600 opening brackets, then 600 closing, nest 600 levels, more than the 510 the refusal names.
  std::string deep = std::string(600, '[') + std::string(600, ']');
  struct Case {
    const char* what;
    json bad;
    std::string error;
  };
  // Each bad change is sent third, between valid changes, so "Change 3" shows that changes are
  // numbered from 1. Passing requires the earlier delete and put to be undone and the later delete
  // never applied.
  const Case cases[] = {
      {"unknown table", put_change("nope", "x", {{"id", "x"}}),
       "Change 3 (nope, id \"x\") refused: Unknown table: nope"},
      {"record nested 600 levels",
       {{"op", "put"}, {"table", "invoices"}, {"id", "deep"}, {"text", deep}},
       "Change 3 (invoices, id \"deep\") refused: JSON nested too deeply: more than 510 levels of arrays and objects"},
      {"lone surrogate",
       {{"op", "put"}, {"table", "contacts"}, {"id", "s"}, {"text", R"({"id":"s","name":"\ud800"})"}},
       "Change 3 (contacts, id \"s\") refused: the record is not JSON: "},
      // The parser's complaint quotes the bytes where it stopped, here the
      // first byte of a letter: the refusal keeps its words all the same.
      {"not JSON, stopping at an accented letter",
       {{"op", "put"}, {"table", "contacts"}, {"id", "e"}, {"text", "{\"id\":\"e\",\"name\":é}"}},
       "Change 3 (contacts, id \"e\") refused: the record is not JSON: "},
      {"not JSON, stopping at a no-break space",
       {{"op", "put"}, {"table", "contacts"}, {"id", "e"}, {"text", "{\"id\":\"e\",\u00a0\"name\":\"x\"}"}},
       "Change 3 (contacts, id \"e\") refused: the record is not JSON: "},
      {"not JSON, stopping at a second byte-order mark",
       {{"op", "put"}, {"table", "contacts"}, {"id", "e"}, {"text", "\ufeff\ufeff{\"id\":\"e\"}"}},
       "Change 3 (contacts, id \"e\") refused: the record is not JSON: "},
      {"id not text",
       {{"op", "delete"}, {"table", "contacts"}, {"id", 7}},
       "Change 3 (contacts) refused: invalid args `id` for command `db_batch`: invalid type: integer `7`, expected a "
       "string"},
      {"unknown op",
       {{"op", "clear"}, {"table", "contacts"}, {"id", "c1"}},
       "Change 3 (contacts, id \"c1\") refused: unknown op \"clear\", expected \"put\" or \"delete\""},
      {"not an object", json::array({1}), "Change 3 refused: expected an object with op, table and id"},
  };
  // Taken with write times kept, so any write that slipped through, even one rewriting the same
  // values, changes updated_at and fails the comparison.
  auto before = rows_of(store.db_path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = error(store.state, "db_batch",
                             {{"changes",
                               {delete_change("contacts", "c0"), put_change("contacts", "c1", contact("c1", "Nueva")),
                                c.bad, delete_change("invoices", "f-1")}}});
    // Only the prefix is compared, because after "the record is not JSON: " the parser's own words
    // and the bytes it quotes follow.
    EXPECT_EQ(text.substr(0, c.error.size()), c.error);
    EXPECT_EQ(rows_of(store.db_path()), before);
  }
}

TEST(Batch, ChangesNothingWithoutAnOpenDatabase) {
  AppState state;
  // With no database open, an empty change list is still refused.
  EXPECT_EQ(error(state, "db_batch", {{"changes", json::array()}}), "DB not initialized");
  // A "changes" that is not a list is refused for its argument type rather than for the missing
  // database, so the arguments are read before the store is looked at.
  EXPECT_EQ(error(state, "db_batch", {{"changes", 3}}),
            "invalid args `changes` for command `db_batch`: invalid type: integer `3`, expected a sequence");
}

// Both commands as the page sends them, from the message text on.
brenvaldo::Answer send(AppState& state, const std::string& message) {
  brenvaldo::Router router;
  router.state = &state;
  // Reads the raw message text as the page sends it; a message that cannot be read becomes a
  // failure answer, the same shape a refused command gives.
  auto request = brenvaldo::read_request_message(message);
  if (!request) return brenvaldo::failure_answer(request.error());
  return router.route_and_wait(std::move(*request));
}

// The table and id are raw JSON text spliced into the message, so null, a number or a missing id
// reach both commands exactly as written.
struct PutCase {
  const char* what;
  std::string table;  // JSON text
  std::string id;     // JSON text; empty: absent
  std::string data;   // the record's JSON text as the page would write it
};

// For example, nested(2) gives "[[]]": depth levels of empty arrays.
std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Each case runs on two new stores, one through db_put and one through a one-change db_batch. Both
// must accept or both refuse; when accepted, their tables must hold the same rows.
TEST(Batch, RefusesAndStoresExactlyWhatDbPutDoes) {
  const PutCase cases[] = {
      {"a contact", R"("contacts")", R"("c-1")", R"({"id":"c-1","type":"supplier","name":"Ana","nif":"B1"})"},
      {"a contact without type", R"("contacts")", R"("c-2")", R"({"name":"Sin tipo","id":"c-2"})"},
      {"an invoice with a text date", R"("invoices")", R"("f-1")",
       R"({"id":"f-1","date":"2025-01-02","contactId":"c-1","status":"sent"})"},
      {"an invoice with an integer date", R"("invoices")", R"("f-2")", R"({"id":"f-2","date":1700000000000})"},
      {"an expense", R"("expenses")", R"("e-1")", R"({"id":"e-1","supplierId":"s","category":"Viajes"})"},
      {"an item without name", R"("items")", R"("i-1")", R"({"id":"i-1","price":1.0})"},
      {"a template", R"("templates")", R"("t-1")", R"({"id":"t-1","type":"invoice"})"},
      {"members out of order, repeated", R"("settings")", R"("default")",
       R"({"z":1,"id":"default","a":[2.50,1e2],"z":3})"},
      {"an id argument other than the record's", R"("contacts")", R"("arg")", R"({"id":"member"})"},
      {"null data", R"("contacts")", R"("x")", "null"},
      {"data that is a list", R"("counters")", R"("x")", R"([1,2])"},
      {"data that is a text", R"("counters")", R"("x")", R"("texto")"},
      {"a surrogate pair", R"("contacts")", R"("e")", R"({"id":"e","name":"\ud83d\ude00"})"},
      {"nested to the limit", R"("inbox_messages")", R"("n")", nested(brenvaldo::kMaxRecordDepth)},
      {"nested past the limit", R"("inbox_messages")", R"("n")", nested(brenvaldo::kMaxRecordDepth + 1)},
      {"nested 600 levels", R"("inbox_messages")", R"("n")", "{\"id\":\"n\",\"a\":" + nested(600) + "}"},
      {"a lone surrogate", R"("contacts")", R"("s")", R"({"id":"s","name":"\ud800"})"},
      {"a lone low surrogate", R"("contacts")", R"("s")", R"({"id":"s","name":"a\udc00b"})"},
      {"a number out of range", R"("items")", R"("big")", R"({"id":"big","price":1e400})"},
      {"an unknown table", R"("nope")", R"("x")", R"({"id":"x"})"},
      {"a table in capitals", R"("Contacts")", R"("x")", R"({"id":"x"})"},
      {"the communications table", R"("communications")", R"("m")", R"({"id":"m"})"},
      {"no id", R"("contacts")", "", R"({"id":"x"})"},
      {"an id that is a number", R"("contacts")", "5", R"({"id":"x"})"},
      {"an id that is null", R"("contacts")", "null", R"({"id":"x"})"},
      {"a table that is null", "null", R"("x")", R"({"id":"x"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenStore by_put, by_batch;
    // The trailing comma lets this member sit directly before the next one; when the id is empty,
    // the member is left out altogether.
    std::string id_member = c.id.empty() ? "" : R"("id":)" + c.id + ",";
    brenvaldo::Answer put = send(
        by_put.state, R"({"cmd":"db_put","args":{"table":)" + c.table + "," + id_member + R"("data":)" + c.data + "}}");
    // Parsed from the same spliced text, so the table and id keep their JSON types (null, 5),
    // while "text" holds the record untouched.
    json change = json::parse("{" + id_member + R"("op":"put","table":)" + c.table + "}");
    change["text"] = c.data;
    brenvaldo::Answer batch =
        send(by_batch.state, json({{"cmd", "db_batch"}, {"args", {{"changes", {change}}}}}).dump());
    // Only acceptance is compared; refusal messages may differ between the two commands.
    ASSERT_EQ(batch.ok, put.ok) << "db_put: " << put.json << "\ndb_batch: " << batch.json;
    if (!put.ok) continue;
    // The same rows in both files, the write times aside.
    EXPECT_EQ(rows_of(by_batch.db_path(), false), rows_of(by_put.db_path(), false));
    RawDb raw(by_batch.db_path());
    EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
  }
}

TEST(Batch, ARunInPartsIsWrittenOnlyWithItsLastPart) {
  OpenStore store;
  fill_contacts(store.state, 3);
  // Every part names run "r-1" and a part number counting from 0; only the part sent with last
  // true writes.
  auto part = [&](int n, json changes, bool last = false) {
    return call(store.state, "db_batch", {{"changes", changes}, {"run", "r-1"}, {"part", n}, {"last", last}});
  };
  // A held part answers with the running total of changes held: 2 after part 0, then 3 after part
  // 1.
  EXPECT_EQ(part(0, {delete_change("contacts", "c0"), put_change("contacts", "n1", contact("n1", "Uno"))}).value,
            json({{"held", 2}}));
  EXPECT_EQ(part(1, {put_change("invoices", "f1", {{"id", "f1"}})}).value, json({{"held", 3}}));
  // Nothing is written while the run is held.
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 3);
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "invoices"}}), 0);
  Reply last = part(2, {put_change("items", "i1", {{"id", "i1"}, {"name", "Artículo"}})}, true);
  ASSERT_TRUE(last.ok) << last.error;
  // The four held changes are three puts and one delete, so written is 3 and deleted is 1.
  EXPECT_EQ(last.value, json({{"written", 3}, {"deleted", 1}}));
  // Three contacts remain: c0 was deleted and n1 added, so 3 - 1 + 1 = 3.
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 3);
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "c0"}}), nullptr);
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "invoices"}}), 1);
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "items"}}), 1);
  // The run is gone once committed.
  EXPECT_FALSE(part(3, json::array(), true).ok);
}

TEST(Batch, AHeldRunIsDiscardedAndNothingOfItWritten) {
  // Takes the store as an argument, since every case opens its own store.
  auto part = [](OpenStore& s, const std::string& run, int n, json changes, bool last = false) {
    return call(s.state, "db_batch", {{"changes", changes}, {"run", run}, {"part", n}, {"last", last}});
  };
  struct Case {
    const char* what;
    // Runs after part 0 is held and before the final part is sent.
    std::function<void(OpenStore&)> between;  // after part 0
    int last_part;
    json last_changes;
  };
  const Case cases[] = {
      {"a part left out", [](OpenStore&) {}, 2, json::array()},
      {"a part sent twice", [&](OpenStore& s) { EXPECT_TRUE(part(s, "r", 1, json::array()).ok); }, 1, json::array()},
      {"a refused change in a later part", [](OpenStore&) {}, 1, {put_change("nope", "x", {{"id", "x"}})}},
      {"a new run begun meanwhile", [&](OpenStore& s) { EXPECT_TRUE(part(s, "other", 0, json::array()).ok); }, 1,
       json::array()},
      {"the data folder opened again (a page load)",
       [](OpenStore& s) {
         ok(s.state, "init_data_folder", {{"path", s.dir.path().string()}});
       },
       1, json::array()},
      {"the database restored from a file backup",
       [](OpenStore& s) {
         std::string backup = ok(s.state, "create_backup").get<std::string>();
         ok(s.state, "restore_backup", {{"backupPath", backup}});
       },
       1, json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenStore store;
    fill_contacts(store.state, 2);
    ASSERT_TRUE(
        part(store, "r", 0, {delete_change("contacts", "c0"), put_change("contacts", "n", contact("n", "Nuevo"))}).ok);
    c.between(store);
    // Each case makes the final part fail.
    EXPECT_FALSE(part(store, "r", c.last_part, c.last_changes, true).ok);
    // Nor can the run be finished afterwards.
    EXPECT_FALSE(part(store, "r", 1, json::array(), true).ok);
    // Still the two filled contacts: the held delete of c0 never took effect, and "n" was never
    // put.
    EXPECT_EQ(ok(store.state, "db_count", {{"table", "contacts"}}), 2);
    EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "n"}}), nullptr);
  }
}

TEST(Batch, RefusesMoreChangesThanOneMessageMayHold) {
  OpenStore store;
  json changes = json::array();
  // The loop runs kMaxBatchChanges + 1 times, 50001, one more than the limit in a single message.
  for (size_t i = 0; i <= brenvaldo::kMaxBatchChanges; ++i) changes.push_back(delete_change("contacts", "x"));
  EXPECT_EQ(error(store.state, "db_batch", {{"changes", changes}}),
            "Too many changes in one message: 50001, the limit is 50000");
}

}  // namespace
