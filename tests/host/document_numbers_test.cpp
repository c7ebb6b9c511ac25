// The yearly document numbers handed out by db_next_sequence: distinct and
// consecutive however many callers ask at once, and never a number that a
// stored document of the kind already bears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "lib/store/schema.hpp"
#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

// Asks for the next number of kind in year; tests compare the result with plain integers.
json next(AppState& state, const std::string& kind, int64_t year) {
  return ok(state, "db_next_sequence", {{"kind", kind}, {"year", year}});
}

// Counter rows are keyed "<kind>-<year>", e.g. "invoice-2026".
json counter(AppState& state, const std::string& key) {
  return ok(state, "db_get", {{"table", "counters"}, {"id", key}});
}

// The number is any JSON, not only text, so tests can also store numbers that are integers or
// objects.
void put_document(AppState& state, const std::string& table, const std::string& id, const json& number) {
  ok(state, "db_put", {{"table", table}, {"id", id}, {"data", {{"id", id}, {"number", number}, {"status", "sent"}}}});
}

// The allocator's query of `table` is planned through the table's number index.
void expect_numbers_read_through_index(RawDb& raw, const std::string& table) {
  // EXPLAIN QUERY PLAN yields one row per plan step with its detail text in column 3; the details
  // are joined and must name the table's number index, e.g. "INDEX idx_invoices_number".
  sqlite3_stmt* plan = nullptr;
  std::string sql = "EXPLAIN QUERY PLAN " + brenvaldo::document_numbers_between_sql(table);
  ASSERT_EQ(sqlite3_prepare_v2(raw.handle(), sql.c_str(), -1, &plan, nullptr), SQLITE_OK) << sql;
  std::string details;
  while (sqlite3_step(plan) == SQLITE_ROW) details += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
  sqlite3_finalize(plan);
  EXPECT_NE(details.find("INDEX idx_" + table + "_number"), std::string::npos) << details;
}

// 48 callers ask 5 times each; every fourth caller asks for quotes, 12 callers and 60 numbers, the
// other 36 for invoices, 180 numbers. Each caller's own numbers must rise, and each kind together
// must be exactly 1 to its count, with no gap or repeat.
TEST(DocumentNumbers, CallersAskingAtOnceGetDistinctConsecutiveSequences) {
  OpenStore store;
  constexpr int kCallers = 48, kEach = 5;
  std::vector<std::vector<int64_t>> got(kCallers);
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c)
    callers.emplace_back([&, c] {
      // Invoices and quotes interleaved: each kind keeps its own sequence.
      for (int i = 0; i < kEach; ++i) {
        brenvaldo::Answer answer = brenvaldo::dispatch_and_wait(
            store.state, "db_next_sequence", {{"kind", c % 4 == 0 ? "quote" : "invoice"}, {"year", 2026}});
        EXPECT_TRUE(answer.ok) << answer.json;
        if (answer.ok) got[c].push_back(json::parse(answer.json).get<int64_t>());
      }
    });
  for (auto& t : callers) t.join();

  std::vector<int64_t> invoices, quotes;
  for (int c = 0; c < kCallers; ++c) {
    EXPECT_TRUE(std::is_sorted(got[c].begin(), got[c].end())) << "caller " << c;
    auto& into = c % 4 == 0 ? quotes : invoices;
    into.insert(into.end(), got[c].begin(), got[c].end());
  }
  std::sort(invoices.begin(), invoices.end());
  std::sort(quotes.begin(), quotes.end());
  auto one_to = [](int64_t n) {
    std::vector<int64_t> v(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i + 1;
    return v;
  };
  // 48 × 5 × 3 / 4 = 180 invoices and 48 × 5 / 4 = 60 quotes.
  const int64_t invoice_count = int64_t{kCallers} * kEach * 3 / 4, quote_count = int64_t{kCallers} * kEach / 4;
  EXPECT_EQ(invoices, one_to(invoice_count));
  EXPECT_EQ(quotes, one_to(quote_count));
  // The counter row ends holding the last number handed out, with its id repeated as key.
  EXPECT_EQ(counter(store.state, "invoice-2026"),
            (json{{"id", "invoice-2026"}, {"key", "invoice-2026"}, {"value", invoice_count}}));
  EXPECT_EQ(counter(store.state, "quote-2026"),
            (json{{"id", "quote-2026"}, {"key", "quote-2026"}, {"value", quote_count}}));
}

