/*
 * Builds every asset answer through response(), so each one carries a content type, nosniff and
 * no-store. An HTML page also gets a nonce created for each request, put into its styles and into
 * a matching Content-Security-Policy header.
 */
#include "lib/page/serve_asset.hpp"

#include "lib/page/csp.hpp"

namespace brenvaldo {

namespace {

AssetResponse response(int status, std::string body, std::string content_type) {
  AssetResponse r;
  r.status = status;
  r.body = std::move(body);
  // Content-Type must stay first, because content_type() reads headers.front().
  r.headers = {
      {"Content-Type", std::move(content_type)}, {"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}};
  return r;
}

}  // namespace

AssetResponse asset_not_found() { return response(404, "Not found", "text/plain; charset=utf-8"); }

AssetResponse serve_asset(const AssetTable& table, std::string_view request_path) {
  auto asset = resolve_asset(table, request_path);
  if (!asset) return asset_not_found();
  if (!asset->is_html()) return response(200, std::move(asset->bytes), std::move(asset->content_type));
  std::string nonce = make_style_nonce();
  AssetResponse page = response(200, apply_style_nonce(std::move(asset->bytes), nonce), std::move(asset->content_type));
  page.headers.emplace_back("Content-Security-Policy", policy_with(nonce));
  page.html = true;
  return page;
}

}  // namespace brenvaldo
