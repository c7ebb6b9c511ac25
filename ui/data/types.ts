// Shared shapes of the data layer: the stored-record envelope, the query
// options the host understands and the adapter every data service calls.

/** The 16 record tables, the same names on both sides of the bridge. */
export const TABLE_NAMES = [
  'settings',
  'contacts',
  'items',
  'templates',
  'quotes',
  'recurring_quotes',
  'invoices',
  'recurring_invoices',
  'expenses',
  'payments',
  'communications',
  'inbox_threads',
  'inbox_messages',
  'inbox_templates',
  'email_templates',
  'counters',
] as const;

export type TableName = (typeof TABLE_NAMES)[number];

/** Any stored record: a JSON object with its own text `id`. Areas narrow it to their own interfaces. */
export interface StoredRecord {
  id: string;
  [field: string]: unknown;
}

/** A record on its way in; a missing or empty `id` gets a new one where the service stamps ids. */
export type NewRecord = object;

export interface QueryOptions {
  /** Column-to-value pairs a row must equal, on the table's index columns. */
  filter?: Record<string, unknown> | null;
  /** One sort column with an optional direction, such as "date DESC". */
  orderBy?: string | null;
  /** The most records to return. */
  limit?: number | null;
  /** Only these members of each record, as stored; the whole records when absent. */
  fields?: readonly string[] | null;
}

/**
 * Named members of every record of a list, as one array per member with a
 * value per record in the list's order; null where a record lacks the member.
 */
export type RecordColumns<K extends string = string> = Record<K, unknown[]>;

export interface ColumnsOptions extends Omit<QueryOptions, 'fields'> {
  /**
   * Members answered by their head: a text longer than the host's head
   * (256 bytes) is cut to it, so a list can tell what a large member holds
   * (a receipt's media type) without reading it. Never write a head back.
   */
  heads?: readonly string[] | null;
}

/**
 * One change of a batch: a record stored whole under its id (`text` is the
 * record as JSON text; the host keys the row by the record's own `id`, as
 * for a put), or the record with the id deleted.
 */
export type RecordChange =
  { op: 'put'; table: string; id: string; text: string } | { op: 'delete'; table: string; id: string };

/** What a committed batch did: records written, and rows the deletes removed. */
export interface BatchResult {
  written: number;
  deleted: number;
}

export type Unsubscribe = () => void;

/** The kinds of document whose numbers the host hands out, each from its own yearly counter. */
export type NumberedKind = 'invoice' | 'quote';

export interface DataAdapter {
  isReady(): boolean;
  markReady(): void;
  /** A test count through the host; rejects when the answer is not a number. */
  verify(): Promise<true>;
  /** The stored record, or null when none is stored or the read fails. */
  get<T = StoredRecord>(table: string, id: string): Promise<T | null>;
  /** Like `get`, but a failed read rejects instead of answering null. */
  getOrThrow<T = StoredRecord>(table: string, id: string): Promise<T | null>;
  /** Stores the whole record under its `id`, then notifies the table. Resolves to the id. */
  put<T extends { id: string }>(table: string, record: T): Promise<string>;
  /** Reads the record, lays the patch over it and stores it; rejects when there is none. */
  update(table: string, id: string, patch: object): Promise<void>;
  delete(table: string, id: string): Promise<void>;
  /**
   * Applies every change in one host transaction, all or none (a large batch
   * goes in parts that the host commits together), then notifies every
   * table once. Rejects with the host's text naming a refused change.
   */
  apply(changes: readonly RecordChange[]): Promise<BatchResult>;
  /**
   * The next sequence of the kind's numbers in the year, recorded in its
   * counter by the host in one transaction, then `counters` is notified.
   * Rejects with the host's text.
   */
  nextSequence(kind: NumberedKind, year: number): Promise<number>;
  /** The records; an empty list when the read fails. */
  query<T = StoredRecord>(table: string, options?: QueryOptions): Promise<T[]>;
  /** Like `query`, but a failed read rejects instead of answering an empty list. */
  queryOrThrow<T = StoredRecord>(table: string, options?: QueryOptions): Promise<T[]>;
  /**
   * The named members of the records `query` would give, as columns; every
   * column empty when the read fails.
   */
  columns<K extends string>(
    table: string,
    fields: readonly K[],
    options?: ColumnsOptions,
  ): Promise<RecordColumns<K>>;
  /** Like `columns`, but a failed read rejects instead of answering empty columns. */
  columnsOrThrow<K extends string>(
    table: string,
    fields: readonly K[],
    options?: ColumnsOptions,
  ): Promise<RecordColumns<K>>;
  /** The number of rows of the whole table; 0 when the count fails. */
  count(table: string): Promise<number>;
  /** The callback gets the id of the one record written or deleted, none when any may have changed. */
  subscribe(table: string, callback: (id?: string) => void): Unsubscribe;
  notify(table: string): void;
  /** The host's figures; an empty object before readiness or on failure. */
  stats(): Promise<Record<string, unknown>>;
}

/** The object the host (or the development server) injects before page scripts run. */
export interface HostBridge {
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
}

declare global {
  interface Window {
    __BRENVALDO_BRIDGE__?: HostBridge;
    __BRENVALDO_DB_READY__?: boolean;
    __BRENVALDO_SQLITE_ADAPTER__?: DataAdapter;
  }
}
