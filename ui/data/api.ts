// The data services: one plain object of functions per table. Each takes the
// registered adapter at the moment of the call, stamps ids and times, and
// gives lists in their fixed order. Nothing is cached.
//
// Every record read comes through its table's reader (records/tableReaders.ts),
// so its members have the types the shapes state, and each service gives its
// table's record shape (records/tableRecords.ts); every write accepts any object.
import { getAdapter } from './registry';
import type { EmailTemplate, InboxMessage, RecordOf, ServedTable } from './records';
import { readColumns, readRecord, readRecords } from './records/tableReaders';
import type {
  BatchResult,
  NewRecord,
  NumberedKind,
  QueryOptions,
  RecordChange,
  RecordColumns,
  StoredRecord,
} from './types';
import { recordCopy } from './recordCopy';
import { newId } from './uuid';

type Fields = Record<string, unknown>;

/** The record's own id when it has a non-empty one, otherwise a new UUID. */
function idFor(record: object): string {
  const id = (record as Fields).id;
  return typeof id === 'string' && id !== '' ? id : newId();
}

/** A new record as `add` stores it: its id (a new one when it has none), createdAt and updatedAt now. */
export function stampedNew<T extends NewRecord>(record: T, now = Date.now()): T & StoredRecord {
  return recordCopy(record, { id: idFor(record), createdAt: now, updatedAt: now });
}

/** A stored record with a patch laid over it, as `update` stores it: updatedAt now, the id kept. */
export function stampedUpdate(stored: object, id: string, patch: object, now = Date.now()): StoredRecord {
  return recordCopy(stored, patch, { updatedAt: now, id });
}

/**
 * A record of a list read by columns: only the named members, each but the
 * id (which every record carries) null where the record lacks it.
 */
export type ColumnRow<R, K extends keyof R> = { [P in K]: P extends 'id' ? R[P] : R[P] | null };

/** The operations that behave alike in every service; each service picks the ones it has. */
function tableService<Table extends ServedTable>(table: Table, orderBy?: string) {
  type R = RecordOf<Table>;
  /** The service's order, with a limit when one is given. */
  const inOrder = (limit?: number): QueryOptions => {
    const options: QueryOptions = orderBy ? { orderBy } : {};
    if (limit !== undefined) options.limit = limit;
    return options;
  };
  const ofType = (type: string, limit?: number): QueryOptions =>
    limit === undefined ? { filter: { type } } : { filter: { type }, limit };
  const byColumns = (heads?: readonly string[]) => ({ ...inOrder(), heads });
  const read = (list: unknown[]) => readRecords<R>(table, list);
  const readOne = (stored: unknown) => readRecord<R>(table, stored);
  return {
    /** Every record in the service's order; with a limit, only the first `limit` of that order. */
    async all(limit?: number): Promise<R[]> {
      return read(await getAdapter().query(table, inOrder(limit)));
    },
    /**
     * With a failed read rejecting with the host's text, for screens that
     * must tell a list they could not read from an empty one: every record
     * in the service's order, or with a limit only the first `limit` of it.
     */
    async allOrThrow(limit?: number): Promise<R[]> {
      return read(await getAdapter().queryOrThrow(table, inOrder(limit)));
    },
    /**
     * Every record in the service's order with only the named members, sent
     * member by member (one array of values per member), the cheapest form
     * of a long list to send and to read; a member a record lacks reads
     * null. Give at least one member. Members named in `heads` are read by
     * their head only (ColumnsOptions).
     */
    async allByColumnsOrThrow<K extends keyof R & string>(
      fields: readonly K[],
      heads?: readonly K[],
    ): Promise<ColumnRow<R, K>[]> {
      return rowsOf<ColumnRow<R, K>>(
        readColumns(table, await getAdapter().columnsOrThrow(table, fields, byColumns(heads))),
        fields,
      );
    },
    /**
     * As allByColumnsOrThrow, but the answer as it came, one array per
     * member, for readers that build their own records; with a limit, only
     * the first `limit` records of the service's order.
     */
    async columnsOfOrThrow<K extends string>(
      fields: readonly K[],
      limit?: number,
    ): Promise<RecordColumns<K>> {
      return readColumns(table, await getAdapter().columnsOrThrow(table, fields, inOrder(limit)));
    },
    async byTypeOrThrow(type: string, limit?: number): Promise<R[]> {
      return read(await getAdapter().queryOrThrow(table, ofType(type, limit)));
    },
    async get(id: string): Promise<R | null> {
      return readOne(await getAdapter().get(table, id));
    },
    /** As get, but a failed read rejects, so a record that cannot be read is never taken for a missing one. */
    async getOrThrow(id: string): Promise<R | null> {
      return readOne(await getAdapter().getOrThrow(table, id));
    },
    /** The records of one kind, in the host's order; with a limit, only the first `limit` of that order. */
    async byType(type: string, limit?: number): Promise<R[]> {
      return read(await getAdapter().query(table, ofType(type, limit)));
    },
    /** Stores the record under its id (a new one when it has none) with createdAt and updatedAt set to now. */
    async add<T extends NewRecord>(record: T): Promise<string> {
      const stamped = stampedNew(record);
      await getAdapter().put(table, stamped);
      return stamped.id;
    },
    /** Stores the whole record with updatedAt set to now; createdAt is left as the record has it. */
    async put<T extends { id: string }>(record: T): Promise<string> {
      return getAdapter().put(table, { ...record, updatedAt: Date.now() });
    },
    async update(id: string, patch: object): Promise<void> {
      return getAdapter().update(table, id, { ...patch, updatedAt: Date.now() });
    },
    async delete(id: string): Promise<void> {
      return getAdapter().delete(table, id);
    },
    async count(): Promise<number> {
      return getAdapter().count(table);
    },
  };
}

