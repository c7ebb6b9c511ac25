/*
 * Tests asset lookup over a table of Brotli-packed files: FixtureTable packs a few files, in key
 * order, into one blob with an entry per file, and the tests check path fallback, unpacking on
 * lookup and content types on it. The last three tests read the table embedded in the build,
 * checking the host page, its scripts, six fonts and the version string.
 */
#include "lib/page/assets.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "lib/runtime/config.hpp"

using namespace brenvaldo;

namespace {

// A small table built the way the generator builds the real one.
class FixtureTable {
 public:
  explicit FixtureTable(std::vector<std::pair<std::string, std::string>> files) {
    // Sorting the pairs orders them by key, so the entries and their offsets in the blob follow
    // key order.
    std::sort(files.begin(), files.end());
    for (auto& [key, plain] : files) {
      // size starts as the worst-case packed size plus 16 bytes of room; the encoder overwrites it
      // with the bytes actually written, and packed is cut to that.
      size_t size = BrotliEncoderMaxCompressedSize(plain.size()) + 16;
      std::string packed(size, '\0');
      BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, plain.size(),
                            reinterpret_cast<const uint8_t*>(plain.data()), &size,
                            reinterpret_cast<uint8_t*>(packed.data()));
      packed.resize(size);
      keys_.push_back(key);
      // The offset is the blob's length before this file is appended: the first file starts at 0,
      // the second at the first's packed length. The key pointer is filled in after the loop.
      entries_.push_back({nullptr, blob_.size(), packed.size(), plain.size()});
      blob_ += packed;
    }
    // The c_str pointers are taken only once keys_ has stopped growing, because growth moves the
    // strings and short ones keep their text inside the object. The table points into this
    // object's members, so it must stay where it was built.
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i].key = keys_[i].c_str();
    table_ = AssetTable{reinterpret_cast<const unsigned char*>(blob_.data()), entries_.data(), entries_.size()};
  }
  const AssetTable& table() const { return table_; }

 private:
  std::vector<std::string> keys_;
  std::vector<AssetEntry> entries_;
  std::string blob_;
  AssetTable table_{};
};

const FixtureTable& fixture() {
  // A function-local static: built once on first use and never moved, which keeps the table's
  // pointers valid.
  static FixtureTable t({{"/index.html", "<html>host</html>"},
                         {"/about.html", "<html>about</html>"},
                         {"/guide/index.html", "<html>guide</html>"},
                         {"/assets/index-abc.js", "console.log(1)"},
                         {"/assets/DesktopBackup-x1", "export {}"},
                         {"/assets/index-abc.css", "body{}"},
                         {"/empty.txt", ""}});
  return t;
}

TEST(Assets, FallbackOrder) {
  struct Case {
    const char* path;
    const char* key;
  };
  // The cases show an exact key first, then the path plus ".html", then the path plus
  // "/index.html", and "/index.html" for anything else; a missing leading slash is added.
  for (auto c : {Case{"/", "/index.html"}, Case{"/index.html", "/index.html"}, Case{"/about", "/about.html"},
                 Case{"/guide", "/guide/index.html"}, Case{"/settings", "/index.html"},
                 Case{"/invoices/123", "/index.html"}, Case{"/assets/index-abc.js", "/assets/index-abc.js"},
                 Case{"assets/index-abc.css", "/assets/index-abc.css"}, Case{"/empty.txt", "/empty.txt"}}) {
    auto asset = resolve_asset(fixture().table(), c.path);
    ASSERT_TRUE(asset) << c.path;
    EXPECT_EQ(asset->key, c.key) << c.path;
  }
}

TEST(Assets, DecompressesOnLookup) {
  auto asset = find_asset(fixture().table(), "/guide/index.html");
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->bytes, "<html>guide</html>");
  // find_asset matches exact keys only: "/guide" finds nothing here, though resolve_asset maps it
  // to "/guide/index.html".
  EXPECT_FALSE(find_asset(fixture().table(), "/guide"));
  EXPECT_EQ(find_asset(fixture().table(), "/empty.txt")->bytes, "");
}

