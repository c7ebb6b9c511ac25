// @vitest-environment node
import { amountOf, decimalPattern, numberProblem, readDecimal, type NumberRule } from './decimal';

describe('readDecimal', () => {
  it.each<[string, number | null]>([
    ['7.50', 7.5],
    ['7,50', 7.5],
    ['  12 ', 12],
    ['0,1', 0.1],
    [',5', 0.5],
    ['-3,25', -3.25],
    ['1.234,56', 1234.56],
    ['12.345.678,9', 12345678.9],
    ['1.234', 1.234], // a point alone is the decimal separator, as in a number field
    ['1.234.567', null],
    ['', null],
    ['   ', null],
    ['abc', null],
    ['1,2,3', null],
    ['7.5.0', null],
    ['1e3', null],
    ['12 €', null],
  ])('%j reads as %s', (text, value) => {
    expect(readDecimal(text)).toBe(value);
  });
});

describe('numberProblem', () => {
  it.each<[string, NumberRule, string | null]>([
    ['7,50', { decimals: 2 }, null],
    ['7.50', { decimals: 2 }, null],
    ['1.234,50', { decimals: 2 }, null],
    ['', { decimals: 2 }, null],
    ['1.234', { decimals: 2 }, 'Como máximo 2 decimales'],
    ['0,125', { decimals: 2 }, 'Como máximo 2 decimales'],
    ['abc', { decimals: 2 }, 'Número no válido (por ejemplo 7,50)'],
    ['1,5', {}, null],
    ['21', { whole: true }, null],
    ['21,5', { whole: true }, 'Debe ser un número entero'],
    ['4.25', { whole: true }, 'Debe ser un número entero'],
  ])('%j under %j: %s', (text, rule, problem) => {
    expect(numberProblem(text, rule)).toBe(problem);
  });

  it.each<[NumberRule]>([[{}], [{ decimals: 2 }], [{ whole: true }]])(
    'the field pattern for %j compiles with the v flag and agrees with the rule',
    (rule) => {
      const pattern = new RegExp(`^(?:${decimalPattern(rule)})$`, 'v');
      for (const text of ['7,50', '7.5', '1.234,50', '21', '1.234', 'abc', '0,125', '-3'])
        expect(pattern.test(text), text).toBe(numberProblem(text, rule) === null);
    },
  );
});

describe('amountOf', () => {
  it.each<[unknown, number | null]>([
    [2, 2],
    ['2', 2],
    ['12,5', 12.5],
    ['abc', null],
    [Number.NaN, null],
    [null, null],
  ])('%j is worth %s', (value, worth) => {
    expect(amountOf(value)).toBe(worth);
  });
});
