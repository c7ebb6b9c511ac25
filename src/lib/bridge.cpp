#include "lib/bridge.hpp"

namespace brenvaldo {

std::string envelope_json(const Answer& answer) {
  return answer.ok ? "{\"ok\":true,\"value\":" + answer.json + "}" : "{\"ok\":false,\"error\":" + answer.json + "}";
}

// The request and the reply travel as JSON text: cheaper than converting
// values on each side, and the key order stays as the host wrote it.
const char* const kWindowBridgeScript = R"JS((function () {
  if (window.__BRENVALDO_BRIDGE__) return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers.brenvaldo;
  function reason(e) {
    return typeof e === 'string' ? e : String(e && e.message ? e.message : e);
  }
  function invoke(cmd, args) {
    if (!channel) return Promise.reject('The host bridge is not available');
    var request;
    try {
      request = JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args });
    } catch (e) {
      return Promise.reject(reason(e));
    }
    return channel.postMessage(request).then(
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

}  // namespace brenvaldo
