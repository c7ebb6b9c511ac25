// The one answer to a page's request for an asset, shared by the window's
// scheme handler and the development server: the fallback order of the asset
// table, the content type, nosniff, no caching, and on HTML pages the content
// security policy with a fresh style nonce.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/page/assets.hpp"

namespace brenvaldo {

struct AssetResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // "Content-Type" first
  std::string body;
  bool html = false;  // a page (the development server adds its bridge to it)

  const std::string& content_type() const { return headers.front().second; }
};

AssetResponse serve_asset(const AssetTable& table, std::string_view request_path);

// 404 "Not found": no such asset, or a request from outside our own pages.
AssetResponse asset_not_found();

}  // namespace brenvaldo
