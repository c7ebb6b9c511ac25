// Reads box-shadow values for the style sheets' paint check (shadowPaint.test.ts).

/** The least blur radius, in px, that WebKit paints quickly on the CPU. */
export const FAST_BLUR_PX = 4;

/** The layers of a value, split at the commas outside parentheses. */
function layers(value: string): string[] {
  const found: string[] = [];
  let depth = 0;
  let current = '';
  for (const ch of value) {
    if (ch === '(') depth++;
    if (ch === ')') depth--;
    if (ch === ',' && depth === 0) {
      found.push(current.trim());
      current = '';
    } else current += ch;
  }
  found.push(current.trim());
  return found.filter((layer) => layer !== '');
}

/** The layers of a box-shadow value whose blur radius lies between 0 and 4 px, both left out. */
export function slowShadowLayers(value: string): string[] {
  return layers(value).filter((layer) => {
    // Lengths outside a colour function: offset x, offset y, then the blur.
    const outside = layer.replace(/\([^)]*\)/g, '');
    const lengths = outside.split(/\s+/).filter((word) => /^-?(\d*\.)?\d+(px)?$/.test(word));
    if (lengths.length < 3) return false;
    const blur = parseFloat(lengths[2]);
    return blur > 0 && blur < FAST_BLUR_PX;
  });
}
