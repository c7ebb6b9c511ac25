// The application icon: the product's initials, white on the accent blue.
// Drawn with cairo, so the window's icon and the installed icon files come
// from one drawing.
#pragma once

#include <cairo.h>

namespace brenvaldo::desktop {

/** Paints the icon over the square (0, 0)–(size, size) of `cr`. */
void paint_app_icon(cairo_t* cr, double size);

/** A new ARGB surface of `size` × `size` pixels holding the icon. */
cairo_surface_t* new_app_icon_surface(int size);

}  // namespace brenvaldo::desktop
