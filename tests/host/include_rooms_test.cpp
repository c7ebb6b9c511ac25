// The host library's rooms stack: a file of src/lib includes only files of
// its own room and of the rooms below it, and nothing of the desktop layer or
// the development server, so that each room is read, built and changed
// knowing only what lies beneath it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. The files directly in src/lib (app.*) stand above them all.
constexpr std::array<std::string_view, 5> kRooms{"runtime", "store", "state", "commands", "page"};
constexpr size_t kTop = kRooms.size();

// The rank of a path inside src/lib ("store/sqlite.hpp" → 1, "app.hpp" → the
// top); none for a folder that is no room.
std::optional<size_t> rank_of(std::string_view path) {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) return kTop;
  std::string_view room = path.substr(0, slash);
  for (size_t rank = 0; rank < kRooms.size(); ++rank)
    if (kRooms[rank] == room) return rank;
  return std::nullopt;
}

// What is wrong with the quoted includes of `text`, the file `file` of src/lib.
std::vector<std::string> faults_of(std::string_view file, const std::string& text) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> faults;
  std::optional<size_t> own = rank_of(file);
  if (!own) return {std::string(file) + " is in a folder that is no room"};
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (!std::regex_search(line, found, include)) continue;
    const std::string target = found[1];
    auto fault = [&](const std::string& why) {
      faults.push_back(std::string(file) + " includes " + target + ": " + why);
    };
    if (target.rfind("lib/", 0) != 0) {
      fault("a file outside the host library");
      continue;
    }
    std::optional<size_t> rank = rank_of(std::string_view(target).substr(4));
    if (!rank)
      fault("a folder that is no room");
    else if (*rank > *own)
      fault("a higher room");
  }
  return faults;
}

TEST(IncludeRooms, NoFileOfTheLibraryIncludesAHigherRoom) {
  const fs::path lib = fs::path(SOURCE_DIR) / "src" / "lib";
  std::vector<std::string> faults;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(lib)) {
    std::string extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    for (auto& fault : faults_of(fs::relative(entry.path(), lib).generic_string(), text.str()))
      faults.push_back(std::move(fault));
  }
  EXPECT_GT(files, 50u);
  for (const auto& fault : faults) ADD_FAILURE() << fault;
}

TEST(IncludeRooms, TellsEveryIncludeOutOfItsPlace) {
  struct Case {
    const char* file;
    const char* text;
    size_t faults;
  };
  const Case cases[] = {
      {"store/schema.cpp", "#include \"lib/runtime/log.hpp\"\n#include \"lib/store/files.hpp\"", 0},
      {"store/schema.cpp", "#include \"lib/state/state.hpp\"", 1},
      {"runtime/log.cpp", "#include \"lib/app.hpp\"", 1},
      {"commands/records.cpp", "  #  include \"lib/page/router.hpp\"", 1},
      {"page/router.cpp", "#include \"platform/desktop.hpp\"\n#include \"devserver/page_host.hpp\"", 2},
      {"commands/records.cpp", "#include \"lib/tools/x.hpp\"", 1},
      {"tools/x.cpp", "#include \"lib/runtime/log.hpp\"", 1},
      {"app.cpp", "#include \"lib/page/router.hpp\"\n#include \"lib/state/state.hpp\"", 0},
      {"store/schema.cpp", "// #include \"lib/page/router.hpp\"\n#include <nlohmann/json.hpp>", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(faults_of(c.file, c.text).size(), c.faults) << c.file << ": " << c.text;
}

}  // namespace
