// One process per data folder, against a second state in this process and a
// real development server started on the same folder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <regex>

#include "child_process.hpp"
#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

std::string in_use(const fs::path& data_folder) {
  return "The data folder is in use by another window or process of Brenvaldo Ostrel: " + data_folder.string();
}

TEST(FolderLock, ASecondHolderIsRefusedInWordsAndTheFirstGoesOn) {
  auto first = std::make_unique<OpenStore>();
  fill_contacts(first->state, 2);
  AppState second;
  EXPECT_EQ(error(second, "init_data_folder", {{"path", first->dir.path().string()}}), in_use(first->data_folder()));
  EXPECT_EQ(ok(second, "get_data_path"), nullptr);

  // The holder reopens its own folder, restores and backs up as before.
  ok(first->state, "init_data_folder", {{"path", first->dir.path().string()}});
  std::string backup = ok(first->state, "create_backup").get<std::string>();
  ok(first->state, "restore_backup", {{"backupPath", backup}});
  EXPECT_EQ(ok(first->state, "db_count", {{"table", "contacts"}}), 2);
}

TEST(FolderLock, IsReleasedWhenTheHolderMovesToAnotherFolderOrEnds) {
  TempDir a, b;
  auto one = std::make_unique<AppState>();
  ok(*one, "init_data_folder", {{"path", a.path().string()}});
  ok(*one, "init_data_folder", {{"path", b.path().string()}});
  AppState two;
  ok(two, "init_data_folder", {{"path", a.path().string()}});
  EXPECT_EQ(error(two, "init_data_folder", {{"path", b.path().string()}}), in_use(b.path() / "BrenvaldoData"));
  // A failed attempt leaves the folder it had in use.
  EXPECT_EQ(ok(two, "get_data_path"), (a.path() / "BrenvaldoData" / "brenvaldo.sqlite").string());
  one.reset();
  ok(two, "init_data_folder", {{"path", b.path().string()}});
}

TEST(FolderLock, ASecondProcessGetsTheTextAndItsStartUpOpensNothing) {
  OpenStore held;
  TempDir config;
  fs::create_directories(config.path() / "com.brenvaldo.ostrel");
  write_file(config.path() / "com.brenvaldo.ostrel" / "data_path.txt", held.dir.path().string());
  testing_support::ChildProcess server(DEVSERVER_PATH, {"--port", "0"}, {"XDG_CONFIG_HOME=" + config.path().string()});
  std::smatch m;
  std::string line = server.read_line();
  ASSERT_TRUE(std::regex_search(line, m, std::regex("http://127\\.0\\.0\\.1:(\\d+)/"))) << line;
  httplib::Client c("127.0.0.1", std::stoi(m[1]));
  auto post = [&](const json& message) {
    auto res = c.Post("/ipc", message.dump(), "application/json");
    return res ? json::parse(res->body) : json();
  };
  EXPECT_EQ(post({{"cmd", "get_data_path"}}), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(post({{"cmd", "init_data_folder"}, {"args", {{"path", held.dir.path().string()}}}}),
            (json{{"ok", false}, {"error", in_use(held.data_folder())}}));
}

}  // namespace
