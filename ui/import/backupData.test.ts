import {
  BACKUP_TABLES,
  backupDataProblem,
  createBackupSnapshot,
  restoreBackupData,
  type BackupData,
} from './backupData';
import { memoryStore, type MemoryStore } from './testing/memoryStore';

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

/** A store holding one record (or two) in every backed-up table, plus a communication. */
function fullStore(): MemoryStore {
  const store = memoryStore();
  store.seed('settings', [{ id: 'default', companyName: 'Taller Sur', defaultVat: '21', updatedAt: 5 }]);
  store.seed('contacts', [
    { id: 'c1', type: 'client', name: 'Ana', createdAt: 1, updatedAt: 2 },
    { id: 'c2', type: 'supplier', name: 'Luz', createdAt: 3, updatedAt: 4, extra: { deep: [1, 2] } },
  ]);
  store.seed('items', [{ id: 'i1', name: 'Hora', price: 40, createdAt: 1, updatedAt: 1 }]);
  store.seed('invoices', [{ id: 'f1', number: 'F2026-001', lines: [{ id: 'l1', price: 1 }], updatedAt: 9 }]);
  store.seed('quotes', [{ id: 'p1', number: 'P2026-001', updatedAt: 9 }]);
  store.seed('expenses', [{ id: 'e1', concept: 'Luz', createdAt: 1, updatedAt: 1 }]);
  store.seed('payments', [{ id: 'pay1', invoiceId: 'f1', createdAt: 7, updatedAt: 6 }]);
  store.seed('templates', [{ id: 't1', type: 'invoice', isDefault: true }]);
  store.seed('recurring_invoices', [{ id: 'r1', active: true, updatedAt: 3 }]);
  store.seed('recurring_quotes', [{ id: 'r2', active: false, updatedAt: 3 }]);
  store.seed('counters', [{ id: 'invoice-2026', key: 'invoice-2026', value: 1 }]);
  store.seed('inbox_threads', [{ id: 'th1', partyId: 'c1', updatedAt: 1 }]);
  store.seed('inbox_messages', [{ id: 'm1', threadId: 'th1', status: 'draft' }]);
  store.seed('inbox_templates', [{ id: 'it1' }]);
  store.seed('email_templates', [{ id: 'et1', blocks: [] }]);
  store.seed('communications', [{ id: 'com1', date: 1 }]);
  return store;
}

/** Every backed-up table, each sorted by id (a record written again comes last in its table). */
const storedTables = (store: MemoryStore) =>
  Object.fromEntries(
    BACKUP_TABLES.map(({ table }) => [
      table,
      store.list(table).sort((a, b) => String(a.id).localeCompare(String(b.id))),
    ]),
  );

describe('createBackupSnapshot', () => {
  it('holds version 3, a timestamp and every record of the 15 tables under their keys', async () => {
    const store = fullStore();
    const before = Date.now();
    const data = await createBackupSnapshot(store);
    expect(data.version).toBe(3);
    expect(data.timestamp).toBeGreaterThanOrEqual(before);
    for (const { table, key } of BACKUP_TABLES) expect(data[key]).toEqual(store.list(table));
    expect(Object.keys(data)).not.toContain('communications');
  });

  it('fails when any table cannot be read instead of holding an empty list for it', async () => {
    const store = fullStore();
    store.failingReads.add('invoices');
    await expect(createBackupSnapshot(store)).rejects.toBe('database is locked');
  });
});

