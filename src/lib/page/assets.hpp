// The interface build, embedded in the executable as Brotli-compressed files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brenvaldo {

struct AssetEntry {
  const char* key;  // path inside the build folder, with a leading "/"
  size_t offset;    // into the blob
  size_t packed_size;
  size_t plain_size;
};

struct AssetTable {
  const unsigned char* blob;
  const AssetEntry* entries;  // sorted by key
  size_t count;
};

// The table generated at build time (tools/embed_assets.cpp).
const AssetTable& embedded_assets();

struct Asset {
  std::string key;           // the entry that answered
  std::string bytes;         // decompressed on every request
  std::string content_type;  // from the key's extension
  bool is_html() const { return content_type.rfind("text/html", 0) == 0; }
};

// Exact lookup of one key, decompressed; nothing when absent or corrupt.
std::optional<Asset> find_asset(const AssetTable& table, std::string_view key);

// The request path's fallback order: "/" is "/index.html"; then the path as is,
// path + ".html", path + "/index.html", and last "/index.html".
std::optional<Asset> resolve_asset(const AssetTable& table, std::string_view request_path);

std::string content_type_for(std::string_view key);

}  // namespace brenvaldo
