// One process per data folder, against a second state in this process and
// real development servers started on the same folder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <regex>

#include "child_process.hpp"
#include "store_support.hpp"

using namespace store_testing;
using brenvaldo::AppState;

namespace {

// Builds the exact refusal text for a data folder. Callers pass the data folder inside the chosen
// folder, so the text names that inner folder and not the path the request gave.
std::string in_use(const fs::path& data_folder) {
  return "The data folder is in use by another window or process of Brenvaldo Ostrel: " + data_folder.string();
}

// The refused state ends with nothing open. The holder then reopens, backs up and restores, which
// shows that the refusal touched neither its lock nor its connection.
TEST(FolderLock, ASecondHolderIsRefusedInWordsAndTheFirstGoesOn) {
  auto first = std::make_unique<OpenStore>();
  fill_contacts(first->state, 2);
  AppState second;
  // The request names the chosen folder, but the error names the data folder inside it. The whole
  // text is compared.
  EXPECT_EQ(error(second, "init_data_folder", {{"path", first->dir.path().string()}}), in_use(first->data_folder()));
  EXPECT_EQ(ok(second, "get_data_path"), nullptr);

  // The holder reopens its own folder, restores and backs up as before.
  ok(first->state, "init_data_folder", {{"path", first->dir.path().string()}});
  std::string backup = ok(first->state, "create_backup").get<std::string>();
  // A restore puts a new database file in place. The count of 2 that follows shows the backup held
  // the two contacts written before it.
  ok(first->state, "restore_backup", {{"backupPath", backup}});
  EXPECT_EQ(ok(first->state, "db_count", {{"table", "contacts"}}), 2);
}

TEST(FolderLock, TheHolderReopensItsOwnFolderHoweverItIsSpelt) {
  OpenStore held;
  fill_contacts(held.state, 2);
  fs::create_directories(held.dir.path() / "sub");
  TempDir links;
  // The directory link gives the held folder a second name that only resolving links leads back
  // to.
  fs::create_directory_symlink(held.dir.path(), links.path() / "books");
  const std::string spellings[] = {
      held.dir.path().string() + "/.", held.dir.path().string() + "/./",  (held.dir.path() / "sub" / "..").string(),
      held.dir.path().string() + "//", (links.path() / "books").string(),
  };
  // Each spelling is the same folder written another way: trailing "." or "./", a "sub/.." detour,
  // a doubled slash, or the link.
  for (const auto& spelt : spellings) {
    SCOPED_TRACE(spelt);
    ok(held.state, "init_data_folder", {{"path", spelt}});
    EXPECT_EQ(ok(held.state, "db_count", {{"table", "contacts"}}), 2);
    // Still held: another state is refused it under either name.
    AppState other;
    // `rfind(prefix, 0) == 0` is a prefix test. Only the start of the text is checked, because the
    // path it names may follow the spelling given.
    EXPECT_EQ(error(other, "init_data_folder", {{"path", spelt}}).rfind("The data folder is in use", 0), 0u);
    // Under its plain name the folder is refused with the exact text, whatever spelling the holder
    // last used to open it.
    EXPECT_EQ(error(other, "init_data_folder", {{"path", held.dir.path().string()}}), in_use(held.data_folder()));
  }
}

// `one` moves from a to b, so a must become free and b held. `two` then takes a, is refused b, and
// gets b once `one` is destroyed.
TEST(FolderLock, IsReleasedWhenTheHolderMovesToAnotherFolderOrEnds) {
  TempDir a, b;
  // Held in a unique_ptr so that `reset()` can end this holder partway through the test.
  auto one = std::make_unique<AppState>();
  ok(*one, "init_data_folder", {{"path", a.path().string()}});
  ok(*one, "init_data_folder", {{"path", b.path().string()}});
  AppState two;
  ok(two, "init_data_folder", {{"path", a.path().string()}});
  EXPECT_EQ(error(two, "init_data_folder", {{"path", b.path().string()}}), in_use(b.path() / "BrenvaldoData"));
  // A failed attempt leaves the folder it had in use.
  EXPECT_EQ(ok(two, "get_data_path"), (a.path() / "BrenvaldoData" / "brenvaldo.sqlite").string());
  // Destroying the state gives up its lock on b, so the next request for b succeeds.
  one.reset();
  ok(two, "init_data_folder", {{"path", b.path().string()}});
}

// A development server of its own, with `config` as its configuration home.
class OtherProcess {
 public:
  // Port 0 lets the system choose a free port. The server's first printed line must carry its
  // loopback URL, and the port is parsed from it. Without a match, `client_` stays null and every
  // `post` returns a null json, so the tests fail on comparisons instead of crashing.
  explicit OtherProcess(const fs::path& config)
      : server_(DEVSERVER_PATH, {"--port", "0"}, {"XDG_CONFIG_HOME=" + config.string()}) {
    std::smatch m;
    std::string line = server_.read_line();
    if (std::regex_search(line, m, std::regex("http://127\\.0\\.0\\.1:(\\d+)/")))
      client_ = std::make_unique<httplib::Client>("127.0.0.1", std::stoi(m[1]));
    EXPECT_TRUE(client_) << line;
  }
  json post(const json& message) {
    if (!client_) return json();
    auto res = client_->Post("/ipc", message.dump(), "application/json");
    // A missing response gives a null json. A body that is not JSON makes `json::parse` throw.
    return res ? json::parse(res->body) : json();
  }
  // Expects an answer with `ok` true and returns only its `value`. On failure the envelope is
  // printed with the command name.
  json value(const std::string& command, const json& args = json::object()) {
    json answer = post({{"cmd", command}, {"args", args}});
    EXPECT_EQ(answer["ok"], true) << command << ": " << answer.dump();
    return answer["value"];
  }
  // SIGTERM ends the server process. The last test relies on that ending giving up the folder.
  void end() { server_.stop(SIGTERM); }

