#include "platform/gtk_runtime.hpp"

#include <cstdlib>

#include "lib/page/print_folders.hpp"
#include "lib/runtime/log.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

// The viewer has read the file by then; the folder goes with it.
void remove_print_folder_later(const std::filesystem::path& folder) {
  g_timeout_add_seconds_full(
      G_PRIORITY_DEFAULT_IDLE, static_cast<guint>(kPrintFileLifetime.count()),
      [](gpointer data) {
        remove_print_folder(*static_cast<std::filesystem::path*>(data));
        return G_SOURCE_REMOVE;
      },
      new std::filesystem::path(folder), [](gpointer data) { delete static_cast<std::filesystem::path*>(data); });
}

void prepare_page_host(Desktop& desktop) {
  PageHost& host = desktop.page_host;
  host.config_dir = desktop.assembly.state->config_dir;
  host.open_dialog = [&desktop](const json& options) { return run_open_dialog(desktop, options); };
  host.choose_save_path = [&desktop](const std::string& name, const std::string&) {
    return choose_save_path(desktop, name);
  };
  host.open_for_printing = [](const std::filesystem::path& pdf) {
    char* uri = g_filename_to_uri(pdf.c_str(), nullptr, nullptr);
    bool opened = uri && open_with_desktop(uri);
    g_free(uri);
    if (!opened) return Status(Failure{"could not open the PDF viewer"});
    remove_print_folder_later(pdf.parent_path());
    return ok_status();
  };
}

// The first launch opens the window. A later launch of the application
// reaches this instance through the session bus and only brings the window
// forward, so one window serves the user's data.
void on_activate(GtkApplication* application, gpointer data) {
  Desktop& desktop = *static_cast<Desktop*>(data);
  if (desktop.window) {
    gtk_window_present(desktop.window);
    return;
  }
  open_main_window(desktop);
  if (desktop.window) gtk_application_add_window(application, desktop.window);
}

}  // namespace

void open_main_window(Desktop& desktop) {
  if (desktop.view) return;
  create_main_view(desktop);
  // The load is asked for as soon as the view exists, so that WebKit starts
  // its page process while the window is built around the view and the hook
  // opens the database. The page's requests, and with them every command,
  // are served from this loop, so none is served before the hook has
  // returned.
  webkit_web_view_load_uri(desktop.view, start_uri(desktop).c_str());
  frame_main_view(desktop);
  desktop.assembly.setup_hook(*desktop.assembly.state);
}

GtkRuntime::GtkRuntime(bool automation) : desktop_(std::make_unique<Desktop>()) { desktop_->automation = automation; }

GtkRuntime::~GtkRuntime() = default;

Status GtkRuntime::build(const AppAssembly& assembly, const AppContext& context) {
  g_set_prgname(std::string(config::kPackageName).c_str());
  g_set_application_name(std::string(config::kProductName).c_str());
  // gtk_init would end the process by itself without a display.
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = std::getenv("DISPLAY");
    return Failure{std::string("failed to initialize GTK: cannot open display") +
                   (display ? std::string(" ") + display : "")};
  }
  Desktop& desktop = *desktop_;
  desktop.assembly = assembly;
  desktop.context = context;
  if (desktop.automation) {
    desktop.answers.append_from_environment();
    if (const char* dir = std::getenv(kDownloadDirVariable); dir && *dir) desktop.download_dir = dir;
  }
  prepare_page_host(desktop);
  desktop.web_context = webkit_web_context_get_default();
  // Our pages come from the executable, never from a cache: WebKit keeps no
  // memory cache of resources and no pages for going back.
  webkit_web_context_set_cache_model(desktop.web_context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  register_asset_scheme(desktop);
  handle_downloads(desktop);
  if (desktop.automation) allow_automation(desktop);
  return ok_status();
}

int GtkRuntime::run() {
  // One instance per user, by the application id. Without a session bus (as
  // under CI) GApplication runs as a plain instance; driven runs are never
  // unique, so that several may run side by side.
  GApplicationFlags flags = desktop_->automation ? G_APPLICATION_NON_UNIQUE : G_APPLICATION_DEFAULT_FLAGS;
  GtkApplication* application = gtk_application_new(std::string(config::kIdentifier).c_str(), flags);
  g_signal_connect(application, "activate", G_CALLBACK(on_activate), desktop_.get());
  desktop_->application = G_APPLICATION(application);
  end_on_signals(*desktop_);
  // run() has read the command line itself: GApplication is given none of it.
  int status = g_application_run(G_APPLICATION(application), 0, nullptr);
  desktop_->application = nullptr;
  g_object_unref(application);
  return status;
}

}  // namespace brenvaldo::desktop
