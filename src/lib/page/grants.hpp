// The window's permission grants: which operations of the core areas
// (application, windows, menus, paths, events...) and of the plug-ins the
// page of window "main" may call, and the path scope of the file operations.
// Fixed at build time; nothing changes them while the program runs.
// The table keeps all 106 operations the pages were built against, though the
// layer offers only a few: it is the page's contract, and a name outside it is
// refused with the grant text the page knows.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "lib/runtime/result.hpp"

namespace brenvaldo {

inline constexpr std::string_view kMainWindowLabel = "main";

struct Grant {
  std::string_view plugin;     // "dialog", "fs", "path", "window"...
  std::string_view operation;  // "open", "read_text_file", "join"...
};

// The operations granted to window "main" from the core areas and the
// dialog, file-system and shell plug-ins.
std::span<const Grant> main_window_grants();

// Operations of this desktop layer's own (downloads, printing), also granted
// to window "main".
std::span<const Grant> layer_grants();

bool is_granted(std::string_view window, std::string_view plugin, std::string_view operation);

// The file operations' path scope: the configuration folder itself and the
// entries directly inside it. Succeeds when `requested` may be touched, else
// fails with the refusal text. Refused: relative paths, any ".." component,
// sub-folders, other folders, and links that lead out of the folder.
Status check_path_scope(const std::filesystem::path& config_dir, std::string_view requested);

}  // namespace brenvaldo
