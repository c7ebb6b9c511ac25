/*
 * Picks the per-user configuration directory: XDG_CONFIG_HOME when set to an absolute path, else
 * HOME/.config, else /tmp, with the application identifier appended.
 */
#include <cstdlib>

#include "lib/config.hpp"
#include "lib/state.hpp"

namespace brenvaldo {

std::filesystem::path default_config_dir() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = "/tmp";
  }
  return base / std::string(config::kIdentifier);
}

}  // namespace brenvaldo
