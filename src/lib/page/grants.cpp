/*
 * Decides which plug-in operations a window may call and whether a requested file path lies within
 * the configuration folder. The grants are two fixed tables searched linearly, and only the main
 * window is granted anything. check_path_scope first compares the normalised paths lexically, then
 * resolves links on disk and compares again.
 */
#include "lib/page/grants.hpp"

#include <array>
#include <string>
#include <system_error>
#include <utility>

namespace brenvaldo {

namespace {

constexpr auto kMainWindowGrants = std::to_array<Grant>({
    // dialog plug-in (5)
    {"dialog", "ask"},
    {"dialog", "confirm"},
    {"dialog", "message"},
    {"dialog", "open"},
    {"dialog", "save"},
    // file-system plug-in (12)
    {"fs", "copy_file"},
    {"fs", "exists"},
    {"fs", "mkdir"},
    {"fs", "open"},
    {"fs", "read"},
    {"fs", "read_dir"},
    {"fs", "read_text_file"},
    {"fs", "remove"},
    {"fs", "rename"},
    {"fs", "stat"},
    {"fs", "write"},
    {"fs", "write_text_file"},
    // shell plug-in (1)
    {"shell", "open"},
    // application (7)
    {"app", "bundle_type"},
    {"app", "identifier"},
    {"app", "name"},
    {"app", "register_listener"},
    {"app", "remove_listener"},
    {"app", "runtime_version"},
    {"app", "version"},
    // events (4)
    {"event", "emit"},
    {"event", "emit_to"},
    {"event", "listen"},
    {"event", "unlisten"},
    // paths (8)
    {"path", "basename"},
    {"path", "dirname"},
    {"path", "extname"},
    {"path", "is_absolute"},
    {"path", "join"},
    {"path", "normalize"},
    {"path", "resolve"},
    {"path", "resolve_directory"},
    // images (5)
    {"image", "from_bytes"},
    {"image", "from_path"},
    {"image", "new"},
    {"image", "rgba"},
    {"image", "size"},
    // menus (22)
    {"menu", "append"},
    {"menu", "create_default"},
    {"menu", "get"},
    {"menu", "insert"},
    {"menu", "is_checked"},
    {"menu", "is_enabled"},
    {"menu", "items"},
    {"menu", "new"},
    {"menu", "popup"},
    {"menu", "prepend"},
    {"menu", "remove"},
    {"menu", "remove_at"},
    {"menu", "set_accelerator"},
    {"menu", "set_as_app_menu"},
    {"menu", "set_as_help_menu_for_nsapp"},
    {"menu", "set_as_window_menu"},
    {"menu", "set_as_windows_menu_for_nsapp"},
    {"menu", "set_checked"},
    {"menu", "set_enabled"},
    {"menu", "set_icon"},
    {"menu", "set_text"},
    {"menu", "text"},
    // resources (1)
    {"resources", "close"},
    // tray (11)
    {"tray", "get_by_id"},
    {"tray", "new"},
    {"tray", "remove_by_id"},
    {"tray", "set_icon"},
    {"tray", "set_icon_as_template"},
    {"tray", "set_menu"},
    {"tray", "set_show_menu_on_left_click"},
    {"tray", "set_temp_dir_path"},
    {"tray", "set_title"},
    {"tray", "set_tooltip"},
    {"tray", "set_visible"},
    // web views (4)
    {"webview", "get_all_webviews"},
    {"webview", "internal_toggle_devtools"},
    {"webview", "webview_position"},
    {"webview", "webview_size"},
    // windows (26)
    {"window", "available_monitors"},
    {"window", "current_monitor"},
    {"window", "cursor_position"},
    {"window", "get_all_windows"},
    {"window", "inner_position"},
    {"window", "inner_size"},
    {"window", "internal_toggle_maximize"},
    {"window", "is_always_on_top"},
    {"window", "is_closable"},
    {"window", "is_decorated"},
    {"window", "is_enabled"},
    {"window", "is_focused"},
    {"window", "is_fullscreen"},
    {"window", "is_maximizable"},
    {"window", "is_maximized"},
    {"window", "is_minimizable"},
    {"window", "is_minimized"},
    {"window", "is_resizable"},
    {"window", "is_visible"},
    {"window", "monitor_from_point"},
    {"window", "outer_position"},
    {"window", "outer_size"},
    {"window", "primary_monitor"},
    {"window", "scale_factor"},
    {"window", "theme"},
    {"window", "title"},
});
// Keeps the group counts in the comments honest: 5+12+1+7+4+8+5+22+1+11+4+26 entries.
static_assert(kMainWindowGrants.size() == 106);

// Saving a download and printing a PDF: a blob: address cannot leave the web
// view, so the page hands the bytes to the layer.
constexpr auto kLayerGrants = std::to_array<Grant>({
    {"download", "save"},
    {"print", "pdf"},
});

bool contains(std::span<const Grant> table, std::string_view plugin, std::string_view operation) {
  for (const Grant& g : table)
    if (g.plugin == plugin && g.operation == operation) return true;
  return false;
}

Failure refused(std::string_view requested, std::string_view why = {}) {
  // Refusing "/tmp/x" for lying outside the folder gives "path not allowed on the configured
  // scope: /tmp/x"; a reason, when given, is added in parentheses.
  std::string text = "path not allowed on the configured scope: " + std::string(requested);
  if (!why.empty()) text += " (" + std::string(why) + ")";
  return Failure{std::move(text)};
}

}  // namespace

std::span<const Grant> main_window_grants() { return kMainWindowGrants; }
std::span<const Grant> layer_grants() { return kLayerGrants; }

bool is_granted(std::string_view window, std::string_view plugin, std::string_view operation) {
  // Any label other than the main window's is refused outright, whatever the plug-in; the layer
  // grants apply only to that same window.
  if (window != kMainWindowLabel) return false;
  return contains(kMainWindowGrants, plugin, operation) || contains(kLayerGrants, plugin, operation);
}

Status check_path_scope(const std::filesystem::path& config_dir, std::string_view requested) {
  namespace fs = std::filesystem;
  // A path with an embedded NUL is refused along with the empty one, since system calls taking C
  // strings would see it cut short.
  if (requested.empty() || requested.find('\0') != std::string_view::npos) return refused(requested, "empty path");
  fs::path path(requested);
  if (!path.is_absolute()) return refused(requested, "not an absolute path");
  // Any ".." component is refused before normalisation, so a path cannot climb out of the folder
  // and come back in.
  for (const fs::path& part : path)
    if (part == "..") return refused(requested, "'..' is not allowed");

  // Lexically first: the folder itself or an entry directly inside it.
  const fs::path folder = config_dir.lexically_normal();
  fs::path wanted = path.lexically_normal();
  // lexically_normal keeps a trailing separator as an empty filename, so "/cfg/x/" becomes
  // "/cfg/x" here; the folder is trimmed the same way so both compare alike.
  if (wanted.has_filename() == false) wanted = wanted.parent_path();  // a trailing "/"
  const fs::path trimmed_folder = folder.has_filename() ? folder : folder.parent_path();
  // Only the folder itself or a direct child passes: with the folder /cfg, "/cfg/a" is accepted
  // and "/cfg/a/b" is refused.
  if (wanted != trimmed_folder && wanted.parent_path() != trimmed_folder) return refused(requested);

  // Then on disk: links (of the entry or of the folder's ancestors) must not
  // lead anywhere else.
  std::error_code ec;
  // A link whose target does not exist is refused, because the resolution below cannot tell where
  // it would lead.
  if (fs::is_symlink(fs::symlink_status(wanted, ec)) && !fs::exists(wanted, ec))
    return refused(requested, "a link that leads nowhere");
  // weakly_canonical resolves links along the existing part of the path, so a folder reached
  // through a link is compared by its real location.
  const fs::path real_folder = fs::weakly_canonical(trimmed_folder, ec);
  if (ec) return refused(requested, ec.message());
  const fs::path real = fs::weakly_canonical(wanted, ec);
  if (ec) return refused(requested, ec.message());
  // With the folder /cfg, an entry /cfg/link pointing at /etc/hosts resolves to /etc/hosts, whose
  // parent is not /cfg, so it is refused.
  if (real != real_folder && real.parent_path() != real_folder) return refused(requested, "a link out of the folder");
  return ok_status();
}

}  // namespace brenvaldo
