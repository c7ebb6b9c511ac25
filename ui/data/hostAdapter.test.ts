// The adapter against the real host: the development server on a free port
// with its own data folder, reached through the page bridge.
import { subscribeTable } from './changeBus';
import { SQLiteAdapter } from './hostAdapter';
import { useTestHost } from './testing/devHost';
import { installBridge } from './testing/standInBridge';

const host = useTestHost();
let adapter: SQLiteAdapter;
let error: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  adapter = new SQLiteAdapter();
  adapter.markReady();
  host.calls.length = 0;
  error = vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => error.mockRestore());

/** Counts the notifications of a table while `work` runs. */
async function notificationsOf(table: string, work: () => Promise<unknown>): Promise<number> {
  let n = 0;
  const off = subscribeTable(table, () => n++);
  try {
    await work().catch(() => {});
  } finally {
    off();
  }
  return n;
}

const blocked = (op: string) =>
  [
    `[SQLiteAdapter] Operation blocked: ${op}`,
    'Database is not ready. DataFolderSetup must complete before any query.',
    'Call sequence: init_data_folder → verify() → markReady() → setDbReady(true)',
  ].join('\n');

describe('before readiness', () => {
  it.each([
    ['get', (a: SQLiteAdapter) => a.get('contacts', '42'), 'get(contacts, 42)'],
    ['put', (a: SQLiteAdapter) => a.put('contacts', { id: '42' }), 'put(contacts)'],
    ['update', (a: SQLiteAdapter) => a.update('contacts', '42', {}), 'update(contacts, 42)'],
    ['delete', (a: SQLiteAdapter) => a.delete('contacts', '42'), 'delete(contacts, 42)'],
    ['query', (a: SQLiteAdapter) => a.query('contacts'), 'query(contacts)'],
    ['count', (a: SQLiteAdapter) => a.count('contacts'), 'count(contacts)'],
  ])('refuses %s with the readiness error and sends nothing', async (_op, call, label) => {
    const fresh = new SQLiteAdapter();
    await expect(call(fresh)).rejects.toThrow(blocked(label));
    expect(host.calls).toEqual([]);
  });

  it('verifies the open database without becoming ready; once marked ready (even twice) it reads', async () => {
    const fresh = new SQLiteAdapter();
    await expect(fresh.verify()).resolves.toBe(true);
    expect(fresh.isReady()).toBe(false);
    await expect(fresh.get('contacts', '42')).rejects.toThrow(blocked('get(contacts, 42)'));
    await expect(fresh.stats()).resolves.toEqual({});
    fresh.markReady();
    fresh.markReady();
    expect(fresh.isReady()).toBe(true);
    await expect(fresh.get('contacts', '42')).resolves.toBeNull();
    expect(Object.keys(await fresh.stats()).length).toBeGreaterThan(0);
  });
});

describe('verify', () => {
  it.each([
    ['a text', '3', 'verify() unexpected response: "3"'],
    ['null', null, 'verify() unexpected response: null'],
  ])('rejects when the count answers %s', async (_name, answer, message) => {
    const bridge = installBridge(() => answer);
    try {
      await expect(new SQLiteAdapter().verify()).rejects.toThrow(message);
    } finally {
      bridge.remove();
    }
  });
});

