// A test's own temp folder: TMPDIR names it while the object lives, so what
// the host writes to "the temp folder" can be seen and nothing else is touched.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace temp_folder_testing {

namespace fs = std::filesystem;

class OwnTempFolder {
 public:
  OwnTempFolder() {
    if (const char* before = std::getenv("TMPDIR")) before_ = before;
    std::string pattern = (fs::temp_directory_path() / "own-temp-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    ::setenv("TMPDIR", path_.c_str(), 1);
  }
  ~OwnTempFolder() {
    if (before_)
      ::setenv("TMPDIR", before_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  OwnTempFolder(const OwnTempFolder&) = delete;
  OwnTempFolder& operator=(const OwnTempFolder&) = delete;

  const fs::path& path() const { return path_; }

  // A folder `name` holding a printed file, last changed `age` ago.
  fs::path folder(const std::string& name, std::chrono::seconds age) const {
    fs::path folder = path_ / name;
    fs::create_directories(folder);
    std::ofstream(folder / "F2025-001.pdf") << "%PDF-1.4\n";
    fs::last_write_time(folder, fs::file_time_type::clock::now() - age);
    return folder;
  }

  // The names of the entries, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  fs::path path_;
  std::optional<std::string> before_;
};

}  // namespace temp_folder_testing
