// The development server's page bridge: the same object the desktop window
// injects, carried over HTTP to POST /ipc.
#pragma once

namespace brenvaldo::devserver {

inline constexpr const char* kBridgePath = "/__brenvaldo/bridge.js";

inline constexpr const char* kBridgeScript = R"JS((function () {
  if (window.__BRENVALDO_BRIDGE__) return;
  function invoke(cmd, args) {
    return fetch('/ipc', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ cmd: cmd, args: args === undefined ? {} : args })
    })
      .then(function (r) { return r.json(); }, function (e) { throw String(e && e.message ? e.message : e); })
      .then(function (envelope) {
        if (envelope && envelope.ok) return envelope.value;
        throw String(envelope ? envelope.error : 'empty answer');
      });
  }
  Object.defineProperty(window, '__BRENVALDO_BRIDGE__', { value: Object.freeze({ invoke: invoke }) });
})();
)JS";

}  // namespace brenvaldo::devserver
