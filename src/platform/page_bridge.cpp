// The window's transport of the page bridge: the bridge script posts the
// request as JSON text to a script message handler with reply, the router
// answers it, and every reply is delivered on the GTK main thread.
//
// The reply carries the envelope as the text of a WebKit error reply, which
// the window's transport in the page turns back into the answer: no
// JavaScript value is made on this side. A value made here lives in some
// JavaScript VM of this process, and WebKit's reply path handles it under the
// VM it uses at that moment: one made in a context of our own, or in the
// context of a message WebKit has since replaced (it does so after a quiet
// while; a dialog kept open or a long command outlasts it), made the process
// die in the engine's allocator ("pas panic", freed strings, segfaults).
#include "lib/page/bridge.hpp"
#include "lib/page/router.hpp"
#include "lib/runtime/json_limits.hpp"
#include "lib/runtime/log.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

// One message's reply, held until it is sent. Made, sent and released on the
// main thread only; the router answers every request once.
struct PendingReply {
  WebKitScriptMessageReply* reply;
  std::string envelope;
  Desktop* desktop;
};

void send_reply(PendingReply* pending) {
  webkit_script_message_reply_return_error_message(pending->reply, pending->envelope.c_str());
  webkit_script_message_reply_unref(pending->reply);
  note_answer_sent(*pending->desktop);
  delete pending;
}

void answer_now(Desktop& desktop, WebKitScriptMessageReply* reply, Answer answer) {
  send_reply(new PendingReply{webkit_script_message_reply_ref(reply), envelope_json(std::move(answer)), &desktop});
}

// Hands a reply made on any thread to the main thread (at once when made
// there). Not through g_main_context_invoke: that runs the callback on the
// calling thread whenever the thread can take the main context.
void reply_on_main_thread(Desktop& desktop, WebKitScriptMessageReply* reply, Answer answer) {
  auto* pending = new PendingReply{reply, envelope_json(std::move(answer)), &desktop};
  if (g_main_context_is_owner(g_main_context_default())) {
    send_reply(pending);
    return;
  }
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        send_reply(static_cast<PendingReply*>(data));
        return G_SOURCE_REMOVE;
      },
      pending, nullptr);
}

// Plug-in operations run from a callback of their own on the main loop: a
// dialog's own loop then never runs inside WebKit's message delivery. At the
// default priority, not the idle one: after a reload on a loaded machine
// WebKit's own work can keep the loop busy above idle priority for as long as
// the page waits, and an idle-priority operation then never ran (the page
// stayed on its first request).
void run_from_idle(std::function<void()> operation) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(operation)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto* desktop = static_cast<Desktop*>(data);
  // Only our own pages may talk to the host.
  const char* uri = webkit_web_view_get_uri(desktop->view);
  if (!is_own_page(uri)) {
    log_warn(std::string("Refused a bridge message from ") + (uri ? uri : "an unknown page"));
    answer_now(*desktop, reply, failure_answer(kForeignPageRefused));
    return TRUE;
  }
  if (!jsc_value_is_string(message)) {
    answer_now(*desktop, reply, failure_answer(kMalformedMessage));
    return TRUE;
  }
  char* text = jsc_value_to_string(message);
  auto request = read_request_message(text ? std::string_view(text) : std::string_view());
  g_free(text);
  if (!request) {
    answer_now(*desktop, reply, failure_answer(request.error()));
    return TRUE;
  }
  webkit_script_message_reply_ref(reply);
  desktop->router.route(std::move(*request),
                        [desktop, reply](Answer answer) { reply_on_main_thread(*desktop, reply, std::move(answer)); });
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
