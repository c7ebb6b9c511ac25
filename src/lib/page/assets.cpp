/*
 * Serves files of the embedded interface build, decompressing each with Brotli on request.
 * find_entry binary-searches the key-sorted table, find_asset decodes one entry and derives its
 * content type from the extension, and resolve_asset turns a request path into candidate keys
 * tried in order.
 */
#include "lib/page/assets.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <cstring>

namespace brenvaldo {

namespace {

const AssetEntry* find_entry(const AssetTable& table, std::string_view key) {
  const AssetEntry* begin = table.entries;
  const AssetEntry* end = table.entries + table.count;
  // lower_bound relies on the entries being sorted in byte order, the order that string_view
  // comparison uses.
  const AssetEntry* it = std::lower_bound(
      begin, end, key, [](const AssetEntry& e, std::string_view k) { return std::string_view(e.key) < k; });
  if (it == end || std::string_view(it->key) != key) return nullptr;
  return it;
}

}  // namespace

std::string content_type_for(std::string_view key) {
  auto dot = key.rfind('.');
  auto slash = key.rfind('/');
  std::string ext;
  // An extension counts only after the last slash: "/a.b/readme" has none and gets octet-stream,
  // while "/LOGO.PNG" yields png once lowercased.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    ext = std::string(key.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  }
  static const std::pair<const char*, const char*> kTypes[] = {
      {"html", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json"},
      {"map", "application/json"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},
      {"webp", "image/webp"},
      {"ico", "image/x-icon"},
      {"woff", "font/woff"},
      {"woff2", "font/woff2"},
      {"ttf", "font/ttf"},
      {"txt", "text/plain; charset=utf-8"},
      {"wasm", "application/wasm"},
      {"pdf", "application/pdf"},
  };
  for (auto& [e, type] : kTypes)
    if (ext == e) return type;
  return "application/octet-stream";
}

std::optional<Asset> find_asset(const AssetTable& table, std::string_view key) {
  const AssetEntry* e = find_entry(table, key);
  if (!e) return std::nullopt;
  Asset asset;
  asset.key = e->key;
  asset.content_type = content_type_for(asset.key);
  asset.bytes.resize(e->plain_size);
  size_t out_size = e->plain_size;
  // Empty files skip the decoder; a failed decode, or a size other than plain_size, gives nothing
  // rather than a short asset.
  if (e->plain_size > 0) {
    auto rc = BrotliDecoderDecompress(e->packed_size, table.blob + e->offset, &out_size,
                                      reinterpret_cast<uint8_t*>(asset.bytes.data()));
    if (rc != BROTLI_DECODER_RESULT_SUCCESS || out_size != e->plain_size) return std::nullopt;
  }
  return asset;
}

std::optional<Asset> resolve_asset(const AssetTable& table, std::string_view request_path) {
  std::string path(request_path);
  // "about" becomes "/about", tried as "/about", "/about.html", "/about/index.html", then
  // "/index.html"; nothing comes back only if the index page is absent too.
  if (path.empty() || path[0] != '/') path.insert(path.begin(), '/');
  if (path == "/") path = "/index.html";
  for (const std::string& candidate : {path, path + ".html", path + "/index.html", std::string("/index.html")}) {
    if (auto found = find_asset(table, candidate)) return found;
  }
  return std::nullopt;
}

}  // namespace brenvaldo
