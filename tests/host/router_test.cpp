// The one request router as both front doors use it: which requests reach a
// host command, which a plug-in operation, and what every refusal says.
#include "lib/page/router.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "lib/page/serve_asset.hpp"

using namespace brenvaldo;

namespace {

// Builds the envelope text for the answer and parses it back, so the tests compare whole envelopes
// as json values, where key order and spacing do not matter.
json decoded(const Answer& answer) { return json::parse(envelope_json(answer)); }

class Routing : public ::testing::Test {
 protected:
  // Every route needs the state and page-host pointers set first. config_dir is the value that
  // path|resolve_directory answers for AppConfig in the case table below.
  void SetUp() override {
    host_.config_dir = "/home/ana/.config/com.brenvaldo.ostrel";
    router_.state = &state_;
    router_.page_host = &host_;
  }
  // Parses the text as a front door would. If the text does not parse, the test failure is
  // recorded and null json is returned, so the case also fails its comparison instead of reading
  // an empty result.
  json call(const char* text) {
    auto request = read_request_message(text);
    EXPECT_TRUE(request) << text;
    return request ? decoded(router_.route_and_wait(std::move(*request))) : json();
  }

  AppState state_;
  PageHost host_;
  Router router_;
};

TEST_F(Routing, EachNameReachesItsOwnKind) {
  struct Case {
    const char* request;
    json envelope;
  };
  for (const auto& c : {
           // A request without "args" answers the same as one with an empty object. get_data_path
           // answers null because no data folder has been opened in this state.
           Case{R"({"cmd":"get_data_path","args":{}})", {{"ok", true}, {"value", nullptr}}},
           Case{R"({"cmd":"get_data_path"})", {{"ok", true}, {"value", nullptr}}},
           Case{R"({"cmd":"db_get","args":{"table":"contacts"}})",
                {{"ok", false},
                 {"error", "invalid args `id` for command `db_get`: command db_get missing required key id"}}},
           Case{R"({"cmd":"plugin:path|resolve_directory","args":{"directory":"AppConfig"}})",
                {{"ok", true}, {"value", "/home/ana/.config/com.brenvaldo.ostrel"}}},
           Case{R"({"cmd":"plugin:shell|execute","args":{}})",
                {{"ok", false}, {"error", "plugin:shell|execute not allowed: window main has no grant for it"}}},
           Case{R"({"cmd":"plugin:path","args":{}})", {{"ok", false}, {"error", "Command plugin:path not found"}}},
           Case{R"({"cmd":"DB_GET","args":{}})", {{"ok", false}, {"error", "Command DB_GET not found"}}},
           Case{R"({"cmd":"","args":{}})", {{"ok", false}, {"error", "Command  not found"}}},
       }) {
    // The table also fixes these rules: a plug-in name without "|operation" is unknown, names are
    // case-sensitive, and an empty name still fills the message, which leaves two spaces in it.
    EXPECT_EQ(call(c.request), c.envelope) << c.request;
  }
}

TEST_F(Routing, PlugInOperationsRunWhereTheTransportSays) {
  std::vector<std::function<void()>> queued;
  // The runner keeps each operation instead of running it. So the plug-in reply can only arrive
  // once the test invokes the queued operation itself.
  router_.run_operation = [&](std::function<void()> op) { queued.push_back(std::move(op)); };
  std::optional<Answer> answered;
  auto reply = [&](Answer a) { answered = std::move(a); };

  router_.route({"plugin:path|join", {{"paths", {"/home", "ana"}}}}, reply);
  ASSERT_FALSE(answered) << "ran before the transport let it";
  ASSERT_EQ(queued.size(), 1u);
  queued.front()();
  ASSERT_TRUE(answered);
  // The join operation puts one separator between the two pieces.
  EXPECT_EQ(decoded(*answered), (json{{"ok", true}, {"value", "/home/ana"}}));

  // Host commands and unknown names never go through the runner.
  EXPECT_TRUE(router_.route_and_wait({"get_data_path", json::object()}).ok);
  EXPECT_FALSE(router_.route_and_wait({"nothing", json::object()}).ok);
  // The queue still holds only the join, so neither the host command nor the unknown name was
  // handed to run_operation.
  EXPECT_EQ(queued.size(), 1u);
}

TEST_F(Routing, HostCommandsAnswerFromAWorkerThread) {
  std::thread::id answered_on;
  auto answer = wait_for_reply([&](ReplyFn reply) {
    // The reply is wrapped to record the thread it runs on before passing the answer to
    // wait_for_reply. db_stats with no database open fails with "DB not initialized".
    router_.route({"db_stats", json::object()}, [&, reply](Answer a) {
      answered_on = std::this_thread::get_id();
      reply(std::move(a));
    });
  });
  EXPECT_EQ(decoded(answer), (json{{"ok", false}, {"error", "DB not initialized"}}));
  EXPECT_NE(answered_on, std::this_thread::get_id());
}

// Except the one that reads only the path: answered before route returns.
TEST_F(Routing, TheDataPathAnswersOnTheCallingThread) {
  std::thread::id answered_on;
  std::optional<Answer> answer;
  router_.route({"get_data_path", json::object()}, [&](Answer a) {
    answered_on = std::this_thread::get_id();
    answer = std::move(a);
  });
  // This check runs straight after route, with nothing waiting in between, so the answer must
  // already have been given inside route.
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(decoded(*answer), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(answered_on, std::this_thread::get_id());
}

TEST_F(Routing, AReplyDroppedUnansweredAnswersAFailureOnce) {
  // A handler that takes the request and keeps nothing of it, and a runner
  // that discards its operations: the page still gets its one answer.
  router_.command_handler = [](AppState&, std::string_view, json, ReplyFn) { return true; };
  router_.run_operation = [](std::function<void()>) {};
  // The names take both paths: the host command goes through the swallowing command_handler and
  // the plug-in operation through the discarding runner. Each gets exactly one failure answer,
  // already there when route returns.
  for (const char* name : {"get_data_path", "plugin:path|join"}) {
    std::vector<Answer> answers;
    router_.route({name, json::object()}, [&](Answer a) { answers.push_back(std::move(a)); });
    ASSERT_EQ(answers.size(), 1u) << name;
    EXPECT_EQ(decoded(answers[0]),
              (json{{"ok", false}, {"error", std::string("Command ") + name + " ended without an answer"}}));
  }
  // route_and_wait would otherwise wait for ever.
  EXPECT_FALSE(router_.route_and_wait({"db_stats", json::object()}).ok);
}

TEST_F(Routing, OnlyTheFirstAnswerOfAReplyGoesThrough) {
  router_.command_handler = [](AppState&, std::string_view, json, ReplyFn reply) {
    // The thread is joined before the handler returns, so both reply calls have finished when
    // route returns. Only "1" may be recorded.
    std::thread([reply] {
      reply(Answer{true, "1"});
      reply(Answer{true, "2"});
    }).join();
    return true;
  };
  std::vector<std::string> answers;
  router_.route({"get_data_path", json::object()}, [&](Answer a) { answers.push_back(a.json); });
  EXPECT_EQ(answers, std::vector<std::string>{"1"});
}

TEST(RequestParsing, MalformedRequestsAreRefusedWithOneText) {
  for (const char* text :
       {"", "null", "[]", "\"db_get\"", R"({"args":{}})", R"({"cmd":5})", R"({"cmd":null})", R"({"cmd":"db_get")"}) {
    auto request = read_request_message(text);
    ASSERT_FALSE(request) << text;
    EXPECT_EQ(request.error(), "expected {\"cmd\": name, \"args\": object}") << text;
  }
}

TEST(Envelope, CarriesTheValueOrThePlainErrorText) {
  // Answer.json already holds serialized JSON and is inserted unquoted as the value. A failure's
  // text becomes a JSON string with its inner quotes escaped.
  EXPECT_EQ(envelope_json(Answer{true, R"({"a":1})"}), R"({"ok":true,"value":{"a":1}})");
  EXPECT_EQ(envelope_json(failure_answer("DB \"x\" not initialized")),
            R"({"ok":false,"error":"DB \"x\" not initialized"})");
}

TEST(ServeAsset, PagesGetThePolicyAndAFreshNonce) {
  const AssetTable& table = embedded_assets();
  AssetResponse page = serve_asset(table, "/settings");
  EXPECT_EQ(page.status, 200);
  EXPECT_TRUE(page.html);
  EXPECT_EQ(page.content_type(), "text/html; charset=utf-8");
  auto header = [](const AssetResponse& r, const std::string& name) {
    for (auto& [n, v] : r.headers)
      if (n == name) return v;
    return std::string();
  };
  EXPECT_EQ(header(page, "X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(header(page, "Cache-Control"), "no-store");
  std::string policy = header(page, "Content-Security-Policy");
  auto at = policy.find("'nonce-");
  ASSERT_NE(at, std::string::npos) << policy;
  // Skips the 7 characters of "'nonce-" and stops at the next quote. For example, "'nonce-abc'"
  // yields "abc".
  std::string nonce = policy.substr(at + 7, policy.find('\'', at + 7) - at - 7);
  EXPECT_NE(page.body.find("<style nonce=\"" + nonce + "\">"), std::string::npos);
  // A second page served afterwards must not carry the same nonce, so each HTML response gets its
  // own.
  EXPECT_EQ(serve_asset(table, "/").body.find(nonce), std::string::npos) << "nonce reused";

  AssetResponse missing = asset_not_found();
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "Not found");
  EXPECT_EQ(header(missing, "X-Content-Type-Options"), "nosniff");
  // The 404 response keeps nosniff but carries no Content-Security-Policy at all.
  EXPECT_EQ(header(missing, "Content-Security-Policy"), "");
}

}  // namespace
