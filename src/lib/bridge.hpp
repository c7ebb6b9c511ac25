// The page side of the bridge in the desktop window, and the envelope its
// replies travel in (the development server uses the same envelope).
#pragma once

#include <string>

#include "lib/dispatch.hpp"

namespace brenvaldo {

// The script message handler the window's bridge posts to.
inline constexpr const char* kBridgeHandlerName = "brenvaldo";

// {"ok":true,"value":…} or {"ok":false,"error":"…"}; the page-side bridge
// resolves with the value or rejects with the plain error text.
std::string envelope_json(const Answer& answer);

// Injected at document start: defines window.__BRENVALDO_BRIDGE__ with
// invoke(cmd, args) over the script message handler.
extern const char* const kWindowBridgeScript;

}  // namespace brenvaldo
