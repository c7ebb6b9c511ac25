// The running desktop application: one window with one web view, and what
// the parts of the layer share.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>

#include "lib/app.hpp"
#include "lib/page/dialog_answers.hpp"
#include "lib/page/page_ops.hpp"
#include "lib/page/router.hpp"

namespace brenvaldo::desktop {

// Our own scheme: the pages' origin, brenvaldo://localhost.
inline constexpr const char* kScheme = "brenvaldo";
inline constexpr const char* kOrigin = "brenvaldo://localhost";

struct Desktop {
  AppAssembly assembly;
  AppContext context;
  bool automation = false;
  // Automation only: the prepared dialog answers and the downloads folder.
  PreparedAnswers answers;
  std::optional<std::filesystem::path> download_dir;

  GApplication* application = nullptr;  // while its loop runs
  WebKitWebContext* web_context = nullptr;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  PageHost page_host;
  Router router;
  // Main thread only (quiet_memory.cpp).
  struct {
    gint64 last_answer = 0;  // monotonic microseconds
    guint timer = 0;
  } quiet;
};

// "brenvaldo://localhost/" + the window's url.
std::string start_uri(const Desktop& desktop);
// True for addresses of our own pages.
bool is_own_page(const char* uri);

// asset_scheme.cpp: serves the embedded assets on our scheme.
void register_asset_scheme(Desktop& desktop);
// page_bridge.cpp: the bridge object and its script message handler.
void install_page_bridge(Desktop& desktop, WebKitUserContentManager* manager);
// navigation.cpp: keeps the view on our pages, hands links to the desktop.
void guard_navigation(Desktop& desktop);
bool open_with_desktop(const char* uri);
// native_dialogs.cpp: folder, file and save dialogs.
Result<json> run_open_dialog(Desktop& desktop, const json& options);
Result<std::optional<std::string>> choose_save_path(Desktop& desktop, const std::string& file_name);
void handle_file_inputs(Desktop& desktop);
// downloads.cpp: downloads the page starts itself.
void handle_downloads(Desktop& desktop);
// quiet_memory.cpp: an answer has gone to the page; the host's kept free
// memory is handed back once the page has been quiet for a while.
void note_answer_sent(Desktop& desktop);
// automation.cpp: lets WebKitWebDriver drive the one view.
void allow_automation(Desktop& desktop);
void hand_view_to_automation(Desktop& desktop);
void keep_frames_coming(WebKitUserContentManager* manager);
// window_end.cpp: the one way the application ends, whatever asks for it:
// the loop stops with the window hidden and the view left alive.
void end_application(Desktop& desktop);
void end_on_close(Desktop& desktop);
void end_on_signals(Desktop& desktop);
// main_window.cpp: the view of the window "main", then the window "main"
// around it, shown.
void create_main_view(Desktop& desktop);
void frame_main_view(Desktop& desktop);
// gtk_runtime.cpp: once the loop is ready (or a driver asks for the view
// first): the view, the page's load, the window, and the setup hook before
// the loop serves any of the page's requests, so no command can arrive
// before the hook has returned. Does nothing the second time.
void open_main_window(Desktop& desktop);

}  // namespace brenvaldo::desktop
