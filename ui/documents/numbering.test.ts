import { counterKey, formatDocumentNumber } from './numbering';

describe('formatDocumentNumber', () => {
  it.each([
    ['invoice', 2026, 1, 'F2026-001'],
    ['quote', 2026, 42, 'P2026-042'],
    ['invoice', 2026, 999, 'F2026-999'],
    ['invoice', 2026, 1000, 'F2026-1000'],
    ['quote', 2027, 1, 'P2027-001'],
  ] as const)('%s %i #%i is %s', (kind, year, seq, expected) => {
    expect(formatDocumentNumber(kind, year, seq)).toBe(expected);
  });

  it('keys counters by kind and year', () => {
    expect(counterKey('invoice', 2026)).toBe('invoice-2026');
    expect(counterKey('quote', 2025)).toBe('quote-2025');
  });
});