describe('reads', () => {
  it('gets a stored record, and null for an id that has none', async () => {
    await adapter.put('items', { id: 'item-1', name: 'Hora de consultoría', price: 60 });
    await expect(adapter.get('items', 'item-1')).resolves.toEqual({
      id: 'item-1',
      name: 'Hora de consultoría',
      price: 60,
    });
    await expect(adapter.get('items', 'no-such-item')).resolves.toBeNull();
  });

  it('sends every query option unchanged, or null when absent', async () => {
    await adapter.query('invoices', { orderBy: 'date DESC' });
    await adapter.query('contacts', { filter: { type: 'supplier' }, limit: 5 });
    await adapter.query('expenses', { orderBy: 'date DESC', fields: ['date', 'total'] });
    expect(host.calls).toEqual([
      { cmd: 'db_query', args: { table: 'invoices', filter: null, orderBy: 'date DESC', limit: null } },
      { cmd: 'db_query', args: { table: 'contacts', filter: { type: 'supplier' }, orderBy: null, limit: 5 } },
      {
        cmd: 'db_query',
        args: {
          table: 'expenses',
          filter: null,
          orderBy: 'date DESC',
          limit: null,
          fields: ['date', 'total'],
        },
      },
    ]);
  });

  it('reads members as columns with the query options, in the order of the list', async () => {
    await adapter.put('payments', { id: 'col-1', amount: 10.5, note: 'a' });
    await adapter.put('payments', { id: 'col-2', note: null });
    host.calls.length = 0;
    const columns = await adapter.columns('payments', ['id', 'amount', 'note'], { limit: 2 });
    expect(columns).toEqual({ id: ['col-1', 'col-2'], amount: [10.5, null], note: ['a', null] });
    expect(host.calls).toEqual([
      {
        cmd: 'db_query',
        args: {
          table: 'payments',
          filter: null,
          orderBy: null,
          limit: 2,
          fields: ['id', 'amount', 'note'],
          columns: true,
        },
      },
    ]);
  });

  it('filters on the index columns the host fills', async () => {
    await adapter.put('contacts', { id: 'c-client', type: 'client', name: 'Ana' });
    await adapter.put('contacts', { id: 'c-supplier', type: 'supplier', name: 'Luz SL' });
    const suppliers = await adapter.query<{ id: string }>('contacts', { filter: { type: 'supplier' } });
    expect(suppliers.map((c) => c.id)).toContain('c-supplier');
    expect(suppliers.map((c) => c.id)).not.toContain('c-client');
    expect(await adapter.count('contacts')).toBeGreaterThanOrEqual(2);
  });

  it.each([
    ['get', (a: SQLiteAdapter) => a.get('nope', '1'), null, '[SQLiteAdapter] get(nope, 1):'],
    ['query', (a: SQLiteAdapter) => a.query('nope'), [], '[SQLiteAdapter] query(nope):'],
    [
      'query with a column off the list',
      (a: SQLiteAdapter) => a.query('contacts', { filter: { data: 'x' } }),
      [],
      '[SQLiteAdapter] query(contacts):',
    ],
    ['count', (a: SQLiteAdapter) => a.count('nope'), 0, '[SQLiteAdapter] count(nope):'],
    [
      'columns read',
      (a: SQLiteAdapter) => a.columns('nope', ['id', 'total']),
      { id: [], total: [] },
      '[SQLiteAdapter] query(nope):',
    ],
    [
      'columns read with a column off the list',
      (a: SQLiteAdapter) => a.columns('contacts', ['id'], { filter: { data: 'x' } }),
      { id: [] },
      '[SQLiteAdapter] query(contacts):',
    ],
  ])('turns a failed %s into an empty answer and logs it', async (_name, call, empty, log) => {
    await expect(call(adapter)).resolves.toEqual(empty);
    expect(error).toHaveBeenCalledWith(log, expect.any(String));
  });

  it.each([
    ['an unknown table', (a: SQLiteAdapter) => a.queryOrThrow('nope'), 'missing required key table'],
    [
      'a column off the list',
      (a: SQLiteAdapter) => a.queryOrThrow('contacts', { filter: { data: 'x' } }),
      'Unknown column: data',
    ],
  ])(
    'queryOrThrow rejects a failed read of %s with the host error instead of an empty list',
    async (_n, call, text) => {
      await expect(call(adapter)).rejects.toThrow(text);
    },
  );

  it('queryOrThrow answers the stored records like query', async () => {
    await adapter.put('items', { id: 'strict-1', name: 'Leído' });
    expect(await adapter.queryOrThrow('items')).toEqual(await adapter.query('items'));
  });

  it('sends a table outside the map without a table argument', async () => {
    await adapter.get('nope', '1');
    expect(host.calls).toEqual([{ cmd: 'db_get', args: { id: '1' } }]);
  });

  it('answers the host figures once ready', async () => {
    const stats = await adapter.stats();
    expect(typeof stats).toBe('object');
    expect(Object.keys(stats).length).toBeGreaterThan(0);
  });
});

