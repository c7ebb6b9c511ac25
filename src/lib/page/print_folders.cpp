/*
 * Makes, removes and sweeps the private print folders in the temp folder. make_print_folder lets
 * mkdtemp fill in the six X's after the prefix and create the folder for this user alone.
 * remove_print_folder and sweep_print_folders both go through is_own_print_folder, so they delete
 * only a real directory of that name shape that the effective user owns.
 */
#include "lib/page/print_folders.hpp"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

#include "lib/runtime/log.hpp"

namespace brenvaldo {

namespace fs = std::filesystem;

namespace {

// A folder that make_print_folder made for this user: the prefix and six
// characters, a real folder (never a link to follow), owned by us.
bool is_own_print_folder(const fs::path& path, struct stat& info) {
  std::string name = path.filename().string();
  // The name must be the prefix plus exactly six characters, the count mkdtemp fills in.
  if (name.size() != std::strlen(kPrintFolderPrefix) + 6 || name.rfind(kPrintFolderPrefix, 0) != 0) return false;
  // lstat does not follow links, so a link named like a print folder fails S_ISDIR and is left
  // alone.
  if (::lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

}  // namespace

Result<fs::path> make_print_folder() {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) return Failure{"failed to create a folder for printing"};
  std::string folder = (temp / (std::string(kPrintFolderPrefix) + "XXXXXX")).string();
  // mkdtemp writes the chosen name into the buffer in place, which is why the buffer itself is
  // returned.
  if (!::mkdtemp(folder.data())) return Failure{"failed to create a folder for printing"};
  return fs::path(folder);
}

void remove_print_folder(const fs::path& folder) {
  struct stat info {};
  if (!is_own_print_folder(folder, info)) return;
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (ec) log_warn("Could not remove the print folder " + folder.string() + ": " + ec.message());
}

void sweep_print_folders(std::chrono::seconds age) {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) return;
  fs::directory_iterator it(temp, ec);
  if (ec) return;
  std::time_t now = std::time(nullptr);
  // An error while stepping through the folder ends the sweep quietly.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    struct stat info {};
    if (!is_own_print_folder(it->path(), info)) continue;
    // With an age of 120 seconds, a folder last changed 121 seconds ago is removed and one changed
    // 120 seconds ago stays.
    if (now - info.st_mtime > age.count()) remove_print_folder(it->path());
  }
}

}  // namespace brenvaldo
