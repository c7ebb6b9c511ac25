import { breakdownRows, computeDocumentTotals, lineBase, roundedTotals } from './totals';

const line = (quantity: number, price: number, vatPct?: number, extra: object = {}) => ({
  quantity,
  price,
  vatPct: vatPct as number,
  discountPct: 0,
  retentionPct: 0,
  ...extra,
});

describe('lineBase', () => {
  it.each([
    ['quantity × price', line(2, 50), 100],
    ['discount 10', line(2, 50, 21, { discountPct: 10 }), 90],
    ['discount 100', line(3, 40, 21, { discountPct: 100 }), 0],
    ['missing discount', { quantity: 2, price: 5 }, 10],
    ['emptied quantity (NaN) counts as 0', line(Number.NaN, 50), 0],
    ['emptied price (NaN) counts as 0', line(2, Number.NaN), 0],
    ['non-numeric discount counts as 0', line(1, 80, 21, { discountPct: 'x' }), 80],
  ])('%s', (_name, l, expected) => {
    expect(lineBase(l as never)).toBe(expected);
  });
});

describe('computeDocumentTotals', () => {
  it.each([
    {
      name: 'two rates: VAT 21 + 5',
      lines: [line(1, 100, 21), line(1, 50, 10)],
      base: 150,
      vat: 26,
      retention: 0,
      total: 176,
      rates: [10, 21],
    },
    {
      name: 'retention 15 on 100 at 21',
      lines: [line(1, 100, 21, { retentionPct: 15 })],
      base: 100,
      vat: 21,
      retention: 15,
      total: 106,
      rates: [21],
    },
    {
      name: 'discount 100 adds nothing',
      lines: [line(1, 100, 21, { discountPct: 100, retentionPct: 15 })],
      base: 0,
      vat: 0,
      retention: 0,
      total: 0,
      rates: [21],
    },
    {
      name: 'VAT 0 and missing VAT form a 0 % group',
      lines: [line(1, 30, 0), line(1, 20, undefined)],
      base: 50,
      vat: 0,
      retention: 0,
      total: 50,
      rates: [0],
    },
    {
      name: 'an emptied price does not make the totals NaN',
      lines: [line(1, Number.NaN, 21), line(1, 10, 21)],
      base: 10,
      vat: 2.1,
      retention: 0,
      total: 12.1,
      rates: [21],
    },
    {
      name: 'whole rates ascending, then other rates in order of appearance',
      lines: [line(1, 10, 5.5), line(1, 10, 21), line(1, 10, 4), line(1, 10, 2.1)],
      base: 40,
      vat: 0.4 + 2.1 + 0.55 + 0.21,
      retention: 0,
      total: 40 + 0.4 + 2.1 + 0.55 + 0.21,
      rates: [4, 21, 5.5, 2.1],
    },
    { name: 'no lines', lines: [], base: 0, vat: 0, retention: 0, total: 0, rates: [] },
  ])('$name', ({ lines, base, vat, retention, total, rates }) => {
    const t = computeDocumentTotals(lines as never);
    expect(t.base).toBeCloseTo(base, 12);
    expect(t.vat).toBeCloseTo(vat, 12);
    expect(t.retention).toBeCloseTo(retention, 12);
    expect(t.total).toBeCloseTo(total, 12);
    expect(t.groups.map((g) => g.rate)).toEqual(rates);
  });

  it('leaves the sums unrounded', () => {
    const t = computeDocumentTotals([line(3, 0.1, 21)]);
    expect(t.base).toBe(0.30000000000000004);
    expect(t.vat).toBe(0.063);
    expect(t.total).toBe(0.36300000000000004);
  });

  it('the breakdown lists the highest rate first', () => {
    const t = computeDocumentTotals([line(1, 50, 10), line(1, 100, 21), line(1, 5, 0)]);
    expect(breakdownRows(t)).toEqual([
      { rate: 21, base: 100, vat: 21 },
      { rate: 10, base: 50, vat: 5 },
      { rate: 0, base: 5, vat: 0 },
    ]);
  });
});

describe('roundedTotals', () => {
  it.each([
    {
      name: 'the grand total is rounded from the unrounded sum',
      lines: [line(1, 7.5, 21)],
      expected: { baseTotal: 7.5, vatTotal: 1.58, retentionTotal: 0, grandTotal: 9.07 },
    },
    {
      name: 'discount, two rates and retention',
      lines: [
        line(2, 50, 21, { discountPct: 10, retentionPct: 15 }),
        line(3, 12.35, 10, { retentionPct: 15 }),
      ],
      // base 90 + 37.05; VAT 3.705 + 18.9 = 22.604999… in double precision; retention 13.5 + 5.5575
      expected: { baseTotal: 127.05, vatTotal: 22.6, retentionTotal: 19.06, grandTotal: 130.6 },
    },
    {
      name: 'an emptied quantity stores numbers, not NaN',
      lines: [line(Number.NaN, 10, 21)],
      expected: { baseTotal: 0, vatTotal: 0, retentionTotal: 0, grandTotal: 0 },
    },
  ])('$name', ({ lines, expected }) => {
    expect(roundedTotals(lines as never)).toEqual(expected);
  });
});