describe('restoreBackupData', () => {
  it('a snapshot restored at once leaves the same records and does not touch communications', async () => {
    const store = fullStore();
    const before = storedTables(store);
    const result = await restoreBackupData(await createBackupSnapshot(store), true, store);
    expect(storedTables(store)).toEqual(before);
    expect(store.list('communications')).toEqual([{ id: 'com1', date: 1 }]);
    expect(result.created).toMatchObject({ settings: 1, contacts: 2, counters: 1, emailTemplates: 1 });
    expect(result.updated).toEqual({});
  });

  it.each([
    ['replace', true, []],
    ['merge', false, [{ id: 'i1', name: 'Hora', price: 40, createdAt: 1, updatedAt: 1 }]],
  ])('an empty items list in %s mode leaves items %j', async (_mode, clear, items) => {
    const store = fullStore();
    await restoreBackupData({ version: 3, timestamp: 1, items: [] }, clear, store);
    expect(store.list('items')).toEqual(items);
  });

  it('merge replaces records with the same id whole, adds the others and keeps the rest; counts go to updated', async () => {
    const store = fullStore();
    const result = await restoreBackupData(
      {
        version: 3,
        timestamp: 1,
        contacts: [
          { id: 'c1', name: 'Ana Ruiz', createdAt: 100, updatedAt: 200 },
          { id: 'c3', name: 'Nuevo', createdAt: 300, updatedAt: 300 },
        ],
      },
      false,
      store,
    );
    expect(store.list('contacts')).toEqual([
      { id: 'c1', name: 'Ana Ruiz', createdAt: 100, updatedAt: 200 },
      { id: 'c2', type: 'supplier', name: 'Luz', createdAt: 3, updatedAt: 4, extra: { deep: [1, 2] } },
      { id: 'c3', name: 'Nuevo', createdAt: 300, updatedAt: 300 },
    ]);
    expect(result).toEqual({ created: {}, updated: { contacts: 2 } });
  });

  it.each([
    ['the only element has another id', [{ id: 'x', companyName: 'A' }], { id: 'default', companyName: 'A' }],
    [
      'one element is default',
      [
        { id: 'x', companyName: 'A' },
        { id: 'default', companyName: 'B' },
      ],
      { id: 'default', companyName: 'B' },
    ],
    ['the element has no id', [{ companyName: 'C' }], { id: 'default', companyName: 'C' }],
  ])('settings are written whole as "default" when %s', async (_case, settings, stored) => {
    const store = fullStore();
    const result = await restoreBackupData({ version: 3, timestamp: 1, settings }, false, store);
    expect(store.list('settings')).toEqual([stored]);
    expect(result.updated.settings).toBe(1);
  });

  it('replace with an empty settings list leaves no settings record', async () => {
    const store = fullStore();
    await restoreBackupData({ version: 3, timestamp: 1, settings: [] }, true, store);
    expect(store.list('settings')).toEqual([]);
  });

  it('replacing clears the empty settings record a new database holds, which has no id of its own', async () => {
    const store = memoryStore();
    store.tables.set('settings', new Map([['default', {}]]));
    await restoreBackupData({ version: 3, timestamp: 1 }, true, store);
    expect(store.log).toContain('delete settings default');
    expect(store.list('settings')).toEqual([]);
  });

  it('deletes and writes counters by their key, numeric ids as text, and gives a record without either a UUID', async () => {
    const store = memoryStore();
    store.tables.set('counters', new Map([['quote-2025', { key: 'quote-2025', value: 4 }]]));
    await restoreBackupData(
      {
        version: 3,
        timestamp: 1,
        counters: [{ key: 'invoice-2026', value: 2 }],
        items: [{ name: 'Sin id' }, { id: 7, name: 'Número' }],
      },
      true,
      store,
    );
    expect(store.log).toContain('delete counters quote-2025');
    expect(store.list('counters')).toEqual([{ id: 'invoice-2026', key: 'invoice-2026', value: 2 }]);
    const items = store.list('items');
    expect(items[0].id).toMatch(UUID);
    expect(items[1]).toEqual({ id: '7', name: 'Número' });
  });

  it('a version-2 object without the recurring and counter keys empties those tables when replacing', async () => {
    const store = fullStore();
    const legacy = { version: 2, timestamp: 1, contacts: [{ id: 'c9', name: 'Viejo' }] } as BackupData;
    await restoreBackupData(legacy, true, store);
    expect(store.list('contacts')).toEqual([{ id: 'c9', name: 'Viejo' }]);
    for (const table of ['recurring_invoices', 'recurring_quotes', 'counters'])
      expect(store.list(table)).toEqual([]);
  });

  it('deletes and writes in table order in one batch, and notifies once at the end', async () => {
    const store = fullStore();
    await restoreBackupData(
      {
        version: 3,
        timestamp: 1,
        emailTemplates: [{ id: 'e' }],
        settings: [{ id: 'default' }],
        items: [{ id: 'i' }],
      },
      true,
      store,
    );
    const order = BACKUP_TABLES.map((t) => t.table as string);
    const tables = store.log
      .filter((l) => /^(put|delete)/.test(l))
      .map((l) => order.indexOf(l.split(' ')[1]));
    expect(tables).toEqual([...tables].sort((x, y) => x - y));
    expect(store.log.filter((l) => l.startsWith('put'))).toEqual([
      'put settings default',
      'put items i',
      'put email_templates e',
    ]);
    expect(store.log.filter((l) => l === 'notify')).toHaveLength(1);
    expect(store.log.at(-1)).toBe('notify');
  });

  it('replacing leaves alone every record that is already as the data has it', async () => {
    const store = fullStore();
    const snapshot = await createBackupSnapshot(store);
    store.seed('contacts', [{ id: 'added', name: 'Importado' }]);
    store.seed('items', [{ id: 'i1', name: 'Hora', price: 45, createdAt: 1, updatedAt: 9 }]);
    store.log.length = 0;
    await restoreBackupData(snapshot, true, store);
    expect(store.log.filter((l) => /^(put|delete)/.test(l))).toEqual([
      'delete contacts added',
      'put items i1',
    ]);
    expect(store.list('items')).toEqual(snapshot.items);
  });

  it('a record written twice in the data is stored as its last', async () => {
    const store = memoryStore();
    const data = {
      version: 3,
      timestamp: 1,
      contacts: [
        { id: 'a', name: '1' },
        { id: 'a', name: '2' },
      ],
    };
    const result = await restoreBackupData(data, true, store);
    expect(store.list('contacts')).toEqual([{ id: 'a', name: '2' }]);
    expect(result.created.contacts).toBe(2);
  });

  it('a table that cannot be read stops a replace before the first delete', async () => {
    const store = fullStore();
    const before = storedTables(store);
    store.failingReads.add('email_templates');
    await expect(restoreBackupData({ version: 3, timestamp: 1 }, true, store)).rejects.toBe(
      'database is locked',
    );
    expect(storedTables(store)).toEqual(before);
  });

  it.each([true, false])(
    'a refused batch changes nothing (replace: %s) and passes the refusal on',
    async (clear) => {
      const store = fullStore();
      const before = storedTables(store);
      store.refusedBatches = 1;
      const data = { version: 3, timestamp: 1, contacts: [{ id: 'a' }, { id: 'b' }, { id: 'c' }] };
      await expect(restoreBackupData(data, clear, store)).rejects.toBe('disk I/O error');
      expect(storedTables(store)).toEqual(before);
      expect(store.log).not.toContain('notify');
    },
  );

  it.each([
    ['a list', []],
    ['null', null],
    ['a table key holding an object', { version: 3, timestamp: 1, contacts: { id: 'x' } }],
    ['a list holding a text', { version: 3, timestamp: 1, items: [{ id: 'a' }, 'b'] }],
    ['a list holding a list', { version: 3, timestamp: 1, quotes: [[1]] }],
  ])('refuses %s before deleting anything', async (_case, data) => {
    const store = fullStore();
    const before = storedTables(store);
    expect(backupDataProblem(data)).not.toBeNull();
    await expect(restoreBackupData(data as BackupData, true, store)).rejects.toThrow();
    expect(storedTables(store)).toEqual(before);
    expect(store.log).toEqual([]);
  });

  it('keeps a record field named __proto__ as data and never touches Object.prototype', async () => {
    const store = memoryStore();
    const data = JSON.parse(
      '{"version":3,"timestamp":1,"contacts":[{"id":"h","__proto__":{"polluted":true}}]}',
    );
    await restoreBackupData(data, false, store);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect(Object.getOwnPropertyNames(store.list('contacts')[0])).toContain('__proto__');
  });
});
