// Writes the application's icon files for a desktop icon theme:
//   <out>/hicolor/<N>x<N>/apps/com.brenvaldo.ostrel.png for each size a desktop asks for,
//   <out>/hicolor/scalable/apps/com.brenvaldo.ostrel.svg.
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/app_icon.hpp"

namespace fs = std::filesystem;

namespace {

// The file stem for both the PNG and SVG icons.
constexpr const char* kIconName = "com.brenvaldo.ostrel";
// Each size gets its own folder: 48 gives hicolor/48x48/apps/com.brenvaldo.ostrel.png.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Folder errors are ignored; a missing folder shows up as a failed PNG write. The surface is
// destroyed whether or not the write succeeded.
bool write_png(const fs::path& dir, int size) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  cairo_surface_t* surface = brenvaldo::desktop::new_app_icon_surface(size);
  const std::string file = (dir / (std::string(kIconName) + ".png")).string();
  const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

// The SVG is drawn at 512 units. The context is destroyed and the surface finished before its
// status is read, since write errors are only known after finishing.
bool write_svg(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string file = (dir / (std::string(kIconName) + ".svg")).string();
  cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), 512, 512);
  cairo_t* cr = cairo_create(surface);
  brenvaldo::desktop::paint_app_icon(cr, 512);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

// Exit codes: 2 for wrong usage, 1 at the first icon that cannot be written, 0 when all are
// written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons <output folder>\n");
    return 2;
  }
  const fs::path hicolor = fs::path(argv[1]) / "hicolor";
  // Stops at the first failing size; files already written are kept.
  for (int size : kSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    if (!write_png(hicolor / name / "apps", size)) {
      std::fprintf(stderr, "make_icons: cannot write the %s icon\n", name.c_str());
      return 1;
    }
  }
  if (!write_svg(hicolor / "scalable" / "apps")) {
    std::fprintf(stderr, "make_icons: cannot write the scalable icon\n");
    return 1;
  }
  return 0;
}