TEST(Assets, ContentTypes) {
  struct Case {
    const char* key;
    const char* type;
  };
  // Extensions match in any case (.CSS, .TTF); a dot in a folder name, as in "/a.b/noext", is no
  // extension.
  for (auto c : {Case{"/index.html", "text/html; charset=utf-8"}, Case{"/a/x.js", "text/javascript; charset=utf-8"},
                 Case{"/a/x.mjs", "text/javascript; charset=utf-8"}, Case{"/a/x.CSS", "text/css; charset=utf-8"},
                 Case{"/i.png", "image/png"}, Case{"/i.svg", "image/svg+xml"}, Case{"/f.woff2", "font/woff2"},
                 Case{"/f.TTF", "font/ttf"}, Case{"/a.b/noext", "application/octet-stream"},
                 Case{"/x.unknown", "application/octet-stream"}}) {
    EXPECT_EQ(content_type_for(c.key), c.type) << c.key;
  }
}

TEST(Assets, TheEmbeddedBuildHasTheHostPageAndItsModules) {
  const AssetTable& table = embedded_assets();
  auto page = resolve_asset(table, "/");
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->is_html());
  EXPECT_NE(page->bytes.find("<div id=\"root\"></div>"), std::string::npos);
  bool has_script = false;
  for (size_t i = 0; i < table.count; ++i) {
    std::string key = table.entries[i].key;
    // The size check guards substr; rfind at 0 tests the "/assets/" prefix.
    if (key.rfind("/assets/", 0) == 0 && key.size() > 3 && key.substr(key.size() - 3) == ".js") {
      has_script = true;
      EXPECT_EQ(find_asset(table, key)->content_type, "text/javascript; charset=utf-8");
    }
  }
  EXPECT_TRUE(has_script);
}

// PDFs with letters beyond the standard PDF fonts fetch these files on demand.
TEST(Assets, TheEmbeddedBuildCarriesTheWideFontsOfThePdfs) {
  const AssetTable& table = embedded_assets();
  for (std::string face :
       {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif", "DejaVuSerif-Bold", "DejaVuSansMono", "DejaVuSansMono-Bold"}) {
    // [\w-]{8} keeps each face from matching its bold sibling: for "DejaVuSans",
    // "DejaVuSans-Bold-abcd1234.ttf" leaves 13 characters before ".ttf", not 8.
    const std::regex name("/assets/" + face + "-[\\w-]{8}\\.ttf");  // the build adds an 8-letter fingerprint
    int found = 0;
    for (size_t i = 0; i < table.count; ++i) {
      if (!std::regex_match(table.entries[i].key, name)) continue;
      auto font = find_asset(table, table.entries[i].key);
      ASSERT_TRUE(font) << face;
      EXPECT_EQ(font->content_type, "font/ttf") << face;
      EXPECT_EQ(font->bytes.substr(0, 4), std::string("\0\1\0\0", 4)) << face;  // TrueType outlines
      ++found;
    }
    // Exactly one match per face: none, or two fingerprinted copies, both fail.
    EXPECT_EQ(found, 1) << face;
  }
}

TEST(Assets, TheEmbeddedInterfaceCarriesTheHostsVersion) {
  const AssetTable& table = embedded_assets();
  const std::string version(config::kVersion);
  bool found = false;
  // The loop stops at the first script naming the version.
  for (size_t i = 0; i < table.count && !found; ++i) {
    std::string key = table.entries[i].key;
    if (key.size() < 3 || key.substr(key.size() - 3) != ".js") continue;
    std::string script = find_asset(table, key)->bytes;
    // The version must stand between matching quotes, so a longer version containing it does not
    // count.
    for (char quote : {'"', '\'', '`'}) found = found || script.find(quote + version + quote) != std::string::npos;
  }
  EXPECT_TRUE(found) << "no script of the interface names version " << version;
}

}  // namespace
