#include "lib/page/bridge.hpp"

namespace brenvaldo {

namespace {

constexpr std::string_view kTransportSlot = "__TRANSPORT__";

// The request and the reply travel as JSON text: cheaper than converting
// values on each side, and the key order stays as the host wrote it. The page
// receives a rejection as the plain error text, never as an Error object.
constexpr std::string_view kBridgeTemplate = R"JS((function () {
  if (window.__BRENVALDO_BRIDGE__) return;
  var send = __TRANSPORT__;
  function reason(e) {
    return typeof e === 'string' ? e : String(e && e.message ? e.message : e);
  }
  function invoke(cmd, args) {
    if (!send) return Promise.reject('The host bridge is not available');
    var request;
    try {
      request = JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args });
    } catch (e) {
      return Promise.reject(reason(e));
    }
    return send(request).then(
      function (text) {
        var envelope = JSON.parse(text);
        if (envelope && envelope.ok) return envelope.value;
        throw String(envelope ? envelope.error : 'empty answer');
      },
      function (e) {
        throw reason(e);
      }
    );
  }
  Object.defineProperty(window, '__BRENVALDO_BRIDGE__', { value: Object.freeze({ invoke: invoke }) });
})();
)JS";

}  // namespace

// The window answers with the envelope as the text of an error reply
// (platform/page_bridge.cpp): no JavaScript value is made on the host's side.
// Any other rejection is WebKit's own and stays a failure.
const char* const kMessageHandlerTransport = R"JS((function () {
    var handlers = window.webkit && window.webkit.messageHandlers;
    var channel = handlers && handlers.brenvaldo;
    if (!channel) return null;
    return function (request) {
      return channel.postMessage(request).then(null, function (e) {
        var text = e && typeof e.message === 'string' ? e.message : '';
        if (text.lastIndexOf('{"ok":', 0) === 0) return text;
        throw e;
      });
    };
  })())JS";

const char* const kFetchTransport = R"JS(function (request) {
    return fetch('/ipc', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: request })
      .then(function (r) { return r.text(); });
  })JS";

std::string bridge_script(std::string_view transport) {
  std::string script(kBridgeTemplate);
  script.replace(script.find(kTransportSlot), kTransportSlot.size(), transport);
  return script;
}

}  // namespace brenvaldo
