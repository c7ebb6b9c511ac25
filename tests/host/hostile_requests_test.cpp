// Requests no page of ours sends, against a real development server: deep
// nesting, oversized messages and idle connections must leave it serving.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>
#include <vector>

#include "child_process.hpp"
#include "lib/runtime/json_limits.hpp"
#include "store_support.hpp"

namespace {

using nlohmann::json;
using store_testing::TempDir;

// The exact refusal for nesting too deep, compared whole against both the reader's error and the
// server's answer.
const std::string kTooDeep = "JSON nested too deeply: more than 512 levels of arrays and objects";

// Returns `depth` opening brackets followed by as many closing ones, nested exactly `depth` deep;
// for example, a depth of 2 gives "[[]]".
std::string nested_array(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct DepthCase {
  std::string text;
  size_t limit;
  bool within;
};

TEST(JsonDepth, CountsBracketsOutsideStringsOnly) {
  // Brackets inside strings are skipped, and a backslash escapes the next character. In
  // `["\\\"[[[[", [[]]]` the string holds an escaped backslash and an escaped quote, so it ends
  // only after the brackets, and `[[]]` then reaches depth 3, over the limit of 2. Surplus closers
  // and an unterminated string do not raise the depth.
  const DepthCase cases[] = {
      {"[]", 1, true},
      {"[[]]", 1, false},
      {R"({"a":{"b":[1,2]}})", 3, true},
      {R"({"a":{"b":[1,2]}})", 2, false},
      {R"(["[[[[[[", "{{{{"])", 1, true},
      {R"(["a\"[[[[", "\\", [[]]])", 3, true},
      {R"(["\\\"[[[[", [[]]])", 2, false},
      {R"(["\\"])", 1, true},
      {"]]]][[", 2, true},
      {"[\"unterminated [[[[", 1, true},
      {nested_array(512), 512, true},
      {nested_array(513), 512, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(brenvaldo::json_depth_within(c.text, c.limit), c.within) << c.text << " limit " << c.limit;
}

struct MessageCase {
  const char* what;
  std::string text;
  // An empty error means the message must be read without error.
  std::string error;  // empty: read
};

TEST(RequestMessage, IsReadWithinTheLimitsOrRefusedInWords) {
  const std::string malformed = brenvaldo::kMalformedMessage;
  // The size error reports the received size, here one over the cap, and then the cap.
  const std::string too_large = "Message too large: " + std::to_string(brenvaldo::kMaxMessageBytes + 1) +
                                " bytes, the limit is " + std::to_string(brenvaldo::kMaxMessageBytes) + " bytes";
  const MessageCase cases[] = {
      {"a command with arguments", R"({"cmd":"db_get","args":{"table":"contacts","id":"a"}})", ""},
      {"no arguments", R"({"cmd":"get_data_path"})", ""},
      {"not JSON", "{cmd: db_get}", malformed},
      {"invalid UTF-8", "{\"cmd\":\"db_get\",\"args\":{\"id\":\"\xff\xfe\"}}", malformed},
      {"a NUL byte", std::string("{\"cmd\":\"db_get\0\"}", 18), malformed},
      {"a number for the name", R"({"cmd":7,"args":{}})", malformed},
      {"an array", R"(["db_get",{}])", malformed},
      {"deep arguments", R"({"cmd":"db_get","args":)" + nested_array(600) + "}", kTooDeep},
      {"one byte too many", std::string(brenvaldo::kMaxMessageBytes + 1, ' '), too_large},
  };
  for (const auto& c : cases) {
    auto read = brenvaldo::read_request_message(c.text);
    EXPECT_EQ(read.ok(), c.error.empty()) << c.what;
    if (!read.ok()) {
      EXPECT_EQ(read.error(), c.error) << c.what;
    }
  }
}

class HostileRequests : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One server and its two folders are shared by every test in the suite. They are created here
    // and deleted in TearDownTestSuite, with the server deleted before the folders.
    config_home_ = new TempDir("hostile-config-");
    data_ = new TempDir("hostile-data-");
    server_ = new testing_support::ChildProcess(DEVSERVER_PATH, {"--port", "0"},
                                                {"XDG_CONFIG_HOME=" + config_home_->path().string()});
    std::smatch m;
    std::string line = server_->read_line();
    ASSERT_TRUE(std::regex_search(line, m, std::regex("http://127\\.0\\.0\\.1:(\\d+)/"))) << line;
    port_ = std::stoi(m[1]);
    // Opening a data folder first lets the database commands in later tests run.
    auto opened = ipc(R"({"cmd":"init_data_folder","args":{"path":)" + json(data_->path().string()).dump() + "}}");
    ASSERT_EQ(opened["ok"], true) << opened.dump();
  }
  static void TearDownTestSuite() {
    delete server_;
    delete data_;
    delete config_home_;
  }

  // Posts a message text to /ipc; the decoded envelope, or null without an answer.
  static json ipc(const std::string& body, int* status = nullptr) {
    // A new client is made for each call. Long timeouts leave room for very large bodies. The
    // Origin header names the server's own address. Parsing with exceptions off yields a discarded
    // value for a body that is not JSON.
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(120, 0);
    c.set_write_timeout(120, 0);
    auto res = c.Post("/ipc", httplib::Headers{{"Origin", "http://127.0.0.1:" + std::to_string(port_)}}, body,
                      "application/json");
    if (!res) return nullptr;
    // The status is written only when a response arrived.
    if (status) *status = res->status;
    return json::parse(res->body, nullptr, false);
  }
  static int connect_to_server() {
    // A plain blocking socket connected to the loopback port, for sending bytes that httplib would
    // not send.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
  }
  static void expect_serving() {
    // A small command must still come back with `ok` true after each hostile request.
    json alive = ipc(R"({"cmd":"get_data_path","args":{}})");
    ASSERT_EQ(alive["ok"], true) << "the server no longer answers: " << alive.dump();
  }

  // Shared across the suite; the port comes from the first line the server prints.
  static inline testing_support::ChildProcess* server_ = nullptr;
  static inline TempDir* config_home_ = nullptr;
  static inline TempDir* data_ = nullptr;
  static inline int port_ = 0;
};

struct NestingCase {
  const char* what;
  std::string message;
};

TEST_F(HostileRequests, DeepNestingIsRefusedAndNothingIsWritten) {
  const NestingCase cases[] = {
      {"record nested 52,000 deep",
       R"({"cmd":"db_put","args":{"table":"contacts","id":"deep","data":)" + nested_array(52000) + "}}"},
      {"extra argument nested 300,000 deep",
       R"({"cmd":"get_data_path","args":{"extra":)" + nested_array(300000) + "}}"},
      {"objects nested 100,000 deep", R"({"cmd":"db_put","args":{"table":"contacts","id":"deep","data":)" +
                                          [] {
                                            std::string s;
                                            // Each pass opens one object, and the 100,000 closing
                                            // braces after the "1" close them all.
                                            for (int i = 0; i < 100000; ++i) s += R"({"a":)";
                                            return s + "1" + std::string(100000, '}');
                                          }() +
                                          "}}"},
      {"record one level past the limit",
       R"({"cmd":"db_put","args":{"table":"contacts","id":"deep","data":)" + nested_array(511) + "}}"},
  };
  for (const auto& c : cases) {
    int status = 0;
    json answer = ipc(c.message, &status);
    EXPECT_EQ(status, 400) << c.what;
    EXPECT_EQ(answer, (json{{"ok", false}, {"error", kTooDeep}})) << c.what;
    expect_serving();
  }
  // No refused `db_put` stored its record.
  json stored = ipc(R"({"cmd":"db_get","args":{"table":"contacts","id":"deep"}})");
  EXPECT_EQ(stored, (json{{"ok", true}, {"value", nullptr}}));
}

TEST_F(HostileRequests, NestingWithinTheLimitAndBracketsInTextsAreStored) {
  // The 100,000 brackets sit inside a string and do not count. The three enclosing objects plus
  // 500 arrays make a depth of 503, within the limit.
  std::string record =
      R"({"id":"nest","brackets":")" + std::string(100000, '[') + R"(","deep":)" + nested_array(500) + "}";
  json put = ipc(R"({"cmd":"db_put","args":{"table":"contacts","id":"nest","data":)" + record + "}}");
  ASSERT_EQ(put["ok"], true) << put.dump().substr(0, 200);
  json got = ipc(R"({"cmd":"db_get","args":{"table":"contacts","id":"nest"}})");
  ASSERT_EQ(got["ok"], true);
  EXPECT_EQ(got["value"]["brackets"].get<std::string>().size(), 100000u);
}

TEST(RequestMessage, ARecordOf40MiBStillTravels) {
  store_testing::OpenStore store;
  // `40u << 20` is 41,943,040 bytes. The message read here is built around it, so reading it shows
  // such a message falls within the cap.
  std::string logo(40u << 20, 'x');
  auto put = brenvaldo::read_request_message(
      R"({"cmd":"db_put","args":{"table":"items","id":"big","data":{"id":"big","logo":")" + logo + "\"}}}");
  ASSERT_TRUE(put.ok()) << put.error();
  // The reader's output goes straight to dispatch, without the HTTP server in between.
  EXPECT_TRUE(brenvaldo::dispatch_and_wait(store.state, put->cmd, std::move(put->args)).ok);
  json stored = store_testing::ok(store.state, "db_get", {{"table", "items"}, {"id", "big"}});
  EXPECT_EQ(stored["logo"].get<std::string>().size(), logo.size());
}

TEST_F(HostileRequests, MessagesPastTheCapAreRefusedBeforeTheyAreRead) {
  // A body announced one byte past the cap is refused with the limit in words, before it is read.
  int fd = connect_to_server();
  // Only the head and the start of a body are sent. Content-Length announces one byte over the
  // cap, so the answer must come from the header alone.
  std::string head = "POST /ipc HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                     "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
                     std::to_string(brenvaldo::kMaxMessageBytes + 1) + "\r\n\r\n{\"cmd\":";
  ASSERT_EQ(send(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  std::string response;
  char buffer[4096];
  // Reads until the server closes the connection, as the request asked.
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) response.append(buffer, static_cast<size_t>(n));
  close(fd);
  EXPECT_EQ(response.rfind("HTTP/1.1 413", 0), 0u) << response;
  // The body starts after the blank line that ends the head.
  std::string body = response.substr(response.find("\r\n\r\n") + 4);
  EXPECT_EQ(json::parse(body, nullptr, false),
            (json{{"ok", false},
                  {"error", "Message too large: " + std::to_string(brenvaldo::kMaxMessageBytes + 1) +
                                " bytes, the limit is " + std::to_string(brenvaldo::kMaxMessageBytes) + " bytes"}}));
  expect_serving();
}

TEST_F(HostileRequests, IdleConnectionsDoNotStarveTheServer) {
  // Connections that send nothing, or half a request, and stay open.
  std::vector<int> idle;
  for (int i = 0; i < 40; ++i) {
    int fd = connect_to_server();
    // Paced, so that the listen queue never overflows (a dropped SYN is retried a second later).
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Odd-numbered connections send a request line and one header line, then nothing more.
    if (i % 2) {
      const char partial[] = "POST /ipc HTTP/1.1\r\nHost: 127.0.0.1\r\n";
      ASSERT_GT(send(fd, partial, sizeof partial - 1, 0), 0);
    }
    idle.push_back(fd);
  }
  // Well before the idle ones time out, a request still gets its answer.
  httplib::Client c("127.0.0.1", port_);
  // One-second timeouts: the answer must come long before any idle connection would be dropped.
  c.set_read_timeout(1, 0);
  c.set_connection_timeout(1, 0);
  auto res = c.Post("/ipc", httplib::Headers{{"Origin", "http://127.0.0.1:" + std::to_string(port_)}},
                    R"({"cmd":"get_data_path","args":{}})", "application/json");
  EXPECT_TRUE(res) << "no answer while idle connections are open";
  for (int fd : idle) close(fd);
}

TEST_F(HostileRequests, ConnectionsOpenedAtOnceAreAllQueued) {
  // A page opens many connections at once (a restore reads 15 tables in
  // parallel). While the server accepts none of them, the kernel still
  // completes each handshake into the listen queue; one that did not fit
  // would have its SYN dropped and resent a second later.
  constexpr int kConnections = 40;
  // While the server is stopped, it accepts nothing, so every connection that completes does so
  // only in the kernel's listen queue.
  ASSERT_EQ(kill(server_->pid(), SIGSTOP), 0);
  std::vector<pollfd> pending;
  for (int i = 0; i < kConnections; ++i) {
    // Non-blocking, so each connect returns at once (0 or EINPROGRESS) and all 40 can be started
    // together.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int rc = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    EXPECT_TRUE(rc == 0 || errno == EINPROGRESS);
    // POLLOUT on a connecting socket marks the handshake as complete.
    pending.push_back({fd, POLLOUT, 0});
  }
  int connected = 0;
  // Polls in 50 ms steps for up to 500 ms, recounting the completed connections after each step.
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
       std::chrono::steady_clock::now() < deadline && connected < kConnections;) {
    poll(pending.data(), pending.size(), 50);
    connected = 0;
    for (auto& p : pending) connected += (p.revents & POLLOUT) ? 1 : 0;
  }
  // The server is resumed before the count is checked, so the rest of the test runs against a
  // working server.
  EXPECT_EQ(kill(server_->pid(), SIGCONT), 0);
  EXPECT_EQ(connected, kConnections) << "connections left outside the listen queue";
  // Every queued connection is then served.
  const std::string request = "POST /ipc HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                              "\r\nOrigin: http://127.0.0.1:" + std::to_string(port_) +
                              "\r\nContent-Type: application/json\r\nContent-Length: 33\r\nConnection: close\r\n\r\n"
                              R"({"cmd":"get_data_path","args":{}})";
  for (auto& p : pending) {
    int flags = fcntl(p.fd, F_GETFL);
    // Each socket goes back to blocking with a 10-second receive timeout, so a connection that is
    // never served fails instead of hanging.
    fcntl(p.fd, F_SETFL, flags & ~O_NONBLOCK);
    timeval wait{10, 0};
    setsockopt(p.fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ASSERT_EQ(send(p.fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    char head[12] = {};
    // MSG_WAITALL waits for all 12 bytes, the length of "HTTP/1.1 200".
    EXPECT_EQ(recv(p.fd, head, sizeof head, MSG_WAITALL), static_cast<ssize_t>(sizeof head));
    EXPECT_EQ(std::string(head, sizeof head), "HTTP/1.1 200");
    close(p.fd);
  }
  expect_serving();
}

// Connections that hold a request open without finishing it, as a careless
// or hostile local client does: one that says nothing, one that sends its
// request line and then one header line every two seconds, and one that
// sends its head and then its body a byte every two seconds.
class HeldConnections {
 public:
  HeldConnections(int port, int idle, int head_tricklers, int body_tricklers) : port_(port) {
    // Raises the soft limit on open files to at least 4096 where the hard limit allows it, so that
    // hundreds of sockets can be held.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    setrlimit(RLIMIT_NOFILE, &files);
    const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    // A connection that fails to open returns -1 and is not recorded, so `opened()` counts only
    // those that connected.
    for (int i = 0; i < idle; ++i) open("");
    for (int i = 0; i < head_tricklers; ++i) heads_.push_back(open("GET / HTTP/1.1\r\n" + host));
    for (int i = 0; i < body_tricklers; ++i)
      bodies_.push_back(
          open("POST /ipc HTTP/1.1\r\n" + host + "Content-Type: application/json\r\nContent-Length: 1000\r\n\r\n{"));
    // About every two seconds, each head trickler gets a new header line and each body trickler
    // one more byte. The sleep is split into 100 ms steps so that a stop is noticed within about a
    // tenth of a second.
    trickler_ = std::thread([this] {
      for (int n = 0; !stop_; ++n) {
        const std::string line = "X-Trickle-" + std::to_string(n) + ": x\r\n";
        // MSG_NOSIGNAL turns a send on a connection the server closed into an error instead of a
        // SIGPIPE.
        for (int fd : heads_) send(fd, line.data(), line.size(), MSG_NOSIGNAL);
        for (int fd : bodies_) send(fd, " ", 1, MSG_NOSIGNAL);
        for (int i = 0; i < 20 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
  }
  ~HeldConnections() {
    // The thread is stopped and joined before any socket is closed, so it never sends on a closed
    // descriptor.
    stop_ = true;
    trickler_.join();
    for (int fd : all_) close(fd);
  }
  size_t opened() const { return all_.size(); }

 private:
  int open(const std::string& first_bytes) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return fd;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd);
      return -1;
    }
    if (!first_bytes.empty()) send(fd, first_bytes.data(), first_bytes.size(), MSG_NOSIGNAL);
    all_.push_back(fd);
    return fd;
  }

  int port_;
  std::vector<int> all_, heads_, bodies_;
  std::atomic<bool> stop_{false};
  std::thread trickler_;
};

TEST_F(HostileRequests, ThePageIsAnsweredWithinASecondWhileHundredsOfConnectionsIdleOrTrickle) {
  using namespace std::chrono_literals;
  // 300 idle, 200 head tricklers and 100 body tricklers, all of which must connect.
  HeldConnections held(port_, 300, 200, 100);
  ASSERT_EQ(held.opened(), 600u);
  // Three rounds over six seconds: while the trickling goes on, not only at its start.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    httplib::Client c("127.0.0.1", port_);
    c.set_connection_timeout(2, 0);
    c.set_read_timeout(2, 0);
    auto asked = std::chrono::steady_clock::now();
    auto page = c.Get("/");
    ASSERT_TRUE(page) << "the page went unanswered";
    EXPECT_EQ(page->status, 200);
    auto call = c.Post("/ipc", httplib::Headers{{"Origin", "http://127.0.0.1:" + std::to_string(port_)}},
                       R"({"cmd":"get_data_path","args":{}})", "application/json");
    ASSERT_TRUE(call) << "the bridge went unanswered";
    EXPECT_EQ(json::parse(call->body, nullptr, false)["ok"], true) << call->body;
    // Both answers together must take under a second, measured from before the page request.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
    std::this_thread::sleep_for(2s);
  }
}

// A client that stops reading for a while (a busy or suspended page) still
// receives the whole of a large answer once it reads on.
TEST_F(HostileRequests, AClientThatPausesItsReadingGetsTheWholeAnswer) {
  using namespace std::chrono_literals;
  // A 16 MiB answer is far more than the small receive buffer and the kernel's send buffers can
  // hold while the client is not reading.
  const std::string logo(16u << 20, 'x');
  json put = ipc(json{{"cmd", "db_put"},
                      {"args", {{"table", "items"}, {"id", "large"}, {"data", {{"id", "large"}, {"logo", logo}}}}}}
                     .dump());
  ASSERT_EQ(put["ok"], true) << put.dump();

  int fd = socket(AF_INET, SOCK_STREAM, 0);
  int small = 4096;  // keeps what the kernel takes on the client's behalf short
  // Set before connecting, so that the small size applies to the connection.
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string body = R"({"cmd":"db_get","args":{"table":"items","id":"large"}})";
  const std::string request = "POST /ipc HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                              "\r\nOrigin: http://127.0.0.1:" + std::to_string(port_) +
                              "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\n\r\n" + body;
  ASSERT_EQ(send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
  // For 13 seconds the client reads nothing, while the server has most of the answer still to
  // send.
  std::this_thread::sleep_for(13s);
  std::string response;
  char buffer[1 << 16];
  // Reading ends when the server closes the connection or when ten seconds pass with no data.
  timeval wait{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) response.append(buffer, static_cast<size_t>(n));
  close(fd);
  auto head_end = response.find("\r\n\r\n");
  ASSERT_NE(head_end, std::string::npos) << response.substr(0, 200);
  EXPECT_EQ(response.rfind("HTTP/1.1 200", 0), 0u) << response.substr(0, 200);
  json answer = json::parse(response.substr(head_end + 4), nullptr, false);
  // A body that does not parse means the answer was cut short.
  ASSERT_FALSE(answer.is_discarded()) << "the answer was cut after " << response.size() << " bytes";
  // The logo must come back at its full length.
  EXPECT_EQ(answer["value"]["logo"].get<std::string>().size(), logo.size());
}

}  // namespace
