// A stored layout may hold block objects or bare type texts ("header"), and,
// being unchecked JSON, anything else; these turn it into blocks.
import { newId } from '../data/uuid';
import type { LayoutBlock } from './types';

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * The blocks the renderers draw. A text entry becomes a block of that type
 * and a block without an id gets one; the ids made here are not stored.
 * Entries that are neither (numbers, null, lists) are left out.
 */
export function normalizeLayout(layout: unknown): LayoutBlock[] {
  if (!Array.isArray(layout)) return [];
  const blocks: LayoutBlock[] = [];
  for (const entry of layout) {
    if (typeof entry === 'string') blocks.push({ id: newId(), type: entry });
    else if (isRecord(entry)) {
      const id = entry.id;
      blocks.push(
        typeof id === 'string' && id !== ''
          ? (entry as unknown as LayoutBlock)
          : ({ ...entry, id: newId() } as LayoutBlock),
      );
    }
  }
  return blocks;
}

/**
 * The list the template editor works on: text entries become blocks, block
 * objects stay exactly as stored (also without an id).
 */
export function normalizeEditorLayout(layout: unknown): LayoutBlock[] {
  if (!Array.isArray(layout)) return [];
  const blocks: LayoutBlock[] = [];
  for (const entry of layout) {
    if (typeof entry === 'string') blocks.push({ id: newId(), type: entry });
    else if (isRecord(entry)) blocks.push(entry as unknown as LayoutBlock);
  }
  return blocks;
}
