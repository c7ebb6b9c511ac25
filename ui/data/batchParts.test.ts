import { batchParts, PART_BYTES, PART_CHANGES } from './batchParts';
import type { RecordChange } from './types';

const put = (id: string, bytes = 10): RecordChange => ({
  op: 'put',
  table: 'contacts',
  id,
  text: 'x'.repeat(bytes),
});
const remove = (id: string): RecordChange => ({ op: 'delete', table: 'contacts', id });
const sizes = (parts: RecordChange[][]) => parts.map((p) => p.length);

describe('batchParts', () => {
  it.each([
    ['no changes: one empty part', [], [0]],
    ['a few changes: one part', [put('a'), remove('b')], [2]],
    [
      'more changes than a part holds',
      Array.from({ length: PART_CHANGES * 2 + 1 }, (_, i) => remove(String(i))),
      [PART_CHANGES, PART_CHANGES, 1],
    ],
    [
      'records too large for one part',
      [put('a', PART_BYTES / 2), put('b', PART_BYTES / 2), put('c', 10)],
      [1, 2],
    ],
    ['a record larger than a part goes alone', [put('a'), put('b', PART_BYTES * 2), put('c')], [1, 1, 1]],
  ])('%s', (_case, changes, expected) => {
    const parts = batchParts(changes);
    expect(sizes(parts)).toEqual(expected);
    expect(parts.flat()).toEqual(changes);
  });
});
