// Template colours are "#" (optional) and six hexadecimal digits; anything
// else must not reach a PDF colour call or a style.

export interface Rgb {
  r: number;
  g: number;
  b: number;
}

export const BLACK: Rgb = { r: 0, g: 0, b: 0 };

export function parseHexColor(value: unknown): Rgb | null {
  if (typeof value !== 'string') return null;
  const m = /^#?([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(value.trim());
  if (!m) return null;
  return { r: parseInt(m[1], 16), g: parseInt(m[2], 16), b: parseInt(m[3], 16) };
}

export function toHexColor({ r, g, b }: Rgb): string {
  return '#' + [r, g, b].map((c) => c.toString(16).padStart(2, '0')).join('');
}

/** The colour as red, green and blue, black when it is malformed. */
export function rgbOf(value: unknown): Rgb {
  return parseHexColor(value) ?? BLACK;
}
