// The plug-in operations that pages call (dialogs, paths, files), checked
// against the window's grants. Shared by the desktop window and the
// development server; each supplies its own dialog.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "lib/outcome.hpp"

namespace brenvaldo {

struct PageHost {
  std::filesystem::path config_dir;
  // Shows the dialog plug-in's "open" with the page's options; answers the
  // chosen path(s) or null when cancelled.
  std::function<Outcome(const json& options)> open_dialog;
};

// Nothing when `name` is not a plug-in operation; otherwise its outcome.
std::optional<Outcome> run_page_operation(const PageHost& host, std::string_view name, const json& args);

}  // namespace brenvaldo
