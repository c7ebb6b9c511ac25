// The user's folders that pages ask for.
#pragma once

#include <filesystem>

namespace brenvaldo {

// $XDG_DOCUMENTS_DIR when set, else the documents folder of the XDG user-dirs
// file, else ~/Documents.
std::filesystem::path documents_dir();

}  // namespace brenvaldo
