// The number allocator against the real host (development server, SQLite).
process.env.TZ = 'Europe/Madrid';

import { execFileSync } from 'node:child_process';
import { invoicesApi, quotesApi } from '../data/api';
import { useTestHost } from '../data/testing/devHost';
import { nextDocumentNumber } from './allocator';

const host = useTestHost();

const counter = (key: string) => host.api.get<{ value: number }>('counters', key);
const putCounter = (key: string, value: unknown) => host.api.put('counters', { id: key, key, value });

afterAll(() => {
  vi.useRealTimers();
});
beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date('2026-03-05T10:00:00Z'));
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('nextDocumentNumber', () => {
  it('starts the year at 001 and records the counter', async () => {
    expect(await nextDocumentNumber('invoice')).toBe('F2026-001');
    expect(await counter('invoice-2026')).toEqual({ id: 'invoice-2026', key: 'invoice-2026', value: 1 });
  });

  it('gives overlapping calls distinct consecutive numbers', async () => {
    const numbers = await Promise.all([1, 2, 3, 4, 5].map(() => nextDocumentNumber('invoice')));
    expect(numbers).toEqual(['F2026-002', 'F2026-003', 'F2026-004', 'F2026-005', 'F2026-006']);
    expect((await counter('invoice-2026'))?.value).toBe(6);
  });

  it('keeps quotes and invoices apart', async () => {
    expect(await nextDocumentNumber('quote')).toBe('P2026-001');
    expect((await counter('invoice-2026'))?.value).toBe(6);
  });

  it('skips a number another document already bears', async () => {
    await invoicesApi.put({ id: 'imported', number: 'F2026-007', status: 'sent', lines: [] });
    await invoicesApi.put({ id: 'imported-2', number: 'F2026-008', status: 'draft', lines: [] });
    expect(await nextDocumentNumber('invoice')).toBe('F2026-009');
    expect((await counter('invoice-2026'))?.value).toBe(9);
  });

  it.each([
    ['a text', 'seven'],
    ['a negative number', -3],
    ['no value', undefined],
  ])('goes on after the stored quotes when the counter holds %s', async (_name, value) => {
    await quotesApi.put({ id: 'stored-quote', number: 'P2026-004', status: 'sent', lines: [] });
    await putCounter('quote-2026', value);
    expect(await nextDocumentNumber('quote')).toBe('P2026-005');
    expect(await counter('quote-2026')).toEqual({ id: 'quote-2026', key: 'quote-2026', value: 5 });
    await quotesApi.delete('stored-quote');
    await putCounter('quote-2026', 1);
  });

  it('goes on after the stored quotes when the counter text is not JSON', async () => {
    await quotesApi.put({ id: 'stored-quote', number: 'P2026-002', status: 'sent', lines: [] });
    execFileSync('sqlite3', [
      host.dbPath!,
      "UPDATE counters SET data = '{\"value\":' WHERE id = 'quote-2026'",
    ]);
    expect(await nextDocumentNumber('quote')).toBe('P2026-003');
    await quotesApi.delete('stored-quote');
    await putCounter('quote-2026', 1);
  });

  it('rejects with the host text when the allocation fails, and the next call goes on', async () => {
    vi.spyOn(host.adapter!, 'nextSequence').mockRejectedValueOnce('disk I/O error');
    await expect(nextDocumentNumber('quote')).rejects.toBe('disk I/O error');
    expect((await counter('quote-2026'))?.value).toBe(1);
    expect(await nextDocumentNumber('quote')).toBe('P2026-002');
  });

  it('takes the local year: the first minutes of January in Madrid are still December in UTC', async () => {
    await putCounter('quote-2025', 57);
    vi.setSystemTime(new Date('2025-12-31T22:30:00Z')); // 23:30 in Madrid
    expect(await nextDocumentNumber('quote')).toBe('P2025-058');
    vi.setSystemTime(new Date('2025-12-31T23:30:00Z')); // 00:30 on 1 January in Madrid
    expect(await nextDocumentNumber('quote')).toBe('P2026-003');
    expect((await counter('quote-2025'))?.value).toBe(58);
  });

  it('grows to four digits after 999', async () => {
    await putCounter('invoice-2027', 999);
    vi.setSystemTime(new Date('2027-06-01T12:00:00Z'));
    expect(await nextDocumentNumber('invoice')).toBe('F2027-1000');
  });
});
