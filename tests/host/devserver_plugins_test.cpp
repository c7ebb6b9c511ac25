// The development server's plug-in operations: prepared dialog answers,
// downloads into BRENVALDO_DOWNLOAD_DIR, and the automation route.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "child_process.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Each test starts its own server process with its own arguments and environment, under a
// temporary root named after the test process's id; port_ is 0 until start has read the address,
// so origin and ipc need start first.
class DevServerPlugins : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("devserver-plugins-" + std::to_string(getpid()));
    fs::create_directories(root_);
  }
  void start(std::vector<std::string> args, std::vector<std::string> env,
             std::chrono::milliseconds within = std::chrono::seconds(60)) {
    args.insert(args.begin(), {"--port", "0"});
    // Puts the server's configuration folder inside the root, so TearDown removes it with
    // everything else.
    env.push_back("XDG_CONFIG_HOME=" + (root_ / "config").string());
    server_ = std::make_unique<testing_support::ChildProcess>(DEVSERVER_PATH, args, env);
    std::smatch m;
    auto line = server_->read_first_line_within(within);
    ASSERT_TRUE(line) << "the server did not start listening";
    ASSERT_TRUE(std::regex_search(*line, m, std::regex("http://127\\.0\\.0\\.1:(\\d+)/"))) << *line;
    port_ = std::stoi(m[1]);
  }
  void TearDown() override {
    server_.reset();
    fs::remove_all(root_);
  }
  std::string origin() { return "http://127.0.0.1:" + std::to_string(port_); }
  // Sends {"cmd","args"} with the server's own origin, which /ipc requires; no response within the
  // 10 second read time-out gives a null json, while a body that is not JSON makes parse throw.
  json ipc(const std::string& cmd, const json& args) {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(10, 0);
    auto res = c.Post("/ipc", httplib::Headers{{"Origin", origin()}}, json{{"cmd", cmd}, {"args", args}}.dump(),
                      "application/json");
    return res ? json::parse(res->body) : json();
  }
  json open_folder() { return ipc("plugin:dialog|open", {{"options", {{"directory", true}}}}); }

  fs::path root_;
  std::unique_ptr<testing_support::ChildProcess> server_;
  int port_ = 0;
};

// The prepared answers are used in order: the path, then the listed null, then null again once the
// list is used up, which is how a cancelled dialog answers.
TEST_F(DevServerPlugins, DialogsAnswerFromThePreparedAnswersThenCancel) {
  start({}, {R"(BRENVALDO_DIALOG_ANSWERS=["/home/ana/Datos", null])"});
  EXPECT_EQ(open_folder(), (json{{"ok", true}, {"value", "/home/ana/Datos"}}));
  EXPECT_EQ(open_folder(), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(open_folder(), (json{{"ok", true}, {"value", nullptr}}));
}

// Each refused request differs from the good one in one thing: another origin gives 403, a
// text/plain body gives 415, and JSON that is not an array gives 400.
TEST_F(DevServerPlugins, AutomationAppendsAnswersFromItsOwnOriginOnly) {
  start({"--automation"}, {});
  httplib::Client c("127.0.0.1", port_);
  auto foreign = c.Post("/__automation/dialog-answers", httplib::Headers{{"Origin", "http://evil.example"}},
                        R"(["/etc"])", "application/json");
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 403);
  auto form =
      c.Post("/__automation/dialog-answers", httplib::Headers{{"Origin", origin()}}, R"(["/etc"])", "text/plain");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->status, 415);
  auto bad =
      c.Post("/__automation/dialog-answers", httplib::Headers{{"Origin", origin()}}, R"({"a":1})", "application/json");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);

  // Each element answers one later dialog: a string for a directory dialog, and an inner array
  // handed back whole to one opened with multiple.
  auto added = c.Post("/__automation/dialog-answers", httplib::Headers{{"Origin", origin()}},
                      R"(["/home/ana/Uno", ["/home/ana/a.sqlite"]])", "application/json");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->status, 200);
  EXPECT_EQ(open_folder()["value"], "/home/ana/Uno");
  EXPECT_EQ(ipc("plugin:dialog|open", {{"options", {{"multiple", true}}}})["value"],
            json::array({"/home/ana/a.sqlite"}));
}

// Nothing could be appended here, so the next dialog still answers null.
TEST_F(DevServerPlugins, WithoutAutomationThereIsNoAnswersRoute) {
  start({}, {});
  httplib::Client c("127.0.0.1", port_);
  auto res =
      c.Post("/__automation/dialog-answers", httplib::Headers{{"Origin", origin()}}, R"(["/etc"])", "application/json");
  ASSERT_TRUE(res);
  EXPECT_NE(res->status, 200);
  EXPECT_EQ(open_folder()["value"], nullptr);
}