describe('writes', () => {
  it('stores the whole record under its id and notifies the table exactly once', async () => {
    const n = await notificationsOf('payments', async () => {
      await expect(adapter.put('payments', { id: 'pay-1', amount: 121 })).resolves.toBe('pay-1');
    });
    expect(n).toBe(1);
    expect(host.calls).toEqual([
      { cmd: 'db_put', args: { table: 'payments', id: 'pay-1', data: { id: 'pay-1', amount: 121 } } },
    ]);
  });

  it('passes a failed put on with the host text, logs it and notifies nothing', async () => {
    let rejection: unknown;
    const n = await notificationsOf('nope', () =>
      adapter.put('nope', { id: 'x' }).catch((e) => (rejection = e)),
    );
    expect(typeof rejection).toBe('string');
    expect(error).toHaveBeenCalledWith('[SQLiteAdapter] put(nope):', rejection);
    expect(n).toBe(0);
  });

  it('sends a record without an id without the id argument, and rejects', async () => {
    await expect(adapter.put('items', {} as { id: string })).rejects.toEqual(expect.any(String));
    expect(host.calls).toEqual([{ cmd: 'db_put', args: { table: 'items', data: {} } }]);
  });

  it('keeps a committed write a success when a subscriber throws', async () => {
    const off = subscribeTable('items', () => {
      throw new Error('screen broke');
    });
    try {
      await expect(adapter.put('items', { id: 'item-guarded', name: 'x' })).resolves.toBe('item-guarded');
    } finally {
      off();
    }
    expect(await adapter.get('items', 'item-guarded')).toEqual({ id: 'item-guarded', name: 'x' });
  });

  it('deletes and notifies, also for an id that is not stored', async () => {
    await adapter.put('expenses', { id: 'exp-1', amount: 10 });
    const n = await notificationsOf('expenses', async () => {
      await expect(adapter.delete('expenses', 'exp-1')).resolves.toBeUndefined();
      await expect(adapter.delete('expenses', 'exp-1')).resolves.toBeUndefined();
    });
    expect(n).toBe(2);
    expect(await adapter.get('expenses', 'exp-1')).toBeNull();
  });

  it('passes a failed delete on, logs it and notifies nothing', async () => {
    let rejection: unknown;
    const n = await notificationsOf('nope', () => adapter.delete('nope', '7').catch((e) => (rejection = e)));
    expect(typeof rejection).toBe('string');
    expect(error).toHaveBeenCalledWith('[SQLiteAdapter] delete(nope, 7):', rejection);
    expect(n).toBe(0);
  });
});

describe('update', () => {
  it('lays the patch over the stored record and keeps the given id', async () => {
    await adapter.put('contacts', { id: 'c-upd', name: 'Ana', email: 'ana@example.es' });
    await adapter.update('contacts', 'c-upd', { name: 'Ana María', id: 'someone-else' });
    expect(await adapter.get('contacts', 'c-upd')).toEqual({
      id: 'c-upd',
      name: 'Ana María',
      email: 'ana@example.es',
    });
    expect(await adapter.get('contacts', 'someone-else')).toBeNull();
  });

  it('rejects for a missing record and writes nothing', async () => {
    await expect(adapter.update('contacts', '42', { name: 'x' })).rejects.toThrow(
      '[SQLiteAdapter] update: record not found — contacts/42',
    );
    expect(host.calls.map((c) => c.cmd)).toEqual(['db_get']);
  });
});
