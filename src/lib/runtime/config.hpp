// The application's configuration, fixed at build time.
#pragma once

#include <array>
#include <string_view>

#ifndef BRENVALDO_VERSION
#error "BRENVALDO_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace brenvaldo::config {

inline constexpr std::string_view kProductName = "Brenvaldo Ostrel";
inline constexpr std::string_view kVersion = BRENVALDO_VERSION;
inline constexpr std::string_view kIdentifier = "com.brenvaldo.ostrel";
inline constexpr std::string_view kPackageName = "brenvaldo-ostrel";

struct WindowConfig {
  std::string_view label;
  std::string_view url;
  std::string_view title;
  int width, height;
  int min_width, min_height;
  bool center, resizable, closable, decorations, visible, focus;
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
    .closable = true,
    .decorations = true,
    .visible = true,
    .focus = true,
};

// Joins constant texts into one at compile time.
template <const std::string_view&... Parts>
struct Joined {
  static constexpr auto chars = [] {
    std::array<char, (Parts.size() + ... + 0) + 1> out{};
    size_t at = 0;
    for (std::string_view part : {Parts...})
      for (char c : part) out[at++] = c;
    return out;
  }();
  static constexpr std::string_view value{chars.data(), chars.size() - 1};
};

// The web-font service whose style sheet and font files the host page loads:
// the only outside origins the policy allows.
inline constexpr std::string_view kFontStyleOrigin = "https://fonts.googleapis.com";
inline constexpr std::string_view kFontFileOrigin = "https://fonts.gstatic.com";

inline constexpr std::string_view kCspDefault = "default-src 'self'; ";
inline constexpr std::string_view kCspStyle = "style-src 'self' 'unsafe-inline' ";
inline constexpr std::string_view kCspFont = "; font-src 'self' ";
inline constexpr std::string_view kCspRest = "; img-src 'self' data: blob:; script-src 'self'";

// The content security policy: five directives in this order, "; " between them.
inline constexpr std::string_view kContentSecurityPolicy =
    Joined<kCspDefault, kCspStyle, kFontStyleOrigin, kCspFont, kFontFileOrigin, kCspRest>::value;

// The placeholder of the host page's inline style element; replaced by a fresh
// nonce at every load.
inline constexpr std::string_view kStyleNoncePlaceholder = "__BRENVALDO_STYLE_NONCE__";

// The loopback development server.
inline constexpr std::string_view kDevServerHost = "127.0.0.1";
inline constexpr int kDevServerPort = 3000;

}  // namespace brenvaldo::config
