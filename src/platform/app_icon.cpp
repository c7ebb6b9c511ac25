// The application icon, drawn at any size.
#include "platform/app_icon.hpp"

#include <numbers>

namespace brenvaldo::desktop {

namespace {

// The interface's accent blue (#3b82f6).
constexpr double kPi = std::numbers::pi;
constexpr double kAccent[3] = {0x3b / 255.0, 0x82 / 255.0, 0xf6 / 255.0};

void rounded_square(cairo_t* cr, double size) {
  const double r = size * 0.1875;
  cairo_new_sub_path(cr);
  cairo_arc(cr, size - r, r, r, -kPi / 2, 0);
  cairo_arc(cr, size - r, size - r, r, 0, kPi / 2);
  cairo_arc(cr, r, size - r, r, kPi / 2, kPi);
  cairo_arc(cr, r, r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

}  // namespace

void paint_app_icon(cairo_t* cr, double size) {
  cairo_save(cr);
  rounded_square(cr, size);
  cairo_set_source_rgb(cr, kAccent[0], kAccent[1], kAccent[2]);
  cairo_fill(cr);

  // The initials, centred on their own ink, so the font's metrics do not move them.
  cairo_select_font_face(cr, "Inter", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size * 0.46);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, "BO", &ink);
  cairo_move_to(cr, (size - ink.width) / 2 - ink.x_bearing, (size - ink.height) / 2 - ink.y_bearing);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_show_text(cr, "BO");
  cairo_restore(cr);
}

cairo_surface_t* new_app_icon_surface(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  paint_app_icon(cr, size);
  cairo_destroy(cr);
  return surface;
}

}  // namespace brenvaldo::desktop
