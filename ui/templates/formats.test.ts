import { formatCurrency, formatDisplayDate, lineNet, plainNumber } from './formats';

describe('formatCurrency', () => {
  it.each([
    [919.36, undefined, '919,36\u00a0€'],
    [12345.6, 'EUR', '12.345,60\u00a0€'],
    [1234.5, 'EUR', '1234,50\u00a0€'],
    [-7.5, 'EUR', '-7,50\u00a0€'],
    [0, 'EUR', '0,00\u00a0€'],
    [1.005, 'EUR', '1,01\u00a0€'],
    [0.125, 'EUR', '0,13\u00a0€'],
    [1000000, 'EUR', '1.000.000,00\u00a0€'],
    [10, 'eur', '10,00\u00a0€'],
    [10, '', '10,00\u00a0€'],
    [10, 'EURO', '10,00\u00a0€'],
    [10, 'not a currency', '10,00\u00a0€'],
    [10, 42, '10,00\u00a0€'],
    [undefined, 'EUR', '0,00\u00a0€'],
    [Number.NaN, 'EUR', '0,00\u00a0€'],
  ])('%s in %s gives %s', (amount, currency, expected) => {
    expect(formatCurrency(amount, currency)).toBe(expected);
  });
});

describe('formatDisplayDate', () => {
  it.each([
    ['2025-03-05', '5/3/2025'],
    ['2025-12-31', '31/12/2025'],
    ['2025-01-01', '1/1/2025'],
    [undefined, ''],
    ['', ''],
    ['no es fecha', 'no es fecha'],
  ])('%s shows as %s', (value, expected) => {
    expect(formatDisplayDate(value)).toBe(expected);
  });

  it('shows a date and time as the local day of that instant', () => {
    const instant = new Date(2025, 2, 5, 23, 30).toISOString();
    expect(formatDisplayDate(instant)).toBe('5/3/2025');
  });
});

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
