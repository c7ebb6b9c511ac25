import { recordCopy } from './recordCopy';

const spread = (...parts: object[]) => parts.reduce((copy, part) => ({ ...copy, ...part }), {});

describe('recordCopy', () => {
  it.each([
    ['one record', [{ b: 1, a: 2 }]],
    [
      'a patch over it, keys kept in place',
      [
        { id: 'x', name: 'A', n: 1 },
        { n: 2, extra: true },
      ],
    ],
    ['stamps after the patch', [{ id: 'x', createdAt: 1 }, { name: 'B' }, { updatedAt: 5, id: 'y' }]],
    ['integer-like keys', [{ b: 1, 2: 'two', 1: 'one' }, { 0: 'zero' }]],
    ['nested values shared, as a spread shares them', [{ lines: [{ q: 1 }] }]],
    [
      'an own "__proto__" member from a file',
      [JSON.parse('{"id":"x","__proto__":{"polluted":true}}'), { n: 1 }],
    ],
  ])('%s: the same record as a spread', (_case, parts) => {
    const copy = recordCopy<Record<string, unknown>>(...parts);
    const expected = spread(...parts);
    expect(JSON.stringify(copy)).toBe(JSON.stringify(expected));
    expect(Object.keys(copy)).toEqual(Object.keys(expected));
    expect(Object.getPrototypeOf(copy)).toBe(Object.prototype);
    expect((copy as { polluted?: unknown }).polluted).toBeUndefined();
    expect(parts.every((part) => copy !== part)).toBe(true);
  });
});
