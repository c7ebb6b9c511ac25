// Batches against the real host: all changes or none, sent in parts when
// large and committed together, every table told once; and a write set that
// stamps like the services and stores nothing until it is committed.
import { putChange, storedRecordsApi } from './api';
import { PART_CHANGES } from './batchParts';
import { subscribeTable } from './changeBus';
import { useTestHost } from './testing/devHost';
import { TABLE_NAMES, type RecordChange } from './types';
import { WriteSet } from './writeSet';

const host = useTestHost();
beforeAll(() => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
beforeEach(async () => {
  const changes = [];
  for (const table of ['contacts', 'invoices'])
    for (const record of await host.api.all(table)) changes.push({ op: 'delete', table, id: record.id });
  await host.ipc('db_batch', { changes });
  host.calls.length = 0;
});

const contact = (id: string, name: string) => ({ id, type: 'client', name });

describe('storedRecordsApi.apply', () => {
  it('writes and deletes across tables, then tells every table once', async () => {
    await host.api.put('contacts', contact('old', 'Vieja'));
    const told: string[] = [];
    const stops = TABLE_NAMES.map((table) => subscribeTable(table, () => told.push(table)));
    const answer = await storedRecordsApi.apply([
      putChange('contacts', contact('c-1', 'Ana')),
      putChange('invoices', { id: 'f-1', number: 'F-1' }),
      { op: 'delete', table: 'contacts', id: 'old' },
    ]);
    stops.forEach((stop) => stop());
    expect(answer).toEqual({ written: 2, deleted: 1 });
    expect(await host.api.all('contacts')).toEqual([contact('c-1', 'Ana')]);
    expect(await host.api.get('invoices', 'f-1')).toEqual({ id: 'f-1', number: 'F-1' });
    expect(told.sort()).toEqual([...TABLE_NAMES].sort());
  });

  it('a refused change anywhere, even in the last part of a long batch, leaves everything as it was', async () => {
    await host.api.put('contacts', contact('keep', 'Queda'));
    const changes: RecordChange[] = [{ op: 'delete', table: 'contacts', id: 'keep' }];
    for (let i = 0; i < PART_CHANGES * 2; i++) changes.push(putChange('invoices', { id: `f-${i}` }));
    changes.push({ op: 'put', table: 'invoices', id: 'bad', text: '{"id":"bad","name":"\\ud800"}' });
    const told: string[] = [];
    const stop = subscribeTable('invoices', () => told.push('invoices'));
    await expect(storedRecordsApi.apply(changes)).rejects.toMatch(
      /^Change 10002 \(invoices, id "bad"\) refused: the record is not JSON/,
    );
    stop();
    expect(host.calls.filter((c) => c.cmd === 'db_batch')).toHaveLength(3);
    expect(await host.api.all('contacts')).toEqual([contact('keep', 'Queda')]);
    expect(await host.api.count('invoices')).toBe(0);
    expect(told).toEqual([]);
  });

  it('a long batch goes in parts that the host commits together', async () => {
    const changes = Array.from({ length: PART_CHANGES + 1 }, (_, i) =>
      putChange('invoices', { id: `f-${i}` }),
    );
    expect(await storedRecordsApi.apply(changes)).toEqual({ written: PART_CHANGES + 1, deleted: 0 });
    const parts = host.calls.filter((c) => c.cmd === 'db_batch').map((c) => [c.args.part, c.args.last]);
    expect(parts).toEqual([
      [0, false],
      [1, true],
    ]);
    expect(await host.api.count('invoices')).toBe(PART_CHANGES + 1);
  });
});

describe('WriteSet', () => {
  it('stamps like the services, shows its writes to its own reads and stores them only on commit', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(1_750_000_000_000);
    await host.api.put('contacts', { ...contact('c-1', 'Ana'), createdAt: 1, updatedAt: 2, city: 'Sevilla' });
    const writes = new WriteSet();
    expect(await writes.all('contacts')).toHaveLength(1);
    const id = writes.add('contacts', { type: 'client', name: 'Nueva' });
    await writes.update('contacts', 'c-1', { name: 'Ana Ruiz' });
    await writes.update('contacts', 'c-1', { phone: '600' });
    await expect(writes.update('contacts', 'nobody', { name: 'x' })).rejects.toThrow('record not found');
    expect(await host.api.get('contacts', id)).toBeNull();
    expect((await writes.all('contacts')).map((c) => c.name)).toEqual(['Ana Ruiz', 'Nueva']);

    await writes.commit();
    expect(await host.api.get('contacts', 'c-1')).toEqual({
      ...contact('c-1', 'Ana Ruiz'),
      phone: '600',
      city: 'Sevilla',
      createdAt: 1,
      updatedAt: 1_750_000_000_000,
    });
    expect(await host.api.get('contacts', id)).toEqual({
      id,
      type: 'client',
      name: 'Nueva',
      createdAt: 1_750_000_000_000,
      updatedAt: 1_750_000_000_000,
    });
    vi.restoreAllMocks();
  });
});
