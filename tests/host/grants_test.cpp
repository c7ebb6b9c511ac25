// The window's grant table and the file operations' path scope.
#include "lib/page/grants.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

using namespace brenvaldo;
namespace fs = std::filesystem;

namespace {

TEST(Grants, EveryEntryOfTheTableIsGrantedOnce) {
  std::set<std::pair<std::string_view, std::string_view>> seen;
  // Every entry of the table must be granted to "main". The set catches a plugin and operation
  // pair listed twice.
  for (const Grant& g : main_window_grants()) {
    EXPECT_TRUE(is_granted("main", g.plugin, g.operation)) << g.plugin << "|" << g.operation;
    EXPECT_TRUE(seen.emplace(g.plugin, g.operation).second) << "twice: " << g.plugin << "|" << g.operation;
  }
}

TEST(Grants, TheTableOfWindowMain) {
  struct Case {
    const char* plugin;
    const char* operation;
    bool granted;
  };
  // Names are matched whole and by case: "read_text" is not a prefix match for "read_text_file",
  // "FS" is not "fs", and empty names are refused.
  const Case cases[] = {
      {"dialog", "open", true},
      {"dialog", "save", true},
      {"fs", "read_text_file", true},
      {"fs", "write_text_file", true},
      {"path", "resolve_directory", true},
      {"path", "join", true},
      {"shell", "open", true},
      {"window", "title", true},
      {"download", "save", true},
      {"print", "pdf", true},
      {"window", "set_size", false},
      {"window", "close", false},
      {"shell", "execute", false},
      {"fs", "read_text", false},
      {"FS", "read_text_file", false},
      {"", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_granted("main", c.plugin, c.operation), c.granted) << c.plugin << "|" << c.operation;
}

TEST(Grants, OnlyWindowMainIsGrantedAnything) {
  // Grants are tied to the window label. Any other label, including the empty one, is granted
  // nothing.
  EXPECT_FALSE(is_granted("other", "dialog", "open"));
  EXPECT_FALSE(is_granted("", "path", "join"));
}

class PathScope : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the root apart from other test runs, and TearDown removes it whole.
    root_ = fs::temp_directory_path() / ("scope-test-" + std::to_string(getpid()));
    config_ = root_ / "config" / "com.brenvaldo.ostrel";
    fs::create_directories(config_ / "sub");
    fs::create_directories(root_ / "elsewhere");
    std::ofstream(config_ / "data_path.txt") << "/home/ana";
    std::ofstream(root_ / "elsewhere" / "secret.txt") << "x";
    // The four links reach a file outside, a file inside, a missing file outside, and a folder
    // outside.
    fs::create_symlink(root_ / "elsewhere" / "secret.txt", config_ / "link-out.txt");
    fs::create_symlink(config_ / "data_path.txt", config_ / "link-in.txt");
    fs::create_symlink(root_ / "elsewhere" / "missing.txt", config_ / "dangling.txt");
    fs::create_symlink(root_ / "elsewhere", config_ / "dir-link");
  }
  void TearDown() override { fs::remove_all(root_); }
  // Only whether the path passes is checked here; the error text is checked elsewhere.
  bool allowed(const std::string& path) { return check_path_scope(config_, path).ok(); }

  fs::path root_, config_;
};

TEST_F(PathScope, AllowsTheFolderAndItsDirectEntries) {
  const std::string c = config_.string();
  // Allowed: the folder itself, with or without a trailing slash; a "." component; an entry not
  // yet written; and a link whose target stays inside.
  for (const std::string& path :
       {c + "/data_path.txt", c + "/not-yet-written.txt", c, c + "/", c + "/./data_path.txt", c + "/link-in.txt"})
    EXPECT_TRUE(allowed(path)) << path;
}

TEST_F(PathScope, RefusesEverythingElse) {
  const std::string c = config_.string();
  const std::string r = root_.string();
  // Refused: anything below a sub-folder; any ".." even when it leads back; links whose target
  // lies outside, including a dangling one; paths through a linked folder; relative paths; and the
  // empty path.
  for (const std::string& path : std::vector<std::string>{
           c + "/sub/file.txt",                           // a sub-folder
           c + "/../com.brenvaldo.ostrel/data_path.txt",  // ".." even when it leads back
           c + "/sub/../data_path.txt",
           r + "/elsewhere/secret.txt",  // another folder
           r + "/config",                // the parent
           c + "/link-out.txt",          // a link out of the folder
           c + "/dangling.txt",          // a link to a file not yet there, outside
           c + "/dir-link/secret.txt",   // through a linked folder
           "data_path.txt",              // relative
           "",
           "/etc/passwd",
       }) {
    auto scope = check_path_scope(config_, path);
    ASSERT_FALSE(scope.ok()) << path;
    // The refusal text starts with a fixed prefix followed by the path exactly as given.
    EXPECT_EQ(scope.error().rfind("path not allowed on the configured scope: " + path, 0), 0u) << scope.error();
  }
}

TEST_F(PathScope, AFolderInsideIsAnEntryButNothingInItIs) {
  // The sub-folder is itself an entry of the folder (reading it fails as a
  // folder); what it holds is out of scope.
  EXPECT_TRUE(allowed((config_ / "sub").string()));
  // Only the folder's direct entries are in scope, so anything under the sub-folder is refused.
  EXPECT_FALSE(allowed((config_ / "sub" / "x").string()));
}

TEST_F(PathScope, AMissingConfigurationFolderStillHasItsScope) {
  fs::path missing = root_ / "fresh" / "com.brenvaldo.ostrel";
  // The scope is worked out without the folder existing: an entry of the missing folder passes,
  // but the same name in its parent does not.
  EXPECT_TRUE(check_path_scope(missing, (missing / "data_path.txt").string()).ok());
  EXPECT_FALSE(check_path_scope(missing, (root_ / "fresh" / "data_path.txt").string()).ok());
}

}  // namespace
