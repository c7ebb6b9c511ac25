// The window's transport of the page bridge: the bridge script posts the
// request as JSON text to a script message handler with reply, the router
// answers it, and every reply is delivered on the GTK main thread.
#include "lib/bridge.hpp"
#include "lib/json_limits.hpp"
#include "lib/log.hpp"
#include "lib/router.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

struct PendingReply {
  WebKitScriptMessageReply* reply;
  std::string envelope;
};

JSCContext* reply_context() {
  static JSCContext* context = jsc_context_new();
  return context;
}

void send_reply(WebKitScriptMessageReply* reply, const std::string& envelope) {
  JSCValue* value = jsc_value_new_string(reply_context(), envelope.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
  webkit_script_message_reply_unref(reply);
}

// Hands a reply made on any thread to the main thread (at once when made there).
void reply_on_main_thread(WebKitScriptMessageReply* reply, Answer answer) {
  auto* pending = new PendingReply{reply, envelope_json(std::move(answer))};
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* p = static_cast<PendingReply*>(data);
        send_reply(p->reply, p->envelope);
        p->reply = nullptr;
        return G_SOURCE_REMOVE;
      },
      pending,
      [](gpointer data) {
        auto* p = static_cast<PendingReply*>(data);
        if (p->reply) webkit_script_message_reply_unref(p->reply);
        delete p;
      });
}

// Plug-in operations run from an idle callback: a dialog's own loop then
// never runs inside WebKit's message delivery.
void run_from_idle(std::function<void()> operation) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(operation)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto* desktop = static_cast<Desktop*>(data);
  webkit_script_message_reply_ref(reply);
  // Only our own pages may talk to the host.
  const char* uri = webkit_web_view_get_uri(desktop->view);
  if (!is_own_page(uri)) {
    log_warn(std::string("Refused a bridge message from ") + (uri ? uri : "an unknown page"));
    send_reply(reply, envelope_json(failure_answer(kForeignPageRefused)));
    return TRUE;
  }
  if (!jsc_value_is_string(message)) {
    send_reply(reply, envelope_json(failure_answer(kMalformedMessage)));
    return TRUE;
  }
  char* text = jsc_value_to_string(message);
  auto request = read_request_message(text ? std::string_view(text) : std::string_view());
  g_free(text);
  if (!request) {
    send_reply(reply, envelope_json(failure_answer(request.error())));
    return TRUE;
  }
  desktop->router.route(std::move(*request),
                        [reply](Answer answer) { reply_on_main_thread(reply, std::move(answer)); });
  return TRUE;
}

}  // namespace

void install_page_bridge(Desktop& desktop, WebKitUserContentManager* manager) {
  desktop.router.state = desktop.assembly.state;
  desktop.router.page_host = &desktop.page_host;
  desktop.router.command_handler = desktop.assembly.command_handler;
  desktop.router.run_operation = run_from_idle;

  const std::string own_pages = std::string(kOrigin) + "/*";
  const gchar* allow[] = {own_pages.c_str(), nullptr};
  const std::string script = bridge_script(kMessageHandlerTransport);
  WebKitUserScript* user_script = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(manager, user_script);
  webkit_user_script_unref(user_script);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kBridgeHandlerName, nullptr);
  g_signal_connect(manager, (std::string("script-message-with-reply-received::") + kBridgeHandlerName).c_str(),
                   G_CALLBACK(on_message), &desktop);
}

}  // namespace brenvaldo::desktop
