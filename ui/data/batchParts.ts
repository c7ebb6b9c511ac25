// A batch cut into the messages that carry it to the host: each part keeps
// well under the host's limits of one message (its kMaxBatchChanges and
// kMaxMessageBytes, which the host's refusals name) and under the size up to
// which the host reads a message fastest, and small enough that no single
// message holds up the bridge for long.
import type { RecordChange } from './types';

export const PART_CHANGES = 5000;
// Counted in UTF-16 units, which non-ASCII text takes up to three UTF-8 bytes for.
export const PART_BYTES = 2 * 1024 * 1024;

/** The bytes a change adds to its message, near enough: its text, escaped, and its names. */
function sizeOf(change: RecordChange): number {
  return (change.op === 'put' ? change.text.length * 1.2 : 0) + change.table.length + change.id.length + 64;
}

/** The changes in order, in parts of at most PART_CHANGES and about PART_BYTES; a larger change goes alone. */
export function batchParts(changes: readonly RecordChange[]): RecordChange[][] {
  const parts: RecordChange[][] = [[]];
  let bytes = 0;
  for (const change of changes) {
    const size = sizeOf(change);
    let part = parts[parts.length - 1];
    if (part.length > 0 && (part.length >= PART_CHANGES || bytes + size > PART_BYTES)) {
      parts.push((part = []));
      bytes = 0;
    }
    part.push(change);
    bytes += size;
  }
  return parts;
}