// The list the interface's command map is checked against: every name on it
// is one /ipc answers, and a name /ipc refuses as unknown is not on it.
TEST_F(DevServerPlugins, AutomationListsTheHostCommands) {
  start({"--automation"}, {});
  httplib::Client c("127.0.0.1", port_);
  auto res = c.Get("/__automation/commands", httplib::Headers{{"Origin", origin()}});
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  // Parsing without exceptions turns a body that is not JSON into a discarded value, so the
  // is_array check fails showing the body instead of throwing.
  json names = json::parse(res->body, nullptr, false);
  ASSERT_TRUE(names.is_array()) << res->body;
  EXPECT_TRUE(std::find(names.begin(), names.end(), "init_data_folder") != names.end()) << res->body;
  // A near miss of a real name must be absent from the list and refused by /ipc with the exact
  // not-found text.
  EXPECT_TRUE(std::find(names.begin(), names.end(), "db_gett") == names.end());
  EXPECT_EQ(ipc("db_gett", json::object())["error"], "Command db_gett not found");
  // With empty arguments a listed command may still fail, say on a missing key, but never as an
  // unknown name.
  for (const json& name : names) {
    ASSERT_TRUE(name.is_string());
    EXPECT_NE(ipc(name, json::object())["error"], "Command " + name.get<std::string>() + " not found") << name;
  }

  auto foreign = c.Get("/__automation/commands", httplib::Headers{{"Origin", "http://evil.example"}});
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 403);
}

// Only the content type is checked: whatever answers here is not the JSON list.
TEST_F(DevServerPlugins, WithoutAutomationThereIsNoCommandList) {
  start({}, {});
  httplib::Client c("127.0.0.1", port_);
  auto res = c.Get("/__automation/commands", httplib::Headers{{"Origin", origin()}});
  ASSERT_TRUE(res);
  EXPECT_NE(res->get_header_value("Content-Type"), "application/json");
}

TEST_F(DevServerPlugins, DownloadsGoToTheDownloadFolder) {
  // save answers with the full path of the file it wrote, and the file holds the decoded payload,
  // checked here as "a;b\n".
  start({}, {"BRENVALDO_DOWNLOAD_DIR=" + (root_ / "downloads").string()});
  json saved =
      ipc("plugin:download|save", {{"fileName", "gastos.csv"}, {"dataBase64", "YTtiCg=="}, {"mimeType", "text/csv"}});
  ASSERT_EQ(saved["ok"], true) << saved.dump();
  EXPECT_EQ(saved["value"], (root_ / "downloads" / "gastos.csv").string());
  std::ifstream in(root_ / "downloads" / "gastos.csv");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "a;b\n");
  EXPECT_EQ(ipc("plugin:print|pdf", {{"fileName", "F.pdf"}, {"dataBase64", "JVBERi0xLjQK"}}),
            (json{{"ok", true}, {"value", nullptr}}));
}

TEST_F(DevServerPlugins, WithoutADownloadFolderADownloadFails) {
  // Set but empty, the variable counts as no download folder.
  start({}, {"BRENVALDO_DOWNLOAD_DIR="});
  json saved = ipc("plugin:download|save", {{"fileName", "a.csv"}, {"dataBase64", "eA=="}, {"mimeType", "text/csv"}});
  EXPECT_EQ(saved, (json{{"ok", false}, {"error", "Downloads need BRENVALDO_DOWNLOAD_DIR on the development server"}}));
}

TEST_F(DevServerPlugins, FileOperationsKeepToTheConfigurationFolder) {
  start({}, {});
  // The file lies in the server's folder under the configuration home set by start; reads and
  // writes there succeed, while a path outside it, such as /etc/passwd, gets ok false.
  const std::string file = (root_ / "config" / "com.brenvaldo.ostrel" / "data_path.txt").string();
  EXPECT_EQ(ipc("plugin:fs|write_text_file", {{"path", file}, {"contents", "/home/ana"}})["ok"], true);
  EXPECT_EQ(ipc("plugin:fs|read_text_file", {{"path", file}})["value"], "/home/ana");
  EXPECT_EQ(ipc("plugin:fs|read_text_file", {{"path", "/etc/passwd"}})["ok"], false);
}

// The start reads the remembered folder, and so does the page: a named pipe
// in place of data_path.txt holds up neither, and the page gets a refusal
// (which its set-up screen takes as no folder remembered).
TEST_F(DevServerPlugins, ANamedPipeForTheRememberedFolderHoldsUpNothing) {
  const fs::path config = root_ / "config" / "com.brenvaldo.ostrel";
  fs::create_directories(config);
  const fs::path remembered = config / "data_path.txt";
  // Opening a FIFO for reading blocks until a writer appears, so a server that opened it plainly
  // would hang at start or on the read.
  ASSERT_EQ(mkfifo(remembered.c_str(), 0600), 0);
  // The shorter limit turns a hang at start into a quick failure.
  start({}, {}, std::chrono::seconds(10));
  if (HasFatalFailure()) return;
  auto asked = std::chrono::steady_clock::now();
  json read = ipc("plugin:fs|read_text_file", {{"path", remembered.string()}});
  // The answer must come back well within ipc's 10 second read time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
  EXPECT_EQ(
      read,
      (json{{"ok", false},
            {"error", "failed to open file at path: " + remembered.string() + ": not a regular file (a named pipe)"}}));
}

}  // namespace
