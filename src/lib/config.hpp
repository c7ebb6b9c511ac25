// The application's configuration, fixed at build time.
#pragma once

#include <string_view>

namespace brenvaldo::config {

inline constexpr std::string_view kProductName = "Brenvaldo Ostrel";
inline constexpr std::string_view kVersion = "2.0.0";
inline constexpr std::string_view kIdentifier = "com.brenvaldo.ostrel";
inline constexpr std::string_view kPackageName = "brenvaldo-ostrel";
inline constexpr std::string_view kAuthors = "Brenvaldo";
inline constexpr std::string_view kDescription = "Brenvaldo Ostrel — Local Desktop Application";

struct WindowConfig {
  std::string_view label;
  std::string_view url;
  std::string_view title;
  int width, height;
  int min_width, min_height;
  bool center, resizable, maximizable, minimizable, closable, decorations, visible, focus;
  bool fullscreen, maximized, always_on_top;
  bool drag_drop_enabled, incognito, zoom_hotkeys_enabled;
};

inline constexpr WindowConfig kMainWindow{
    .label = "main",
    .url = "index.html",
    .title = kProductName,
    .width = 1280,
    .height = 820,
    .min_width = 900,
    .min_height = 600,
    .center = true,
    .resizable = true,
    .maximizable = true,
    .minimizable = true,
    .closable = true,
    .decorations = true,
    .visible = true,
    .focus = true,
    .fullscreen = false,
    .maximized = false,
    .always_on_top = false,
    .drag_drop_enabled = true,
    .incognito = false,
    .zoom_hotkeys_enabled = false,
};

// The web-font service whose style sheet and font files the host page loads.
inline constexpr std::string_view kFontStyleOrigin = "https://fonts.googleapis.com";
inline constexpr std::string_view kFontFileOrigin = "https://fonts.gstatic.com";

// The content security policy: five directives in this order, "; " between them.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; "
    "style-src 'self' 'unsafe-inline' https://fonts.googleapis.com; "
    "font-src 'self' https://fonts.gstatic.com; "
    "img-src 'self' data: blob:; "
    "script-src 'self'";

// The placeholder of the host page's inline style element; replaced by a fresh
// nonce at every load.
inline constexpr std::string_view kStyleNoncePlaceholder = "__BRENVALDO_STYLE_NONCE__";

// Plug-in settings, one JSON object per plug-in ("dialog" has none).
inline constexpr std::string_view kShellPluginSettings = R"({"open":true})";
inline constexpr std::string_view kFsPluginSettings = "{}";

// The loopback development server.
inline constexpr std::string_view kDevServerHost = "127.0.0.1";
inline constexpr int kDevServerPort = 3000;

}  // namespace brenvaldo::config
