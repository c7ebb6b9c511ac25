import { lineNet, plainNumber } from './formats';

describe('plainNumber and lineNet', () => {
  it.each([
    [{ quantity: 2, price: 50, discountPct: 10 }, 90],
    [{ quantity: 2, price: 120, discountPct: 10 }, 216],
    [{ quantity: 1, price: 50 }, 50],
    [{ quantity: 3, price: 10, discountPct: 100 }, 0],
    [{ quantity: undefined, price: 10 }, 0],
  ])('net of %o is %s', (line, net) => {
    expect(lineNet(line)).toBe(net);
  });

  it.each([
    [21, '21'],
    [7.5, '7.5'],
    [919.36, '919.36'],
    [undefined, '0'],
  ])('%s is written %s', (value, text) => {
    expect(plainNumber(value)).toBe(text);
  });
});
