// The data services against the real host: stamps, orders and finders.
import { execFileSync } from 'node:child_process';
import { act, render } from '@testing-library/react';
import {
  communicationsApi,
  contactsApi,
  countersApi,
  expensesApi,
  inboxApi,
  invoicesApi,
  itemsApi,
  paymentsApi,
  quotesApi,
  recurringInvoicesApi,
  recurringQuotesApi,
  settingsApi,
  storedRecordsApi,
  templatesApi,
} from './api';
import { subscribeTable } from './changeBus';
import { getAdapter } from './registry';
import { useTestHost } from './testing/devHost';
import type { StoredExpense } from './records';
import type { StoredRecord } from './types';
import { useQuery } from './useQuery';

const NOW = 1_750_000_000_000;
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
const host = useTestHost();

beforeEach(() => {
  vi.spyOn(Date, 'now').mockReturnValue(NOW);
  host.calls.length = 0;
});
afterEach(() => {
  vi.mocked(Date.now).mockRestore();
});

const stored = (table: string, id: string) => getAdapter().get(table, id);

async function clear(table: string) {
  for (const r of await host.api.all(table)) await host.api.delete(table, r.id);
}

/** The orderBy each list sends. */
function sentOrder(table: string) {
  const call = host.calls.find((c) => c.cmd === 'db_query' && c.args.table === table);
  return call?.args.orderBy;
}

describe('add stamps', () => {
  type Add = (record: object) => Promise<string>;
  const stamped = { createdAt: NOW, updatedAt: NOW };
  it.each<[string, Add, string, Record<string, unknown>]>([
    ['contactsApi', contactsApi.add, 'contacts', stamped],
    ['itemsApi', itemsApi.add, 'items', stamped],
    ['invoicesApi', invoicesApi.add, 'invoices', stamped],
    ['quotesApi', quotesApi.add, 'quotes', stamped],
    ['expensesApi', expensesApi.add, 'expenses', stamped],
    ['templatesApi', templatesApi.add, 'templates', stamped],
    ['inboxApi.templates', inboxApi.templates.add, 'inbox_templates', stamped],
    ['inboxApi.emailTemplates', inboxApi.emailTemplates.add, 'email_templates', stamped],
    ['inboxApi.messages', inboxApi.messages.add, 'inbox_messages', { ...stamped, status: 'draft' }],
    ['paymentsApi (createdAt only)', paymentsApi.add, 'payments', { createdAt: NOW, updatedAt: 5 }],
    [
      'communicationsApi (date only)',
      communicationsApi.add,
      'communications',
      { date: NOW, createdAt: 1, updatedAt: 5 },
    ],
  ])('%s stores a new UUID, or the given id, with its stamps', async (_name, add, table, stamps) => {
    const given = { name: 'x', createdAt: 1, updatedAt: 5 };
    const newId = await add(given);
    expect(newId).toMatch(UUID);
    expect(await stored(table, newId)).toEqual({ ...given, id: newId, ...stamps });
    expect(await add({ ...given, id: '' })).toMatch(UUID);
    await expect(add({ ...given, id: `${table}-own` })).resolves.toBe(`${table}-own`);
    expect(await stored(table, `${table}-own`)).toEqual({ ...given, id: `${table}-own`, ...stamps });
  });

  it('keeps a message status that is given', async () => {
    const id = await inboxApi.messages.add({ status: 'opened' });
    expect(await stored('inbox_messages', id)).toMatchObject({ status: 'opened' });
  });
});

describe('put stamps', () => {
  type Put = (record: { id: string }) => Promise<string>;
  it.each<[string, Put, string]>([
    ['invoicesApi.put', invoicesApi.put, 'invoices'],
    ['quotesApi.put', quotesApi.put, 'quotes'],
    ['recurringInvoicesApi.put', recurringInvoicesApi.put, 'recurring_invoices'],
    ['recurringQuotesApi.put', recurringQuotesApi.put, 'recurring_quotes'],
    ['inboxApi.threads.upsert', inboxApi.threads.upsert, 'inbox_threads'],
  ])('%s sets updatedAt and leaves createdAt as it is', async (_name, put, table) => {
    await expect(put({ id: `${table}-p1`, updatedAt: 1 } as { id: string })).resolves.toBe(`${table}-p1`);
    expect(await stored(table, `${table}-p1`)).toEqual({ id: `${table}-p1`, updatedAt: NOW });
    await put({ id: `${table}-p2`, createdAt: 7 } as { id: string });
    expect(await stored(table, `${table}-p2`)).toEqual({ id: `${table}-p2`, createdAt: 7, updatedAt: NOW });
  });
});

