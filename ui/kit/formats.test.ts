import {
  formatAmount,
  formatCurrency,
  formatDisplayDate,
  formatEuro,
  formatEuroWhole,
  formatEuros,
  shortDate,
  shortMonthName,
} from './formats';

/** es-ES puts a no-break space before the currency sign. */
const nbsp = (text: string) => text.replace(' ', '\u00a0');

describe('formatAmount', () => {
  it.each([
    [0.125, '0.13'],
    [1.005, '1.00'],
    [121, '121.00'],
    [1210.5, '1210.50'],
    [1234567.891, '1234567.89'],
    [-15, '-15.00'],
    [-0.125, '-0.13'],
    [Number.NaN, '0.00'],
    [Number.POSITIVE_INFINITY, '0.00'],
  ])('formatAmount(%s) = %s', (x, expected) => {
    expect(formatAmount(x)).toBe(expected);
  });

  it('adds a space and the euro sign', () => {
    expect(formatEuro(106)).toBe('106.00 €');
  });
});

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

describe('formatEuroWhole', () => {
  it.each([
    [1234.56, '1235 €'],
    [12345, '12.345 €'],
    [0, '0 €'],
    [0.5, '1 €'],
    [-0.3, '0 €'],
    [-1500, '-1500 €'],
    [Number.NaN, '0 €'],
  ])('%s shows as %s', (amount, text) => {
    expect(formatEuroWhole(amount)).toBe(nbsp(text));
  });

  // Written out by hand: it must give what the es-ES locale gives.
  const intl = new Intl.NumberFormat('es-ES', {
    style: 'currency',
    currency: 'EUR',
    minimumFractionDigits: 0,
    maximumFractionDigits: 0,
  });
  it.each([
    0.5,
    1.5,
    2.5,
    -0.5,
    -2.5,
    0.49999999999999994,
    9.5,
    999.5,
    9999,
    9999.5,
    10000,
    99999.49,
    123456,
    -123456.5,
    1234567,
    12345678.9,
    999999999999999,
    1e15,
    1.5e15,
    2 ** 53,
    1e21,
    -1e21,
  ])('%s shows as the es-ES locale shows it', (amount) => {
    expect(formatEuroWhole(amount)).toBe(intl.format(amount));
  });
});

describe('shortMonthName', () => {
  const intl = new Intl.DateTimeFormat('es-ES', { month: 'short', timeZone: 'UTC' });
  it.each(Array.from({ length: 12 }, (_, month) => month))(
    'month %s is named as the es-ES locale names it',
    (month) => {
      const name = intl.format(Date.UTC(2026, month, 15)).replace(/\.$/, '');
      expect(shortMonthName(2026, month)).toBe(name.charAt(0).toUpperCase() + name.slice(1));
    },
  );

  it.each([
    [12, 'Ene'],
    [-1, 'Dic'],
    [1.5, 'Feb'],
  ])('month %s counts on from the year given: %s', (month, name) => {
    expect(shortMonthName(2026, month)).toBe(name);
  });
});

describe('formatEuros', () => {
  it.each([
    [0, '0,00 €'],
    [121.121, '121,12 €'],
    [1234.5, '1234,50 €'],
    [12345.6, '12.345,60 €'],
    [Number.NaN, '0,00 €'],
  ])('%s shows as %s', (amount, text) => {
    expect(formatEuros(amount)).toBe(nbsp(text));
  });
});

describe('shortDate', () => {
  it.each([
    ['2026-03-05', '5/3/2026'],
    ['2026-12-31', '31/12/2026'],
    ['2026-03-05T10:00:00.000Z', '5/3/2026'],
    ['no es fecha', 'no es fecha'],
    ['', ''],
    [undefined, ''],
    [20260305, ''],
  ])('%s shows as %s', (value, expected) => {
    expect(shortDate(value)).toBe(expected);
  });
});
