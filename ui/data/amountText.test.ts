// @vitest-environment node
import { readAmountText } from './amountText';

describe('readAmountText', () => {
  it.each<[string, number | undefined]>([
    ['12,5', 12.5],
    ['1.234,56', 1234.56],
    ['1,234.56', 1234.56],
    ['1.000', 1000],
    ['1,234', 1234],
    ['1.5', 1.5],
    ['2.469,12', 2469.12],
    ['1.2345', 12345],
    ['21', 21],
    ['0', 0],
    ['-45,10 €', -45.1],
    ['12,50 €', 12.5],
    ['€ 1.234,56', 1234.56],
    ['1 234,56 EUR', 1234.56],
    ['$1,234.56', 1234.56],
    ['  7  ', 7],
    ['', undefined],
    ['   ', undefined],
    ['sin importe', undefined],
    ['-', undefined],
    ['.', undefined],
  ])('%j reads as %j', (text, value) => {
    expect(readAmountText(text)).toBe(value);
  });
});