 private:
  testing_support::ChildProcess server_;
  std::unique_ptr<httplib::Client> client_;
};

// The configuration file names the held folder, so at start-up the server tries to open it.
// Because it is held, the server starts with no data path, and an explicit request gets the
// refusal text.
TEST(FolderLock, ASecondProcessGetsTheTextAndItsStartUpOpensNothing) {
  OpenStore held;
  TempDir config;
  fs::create_directories(config.path() / "com.brenvaldo.ostrel");
  // The file lives in a folder of that name under the configuration home given to the server.
  write_file(config.path() / "com.brenvaldo.ostrel" / "data_path.txt", held.dir.path().string());
  OtherProcess server(config.path());
  EXPECT_EQ(server.post({{"cmd", "get_data_path"}}), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(server.post({{"cmd", "init_data_folder"}, {"args", {{"path", held.dir.path().string()}}}}),
            (json{{"ok", false}, {"error", in_use(held.data_folder())}}));
}

TEST(FolderLock, HoldsWhenFilesInsideTheFolderAreDeletedOrTheDatabaseIsSwapped) {
  TempDir chosen, config;
  OtherProcess holder(config.path());
  holder.value("init_data_folder", {{"path", chosen.path().string()}});
  fs::path data_folder = chosen.path() / "BrenvaldoData";

  // A sync tool removes every file it does not know, lock files included.
  write_file(data_folder / "brenvaldo.lock", "");
  for (const auto& e : fs::directory_iterator(data_folder)) {
    std::string name = e.path().filename().string();
    // Every regular file whose name does not begin with "brenvaldo.sqlite" is removed. This keeps
    // only the database and any companion files whose names start with it.
    if (e.is_regular_file() && name.rfind("brenvaldo.sqlite", 0) != 0) fs::remove(e.path());
  }
  AppState here;
  // Even with those files gone, the other process's hold still refuses this state.
  EXPECT_EQ(error(here, "init_data_folder", {{"path", chosen.path().string()}}), in_use(data_folder));

  // A restore puts a new database file in place; the folder stays held.
  std::string backup = holder.value("create_backup").get<std::string>();
  // The restore swaps the database file while the holder keeps running, and the refusal below must
  // still come.
  holder.value("restore_backup", {{"backupPath", backup}});
  EXPECT_EQ(error(here, "init_data_folder", {{"path", chosen.path().string()}}), in_use(data_folder));
  // The refused attempts leave this state with no database path at all.
  EXPECT_EQ(ok(here, "get_data_path"), nullptr);

  // Only after the holding process ends may this state take the folder.
  holder.end();
  ok(here, "init_data_folder", {{"path", chosen.path().string()}});
}

}  // namespace
