#include "lib/runtime/user_dirs.hpp"

#include <cstdlib>
#include <fstream>
#include <string>

#include "lib/runtime/config.hpp"

namespace brenvaldo {

namespace {

std::filesystem::path home_dir() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) : std::filesystem::path("/");
}

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::filesystem::path config_home() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
  return home_dir() / ".config";
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in $XDG_CONFIG_HOME/user-dirs.dirs.
std::filesystem::path documents_from_user_dirs() {
  std::ifstream file(config_home() / "user-dirs.dirs");
  const std::string key = "XDG_DOCUMENTS_DIR=";
  for (std::string line; std::getline(file, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) return home_dir().string() + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

}  // namespace

std::filesystem::path default_config_dir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  bool no_home = !(xdg && xdg[0] == '/') && !(home && *home);
  return (no_home ? std::filesystem::path("/tmp") : config_home()) / std::string(config::kIdentifier);
}

std::filesystem::path documents_dir() {
  if (const char* dir = std::getenv("XDG_DOCUMENTS_DIR"); dir && *dir) return dir;
  if (auto from_file = documents_from_user_dirs(); !from_file.empty()) return from_file;
  return home_dir() / "Documents";
}

}  // namespace brenvaldo