/** The records held by columns: record i has the i-th value of every column. */
function rowsOf<T>(columns: RecordColumns, fields: readonly string[]): T[] {
  const length = fields.length ? columns[fields[0]].length : 0;
  const rows = new Array<T>(length);
  for (let i = 0; i < length; i++) {
    const row: Fields = {};
    for (const field of fields) row[field] = columns[field][i];
    rows[i] = row as T;
  }
  return rows;
}

/** The named operations of a service, nothing else. */
function pick<S extends object, K extends keyof S>(service: S, ...names: K[]): Pick<S, K> {
  const picked = {} as Pick<S, K>;
  for (const name of names) picked[name] = service[name];
  return picked;
}

/** The first record of the table whose field satisfies the test; undefined when none does. */
async function findFirst<T>(records: Promise<T[]>, test: (record: T) => boolean): Promise<T | undefined> {
  for (const record of await records) if (test(record)) return record;
  return undefined;
}

function sameTextIgnoringCase(field: unknown, wanted: string): boolean {
  return typeof field === 'string' && field !== '' && field.toLowerCase() === wanted.toLowerCase();
}

const SETTINGS_ID = 'default';
const settings = tableService('settings');

export const settingsApi = {
  async get() {
    return settings.get(SETTINGS_ID);
  },
  /**
   * Merges the patch into the stored settings record. A failed read rejects and
   * writes nothing, so the patch alone never replaces the whole record.
   */
  async save(patch: object): Promise<void> {
    const adapter = getAdapter();
    const stored = await adapter.getOrThrow<Fields>('settings', SETTINGS_ID);
    await adapter.put('settings', { ...stored, ...patch, id: SETTINGS_ID, updatedAt: Date.now() });
  },
  all: settings.all,
};

const contacts = tableService('contacts');
export const contactsApi = {
  ...pick(
    contacts,
    'all',
    'allOrThrow',
    'byType',
    'byTypeOrThrow',
    'get',
    'add',
    'update',
    'delete',
    'count',
  ),
  async findByNif(nif: string) {
    return findFirst(contacts.all(), (c) => sameTextIgnoringCase(c.nif, nif));
  },
  async findByEmail(email: string) {
    return findFirst(contacts.all(), (c) => sameTextIgnoringCase(c.email, email));
  },
};

export const itemsApi = pick(
  tableService('items'),
  'all',
  'allOrThrow',
  'get',
  'add',
  'update',
  'delete',
  'count',
);

function documentService(table: 'invoices' | 'quotes') {
  const docs = tableService(table, 'date DESC');
  return {
    ...pick(
      docs,
      'all',
      'allOrThrow',
      'allByColumnsOrThrow',
      'columnsOfOrThrow',
      'get',
      'add',
      'put',
      'update',
      'delete',
      'count',
    ),
    /** Exact comparison: case counts. */
    async findByNumber(number: string) {
      return findFirst(docs.all(), (d) => d.number === number);
    },
  };
}

export const invoicesApi = {
  ...documentService('invoices'),
  /**
   * The id of the first invoice made from the quote, or undefined when there
   * is none. A failed read rejects, so an invoice that cannot be read is
   * never taken for a missing one (and a second one made).
   */
  async findIdByQuote(quoteId: string): Promise<string | undefined> {
    const links = await getAdapter().queryOrThrow<{ id: string; quoteId?: unknown }>('invoices', {
      fields: ['id', 'quoteId'],
    });
    return links.find((invoice) => invoice.quoteId === quoteId)?.id;
  },
};
export const quotesApi = documentService('quotes');

function recurringService(table: 'recurring_invoices' | 'recurring_quotes') {
  const models = tableService(table);
  return {
    ...pick(models, 'all', 'allOrThrow', 'get', 'put', 'update', 'delete'),
    /** Active models whose nextRun (a missing one counts as 0) is not in the future. */
    async dueNow() {
      const now = Date.now();
      const all = await models.all();
      return all.filter((model) => model.active === true && Number(model.nextRun ?? 0) <= now);
    },
  };
}

export const recurringInvoicesApi = recurringService('recurring_invoices');
export const recurringQuotesApi = recurringService('recurring_quotes');

export const expensesApi = pick(
  tableService('expenses', 'date DESC'),
  'all',
  'allByColumnsOrThrow',
  'columnsOfOrThrow',
  'get',
  'add',
  'update',
  'delete',
);

