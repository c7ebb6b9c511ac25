/*
 * Finds the configuration and documents folders from the environment and the XDG user-dirs file,
 * falling back on the home folder. The user-dirs file is read through open_regular_file, so a pipe
 * or device in its place cannot hold the read.
 */
#include "lib/runtime/user_dirs.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>

#include "lib/runtime/config.hpp"
#include "lib/runtime/regular_file.hpp"

namespace brenvaldo {

namespace {

std::filesystem::path home_dir() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME gives "/".
  return home && *home ? std::filesystem::path(home) : std::filesystem::path("/");
}

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::filesystem::path config_home() {
  // A relative XDG_CONFIG_HOME is ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
  return home_dir() / ".config";
}

// The text of a file, or "" when it cannot be read or is no regular file.
std::string regular_file_text(const std::filesystem::path& path) {
  OpenedFile opened = open_regular_file(path);
  if (opened.fd < 0) return {};
  std::string text;
  char buffer[4096];
  // Reads until end of file and retries on EINTR; any other error keeps the text read so far.
  for (ssize_t n; (n = ::read(opened.fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(opened.fd);
  return text;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in $XDG_CONFIG_HOME/user-dirs.dirs.
std::filesystem::path documents_from_user_dirs() {
  std::istringstream file(regular_file_text(config_home() / "user-dirs.dirs"));
  const std::string key = "XDG_DOCUMENTS_DIR=";
  for (std::string line; std::getline(file, line);) {
    // rfind with position 0 is a prefix test: only lines that start with the key count.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    // Strips the surrounding quotes: "$HOME/Docs" becomes $HOME/Docs, then the home folder plus
    // "/Docs".
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // 5 is the length of "$HOME".
    if (value.rfind("$HOME", 0) == 0) return home_dir().string() + value.substr(5);
    // Other values count only when absolute; otherwise the search goes on to later lines.
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

}  // namespace

std::filesystem::path default_config_dir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // /tmp is used only when neither an absolute XDG_CONFIG_HOME nor a non-empty HOME exists;
  // otherwise config_home decides.
  bool no_home = !(xdg && xdg[0] == '/') && !(home && *home);
  return (no_home ? std::filesystem::path("/tmp") : config_home()) / std::string(config::kIdentifier);
}

std::filesystem::path documents_dir() {
  // A non-empty variable is taken as it stands, without checking that it is absolute.
  if (const char* dir = std::getenv("XDG_DOCUMENTS_DIR"); dir && *dir) return dir;
  if (auto from_file = documents_from_user_dirs(); !from_file.empty()) return from_file;
  return home_dir() / "Documents";
}

}  // namespace brenvaldo