describe('records written as given', () => {
  it.each<[string, (record: { id: string }) => Promise<string>, string]>([
    ['storedRecordsApi.put of a counter', (record) => storedRecordsApi.put('counters', record), 'counters'],
    ['storedRecordsApi.put', (record) => storedRecordsApi.put('contacts', record), 'contacts'],
  ])('%s stores the record without stamps', async (_name, write, table) => {
    const record = { id: `${table}-g1`, key: 'invoice-2026', value: 3, createdAt: 5 };
    await expect(write(record)).resolves.toBe(record.id);
    expect(await stored(table, record.id)).toEqual(record);
  });

  it.each<[string, () => Promise<unknown>]>([
    [
      'storedRecordsApi.get of a counter that cannot be parsed',
      () => storedRecordsApi.get('counters', 'quote-2026'),
    ],
    ['storedRecordsApi.readAll of a table the store lacks', () => storedRecordsApi.readAll('nope')],
  ])('%s rejects instead of answering as if nothing were stored', async (_name, read) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const db = host.dbPath!;
    execFileSync('sqlite3', [db, "INSERT INTO counters (id, data) VALUES ('quote-2026', '{\"value\":')"]);
    try {
      await expect(read()).rejects.toEqual(expect.any(String));
    } finally {
      execFileSync('sqlite3', [db, "DELETE FROM counters WHERE id = 'quote-2026'"]);
      error.mockRestore();
    }
  });
});

describe('countersApi.next', () => {
  it('answers the host sequence of the kind and year and tells the counters table', async () => {
    const told: (string | undefined)[] = [];
    const unsubscribe = subscribeTable('counters', (id) => told.push(id));
    try {
      expect(await countersApi.next('invoice', 2031)).toBe(1);
      expect(await countersApi.next('invoice', 2031)).toBe(2);
      expect(await countersApi.next('quote', 2031)).toBe(1);
    } finally {
      unsubscribe();
    }
    expect(told).toEqual(['invoice-2031', 'invoice-2031', 'quote-2031']);
    expect(await stored('counters', 'invoice-2031')).toEqual({
      id: 'invoice-2031',
      key: 'invoice-2031',
      value: 2,
    });
  });

  it('rejects with the host text and tells no table', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const told = vi.fn();
    const unsubscribe = subscribeTable('counters', told);
    try {
      await expect(countersApi.next('invoice', 12026)).rejects.toBe('Year out of range: 12026');
    } finally {
      unsubscribe();
      error.mockRestore();
    }
    expect(told).not.toHaveBeenCalled();
  });
});

describe('update stamps', () => {
  type Update = (id: string, patch: object) => Promise<void>;
  it.each<[string, Update, string, boolean]>([
    ['contactsApi', contactsApi.update, 'contacts', true],
    ['itemsApi', itemsApi.update, 'items', true],
    ['invoicesApi', invoicesApi.update, 'invoices', true],
    ['quotesApi', quotesApi.update, 'quotes', true],
    ['recurringInvoicesApi', recurringInvoicesApi.update, 'recurring_invoices', true],
    ['recurringQuotesApi', recurringQuotesApi.update, 'recurring_quotes', true],
    ['expensesApi', expensesApi.update, 'expenses', true],
    ['templatesApi', templatesApi.update, 'templates', true],
    ['inboxApi.messages', inboxApi.messages.update, 'inbox_messages', true],
    ['inboxApi.emailTemplates', inboxApi.emailTemplates.update, 'email_templates', true],
    ['communicationsApi (no stamp)', communicationsApi.update, 'communications', false],
  ])(
    '%s merges the patch and stamps updatedAt as its table does',
    async (_name, update, table, stampsUpdatedAt) => {
      const id = `${table}-u`;
      await getAdapter().put(table, { id, name: 'old', keep: true, updatedAt: 1 });
      await update(id, { name: 'new' });
      expect(await stored(table, id)).toEqual({
        id,
        name: 'new',
        keep: true,
        updatedAt: stampsUpdatedAt ? NOW : 1,
      });
      await expect(update(`${table}-missing`, { name: 'x' })).rejects.toThrow(
        `[SQLiteAdapter] update: record not found — ${table}/${table}-missing`,
      );
    },
  );
});

