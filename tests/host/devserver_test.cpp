// The development server, started as its own process on a free port.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "child_process.hpp"

namespace {

using nlohmann::json;

class DevServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    config_home_ = std::filesystem::temp_directory_path() / ("devserver-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(config_home_);
    server_ = new testing_support::ChildProcess(DEVSERVER_PATH, {"--port", "0"},
                                                {"XDG_CONFIG_HOME=" + config_home_.string()});
    std::smatch m;
    std::string line = server_->read_line();
    std::regex address("http://127\\.0\\.0\\.1:(\\d+)/");
    ASSERT_TRUE(std::regex_search(line, m, address)) << line;
    port_ = std::stoi(m[1]);
  }
  static void TearDownTestSuite() {
    delete server_;
    std::filesystem::remove_all(config_home_);
  }
  httplib::Client client() { return httplib::Client("127.0.0.1", port_); }
  std::string own_origin() { return "http://127.0.0.1:" + std::to_string(port_); }

  static inline testing_support::ChildProcess* server_ = nullptr;
  static inline int port_ = 0;
  static inline std::filesystem::path config_home_;
};

TEST_F(DevServer, ServesTheHostPageWithThePolicyAndAFreshNonce) {
  auto c = client();
  auto first = c.Get("/");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->get_header_value("Content-Type"), "text/html; charset=utf-8");
  std::string policy = first->get_header_value("Content-Security-Policy");
  EXPECT_EQ(policy.rfind("default-src 'self'; style-src 'self' 'unsafe-inline' 'nonce-", 0), 0u) << policy;
  EXPECT_NE(policy.find("; script-src 'self'"), std::string::npos);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(policy, m, std::regex("'nonce-([^']+)'")));
  std::string nonce = m[1];
  EXPECT_NE(first->body.find("<style nonce=\"" + nonce + "\">"), std::string::npos);
  EXPECT_EQ(first->body.find("__BRENVALDO_STYLE_NONCE__"), std::string::npos);

  auto second = c.Get("/index.html");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->body.find("<style nonce=\"" + nonce + "\">"), std::string::npos) << "nonce reused";
}

TEST_F(DevServer, ScreenPathsGetTheHostPage) {
  auto c = client();
  for (const char* path : {"/settings", "/invoices/abc", "/settings/email-templates/x"}) {
    auto res = c.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 200) << path;
    EXPECT_NE(res->body.find("<div id=\"root\"></div>"), std::string::npos) << path;
    EXPECT_TRUE(res->has_header("Content-Security-Policy")) << path;
  }
}

TEST_F(DevServer, ScriptsHaveAScriptType) {
  auto c = client();
  auto page = c.Get("/");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(page->body, m, std::regex("src=\"(/assets/[^\"]+\\.js)\"")));
  auto script = c.Get(m[1].str());
  ASSERT_TRUE(script);
  EXPECT_EQ(script->status, 200);
  EXPECT_EQ(script->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
  EXPECT_FALSE(script->has_header("Content-Security-Policy"));

  // Loopback answers go out as they are: compressing them costs more than it saves.
  auto offered = c.Get(m[1].str(), httplib::Headers{{"Accept-Encoding", "br, gzip"}});
  ASSERT_TRUE(offered);
  EXPECT_FALSE(offered->has_header("Content-Encoding"));
  EXPECT_EQ(offered->body, script->body);
}

TEST_F(DevServer, IpcAnswersWithAnEnvelope) {
  auto c = client();
  httplib::Headers origin{{"Origin", own_origin()}};
  auto res = c.Post("/ipc", origin, R"({"cmd":"DB_GET","args":{}})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(json::parse(res->body), (json{{"ok", false}, {"error", "Command DB_GET not found"}}));

  res = c.Post("/ipc", origin, R"({"cmd":"db_get","args":{"table":"contacts"}})", "application/json");
  ASSERT_TRUE(res);
  auto body = json::parse(res->body);
  EXPECT_EQ(body["ok"], false);
  EXPECT_EQ(body["error"], "invalid args `id` for command `db_get`: command db_get missing required key id");
}

TEST_F(DevServer, IpcRefusesForeignCallers) {
  auto c = client();
  const std::string body = R"({"cmd":"get_data_path","args":{}})";
  auto foreign = c.Post("/ipc", httplib::Headers{{"Origin", "http://evil.example"}}, body, "application/json");
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 403);

  auto other_port = c.Post("/ipc", httplib::Headers{{"Origin", "http://127.0.0.1:1"}}, body, "application/json");
  ASSERT_TRUE(other_port);
  EXPECT_EQ(other_port->status, 403);

  auto form = c.Post("/ipc", httplib::Headers{{"Origin", own_origin()}}, body, "text/plain");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->status, 415);

  httplib::Client rebound("127.0.0.1", port_);
  rebound.set_default_headers({{"Host", "attacker.example:" + std::to_string(port_)}});
  auto res = rebound.Get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 403);
}

}  // namespace
