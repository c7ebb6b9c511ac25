// The user's folders: the application's configuration folder (which holds
// data_path.txt) and the documents folder that pages ask for.
#pragma once

#include <filesystem>

namespace brenvaldo {

// $XDG_CONFIG_HOME (or ~/.config, or /tmp without a home) joined with the
// identifier.
std::filesystem::path default_config_dir();

// $XDG_DOCUMENTS_DIR when set, else the documents folder of the XDG user-dirs
// file, else ~/Documents.
std::filesystem::path documents_dir();

}  // namespace brenvaldo
