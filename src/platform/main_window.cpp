// The window "main" from the build-time configuration, with its web view.
#include "platform/app_icon.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

void on_destroy(GtkWidget*, gpointer data) {
  auto* desktop = static_cast<Desktop*>(data);
  // The application's loop ends with its last window.
  desktop->window = nullptr;
}

// The window's icon at the sizes a window manager picks from.
void set_window_icon(GtkWindow* window) {
  GList* icons = nullptr;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    cairo_surface_t* surface = new_app_icon_surface(size);
    icons = g_list_append(icons, gdk_pixbuf_get_from_surface(surface, 0, 0, size, size));
    cairo_surface_destroy(surface);
  }
  gtk_window_set_icon_list(window, icons);
  g_list_free_full(icons, g_object_unref);
}

WebKitWebView* new_view(Desktop& desktop) {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  install_page_bridge(desktop, manager);
  if (desktop.automation) keep_frames_coming(manager);
  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", desktop.web_context, "user-content-manager",
                                   manager, "is-controlled-by-automation", desktop.automation ? TRUE : FALSE, nullptr));
  g_object_unref(manager);
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_javascript(settings, TRUE);
  webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
  // A new window never becomes a view of ours: the navigation guard hands its
  // address to the desktop or refuses it. Pages open one after awaiting the
  // host (a WhatsApp chat once its message is recorded), when the click no
  // longer counts as the user's own.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  // No page is kept for a back navigation: a page left while it loads has
  // its requests cancelled (a screen's module then fails to import and its
  // error card shows), and one kept whole would come back with the books as
  // they stood when it was left. Going back loads the page afresh.
  webkit_settings_set_enable_page_cache(settings, FALSE);
  // Automated runs show the page's console on standard output.
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, desktop.automation);
  // The pages are drawn on the CPU, without composited layers: every layer
  // of a composited page keeps its own tiles and GL buffers, which made the
  // page process of a window this plain (a sidebar, a scrolling main area)
  // hold some 150 MB more than one drawn directly, and without a GPU, as
  // under Xvfb or on many small machines, drawing them cost more as well.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // What the interface never uses costs the page process memory all the
  // same: no 3D, sound, streams, calls or protected media.
  webkit_settings_set_enable_webgl(settings, FALSE);
  webkit_settings_set_enable_webaudio(settings, FALSE);
  webkit_settings_set_enable_media_stream(settings, FALSE);
  webkit_settings_set_enable_webrtc(settings, FALSE);
  webkit_settings_set_enable_mediasource(settings, FALSE);
  webkit_settings_set_enable_encrypted_media(settings, FALSE);
  return view;
}

}  // namespace

void create_main_view(Desktop& desktop) {
  desktop.view = new_view(desktop);
  guard_navigation(desktop);
  handle_file_inputs(desktop);
  if (desktop.automation) hand_view_to_automation(desktop);
}

void frame_main_view(Desktop& desktop) {
  const config::WindowConfig& w = *desktop.context.window;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  desktop.window = GTK_WINDOW(window);
  gtk_window_set_title(desktop.window, std::string(w.title).c_str());
  gtk_window_set_default_size(desktop.window, w.width, w.height);
  GdkGeometry hints{};
  hints.min_width = w.min_width;
  hints.min_height = w.min_height;
  gtk_window_set_geometry_hints(desktop.window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(desktop.window, w.resizable);
  gtk_window_set_decorated(desktop.window, w.decorations);
  gtk_window_set_deletable(desktop.window, w.closable);
  if (w.center) gtk_window_set_position(desktop.window, GTK_WIN_POS_CENTER);
  set_window_icon(desktop.window);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), &desktop);
  end_on_close(desktop);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(desktop.view));
  if (w.visible) gtk_widget_show_all(window);
  if (w.focus) gtk_window_present(desktop.window);
}

}  // namespace brenvaldo::desktop
