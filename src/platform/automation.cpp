// --automation: WebKitWebDriver drives the one view of the window.
#include "lib/runtime/config.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

// "2.0.0" as its three numbers.
void set_version(WebKitApplicationInfo* info) {
  guint64 part[3] = {0, 0, 0};
  const char* at = config::kVersion.data();
  for (int i = 0; i < 3 && *at; ++i) {
    char* end = nullptr;
    part[i] = g_ascii_strtoull(at, &end, 10);
    at = *end == '.' ? end + 1 : end;
  }
  webkit_application_info_set_version(info, part[0], part[1], part[2]);
}

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) { return static_cast<Desktop*>(data)->view; }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(config::kProductName).c_str());
  set_version(info);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), data);
}

// The driver closes its browsing context (DELETE /session) with the view's
// "close": the application ends, as when its window is closed.
void on_view_close(WebKitWebView*, gpointer data) { end_application(*static_cast<Desktop*>(data)); }

// The driver's screenshot waits for the page's next frame, and a page drawn
// on the CPU draws one only when something on it changes: an idle page never
// answered. A speck of the page, out of the way of the interface, changes
// five times a second, so a frame is never more than 200 ms away.
constexpr const char* kFrameTicker = R"js(
(() => {
  const speck = document.createElement('div');
  speck.setAttribute('aria-hidden', 'true');
  speck.style.cssText =
    'position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none;outline:0 solid transparent';
  document.documentElement.appendChild(speck);
  let on = false;
  setInterval(() => {
    on = !on;
    speck.style.outlineWidth = on ? '1px' : '0';
  }, 200);
})();
)js";

}  // namespace

void allow_automation(Desktop& desktop) {
  webkit_web_context_set_automation_allowed(desktop.web_context, TRUE);
  g_signal_connect(desktop.web_context, "automation-started", G_CALLBACK(on_automation_started), &desktop);
}

void keep_frames_coming(WebKitUserContentManager* manager) {
  WebKitUserScript* script = webkit_user_script_new(kFrameTicker, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

void hand_view_to_automation(Desktop& desktop) {
  g_signal_connect(desktop.view, "close", G_CALLBACK(on_view_close), &desktop);
}

}  // namespace brenvaldo::desktop