describe('lists', () => {
  type All = () => Promise<unknown[]>;
  it.each<[string, All, string, string | null]>([
    ['invoicesApi', invoicesApi.all, 'invoices', 'date DESC'],
    ['quotesApi', quotesApi.all, 'quotes', 'date DESC'],
    ['expensesApi', expensesApi.all, 'expenses', 'date DESC'],
    ['communicationsApi', communicationsApi.all, 'communications', 'date DESC'],
    ['inboxApi.threads', inboxApi.threads.all, 'inbox_threads', 'last_message_at DESC'],
    ['contactsApi', contactsApi.all, 'contacts', null],
    ['itemsApi', itemsApi.all, 'items', null],
    ['settingsApi', settingsApi.all, 'settings', null],
    ['paymentsApi', paymentsApi.all, 'payments', null],
    ['templatesApi', templatesApi.all, 'templates', null],
    ['recurringInvoicesApi', recurringInvoicesApi.all, 'recurring_invoices', null],
    ['recurringQuotesApi', recurringQuotesApi.all, 'recurring_quotes', null],
    ['inboxApi.templates', inboxApi.templates.all, 'inbox_templates', null],
    ['inboxApi.emailTemplates', inboxApi.emailTemplates.all, 'email_templates', null],
  ])('%s sends the order of its list', async (_name, all, table, orderBy) => {
    await expect(all()).resolves.toEqual(expect.any(Array));
    expect(sentOrder(table)).toBe(orderBy);
  });

  it('lists documents last written first', async () => {
    await clear('invoices');
    vi.mocked(Date.now).mockRestore();
    await invoicesApi.put({ id: 'inv-older' });
    await new Promise((r) => setTimeout(r, 5));
    await invoicesApi.put({ id: 'inv-newer' });
    expect((await invoicesApi.all()).map((d) => d.id)).toEqual(['inv-newer', 'inv-older']);
    vi.spyOn(Date, 'now').mockReturnValue(NOW);
  });

  type Limited = (limit?: number) => Promise<StoredRecord[]>;
  it.each<[string, Limited, string]>([
    ['invoicesApi.all', (limit) => invoicesApi.all(limit), 'invoices'],
    [
      'quotesApi.columnsOfOrThrow',
      async (limit) => (await quotesApi.columnsOfOrThrow(['id'], limit)).id.map((id) => ({ id: String(id) })),
      'quotes',
    ],
    ['itemsApi.all', (limit) => itemsApi.all(limit), 'items'],
    ['contactsApi.byType', (limit) => contactsApi.byType('client', limit), 'contacts'],
  ])('%s with a limit gives the first records of the same order', async (_name, read, table) => {
    await clear(table);
    vi.mocked(Date.now).mockRestore();
    // Suppliers among the clients, and a record written again after the others.
    for (const id of ['r-a', 'r-b', 'r-c', 'r-d', 'r-e'])
      await host.api.put(table, { id, type: id === 'r-b' ? 'supplier' : 'client', name: id });
    await host.api.put(table, { id: 'r-a', type: 'client', name: 'r-a again' });
    const ids = (records: StoredRecord[]) => records.map((r) => r.id);
    const every = ids(await read());
    expect(every.length).toBeGreaterThan(3);
    expect(ids(await read(2))).toEqual(every.slice(0, 2));
    expect(ids(await read(3))).toEqual(every.slice(0, 3));
    expect(ids(await read(10))).toEqual(every);
    vi.spyOn(Date, 'now').mockReturnValue(NOW);
  });

  type ReadMembers = (fields: readonly string[]) => Promise<object[]>;
  type Members = (record: StoredRecord) => object;
  const orNull: Members = (record) => ({ id: record.id, total: record.total ?? null });
  it.each<[string, ReadMembers, () => Promise<StoredRecord[]>, string, Members]>([
    [
      'invoicesApi.allByColumnsOrThrow',
      (f) => invoicesApi.allByColumnsOrThrow(f),
      invoicesApi.all,
      'invoices',
      orNull,
    ],
    [
      'quotesApi.allByColumnsOrThrow',
      (f) => quotesApi.allByColumnsOrThrow(f),
      quotesApi.all,
      'quotes',
      orNull,
    ],
    [
      'expensesApi.allByColumnsOrThrow',
      (f) => expensesApi.allByColumnsOrThrow(f as readonly (keyof StoredExpense & string)[]),
      expensesApi.all,
      'expenses',
      orNull,
    ],
  ])(
    '%s gives the list in its order with only the named members (a missing one null when read by columns)',
    async (_name, read, all, table, members) => {
      await clear(table);
      vi.mocked(Date.now).mockRestore();
      await host.api.put(table, {
        id: 'r-1',
        status: 'paid',
        total: 84.80000000000001,
        lines: [{ price: 40 }],
      });
      await host.api.put(table, { id: 'r-2', status: 'sent', notes: 'sin total' });
      await host.api.put(table, { id: 'r-3', total: 0.1, createdAt: 5 });
      const whole = await all();
      await expect(read(['id', 'total'])).resolves.toEqual(whole.map(members));
      vi.spyOn(Date, 'now').mockReturnValue(NOW);
    },
  );

  it('counts every row of the table', async () => {
    await clear('items');
    await itemsApi.add({ name: 'a' });
    await itemsApi.add({ name: 'b' });
    await expect(itemsApi.count()).resolves.toBe(2);
  });

  it('byType reads the records of one type only', async () => {
    await clear('templates');
    await templatesApi.add({ id: 't-inv', type: 'invoice' });
    await templatesApi.add({ id: 't-quo', type: 'quote' });
    expect((await templatesApi.byType('quote')).map((t) => t.id)).toEqual(['t-quo']);
    expect(host.calls.filter((c) => c.cmd === 'db_query').map((c) => c.args.filter)).toEqual([
      { type: 'quote' },
    ]);
  });
});

