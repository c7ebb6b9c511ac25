// @vitest-environment node
import { readDecimal } from './decimal';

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
