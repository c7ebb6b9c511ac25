// The end of the application. Closing the window, the driver's closing of
// its browsing context, and SIGTERM or SIGINT all leave the event loop with
// the window hidden; the web view is left to the end of the process and
// never destroyed. WebKit may still hold a reply for the view: a driver's
// screenshot waits for the page's next frame, and when the page closes first
// WebKit runs the waiting snapshot on the view it has just destroyed (a read
// at address 0x28 in libwebkit2gtk). Once the loop has stopped nothing of
// WebKit runs again, pending or not.
#include <glib-unix.h>

#include <csignal>

#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
  end_application(*static_cast<Desktop*>(data));
  return TRUE;  // handled: the window is not destroyed
}

gboolean on_end_signal(gpointer data) {
  end_application(*static_cast<Desktop*>(data));
  return G_SOURCE_CONTINUE;
}

}  // namespace

void end_application(Desktop& desktop) {
  if (desktop.window) gtk_widget_hide(GTK_WIDGET(desktop.window));
  if (desktop.application) g_application_quit(desktop.application);
}

void end_on_close(Desktop& desktop) {
  g_signal_connect(desktop.window, "delete-event", G_CALLBACK(on_delete_event), &desktop);
}

void end_on_signals(Desktop& desktop) {
  // A session's end or a launcher's stop: the same end as a closed window.
  g_unix_signal_add(SIGTERM, on_end_signal, &desktop);
  g_unix_signal_add(SIGINT, on_end_signal, &desktop);
}

}  // namespace brenvaldo::desktop