export const paymentsApi = {
  ...pick(tableService('payments'), 'all', 'delete'),
  /** Stamps the id and createdAt only; updatedAt stays as the record carries it. */
  async add<T extends NewRecord>(record: T): Promise<string> {
    const adapter = getAdapter();
    const id = idFor(record);
    await adapter.put('payments', { ...record, id, createdAt: Date.now() });
    return id;
  },
};

const templates = tableService('templates');
export const templatesApi = {
  ...pick(templates, 'all', 'byType', 'get', 'add', 'update', 'delete'),
  /** Rewrites every template of the kind, one after the other, with isDefault true only for `id`. */
  async setDefault(type: string, id: string): Promise<void> {
    const ofType = await templates.byType(type);
    for (const template of ofType) {
      await templates.update(template.id, { isDefault: template.id === id });
    }
  },
};

export const communicationsApi = {
  ...pick(
    tableService('communications', 'date DESC'),
    'all',
    'allByColumnsOrThrow',
    'get',
    'getOrThrow',
    'delete',
  ),
  /** Stores the record with `date` set to now (milliseconds); no createdAt or updatedAt. */
  async add<T extends NewRecord>(record: T): Promise<string> {
    const adapter = getAdapter();
    const id = idFor(record);
    await adapter.put('communications', { ...record, id, date: Date.now() });
    return id;
  },
  /** The patch as given: communications carry no updatedAt. */
  async update(id: string, patch: object): Promise<void> {
    return getAdapter().update('communications', id, patch);
  },
};

const threads = tableService('inbox_threads', 'last_message_at DESC');
const messages = tableService('inbox_messages');
const emailTemplates = tableService('email_templates');

function withBlocks(record: EmailTemplate): EmailTemplate {
  return record.blocks == null ? { ...record, blocks: [] } : record;
}

export const inboxApi = {
  threads: {
    ...pick(threads, 'all', 'get', 'delete'),
    async getByParty(partyId: string) {
      return findFirst(threads.all(), (t) => t.partyId === partyId);
    },
    /**
     * As getByParty, but a failed read rejects, so a thread that cannot be
     * read is never taken for a missing one (and a second one written).
     */
    async getByPartyOrThrow(partyId: string) {
      return (await threads.allOrThrow()).find((t) => t.partyId === partyId);
    },
    /** Inserts or replaces the thread under the record's own id, with updatedAt set to now. */
    upsert: threads.put,
  },
  messages: {
    ...pick(messages, 'update', 'delete'),
    /** The thread's messages by createdAt ascending (a missing one counts as 0); ties keep the host's order. */
    async byThread(threadId: string) {
      const all = await messages.all();
      const stamp = (m: InboxMessage) => Number(m.createdAt ?? 0);
      return all
        .filter((m) => m.threadId === threadId)
        .map((m, index) => ({ m, index }))
        .sort((a, b) => stamp(a.m) - stamp(b.m) || a.index - b.index)
        .map(({ m }) => m);
    },
    /** As add; a message without a status is a draft. */
    async add<T extends NewRecord>(record: T): Promise<string> {
      const status = (record as Fields).status;
      return messages.add({
        ...record,
        status: typeof status === 'string' && status !== '' ? status : 'draft',
      });
    },
  },
  templates: pick(tableService('inbox_templates'), 'all', 'add', 'delete'),
  emailTemplates: {
    ...pick(emailTemplates, 'add', 'update', 'delete'),
    /** Every e-mail template, each with `blocks` an empty list when it has none. */
    async all() {
      return (await emailTemplates.all()).map(withBlocks);
    },
    /** The template with `blocks` defaulted; undefined (not null) when none is stored. */
    async get(id: string) {
      const record = await emailTemplates.get(id);
      return record ? withBlocks(record) : undefined;
    },
  },
};

/**
 * The yearly counters of the document numbers. The host hands out the next
 * sequence and records it in one transaction, so pages issuing at the same
 * moment never get the same number.
 */
export const countersApi = {
  async next(kind: NumberedKind, year: number): Promise<number> {
    return getAdapter().nextSequence(kind, year);
  },
};

/**
 * Whole tables as stored, for the backup snapshot and its restore: records
 * are written as given, so they keep their own stamps, and a failed read
 * rejects instead of answering an empty list that would pass for an empty table.
 */
export const storedRecordsApi = {
  async readAll<T = StoredRecord>(table: string): Promise<T[]> {
    return getAdapter().queryOrThrow<T>(table);
  },
  /** The stored record or null; rejects when the read fails. */
  async get<T = StoredRecord>(table: string, id: string): Promise<T | null> {
    return getAdapter().getOrThrow<T>(table, id);
  },
  async put<T extends { id: string }>(table: string, record: T): Promise<string> {
    return getAdapter().put(table, record);
  },
  async delete(table: string, id: string): Promise<void> {
    return getAdapter().delete(table, id);
  },
  /** Every change at once or none, then every table notified once. */
  async apply(changes: readonly RecordChange[]): Promise<BatchResult> {
    return getAdapter().apply(changes);
  },
};

/** A change that stores the record whole under its own id. */
export function putChange(table: string, record: StoredRecord): RecordChange {
  return { op: 'put', table, id: record.id, text: JSON.stringify(record) };
}
