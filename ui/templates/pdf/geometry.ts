// Page geometry of the PDF, in millimetres and points.

export const PAGE_WIDTH = 210;
export const PAGE_HEIGHT = 297;
export const MARGIN = 20;
export const LEFT = MARGIN;
export const RIGHT = PAGE_WIDTH - MARGIN;
export const CENTRE = PAGE_WIDTH / 2;
export const TEXT_WIDTH = RIGHT - LEFT;
/** A block that would begin below this line starts a new page. */
export const PAGE_BREAK_Y = 270;
/** Nothing of a block may run below this line; the block moves to a new page instead. */
export const BOTTOM_LIMIT = PAGE_HEIGHT - 10;
/** Millimetres per point. */
export const PT_TO_MM = 0.3527;
/** The writer's own line pitch inside one multi-line text, as a factor of the font size. */
export const LINE_PITCH = 1.15;

export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** Logo box by logo size: S 25 × 12, M 40 × 20, L 60 × 30; anything else M. */
export function logoBox(size: string): { width: number; height: number } {
  if (size === 'S') return { width: 25, height: 12 };
  if (size === 'L') return { width: 60, height: 30 };
  return { width: 40, height: 20 };
}

/**
 * Where the background image goes: "cover" fills the page keeping the
 * proportions (overflowing), "contain" fits inside it keeping them; any other
 * mode, or an image whose size is unknown, is stretched over the page.
 */
export function backgroundBox(mode: string, size: { width: number; height: number } | null): Box {
  const page = { x: 0, y: 0, width: PAGE_WIDTH, height: PAGE_HEIGHT };
  if (!size || !(size.width > 0) || !(size.height > 0)) return page;
  const r = size.width / size.height;
  const p = PAGE_WIDTH / PAGE_HEIGHT;
  const byHeight = { width: PAGE_HEIGHT * r, height: PAGE_HEIGHT };
  const byWidth = { width: PAGE_WIDTH, height: PAGE_WIDTH / r };
  const fit =
    mode === 'cover'
      ? r > p
        ? byHeight
        : byWidth
      : mode === 'contain'
        ? r > p
          ? byWidth
          : byHeight
        : null;
  if (!fit) return page;
  return { x: (PAGE_WIDTH - fit.width) / 2, y: (PAGE_HEIGHT - fit.height) / 2, ...fit };
}