// What the stored books hold before the invoice allocation of 2026.
struct SkipCase {
  const char* what;
  std::vector<std::string> invoices;  // the numbers the stored invoices bear
  const char* counter;                // the stored text of invoice-2026; nullptr: no row
  // The first number the allocation must hand out.
  int64_t expected;
};

class SkipsTakenNumbers : public ::testing::TestWithParam<SkipCase> {};

// The counter row is written by raw SQL, so texts the commands would never store, such as broken
// JSON, can be tried; SQLITE_TRANSIENT makes SQLite copy the bound text.
TEST_P(SkipsTakenNumbers, AndRecordsTheNewCounter) {
  const SkipCase& c = GetParam();
  OpenStore store;
  for (size_t i = 0; i < c.invoices.size(); ++i)
    put_document(store.state, "invoices", "f" + std::to_string(i), c.invoices[i]);
  if (c.counter) {
    RawDb raw(store.db_path());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw.handle(), "INSERT INTO counters (id, data) VALUES ('invoice-2026', ?1)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, c.counter, -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }
  EXPECT_EQ(next(store.state, "invoice", 2026), c.expected);
  EXPECT_EQ(counter(store.state, "invoice-2026"),
            (json{{"id", "invoice-2026"}, {"key", "invoice-2026"}, {"value", c.expected}}));
  // The counter now holds the number handed out: the next one follows it.
  EXPECT_EQ(next(store.state, "invoice", 2026), c.expected + 1);
}

// The next number is one past the larger of a usable counter and the highest stored number of that
// year and kind: counter 6 with 007 and 008 stored gives 9, counter 2 with 005 stored gives 6. A
// counter that is not JSON, holds text, a negative number, a fraction, no value or is no object is
// passed over, so only stored numbers count: -3 beside F2026-004 gives 5. Numbers compare by
// value, so 1000 beats 999 and the next is 1001.
INSTANTIATE_TEST_SUITE_P(
    Table, SkipsTakenNumbers,
    ::testing::Values(
        SkipCase{"a new year", {}, nullptr, 1},
        SkipCase{"the counter alone", {"F2026-001", "F2026-002"}, R"({"id":"invoice-2026","value":2})", 3},
        SkipCase{"four digits after 999", {}, R"({"value":999})", 1000},
        SkipCase{"numbers imported past the counter", {"F2026-007", "F2026-008"}, R"({"value":6})", 9},
        SkipCase{
            "a restore of older counters", {"F2026-001", "F2026-002", "F2026-003", "F2026-005"}, R"({"value":2})", 6},
        SkipCase{"a replace that emptied the counters", {"F2026-001", "F2026-002", "F2026-003"}, nullptr, 4},
        SkipCase{"a counter whose text is not JSON", {"F2026-001", "F2026-002"}, R"({"value":)", 3},
        SkipCase{"a counter holding a text", {"F2026-001"}, R"({"value":"seven"})", 2},
        SkipCase{"a counter holding a negative number", {"F2026-004"}, R"({"value":-3})", 5},
        SkipCase{"a counter holding a fraction", {}, R"({"value":2.5})", 1},
        SkipCase{"a counter without a value", {"F2026-001"}, R"({"id":"invoice-2026"})", 2},
        SkipCase{"a counter that is no object", {}, R"([7])", 1},
        SkipCase{"the highest by value, not by text", {"F2026-999", "F2026-1000", "F2026-998"}, R"({"value":5})", 1001},
        // Texts that no number handed out here can equal do not count.
        SkipCase{"other years, kinds and forms",
                 {"F2025-050", "P2026-010", "F2026-0042", "F2026-12", "F2026-", "F2026-01a", "(Borrador)",
                  "F2026-99999999999999999"},
                 nullptr,
                 1}),
    [](const auto& info) {
      // Parameter names may hold only letters, digits and underscores, so every other character of
      // the description becomes '_'.
      std::string name = info.param.what;
      std::replace_if(
          name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return name;
    });

// A number stored with white space around it or in small letters, as an
// import or a hand edit leaves it, is the number it spells.
struct SpellingCase {
  const char* what;
  const char* number;
  int64_t expected;
};

class CountsHoweverSpelt : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(CountsHoweverSpelt, TheNextNumberFollowsIt) {
  const SpellingCase& c = GetParam();
  OpenStore store;
  put_document(store.state, "invoices", "f1", c.number);
  EXPECT_EQ(next(store.state, "invoice", 2026), c.expected);
  // Counting reads the number as trimmed, but the stored text is left unchanged.
  EXPECT_EQ(ok(store.state, "db_get", {{"table", "invoices"}, {"id", "f1"}})["number"], c.number);
}

// Trimming covers tabs, line ends, the no-break space U+00A0 and the ideographic space U+3000, and
// a small f counts as F. What stays after trimming must still match exactly: an inner space, four
// digits with a leading zero, another year or a quote's P on an invoice each give 1.
INSTANTIATE_TEST_SUITE_P(Table, CountsHoweverSpelt,
                         ::testing::Values(SpellingCase{"a trailing space", "F2026-003 ", 4},
                                           SpellingCase{"a leading space", " F2026-003", 4},
                                           SpellingCase{"tabs and a line end", "\tF2026-007\r\n", 8},
                                           SpellingCase{"a no break space", "F2026-005\u00a0", 6},
                                           SpellingCase{"an ideographic space", "\u3000F2026-005", 6},
                                           SpellingCase{"a small letter", "f2026-001", 2},
                                           SpellingCase{"a small letter and spaces", "  f2026-010  ", 11},
                                           SpellingCase{"four digits and a space", "F2026-1000 ", 1001},
                                           // Once trimmed, still not a number the allocator writes.
                                           SpellingCase{"a space inside", "F2026 -003", 1},
                                           SpellingCase{"a zero past three digits", " F2026-0042", 1},
                                           SpellingCase{"another year", " f2025-009", 1},
                                           SpellingCase{"a quote's letter", "p2026-004 ", 1}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                           return name;
                         });

// " p2026-041\t" trims and capitalizes to P2026-041, so the next quote is 42.
TEST(DocumentNumbers, AQuoteNumberCountsHoweverSpelt) {
  OpenStore store;
  put_document(store.state, "quotes", "p1", " p2026-041\t");
  EXPECT_EQ(next(store.state, "quote", 2026), 42);
}

// The 2025 quote counter of 57 leaves 2026 alone; a P number stored on an invoice counts for
// neither kind, and quote numbers that are an integer or an object are skipped, so quotes of 2026
// continue from P2026-002 at 3 and invoices of 2026 start at 1.
TEST(DocumentNumbers, QuotesAndYearsKeepTheirOwnSequences) {
  OpenStore store;
  ok(store.state, "db_put",
     {{"table", "counters"},
      {"id", "quote-2025"},
      {"data", {{"id", "quote-2025"}, {"key", "quote-2025"}, {"value", 57}}}});
  put_document(store.state, "invoices", "f1", "P2026-004");  // an invoice's number never holds a quote's back
  put_document(store.state, "quotes", "p1", "P2026-002");
  put_document(store.state, "quotes", "p2", json(3));         // not a text
  put_document(store.state, "quotes", "p3", json::object());  // nor this
  EXPECT_EQ(next(store.state, "quote", 2026), 3);
  EXPECT_EQ(next(store.state, "invoice", 2026), 1);
  EXPECT_EQ(counter(store.state, "quote-2025")["value"], 57);
  EXPECT_EQ(next(store.state, "quote", 2025), 58);
  EXPECT_EQ(next(store.state, "quote", 999), 1);  // year 999 numbers as P0999-
  put_document(store.state, "quotes", "old", "P0999-001");
  EXPECT_EQ(next(store.state, "quote", 999), 2);
}

// A row with truncated JSON is written behind the store's back; a later db_put into the same table
// still succeeds, and the allocator passes the damaged row over, continuing from F2026-004 at 5.
TEST(DocumentNumbers, ADocumentThatIsNotJsonNeitherStopsWritesNorNumbering) {
  OpenStore store;
  put_document(store.state, "invoices", "f1", "F2026-003");
  {
    RawDb raw(store.db_path());
    raw.exec("INSERT INTO invoices (id, data) VALUES ('damaged', '{\"number\":\"F2026-0')");
  }
  put_document(store.state, "invoices", "f2", "F2026-004");
  EXPECT_EQ(next(store.state, "invoice", 2026), 5);
}

// Kinds match case-sensitively and only as "invoice" or "quote", so even the counters table name
// is refused; -1 and 10000 are out of range; a fractional or missing year fails argument reading.
// None of these writes a counter row, hence the count of 0.
TEST(DocumentNumbers, RefusesWhatIsNoKindOrYearAndWritesNothing) {
  OpenStore store;
  struct Case {
    json args;
    std::string error;
  };
  const Case cases[] = {
      {{{"kind", "Invoice"}, {"year", 2026}}, "Unknown document kind: Invoice, expected \"invoice\" or \"quote\""},
      {{{"kind", "counters"}, {"year", 2026}}, "Unknown document kind: counters, expected \"invoice\" or \"quote\""},
      {{{"kind", "invoice"}, {"year", -1}}, "Year out of range: -1"},
      {{{"kind", "invoice"}, {"year", 10000}}, "Year out of range: 10000"},
      {{{"kind", "invoice"}, {"year", 2026.5}},
       "invalid args `year` for command `db_next_sequence`: invalid type: floating point `2026.5`, expected i64"},
      {{{"kind", "invoice"}},
       "invalid args `year` for command `db_next_sequence`: command db_next_sequence missing required key year"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    EXPECT_EQ(error(store.state, "db_next_sequence", c.args), c.error);
  }
  EXPECT_EQ(ok(store.state, "db_count", {{"table", "counters"}}), 0);
  // 2^53 - 1 = 9007199254740991 is the largest integer a double holds exactly, and a counter at it
  // refuses to hand out the next.
  ok(store.state, "db_put",
     {{"table", "counters"},
      {"id", "invoice-2026"},
      {"data", {{"id", "invoice-2026"}, {"key", "invoice-2026"}, {"value", (int64_t{1} << 53) - 1}}}});
  EXPECT_EQ(error(store.state, "db_next_sequence", {{"kind", "invoice"}, {"year", 2026}}),
            "Counter invoice-2026 cannot go past 9007199254740991");

  // A state never given a data folder answers with the not-initialized error.
  AppState closed;
  EXPECT_EQ(error(closed, "db_next_sequence", {{"kind", "invoice"}, {"year", 2026}}), "DB not initialized");
}

}  // namespace

// A database whose number indexes an older version made, with the
// expression the allocator's query no longer repeats, gets them made again
// at its next open: the query is served by them and counts every number.
TEST(DocumentNumbers, AnOlderNumberIndexIsMadeAgainAtTheNextOpen) {
  // The store is closed, then the raw connection swaps both number indexes for ones built on the
  // older expression. Reopening the same folder in a fresh state rebuilds them and logs it;
  // sqlite_master then holds the schema's expression, the plan uses the index, and the spaced and
  // small-letter numbers are counted: 004 gives 5 and 009 gives 10.
  OpenStore store;
  put_document(store.state, "invoices", "f1", " F2026-004");
  put_document(store.state, "quotes", "p1", "p2026-009");
  store.end();
  RawDb(store.db_path())
      .exec(
          "DROP INDEX idx_invoices_number; DROP INDEX idx_quotes_number; CREATE INDEX idx_invoices_number ON invoices "
          "((CASE WHEN json_valid(data) THEN json_extract(data, '$.number') END)); CREATE INDEX idx_quotes_number ON "
          "quotes ((CASE WHEN json_valid(data) THEN json_extract(data, '$.number') END))");
  AppState reopened;
  LogCapture log;
  ok(reopened, "init_data_folder", {{"path", store.dir.path().string()}});
  EXPECT_TRUE(contains(log.finish(), "[Brenvaldo] Index idx_invoices_number made again as the schema has it"));
  RawDb raw(store.db_path());
  for (const std::string table : {"invoices", "quotes"}) {
    EXPECT_EQ(raw.text("SELECT sql FROM sqlite_master WHERE name = 'idx_" + table + "_number'"),
              "CREATE INDEX idx_" + table + "_number ON " + table + " (" +
                  std::string(brenvaldo::kDocumentNumberExpression) + ")");
    expect_numbers_read_through_index(raw, table);
  }
  EXPECT_EQ(ok(reopened, "db_next_sequence", {{"kind", "invoice"}, {"year", 2026}}), 5);
  EXPECT_EQ(ok(reopened, "db_next_sequence", {{"kind", "quote"}, {"year", 2026}}), 10);
  // Made once: the open after leaves them as they are.
  LogCapture again;
  // The second open of the same folder finds the indexes matching and logs nothing about making
  // them again.
  ok(reopened, "init_data_folder", {{"path", store.dir.path().string()}});
  EXPECT_FALSE(contains(again.finish(), "made again"));
}

// The allocator reads the numbers through each table's `number` index: a
// query whose expression drifted from the index's would still answer, only
// by reading every record.
TEST(DocumentNumbers, TheRangeOfNumbersIsReadThroughTheTablesNumberIndex) {
  // A freshly created store must already plan both tables' number queries through their indexes.
  OpenStore store;
  RawDb raw(store.db_path());
  for (const std::string table : {"invoices", "quotes"}) {
    expect_numbers_read_through_index(raw, table);
  }
}
