// The development server, started as its own process on a free port.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <thread>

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

// One connection of a client written for the test, so that it can send
// each request exactly when the test says.
class Connection {
 public:
  explicit Connection(int port) : port_(port), fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    timeval wait{10, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }
  ~Connection() { close(fd_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool connected() const { return connected_; }

  // Sends one bridge call and reads its answer whole: its head (status line
  // and headers), or "" when the connection ended before any byte of it.
  std::string call() {
    const std::string body = R"({"cmd":"get_data_path","args":{}})";
    const std::string origin = "http://127.0.0.1:" + std::to_string(port_);
    const std::string request =
        "POST /ipc HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\nOrigin: " + origin +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    if (send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return "";
    std::string received;
    size_t head_end;
    while ((head_end = received.find("\r\n\r\n")) == std::string::npos)
      if (!receive(received)) return "";
    std::string head = received.substr(0, head_end + 2);
    std::smatch length;
    if (!std::regex_search(head, length, std::regex("Content-Length: (\\d+)", std::regex::icase))) return head;
    while (received.size() < head_end + 4 + std::stoul(length[1]))
      if (!receive(received)) return "";
    return head;
  }

  // True when the server ends the connection with nothing more to read.
  bool ended_by_server() {
    char byte;
    return recv(fd_, &byte, 1, 0) == 0;
  }

 private:
  bool receive(std::string& into) {
    char buffer[4096];
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
    return true;
  }

  int port_;
  int fd_;
  bool connected_ = false;
};

// The seconds a keep-alive answer says the connection stays open for, if it says so.
std::optional<int> kept_for(const std::string& head) {
  std::smatch m;
  if (!std::regex_search(head, m, std::regex("Keep-Alive: [^\r]*timeout=(\\d+)", std::regex::icase)))
    return std::nullopt;
  return std::stoi(m[1]);
}

bool says_close(const std::string& head) {
  return std::regex_search(head, std::regex("\r\nConnection: close\r\n", std::regex::icase));
}

// A client on a loaded machine may run late, by a second or more, at any
// moment of a connection: every request it writes into a connection the
// server still holds is answered. What an answer says of the connection
// holds: either it ends right after the answer, or it stays open at least
// as long as the answer says, so that a client reusing it at that limit
// (and a moment late) never races the server closing it.
TEST_F(DevServer, EveryRequestWrittenIntoAnOpenConnectionIsAnswered) {
  using namespace std::chrono_literals;
  const auto late = 1s;
  {
    SCOPED_TRACE("the first request, sent three seconds after connecting");
    Connection connection(port_);
    ASSERT_TRUE(connection.connected());
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(connection.call().rfind("HTTP/1.1 200", 0), 0u) << "closed before its first request";
  }
  {
    SCOPED_TRACE("the next request, at the end of the time the first answer left the connection open");
    Connection connection(port_);
    ASSERT_TRUE(connection.connected());
    std::string head = connection.call();
    ASSERT_EQ(head.rfind("HTTP/1.1 200", 0), 0u) << head;
    if (says_close(head)) {
      EXPECT_FALSE(kept_for(head)) << head;
      EXPECT_TRUE(connection.ended_by_server()) << "told to close, the connection stayed open";
    } else {
      auto seconds = kept_for(head);
      ASSERT_TRUE(seconds) << "a kept connection without its time-out: " << head;
      std::this_thread::sleep_for(std::chrono::seconds(*seconds) + late);
      EXPECT_EQ(connection.call().rfind("HTTP/1.1 200", 0), 0u) << "closed while the client could still use it";
    }
  }
}

}  // namespace
