// Downloads the page starts itself (a link with a download name, a text or a
// data URL): saved where the user chooses in a save dialog; with --automation
// into the downloads folder the test names.
#include "lib/page/page_ops.hpp"
#include "lib/runtime/log.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

struct Destination {
  Desktop* desktop;
  WebKitDownload* download;
  std::string suggested;
};

gboolean choose_destination(gpointer data) {
  auto* job = static_cast<Destination*>(data);
  auto name = safe_file_name(job->suggested);
  auto chosen = choose_save_path(*job->desktop, name ? *name : std::string("descarga"));
  if (chosen && *chosen) {
    const std::string& path = **chosen;
    char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    webkit_download_set_allow_overwrite(job->download, TRUE);  // the dialog asked already
    webkit_download_set_destination(job->download, uri);
    g_free(uri);
    log_info("Saving download: " + path);
  } else {
    webkit_download_cancel(job->download);
  }
  g_object_unref(job->download);
  delete job;
  return G_SOURCE_REMOVE;
}

gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer data) {
  // Decided later, from a callback of its own (at the default priority, as
  // the bridge's operations, so WebKit's own work cannot hold it back): the download
  // waits until then.
  g_object_ref(download);
  g_idle_add_full(G_PRIORITY_DEFAULT, choose_destination,
                  new Destination{static_cast<Desktop*>(data), download, suggested ? suggested : ""}, nullptr);
  return TRUE;
}

void on_failed(WebKitDownload*, GError* error, gpointer) {
  if (error && !g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
    log_warn(std::string("Download failed: ") + error->message);
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), data);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), data);
}

}  // namespace

void handle_downloads(Desktop& desktop) {
  g_signal_connect(desktop.web_context, "download-started", G_CALLBACK(on_download_started), &desktop);
}

}  // namespace brenvaldo::desktop
