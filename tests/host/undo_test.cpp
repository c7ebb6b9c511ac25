// The held undo: once taken, putting it back returns every backed-up table
// row for row (every column, its rowid, so also SQLite's own order) to the
// moment it was taken, whichever command changed them; a write that fails
// leaves it as it was; communications are left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/store/tables.hpp"
#include "store_support.hpp"

using namespace store_testing;

namespace {

// Every row of the record tables with its rowid, every column as text, in stored order.
std::vector<std::string> rows_of(const fs::path& db, bool with_communications = true) {
  std::vector<std::string> out;
  RawDb raw(db);
  for (std::string_view table : brenvaldo::kRecordTables) {
    if (!with_communications && table == "communications") continue;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw.handle(), ("SELECT rowid, * FROM " + std::string(table) + " ORDER BY rowid").c_str(), -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row(table);
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const unsigned char* text = sqlite3_column_text(st, c);
        row += std::string("|") + (text ? reinterpret_cast<const char*>(text) : "NULL");
      }
      out.push_back(row);
    }
    sqlite3_finalize(st);
  }
  return out;
}

json put_change(const std::string& table, const std::string& id, const json& record) {
  return {{"op", "put"}, {"table", table}, {"id", id}, {"text", record.dump()}};
}

void put(OpenStore& store, const std::string& table, const json& record) {
  ok(store.state, "db_put", {{"table", table}, {"id", record["id"]}, {"data", record}});
}

TEST(Undo, PutsBackExactlyWhatEveryCommandChanged) {
  OpenStore store;
  for (int i = 0; i < 5; ++i) put(store, "contacts", {{"id", "c" + std::to_string(i)}, {"name", "Cliente"}});
  put(store, "invoices", {{"id", "f1"}, {"date", 7}, {"status", "sent"}});
  auto before = rows_of(store.db_path(), false);

  EXPECT_EQ(ok(store.state, "undo_take"), true);
  EXPECT_EQ(ok(store.state, "undo_changes"), 0);
  ok(store.state, "db_batch",
     {{"changes",
       {{{"op", "delete"}, {"table", "contacts"}, {"id", "c1"}},
        put_change("contacts", "c3", {{"id", "c3"}, {"name", "Cambiado"}}),
        put_change("items", "i1", {{"id", "i1"}, {"name", "Nuevo"}})}}});
  put(store, "contacts", {{"id", "c1"}, {"name", "Vuelto a crear"}});  // a new row, a new rowid
  ok(store.state, "db_delete", {{"table", "invoices"}, {"id", "f1"}});
  put(store, "communications", {{"id", "m1"}});
  EXPECT_EQ(ok(store.state, "undo_changes"), 4);

  EXPECT_EQ(ok(store.state, "undo_restore"), true);
  EXPECT_EQ(rows_of(store.db_path(), false), before);
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "communications"}, {"filter", nullptr}}), 1);

  // Still held, and still of that moment.
  ok(store.state, "db_delete", {{"table", "contacts"}, {"id", "c4"}});
  EXPECT_EQ(ok(store.state, "undo_restore"), true);
  EXPECT_EQ(rows_of(store.db_path(), false), before);
}

TEST(Undo, AWriteThatFailsLeavesItAsItWas) {
  OpenStore store;
  put(store, "contacts", {{"id", "c1"}, {"name", "Ana"}});
  RawDb(store.db_path()).exec("CREATE TRIGGER refuse BEFORE INSERT ON items BEGIN SELECT RAISE(ABORT, 'no'); END");
  ok(store.state, "undo_take");
  // The contact is changed, then the item fails in SQLite: the batch rolls back whole.
  EXPECT_FALSE(call(store.state, "db_batch",
                    {{"changes",
                      {put_change("contacts", "c1", {{"id", "c1"}, {"name", "Bea"}}),
                       put_change("items", "i1", {{"id", "i1"}, {"name", "Hora"}})}}})
                   .ok);
  EXPECT_EQ(ok(store.state, "undo_changes"), 0);
  put(store, "contacts", {{"id", "c1"}, {"name", "Bea"}});
  EXPECT_EQ(ok(store.state, "undo_changes"), 1);
  ok(store.state, "undo_restore");
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "c1"}})["name"], "Ana");
}

// What a run that failed leaves: an undo that holds no change is dropped, so a
// later change of a screen is never offered as the run's; one that holds a
// change stays, since it is then the only way back from it.
TEST(Undo, ADiscardOfAnUnchangedUndoKeepsOneThatHoldsChanges) {
  OpenStore store;
  ok(store.state, "undo_take");
  EXPECT_EQ(ok(store.state, "undo_discard", {{"unchanged", true}}), true);
  EXPECT_EQ(ok(store.state, "undo_changes"), nullptr);
  EXPECT_EQ(ok(store.state, "undo_discard", {{"unchanged", true}}), true);  // none held

  ok(store.state, "undo_take");
  put(store, "contacts", {{"id", "c1"}, {"name", "Ana"}});
  EXPECT_EQ(ok(store.state, "undo_discard", {{"unchanged", true}}), false);
  EXPECT_EQ(ok(store.state, "undo_changes"), 1);
  EXPECT_EQ(ok(store.state, "undo_restore"), true);
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "contacts"}, {"id", "c1"}}), nullptr);
}

TEST(Undo, NoneHeldAndNoDatabase) {
  OpenStore store;
  EXPECT_EQ(ok(store.state, "undo_restore"), false);
  EXPECT_EQ(ok(store.state, "undo_changes"), nullptr);
  brenvaldo::AppState closed;
  EXPECT_EQ(error(closed, "undo_take"), "DB not initialized");
  EXPECT_EQ(error(closed, "undo_restore"), "DB not initialized");
  EXPECT_EQ(ok(closed, "undo_discard"), true);
}

}  // namespace
