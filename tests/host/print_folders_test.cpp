// What printing leaves in the temp folder for the desktop's viewer, and what
// removes it again.
#include "lib/page/print_folders.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "lib/page/page_ops.hpp"
#include "temp_folder_support.hpp"

using namespace brenvaldo;
using namespace std::chrono_literals;
using temp_folder_testing::OwnTempFolder;
namespace fs = std::filesystem;

namespace {

// The payload of the one print request each test sends, with a PDF file name and its bytes in
// base64.
constexpr const char* kPrint = R"({"fileName":"F2025-007.pdf","dataBase64":"JVBERi0xLjQK"})";

// A nullopt from run_page_operation would mean the operation name was not a plug-in one; it turns
// into a failed Outcome so every test can check ok and error the same way.
Outcome print(const PageHost& host) {
  auto outcome = run_page_operation(host, "plugin:print|pdf", json::parse(kPrint));
  return outcome.value_or(Outcome::failure("not a plug-in operation"));
}

// Reads the whole file as raw bytes, so the comparison sees exactly what printing wrote.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Against the lifetime, 10 minutes old counts as past it and 10 seconds does not; of the past
// ones, only brenvaldo-print-old001 is expected to go.
TEST(PrintFolders, ASweepRemovesOnlyThisUsersOldPrintFolders) {
  OwnTempFolder temp;
  temp.folder("brenvaldo-print-old001", 10min);
  temp.folder("brenvaldo-print-new001", 10s);
  temp.folder("brenvaldo-print-longer001", 10min);
  temp.folder("brenvaldo-other-old001", 10min);
  std::ofstream(temp.path() / "brenvaldo-print-file01") << "x";
  // A link of a print folder's name, old itself, is never followed.
  fs::path target = temp.folder("kept", 10min);
  fs::path link = temp.path() / "brenvaldo-print-link01";
  fs::create_directory_symlink(target, link);
  // Both times at zero, set with AT_SYMLINK_NOFOLLOW, age the link itself while the target folder
  // keeps its own times.
  struct timespec old[2] = {{0, 0}, {0, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, link.c_str(), old, AT_SYMLINK_NOFOLLOW), 0);

  sweep_print_folders(kPrintFileLifetime);
  EXPECT_EQ(temp.names(),
            (std::vector<std::string>{"brenvaldo-other-old001", "brenvaldo-print-file01", "brenvaldo-print-link01",
                                      "brenvaldo-print-longer001", "brenvaldo-print-new001", "kept"}));
  // The link's target keeps its contents, so the sweep did not reach through the link.
  EXPECT_TRUE(fs::exists(target / "F2025-001.pdf"));
}

// A viewer that cannot open the PDF fails the print, and the folder made for it goes too.
TEST(PrintFolders, APrintNoViewerOpenedLeavesNothing) {
  OwnTempFolder temp;
  PageHost host;
  host.open_for_printing = [](const fs::path& pdf) {
    EXPECT_TRUE(fs::exists(pdf));
    return Status(Failure{"could not open the PDF viewer"});
  };
  Outcome printed = print(host);
  EXPECT_FALSE(printed.ok);
  EXPECT_EQ(printed.error, "could not open the PDF viewer");
  EXPECT_TRUE(temp.names().empty());
}

// This print runs the sweep, so the folder past the lifetime goes while the five-second one stays.
TEST(PrintFolders, EachPrintRemovesTheFoldersOfEarlierOnesTheirViewersHaveHad) {
  OwnTempFolder temp;
  temp.folder("brenvaldo-print-old001", kPrintFileLifetime + 5s);
  temp.folder("brenvaldo-print-new001", 5s);
  PageHost host;
  fs::path opened;
  host.open_for_printing = [&opened](const fs::path& pdf) {
    opened = pdf;
    return ok_status();
  };
  ASSERT_TRUE(print(host).ok);
  // The opened file holds the decoded dataBase64 bytes.
  EXPECT_EQ(read(opened), "%PDF-1.4\n");
  std::string made = opened.parent_path().filename().string();
  EXPECT_EQ(made.rfind("brenvaldo-print-", 0), 0u);
  struct stat info {};
  ASSERT_EQ(::stat(opened.parent_path().c_str(), &info), 0);
  // Only the owner may read, write or enter the new print folder.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  auto names = temp.names();
  EXPECT_EQ(names.size(), 2u);
  EXPECT_NE(std::find(names.begin(), names.end(), "brenvaldo-print-new001"), names.end());

  // This removes only the folder this print made and leaves the younger one from an earlier print.
  remove_print_folder(opened.parent_path());
  EXPECT_EQ(temp.names(), (std::vector<std::string>{"brenvaldo-print-new001"}));
}

}  // namespace