describe('finders', () => {
  beforeAll(async () => {
    await clear('contacts');
    await contactsApi.add({ id: 'c-no-nif', name: 'Sin NIF', email: '' });
    await contactsApi.add({ id: 'c-nif', name: 'Luz SL', nif: 'B12345678', email: 'Hola@Luz.es' });
    await clear('invoices');
    await invoicesApi.put({ id: 'inv-1', number: 'F2025-001' });
  });

  it.each([
    ['a NIF in any letter case', () => contactsApi.findByNif('b12345678'), 'c-nif'],
    ['no NIF for an unknown one', () => contactsApi.findByNif('X0000000T'), undefined],
    ['an e-mail in any letter case', () => contactsApi.findByEmail('hola@luz.ES'), 'c-nif'],
    ['no contact by an empty e-mail', () => contactsApi.findByEmail(''), undefined],
    ['an invoice by its exact number', () => invoicesApi.findByNumber('F2025-001'), 'inv-1'],
    ['no invoice when the letter case differs', () => invoicesApi.findByNumber('f2025-001'), undefined],
  ])('finds %s', async (_name, find, id) => {
    const found = (await find()) as StoredRecord | undefined;
    expect(found?.id).toBe(id);
  });

  it('dueNow keeps active models whose next run has come (a missing one counts as due)', async () => {
    await clear('recurring_invoices');
    const models = [
      { id: 'due-past', active: true, nextRun: NOW - 1 },
      { id: 'due-now', active: true, nextRun: NOW },
      { id: 'due-missing', active: true },
      { id: 'future', active: true, nextRun: NOW + 1 },
      { id: 'inactive', active: false, nextRun: 0 },
      { id: 'no-flag', nextRun: 0 },
    ];
    for (const m of models) await recurringInvoicesApi.put(m);
    const due = (await recurringInvoicesApi.dueNow()).map((m) => m.id).sort();
    expect(due).toEqual(['due-missing', 'due-now', 'due-past']);
    await expect(recurringQuotesApi.dueNow()).resolves.toEqual([]);
  });

  it.each([
    ['getByParty', inboxApi.threads.getByParty],
    ['getByPartyOrThrow', inboxApi.threads.getByPartyOrThrow],
  ])('%s finds the thread of a contact', async (_name, find) => {
    await clear('inbox_threads');
    await inboxApi.threads.upsert({ id: 'th-1', partyId: 'c-1' });
    await inboxApi.threads.upsert({ id: 'th-2', partyId: 'c-2' });
    expect((await find('c-2'))?.id).toBe('th-2');
    await expect(find('c-3')).resolves.toBeUndefined();
  });

  it('getByPartyOrThrow rejects when the threads cannot be read, where getByParty finds none', async () => {
    await clear('inbox_threads');
    await inboxApi.threads.upsert({ id: 'th-1', partyId: 'c-1' });
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const db = host.dbPath!;
    execFileSync('sqlite3', [db, "INSERT INTO inbox_threads (id, data) VALUES ('th-bad', '{\"partyId\":')"]);
    try {
      await expect(inboxApi.threads.getByParty('c-1')).resolves.toBeUndefined();
      await expect(inboxApi.threads.getByPartyOrThrow('c-1')).rejects.toEqual(expect.any(String));
    } finally {
      execFileSync('sqlite3', [db, "DELETE FROM inbox_threads WHERE id = 'th-bad'"]);
      error.mockRestore();
    }
  });

  it('byThread gives the messages of one thread by createdAt, a missing stamp first', async () => {
    await clear('inbox_messages');
    const put = (id: string, threadId: string, createdAt?: number) =>
      getAdapter().put(
        'inbox_messages',
        createdAt === undefined ? { id, threadId } : { id, threadId, createdAt },
      );
    await put('m-late', 'th-1', 30);
    await put('m-early', 'th-1', 10);
    await put('m-none', 'th-1');
    await put('m-other', 'th-2', 1);
    expect((await inboxApi.messages.byThread('th-1')).map((m) => m.id)).toEqual([
      'm-none',
      'm-early',
      'm-late',
    ]);
  });

  it('e-mail templates come with a blocks list, and a missing one is undefined', async () => {
    await clear('email_templates');
    await inboxApi.emailTemplates.add({ id: 'et-bare', name: 'Sin bloques' });
    await inboxApi.emailTemplates.add({ id: 'et-full', blocks: [{ type: 'text' }] });
    expect((await inboxApi.emailTemplates.get('et-bare'))?.blocks).toEqual([]);
    expect((await inboxApi.emailTemplates.get('et-full'))?.blocks).toEqual([{ type: 'text' }]);
    await expect(inboxApi.emailTemplates.get('et-missing')).resolves.toBeUndefined();
    const all = await inboxApi.emailTemplates.all();
    expect(all.map((t) => t.blocks)).toEqual(expect.arrayContaining([[], [{ type: 'text' }]]));
  });
});

