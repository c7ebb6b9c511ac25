import { columnCount, pixels, rowCount, rowSpan, rowsToDraw } from './gridRows';

describe('card grid rows', () => {
  it.each([
    ['3', 3],
    [' 2 ', 2],
    ['', 1],
    ['0', 1],
    ['auto', 1],
  ])('--kit-columns "%s" gives %s columns', (value, columns) => {
    expect(columnCount(value)).toBe(columns);
  });

  it.each([
    ['16px', 16],
    ['normal', 0],
    ['', 0],
  ])('the gap "%s" is %s px', (value, length) => {
    expect(pixels(value)).toBe(length);
  });

  it.each([
    // [cards, columns, rows, the last row's cards]
    [0, 3, 0, null],
    [1, 3, 1, { start: 0, end: 1 }],
    [3000, 3, 1000, { start: 2997, end: 3000 }],
    [3001, 3, 1001, { start: 3000, end: 3001 }],
    [5, 1, 5, { start: 4, end: 5 }],
  ])('%s cards in %s columns: %s rows, the last %j', (cards, columns, rows, last) => {
    expect(rowCount(cards, columns)).toBe(rows);
    if (last) expect(rowSpan(rows - 1, columns, cards)).toEqual(last);
  });

  it.each([
    // [case, rows the window shows, focused row, rows of the list, rows drawn]
    ['no focus', [4, 5, 6], null, 100, [4, 5, 6]],
    ['focus inside the window', [4, 5, 6], 5, 100, [4, 5, 6]],
    ['focus scrolled away above', [40, 41], 2, 100, [2, 40, 41]],
    ['focus scrolled away below', [0, 1], 90, 100, [0, 1, 90]],
    ['a focused row the list no longer has', [0, 1], 20, 10, [0, 1]],
  ])('%s', (_case, windowRows, focused, rows, drawn) => {
    expect(rowsToDraw(windowRows, focused, rows)).toEqual(drawn);
  });
});
