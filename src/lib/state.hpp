// The host state shared by every command.
#pragma once

#include <filesystem>

namespace brenvaldo {

struct AppState {
  // The application's configuration folder (holds data_path.txt).
  std::filesystem::path config_dir;
};

// $XDG_CONFIG_HOME (or ~/.config) joined with the identifier.
std::filesystem::path default_config_dir();

}  // namespace brenvaldo