describe('templatesApi.setDefault', () => {
  beforeEach(async () => {
    await clear('templates');
    for (const id of ['inv-a', 'inv-b', 'inv-c'])
      await templatesApi.add({ id, type: 'invoice', isDefault: id === 'inv-a' });
    await templatesApi.add({ id: 'quo-a', type: 'quote', isDefault: true, updatedAt: 1 });
    vi.mocked(Date.now).mockReturnValue(NOW + 1000);
  });

  const flags = async () =>
    Object.fromEntries((await templatesApi.all()).map((t) => [t.id, [t.isDefault, t.updatedAt]]));

  it('rewrites every template of the kind, notifying once per template, and leaves the other kind alone', async () => {
    let notified = 0;
    const off = subscribeTable('templates', () => notified++);
    await templatesApi.setDefault('invoice', 'inv-b');
    off();
    expect(notified).toBe(3);
    expect(await flags()).toEqual({
      'inv-a': [false, NOW + 1000],
      'inv-b': [true, NOW + 1000],
      'inv-c': [false, NOW + 1000],
      'quo-a': [true, NOW],
    });
  });

  it('clears the flag of the whole kind for an id that is not among them', async () => {
    await templatesApi.setDefault('invoice', 'quo-a');
    const all = await flags();
    expect([all['inv-a'][0], all['inv-b'][0], all['inv-c'][0], all['quo-a'][0]]).toEqual([
      false,
      false,
      false,
      true,
    ]);
  });
});

