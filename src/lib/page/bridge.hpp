// The page side of the bridge: one script that defines
// window.__BRENVALDO_BRIDGE__ with invoke(cmd, args), over a transport slot
// that each front door fills in.
#pragma once

#include <string>
#include <string_view>

namespace brenvaldo {

// The script message handler the window's transport posts to.
inline constexpr const char* kBridgeHandlerName = "brenvaldo";

// Transports: JavaScript expressions giving function (requestText) that
// answers a Promise of the envelope's text (see envelope_json), or null when
// no host is reachable.
// The window: its script message handler with reply.
extern const char* const kMessageHandlerTransport;
// The development server: fetch POST /ipc.
extern const char* const kFetchTransport;

// The bridge script over one transport.
std::string bridge_script(std::string_view transport);

}  // namespace brenvaldo
