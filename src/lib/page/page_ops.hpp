// The plug-in operations that pages call (dialogs, paths, files, downloads,
// printing), checked against the window's grants. Shared by the desktop
// window and the development server; each supplies its own dialogs.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lib/commands/outcome.hpp"
#include "lib/page/grants.hpp"
#include "lib/runtime/result.hpp"

namespace brenvaldo {

struct PageHost {
  std::string_view window = kMainWindowLabel;
  std::filesystem::path config_dir;
  // The dialog plug-in's "open" with the page's options (an object): the
  // chosen path, a list when `multiple`, or null when cancelled.
  std::function<Result<json>(const json& options)> open_dialog;
  // Where a download named `file_name` goes: a path, or none when the user
  // cancelled the save dialog.
  std::function<Result<std::optional<std::string>>(const std::string& file_name, const std::string& mime_type)>
      choose_save_path;
  // Opens a PDF file in the desktop's viewer. Without it "print|pdf" only
  // checks its arguments.
  std::function<Status(const std::filesystem::path& pdf)> open_for_printing;
};

// Nothing when `name` is not a plug-in operation ("plugin:<plugin>|<op>");
// otherwise the operation's outcome, or the refusal when the window has no
// grant for it.
std::optional<Outcome> run_page_operation(const PageHost& host, std::string_view name, const json& args);

// A name a page proposes for a file, made safe to put in a folder: path
// separators and control characters become "_"; nothing when unusable.
std::optional<std::string> safe_file_name(std::string_view proposed);

}  // namespace brenvaldo