describe('settingsApi', () => {
  it('reads the record "default" that every new database has', async () => {
    await expect(settingsApi.get()).resolves.toEqual(expect.any(Object));
    expect(host.calls).toEqual([{ cmd: 'db_get', args: { table: 'settings', id: 'default' } }]);
  });

  it('merges a patch into the stored record and stamps updatedAt', async () => {
    await getAdapter().put('settings', {
      id: 'default',
      companyName: 'Luz SL',
      defaultVat: '21',
      updatedAt: 1,
    });
    await settingsApi.save({ defaultVat: '10' });
    expect(await settingsApi.get()).toEqual({
      id: 'default',
      companyName: 'Luz SL',
      defaultVat: '10',
      updatedAt: NOW,
    });
  });

  it('keeps the record under "default" whatever id the patch carries', async () => {
    await settingsApi.save({ id: 'other', city: 'Bilbao' });
    expect(await settingsApi.get()).toMatchObject({ id: 'default', city: 'Bilbao' });
    await expect(getAdapter().get('settings', 'other')).resolves.toBeNull();
  });

  it('writes nothing and rejects when the stored record cannot be read', async () => {
    const db = host.dbPath!;
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    execFileSync('sqlite3', [db, "UPDATE settings SET data = '{\"companyName\":' WHERE id = 'default'"]);
    try {
      await expect(settingsApi.save({ defaultVat: '4' })).rejects.toEqual(expect.any(String));
      expect(host.calls.map((c) => c.cmd)).toEqual(['db_get']);
      expect(
        execFileSync('sqlite3', [db, "SELECT data FROM settings WHERE id = 'default'"]).toString().trim(),
      ).toBe('{"companyName":');
    } finally {
      execFileSync('sqlite3', [db, 'UPDATE settings SET data = \'{"id":"default"}\' WHERE id = \'default\'']);
      error.mockRestore();
    }
  });
});

describe('notifications', () => {
  it.each<[string, () => Promise<unknown>, string]>([
    ['add', () => contactsApi.add({ name: 'n' }), 'contacts'],
    ['put', () => quotesApi.put({ id: 'q-n' }), 'quotes'],
    ['update', () => quotesApi.update('q-n', { status: 'sent' }), 'quotes'],
    ['delete', () => quotesApi.delete('q-n'), 'quotes'],
    ['save', () => settingsApi.save({ city: 'Vigo' }), 'settings'],
    ['upsert', () => inboxApi.threads.upsert({ id: 'th-n' }), 'inbox_threads'],
  ])('%s notifies its table once', async (_name, write, table) => {
    let n = 0;
    const off = subscribeTable(table, () => n++);
    await write();
    off();
    expect(n).toBe(1);
  });

  it('keeps a live query of the services current', async () => {
    vi.mocked(Date.now).mockRestore();
    await clear('items');
    const seen: Array<string[] | undefined> = [];
    function Items() {
      const items = useQuery(() => itemsApi.all(), [], ['items']);
      seen.push(items?.map((i) => i.name));
      return null;
    }
    const view = render(<Items />);
    await vi.waitFor(() => expect(seen[seen.length - 1]).toEqual([]));
    await act(() => itemsApi.add({ name: 'Diseño de logotipo' }));
    await vi.waitFor(() => expect(seen[seen.length - 1]).toEqual(['Diseño de logotipo']));
    expect(seen[0]).toBeUndefined();
    view.unmount();
    vi.spyOn(Date, 'now').mockReturnValue(NOW);
  });
});
