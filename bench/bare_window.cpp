// The baseline of the window benches: the least a WebKitGTK program of this
// kind is. One window of the application's size with one web view showing a
// small page from a scheme of its own, and one script message handler with
// reply that answers every message with the message itself, at once. Started
// with --automation, WebKitWebDriver drives it as it drives the application.
//
// The page sets window.__shownAt (the epoch time in milliseconds at its first
// frame) and window.__echo(value), which answers a Promise of the echo.
//
//   build/bare_window [--automation]
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstring>
#include <string_view>

namespace {

constexpr const char* kPage = R"HTML(<!doctype html>
<html lang="es"><head><meta charset="utf-8"><title>Bare</title></head>
<body><h1 id="shown">Una página</h1><p>Una ventana con una vista web y nada más.</p>
<script>
  window.__echo = function (value) { return window.webkit.messageHandlers.echo.postMessage(value); };
  requestAnimationFrame(function () { window.__shownAt = performance.timeOrigin + performance.now(); });
</script></body></html>)HTML";

struct Bare {
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
};

void serve(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* stream = g_memory_input_stream_new_from_data(kPage, static_cast<gssize>(std::strlen(kPage)), nullptr);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(std::strlen(kPage)), "text/html");
  g_object_unref(stream);
}

gboolean on_echo(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer) {
  webkit_script_message_reply_return_value(reply, message);
  return TRUE;
}

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) { return static_cast<Bare*>(data)->view; }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Bare");
  webkit_application_info_set_version(info, 1, 0, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), data);
}

void on_view_close(WebKitWebView*, gpointer data) { gtk_widget_destroy(static_cast<Bare*>(data)->window); }

}  // namespace

int main(int argc, char** argv) {
  bool automation = false;
  for (int i = 1; i < argc; ++i) automation = automation || std::string_view(argv[i]) == "--automation";
  gtk_init(nullptr, nullptr);
  Bare bare;
  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "bare", serve, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
  if (automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), &bare);
  }

  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "echo", nullptr);
  g_signal_connect(manager, "script-message-with-reply-received::echo", G_CALLBACK(on_echo), nullptr);
  bare.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                           manager, "is-controlled-by-automation", automation, nullptr));
  g_object_unref(manager);
  if (automation) g_signal_connect(bare.view, "close", G_CALLBACK(on_view_close), &bare);

  bare.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(bare.window), "Bare");
  gtk_window_set_default_size(GTK_WINDOW(bare.window), 1280, 820);
  g_signal_connect(bare.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_container_add(GTK_CONTAINER(bare.window), GTK_WIDGET(bare.view));
  gtk_widget_show_all(bare.window);
  webkit_web_view_load_uri(bare.view, "bare://localhost/");
  gtk_main();
  return 0;
}
