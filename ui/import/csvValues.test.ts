import { normalizePhone, normalizeTaxId, parseAmount, parseDate, parseVatPct } from './csvValues';

describe('parseAmount', () => {
  it.each([
    ['1.234,56', 1234.56],
    ['1,234.56', 1234.56],
    ['12,5', 12.5],
    ['1,234', 1234],
    ['1.5', 1.5],
    ['1.234', 1234],
    ['1.2345', 12345],
    ['', 0],
    [undefined, 0],
    ['sin importe', 0],
    ['12,50 €', 12.5],
    ['€ 1.234,56', 1234.56],
    ['1 234,56 EUR', 1234.56],
    ['$1,234.56', 1234.56],
    ['-45,10 €', -45.1],
    ['  7  ', 7],
    [3.25, 3.25],
    [Number.NaN, 0],
  ])('%j gives %j', (value, expected) => {
    expect(parseAmount(value)).toBe(expected);
  });
});

describe('parseDate', () => {
  it.each([
    ['5/3/2024', '2024-03-05'],
    ['05-03-2024', '2024-03-05'],
    ['5/03-2024', '2024-03-05'],
    ['2024-3-5', '2024-03-05'],
    ['2024/3/5 10:00', '2024-03-05'],
    ['2024-03-05T23:30:00Z', '2024-03-05'],
    ['31/02/2024', '2024-02-31'],
    ['  12/11/2025 ', '2025-11-12'],
    ['05.03.2024', '2024-03-05'],
    ['5 de marzo de 2024', '2024-03-05'],
    ['5-mar-2024', '2024-03-05'],
    ['12 Dec 2025', '2025-12-12'],
    ['31.02.2024', null],
    ['03/05/24', '2024-05-03'],
    ['5-3-24', '2024-03-05'],
    ['05.03.24', '2024-03-05'],
    ['05/03/2024 10:30', '2024-03-05'],
    ['05/03/24 10:30:15', '2024-03-05'],
    ['5.3.2024 9:05 h', '2024-03-05'],
    ['31/02/24', null],
    ['05/03/2024 mañana', null],
    ['March 5, 2024', null],
    ['mañana', null],
    ['', null],
    [undefined, null],
  ])('%j gives %j', (value, expected) => {
    expect(parseDate(value)).toBe(expected);
  });
});

describe('parseVatPct', () => {
  it.each([
    ['', 21],
    [undefined, 21],
    ['21%', 21],
    ['21 %', 21],
    ['0,21', 21],
    ['0.1', 10],
    ['0.07', 7],
    ['0', 0],
    ['1', 1],
    ['10,5', 10.5],
  ])('%j gives %j', (value, expected) => {
    expect(parseVatPct(value)).toBe(expected);
  });
});

describe('phones and tax ids', () => {
  it.each([
    ['+34 600 11 22 33', '+34600112233'],
    ['(91) 555-12.34', '915551234'],
    ['', ''],
    [undefined, ''],
  ])('normalizePhone(%j) is %j', (value, expected) => {
    expect(normalizePhone(value)).toBe(expected);
  });

  it.each([
    ['b-12.345.678', 'B12345678'],
    [' 12345678z ', '12345678Z'],
    ['ES B12345678', 'ESB12345678'],
    ['', ''],
    [undefined, ''],
  ])('normalizeTaxId(%j) is %j', (value, expected) => {
    expect(normalizeTaxId(value)).toBe(expected);
  });
});
