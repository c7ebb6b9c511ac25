import { roundMoney, toNumber } from './money';

describe('roundMoney', () => {
  it.each([
    [1.005, 1.01],
    [0.285, 0.29],
    [0.125, 0.13],
    [-0.125, -0.12],
    [1.575, 1.58],
    [9.075, 9.07], // 7.5 + 1.575 lies just below the half in double precision
    [0, 0],
    [121, 121],
    [0.30000000000000004, 0.3],
    [0.36300000000000004, 0.36],
  ])('roundMoney(%s) = %s', (x, expected) => {
    expect(roundMoney(x)).toBe(expected);
  });
});

describe('toNumber', () => {
  it.each([
    [21, 21],
    ['10', 10],
    ['12,5', 12.5], // a stored text reads as the field shows it
    ['1.234,50', 1234.5],
    ['', 0],
    ['  ', 0],
    ['abc', 0],
    [Number.NaN, 0],
    [undefined, 0],
    [null, 0],
    [true, 0],
  ])('toNumber(%j) = %s', (value, expected) => {
    expect(toNumber(value)).toBe(expected);
  });
});
