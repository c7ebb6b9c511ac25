/*
 * Checks the command dispatcher from outside. command_dispatcher returns whether it took the name
 * and hands the resulting Answer to a reply callback, which may run on another thread after it
 * returns; dispatch_and_wait gives the Answer back directly. An Answer carries ok and JSON text:
 * the result, or the error as a JSON string. Argument reading refuses wrong or missing keys with
 * exact texts, only thirteen exact names are host commands, a throwing reply stops neither the
 * caller nor later work, and many concurrent requests all get answered.
 */
#include "lib/commands/dispatch.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "lib/page/router.hpp"

using namespace brenvaldo;

namespace {

struct ArgCase {
  const char* command;
  const char* args;
  const char* rejection;  // exact text, as a JSON string
};

class ArgumentReading : public ::testing::TestWithParam<ArgCase> {};

// A fresh AppState has no data folder, yet the rows expect argument texts: reading the arguments
// fails before anything reaches the store. The error is JSON-encoded, so it is parsed back to text
// before comparing.
TEST_P(ArgumentReading, RejectsBeforeTheBodyRuns) {
  AppState state;
  const auto& c = GetParam();
  Answer answer = dispatch_and_wait(state, c.command, json::parse(c.args));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(json::parse(answer.json).get<std::string>(), c.rejection);
}

// Each row is rejected on the key named in its text; row one has a table but no id, so id is the
// key reported. 18446744073709551615 is 2^64-1, past the i64 maximum of 9223372036854775807, so it
// is an invalid value, where 2.5 and "3" are invalid types.
INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentReading,
    ::testing::Values(
        ArgCase{"db_get", R"({"table":"contacts"})",
                "invalid args `id` for command `db_get`: command db_get missing required key id"},
        ArgCase{"db_get", R"({"id":"x"})",
                "invalid args `table` for command `db_get`: command db_get missing required key table"},
        ArgCase{"db_get", R"({"table":5,"id":"x"})",
                "invalid args `table` for command `db_get`: invalid type: integer `5`, expected a string"},
        ArgCase{"db_get", R"({"table":null,"id":"x"})",
                "invalid args `table` for command `db_get`: invalid type: null, expected a string"},
        ArgCase{"db_put", R"({"table":"contacts","id":"a"})",
                "invalid args `data` for command `db_put`: command db_put missing required key data"},
        ArgCase{"db_query", R"({"table":"contacts","limit":2.5})",
                "invalid args `limit` for command `db_query`: invalid type: floating point `2.5`, expected i64"},
        ArgCase{"db_query", R"({"table":"contacts","limit":"3"})",
                "invalid args `limit` for command `db_query`: invalid type: string \"3\", expected i64"},
        ArgCase{"db_query", R"({"table":"contacts","limit":18446744073709551615})",
                "invalid args `limit` for command `db_query`: invalid value: integer `18446744073709551615`, "
                "expected i64"},
        ArgCase{"db_query", R"({"table":"contacts","orderBy":1})",
                "invalid args `orderBy` for command `db_query`: invalid type: integer `1`, expected a string"},
        ArgCase{"restore_backup", R"({})",
                "invalid args `backupPath` for command `restore_backup`: command restore_backup missing required "
                "key backupPath"},
        ArgCase{"init_data_folder", R"({"path":["/home"]})",
                "invalid args `path` for command `init_data_folder`: invalid type: sequence, expected a string"}));

// Matching is exact: case, surrounding spaces, a prefix, the empty name, the name without its _cmd
// suffix and a plugin name are all refused, and command_dispatcher returns false for them.
TEST(Dispatcher, TakesOnlyTheThirteenExactNames) {
  AppState state;
  for (const char* name :
       {"init_data_folder", "get_data_path", "check_db_integrity", "db_get", "db_put", "db_query", "db_delete",
        "db_count", "db_stats", "get_schema_version_cmd", "create_backup", "restore_backup", "list_backups"}) {
    EXPECT_TRUE(is_host_command(name)) << name;
  }
  for (const char* name : {"DB_GET", "db_get ", " db_get", "db_ge", "", "get_schema_version", "plugin:fs|read"}) {
    EXPECT_FALSE(is_host_command(name)) << name;
    EXPECT_FALSE(command_dispatcher(state, name, json::object(), [](Answer) {})) << name;
  }
  EXPECT_EQ(command_not_found("DB_GET"), "Command DB_GET not found");
}

