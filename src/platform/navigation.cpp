// Keeps the view on our own pages. Links the interface opens in a new window,
// and mailto: navigations, go to the desktop's default handler; only mailto:,
// https: and http: are handed over, anything else is refused and logged.
#include <cstring>

#include "lib/runtime/log.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

bool has_scheme(const char* uri, const char* scheme) {
  size_t n = std::strlen(scheme);
  return g_ascii_strncasecmp(uri, scheme, n) == 0 && uri[n] == ':';
}

bool may_hand_over(const char* uri) {
  return has_scheme(uri, "mailto") || has_scheme(uri, "https") || has_scheme(uri, "http");
}

void hand_over_or_refuse(const char* uri) {
  if (may_hand_over(uri))
    open_with_desktop(uri);
  else
    log_warn(std::string("Link refused: ") + uri);
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (!uri) uri = "";
      if (is_own_page(uri) || has_scheme(uri, "about")) return FALSE;  // WebKit's own handling
      if (has_scheme(uri, "data") || has_scheme(uri, "blob")) {
        // A file the page made (a link with a download name): a download,
        // never a page of its own.
        webkit_policy_decision_download(decision);
        return TRUE;
      }
      if (has_scheme(uri, "mailto")) {
        open_with_desktop(uri);
      } else {
        log_warn(std::string("Navigation refused: ") + uri);
      }
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
      auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      hand_over_or_refuse(uri ? uri : "");
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      if (!webkit_response_policy_decision_is_mime_type_supported(response)) {
        webkit_policy_decision_download(decision);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// window.open: no second view; the address goes to the desktop instead.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  hand_over_or_refuse(uri ? uri : "");
  return nullptr;
}

}  // namespace

bool open_with_desktop(const char* uri) {
  // The query (a mail's subject and body, a message's text) stays out of the log.
  std::string shown(uri);
  shown = shown.substr(0, shown.find('?'));
  log_info("Opening with the desktop's default handler: " + shown);
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
    log_warn("Could not open " + shown + ": " + (error ? error->message : "unknown error"));
    g_clear_error(&error);
    return false;
  }
  return true;
}

void guard_navigation(Desktop& desktop) {
  g_signal_connect(desktop.view, "decide-policy", G_CALLBACK(on_decide_policy), &desktop);
  g_signal_connect(desktop.view, "create", G_CALLBACK(on_create), &desktop);
}

}  // namespace brenvaldo::desktop
