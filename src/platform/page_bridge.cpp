// The page bridge: window.__BRENVALDO_BRIDGE__ posts {cmd, args} as JSON text
// to a script message handler with reply. Host commands go to the command
// handler (answered from a worker thread), plug-in operations to the layer;
// every reply is delivered on the GTK main thread.
#include "lib/bridge.hpp"
#include "lib/json_limits.hpp"
#include "lib/log.hpp"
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

void reply_with(WebKitScriptMessageReply* reply, const Answer& answer) { send_reply(reply, envelope_json(answer)); }

Answer failure(const std::string& text) { return Answer{false, json(text).dump()}; }

// Hands a reply made on any thread to the main thread.
void reply_on_main_thread(WebKitScriptMessageReply* reply, Answer answer) {
  auto* pending = new PendingReply{reply, envelope_json(answer)};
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

struct PageOperation {
  Desktop* desktop;
  std::string name;
  json args;
  WebKitScriptMessageReply* reply;
};

// Plug-in operations run from an idle callback: a dialog's own loop then
// never runs inside WebKit's message delivery.
gboolean run_operation(gpointer data) {
  auto* op = static_cast<PageOperation*>(data);
  auto outcome = run_page_operation(op->desktop->page_host, op->name, op->args);
  reply_with(op->reply, outcome ? answer_from(*outcome) : failure(command_not_found(op->name)));
  delete op;
  return G_SOURCE_REMOVE;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto* desktop = static_cast<Desktop*>(data);
  webkit_script_message_reply_ref(reply);
  // Only our own pages may talk to the host.
  const char* uri = webkit_web_view_get_uri(desktop->view);
  if (!is_own_page(uri)) {
    log_warn(std::string("[Brenvaldo] Refused a bridge message from ") + (uri ? uri : "an unknown page"));
    reply_with(reply, failure("messages are accepted only from the application's own pages"));
    return TRUE;
  }
  if (!jsc_value_is_string(message)) {
    reply_with(reply, failure(kMalformedMessage));
    return TRUE;
  }
  char* text = jsc_value_to_string(message);
  auto request = read_request_message(text ? std::string_view(text) : std::string_view());
  g_free(text);
  if (!request) {
    reply_with(reply, failure(request.error()));
    return TRUE;
  }
  std::string name = std::move(request->cmd);
  json args = std::move(request->args);

  if (name.rfind("plugin:", 0) == 0) {
    g_idle_add(run_operation, new PageOperation{desktop, std::move(name), std::move(args), reply});
    return TRUE;
  }
  AppAssembly& app = desktop->assembly;
  if (app.command_handler(*app.state, name, std::move(args),
                          [reply](Answer answer) { reply_on_main_thread(reply, std::move(answer)); }))
    return TRUE;
  reply_with(reply, failure(command_not_found(name)));
  return TRUE;
}

}  // namespace

void install_page_bridge(Desktop& desktop, WebKitUserContentManager* manager) {
  const std::string own_pages = std::string(kOrigin) + "/*";
  const gchar* allow[] = {own_pages.c_str(), nullptr};
  WebKitUserScript* script = webkit_user_script_new(kWindowBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kBridgeHandlerName, nullptr);
  g_signal_connect(manager, (std::string("script-message-with-reply-received::") + kBridgeHandlerName).c_str(),
                   G_CALLBACK(on_message), &desktop);
}

}  // namespace brenvaldo::desktop