// Null for data and for optional keys passes argument reading; without a data folder the body may
// still fail, but never with an "invalid args" text.
TEST(Dispatcher, AcceptsNullDataAndNullOptionals) {
  AppState state;
  // Argument reading passes; the body then answers on its own terms.
  for (auto [cmd, args] : {std::pair{"db_put", R"({"table":"contacts","id":"a","data":null})"},
                           std::pair{"db_query", R"({"table":"contacts","limit":null,"filter":null,"orderBy":null})"},
                           std::pair{"db_count", R"({"table":"contacts"})"}}) {
    Answer answer = dispatch_and_wait(state, cmd, json::parse(args));
    if (!answer.ok) {
      EXPECT_EQ(json::parse(answer.json).get<std::string>().find("invalid args"), std::string::npos);
    }
  }
}

// An array gives no keys at all; table is the key reported, so it is read before id.
TEST(Dispatcher, ArgumentsThatAreNotAnObjectCountAsMissing) {
  AppState state;
  Answer answer = dispatch_and_wait(state, "db_get", json::array());
  EXPECT_FALSE(answer.ok);
  EXPECT_NE(answer.json.find("missing required key table"), std::string::npos);
}

// Twenty replies that throw are queued, then a normal call must still get its answer; the wait
// polls up to 1000 times 5 ms for all twenty throws, and the shared counter outlives the test for
// late ones.
TEST(Dispatcher, AThrowingReplyDoesNotStopThePool) {
  // Outlives the test: the throwing tasks may still be finishing after it.
  static AppState state;
  auto thrown = std::make_shared<std::atomic<int>>(0);
  for (int i = 0; i < 20; ++i)
    ASSERT_TRUE(command_dispatcher(state, "db_stats", json::object(), [thrown](Answer) {
      ++*thrown;
      throw std::runtime_error("reply channel closed");
    }));
  Answer answer = dispatch_and_wait(state, "db_stats", json::object());
  EXPECT_FALSE(answer.json.empty());
  for (int i = 0; i < 1000 && thrown->load() < 20; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(thrown->load(), 20);
  EXPECT_TRUE(dispatch_and_wait(state, "get_data_path", json::object()).ok);
}

// A command that reaches neither the database nor a file is answered before
// the dispatcher returns, on the calling thread, with no worker in between.
TEST(Dispatcher, TheDataPathIsAnsweredWhereItIsAsked) {
  AppState state;
  std::optional<Answer> answer;
  std::thread::id answered_on;
  ASSERT_TRUE(command_dispatcher(state, "get_data_path", json::object(), [&](Answer a) {
    answered_on = std::this_thread::get_id();
    answer = std::move(a);
  }));
  // The answer is already set when command_dispatcher returns; "null" is what get_data_path gives
  // for a state with no folder.
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answered_on, std::this_thread::get_id());
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->json, "null");
  // A reply that throws there does not escape the dispatcher either.
  EXPECT_TRUE(command_dispatcher(state, "get_data_path", json::object(),
                                 [](Answer) { throw std::runtime_error("reply channel closed"); }));
}

// Four threads send 125 each, 500 in all. The atomic increment returns the new count, so exactly
// one reply sees 500 and sets the promise once; the 30 second wait bounds a lost answer.
TEST(Dispatcher, ConcurrentRequestsAllAnswer) {
  AppState state;
  constexpr int kRequests = 500;
  // Shared with the replies, which may still be running when the test ends.
  struct Tally {
    std::atomic<int> answered{0};
    std::promise<void> done;
  };
  auto tally = std::make_shared<Tally>();
  auto finished = tally->done.get_future();
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([&state, tally] {
      for (int i = 0; i < kRequests / 4; ++i) {
        command_dispatcher(state, "db_count", json{{"table", "contacts"}}, [tally](Answer) {
          if (++tally->answered == kRequests) tally->done.set_value();
        });
      }
    });
  }
  for (auto& s : senders) s.join();
  ASSERT_EQ(finished.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(tally->answered.load(), kRequests);
}

// A failure text travels JSON-encoded, its quotes escaped; success_raw passes its text unchanged,
// and success serializes the json, whose object keys nlohmann orders, so b and a come out as a
// then b.
TEST(Dispatcher, FailureTextTravelsAsAJsonString) {
  Outcome failure = Outcome::failure("DB \"x\" not initialized");
  Answer a = answer_from(failure);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(json::parse(a.json), "DB \"x\" not initialized");
  EXPECT_EQ(answer_from(Outcome::success_raw("[1,2]")).json, "[1,2]");
  EXPECT_EQ(answer_from(Outcome::success(json{{"b", 1}, {"a", 2}})).json, R"({"a":2,"b":1})");
}

}  // namespace
