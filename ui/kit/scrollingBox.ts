// The box that scrolls a windowed list, and where the list starts inside it.

/**
 * The nearest box that scrolls the node vertically. A box that only scrolls
 * sideways says so with `overflow-y: hidden`, else the browser reads its
 * `overflow-x: auto` as vertical scrolling too.
 */
export function scrollingBox(node: HTMLElement): HTMLElement | null {
  for (let box = node.parentElement; box; box = box.parentElement) {
    const { overflowY } = getComputedStyle(box);
    if (overflowY === 'auto' || overflowY === 'scroll') return box;
  }
  return null;
}

/** Where the node starts inside its scrolling box, in whole pixels from the box's top. */
export function offsetInBox(node: HTMLElement, box: HTMLElement | null): number {
  if (!box) return 0;
  return Math.round(node.getBoundingClientRect().top - box.getBoundingClientRect().top + box.scrollTop);
}
