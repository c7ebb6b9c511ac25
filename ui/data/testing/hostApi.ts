// `api`: seed and read back records through the real host, the way a test
// sets up a case and checks what a screen stored. The same vocabulary in the
// data-layer tests, the browser suites (over POST /ipc) and the window suites
// (through the page's bridge):
//
//   await api.put('contacts', { id: 'c-1', type: 'client', name: 'Ana' });
//   await api.seed({ items: [itemA, itemB], settings: [{ id: 'default', defaultVat: 21 }] });
//   await api.get('settings', 'default')            the record, or null
//   await api.query('contacts', { type: 'client' }) every matching record (filter on index columns)
//   await api.all('invoices')                       every record of the table
//   await api.count('items')                        how many records it holds
//   await api.delete('invoices', id)
//   await api.call('create_backup')                 any other host command
//
// Every method rejects with the host's error text when the host refuses.

/** A stored record: the host keeps it under its `id`. */
export type HostRecord = { id: string; [field: string]: unknown };

/** Sends one host command; resolves with its value or rejects with its error text. */
export type HostCall = <T = unknown>(cmd: string, args?: Record<string, unknown>) => Promise<T>;

export interface QueryOptions {
  orderBy?: string;
  limit?: number;
}

export interface HostApi {
  call: HostCall;
  put<T extends { id: string }>(table: string, record: T): Promise<void>;
  seed(tables: Record<string, HostRecord[]>): Promise<void>;
  get<T = HostRecord>(table: string, id: string): Promise<T | null>;
  query<T = HostRecord>(
    table: string,
    filter?: Record<string, unknown>,
    options?: QueryOptions,
  ): Promise<T[]>;
  all<T = HostRecord>(table: string): Promise<T[]>;
  count(table: string): Promise<number>;
  delete(table: string, id: string): Promise<void>;
}

export function hostApi(call: HostCall): HostApi {
  const api: HostApi = {
    call,
    async put(table, record) {
      await call('db_put', { table, id: record.id, data: record });
    },
    async seed(tables) {
      for (const [table, records] of Object.entries(tables))
        for (const record of records) await api.put(table, record);
    },
    get: <T>(table: string, id: string) => call<T | null>('db_get', { table, id }),
    query: <T>(table: string, filter?: Record<string, unknown>, options: QueryOptions = {}) =>
      call<T[]>('db_query', {
        table,
        filter: filter ?? null,
        orderBy: options.orderBy ?? null,
        limit: options.limit ?? null,
      }),
    all: <T>(table: string) => api.query<T>(table),
    count: (table) => call<number>('db_count', { table, filter: null }),
    async delete(table, id) {
      await call('db_delete', { table, id });
    },
  };
  return api;
}
