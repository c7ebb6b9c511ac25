// The one data adapter: every record call becomes one command to the host,
// which keeps the records in its SQLite database (hence the class name); the
// page itself holds no data. It refuses record work until the database has
// been verified and marked ready, turns read failures into empty answers and
// passes write failures on. Loaded on demand by initAdapter, so it ships as a
// chunk of its own.
import { batchParts } from './batchParts';
import { notifyAllTables, notifyTable, subscribeTable } from './changeBus';
import { invoke } from './invoke';
import { newId } from './uuid';
import {
  TABLE_NAMES,
  type BatchResult,
  type ColumnsOptions,
  type DataAdapter,
  type NumberedKind,
  type QueryOptions,
  type RecordChange,
  type RecordColumns,
  type StoredRecord,
  type TableName,
} from './types';

/** Interface store names to host table names (the same on both sides). */
export const TABLE_MAP: Readonly<Record<string, TableName>> = Object.freeze(
  TABLE_NAMES.reduce<Record<string, TableName>>((map, name) => {
    map[name] = name;
    return map;
  }, {}),
);

/** The command arguments for a table; a name the map lacks is sent without `table`, and the host refuses it. */
function withTable<Rest extends object>(table: string, rest: Rest): Rest & { table?: TableName } {
  return Object.prototype.hasOwnProperty.call(TABLE_MAP, table)
    ? { table: TABLE_MAP[table], ...rest }
    : { ...rest };
}

/** The db_query arguments for a table and the query options, each option sent unchanged or as null. */
function queryArgs(table: string, options: QueryOptions) {
  return withTable(table, {
    filter: options.filter ?? null,
    orderBy: options.orderBy ?? null,
    limit: options.limit ?? null,
    ...(options.fields ? { fields: [...options.fields] } : {}),
  });
}

/** Whether a columns answer holds an array for every named member, all of one length. */
function isColumns<K extends string>(answer: unknown, fields: readonly K[]): answer is RecordColumns<K> {
  if (typeof answer !== 'object' || answer === null || Array.isArray(answer)) return false;
  const columns = answer as Record<string, unknown>;
  const length = fields.length ? (columns[fields[0]] as unknown[] | undefined)?.length : 0;
  return fields.every((field) => Array.isArray(columns[field]) && columns[field].length === length);
}

function emptyColumns<K extends string>(fields: readonly K[]): RecordColumns<K> {
  return Object.fromEntries(fields.map((field) => [field, []])) as unknown as RecordColumns<K>;
}

export class SQLiteAdapter implements DataAdapter {
  private _ready = false;
  /** The batch being sent: batches go one after the other, as a new run would end the one the host holds. */
  private batches: Promise<unknown> = Promise.resolve();

  isReady(): boolean {
    return this._ready;
  }

  markReady(): void {
    this._ready = true;
    console.info('[SQLiteAdapter] ✓ ready');
  }

  async verify(): Promise<true> {
    const count: unknown = await invoke('db_count', { table: 'settings', filter: null });
    if (typeof count !== 'number') throw new Error('verify() unexpected response: ' + JSON.stringify(count));
    console.info(`[SQLiteAdapter] verify() OK — settings rows: ${count}`);
    return true;
  }

  private assertReady(op: string): void {
    if (this._ready) return;
    throw new Error(
      [
        `[SQLiteAdapter] Operation blocked: ${op}`,
        'Database is not ready. DataFolderSetup must complete before any query.',
        'Call sequence: init_data_folder → verify() → markReady() → setDbReady(true)',
      ].join('\n'),
    );
  }

  async getOrThrow<T = StoredRecord>(table: string, id: string): Promise<T | null> {
    this.assertReady(`get(${table}, ${id})`);
    const record = await invoke('db_get', withTable(table, { id }));
    return (record ?? null) as T | null;
  }

  async get<T = StoredRecord>(table: string, id: string): Promise<T | null> {
    this.assertReady(`get(${table}, ${id})`);
    try {
      return await this.getOrThrow<T>(table, id);
    } catch (e) {
      console.error(`[SQLiteAdapter] get(${table}, ${id}):`, e);
      return null;
    }
  }

  async put<T extends { id: string }>(table: string, record: T): Promise<string> {
    this.assertReady(`put(${table})`);
    const id = (record as { id?: unknown }).id;
    const args = withTable(table, typeof id === 'string' ? { id, data: record } : { data: record });
    let answer: string;
    try {
      answer = await invoke('db_put', args);
    } catch (e) {
      console.error(`[SQLiteAdapter] put(${table}):`, e);
      throw e;
    }
    notifyTable(table, typeof id === 'string' ? id : answer);
    return answer;
  }

  async update(table: string, id: string, patch: object): Promise<void> {
    this.assertReady(`update(${table}, ${id})`);
    const stored = await this.get<Record<string, unknown>>(table, id);
    if (!stored) throw new Error(`[SQLiteAdapter] update: record not found — ${table}/${id}`);
    await this.put(table, { ...stored, ...patch, id });
  }

  async delete(table: string, id: string): Promise<void> {
    this.assertReady(`delete(${table}, ${id})`);
    try {
      await invoke('db_delete', withTable(table, { id }));
    } catch (e) {
      console.error(`[SQLiteAdapter] delete(${table}, ${id}):`, e);
      throw e;
    }
    notifyTable(table, id);
  }

  async apply(changes: readonly RecordChange[]): Promise<BatchResult> {
    this.assertReady('apply');
    const sent = this.batches.then(() => this.sendBatch(changes));
    this.batches = sent.catch(() => undefined);
    return sent;
  }

  private async sendBatch(changes: readonly RecordChange[]): Promise<BatchResult> {
    const parts = batchParts(changes);
    let answer: unknown;
    try {
      if (parts.length === 1) {
        answer = await invoke('db_batch', { changes: parts[0] });
      } else {
        const run = newId();
        for (let part = 0; part < parts.length; part++) {
          const last = part === parts.length - 1;
          answer = await invoke('db_batch', { changes: parts[part], run, part, last });
        }
      }
    } catch (e) {
      console.error('[SQLiteAdapter] apply:', e);
      throw e;
    }
    // Every screen reads afresh, as after the restore of a file backup.
    notifyAllTables();
    return answer as BatchResult;
  }

  async nextSequence(kind: NumberedKind, year: number): Promise<number> {
    this.assertReady(`nextSequence(${kind}, ${year})`);
    let sequence: number;
    try {
      sequence = await invoke('db_next_sequence', { kind, year });
    } catch (e) {
      console.error(`[SQLiteAdapter] nextSequence(${kind}, ${year}):`, e);
      throw e;
    }
    notifyTable('counters', `${kind}-${year}`);
    return sequence;
  }

  async queryOrThrow<T = StoredRecord>(table: string, options: QueryOptions = {}): Promise<T[]> {
    this.assertReady(`query(${table})`);
    const records = await invoke('db_query', queryArgs(table, options));
    if (!Array.isArray(records))
      throw new Error(`[SQLiteAdapter] query(${table}): the host answered no list`);
    return records as T[];
  }

  async query<T = StoredRecord>(table: string, options: QueryOptions = {}): Promise<T[]> {
    this.assertReady(`query(${table})`);
    try {
      return await this.queryOrThrow<T>(table, options);
    } catch (e) {
      console.error(`[SQLiteAdapter] query(${table}):`, e);
      return [];
    }
  }

  async columnsOrThrow<K extends string>(
    table: string,
    fields: readonly K[],
    { heads, ...options }: ColumnsOptions = {},
  ): Promise<RecordColumns<K>> {
    this.assertReady(`query(${table})`);
    const answer = await invoke('db_query', {
      ...queryArgs(table, { ...options, fields }),
      columns: true,
      ...(heads?.length ? { heads: [...heads] } : {}),
    });
    if (!isColumns(answer, fields))
      throw new Error(`[SQLiteAdapter] query(${table}): the host answered no columns`);
    return answer;
  }

  async columns<K extends string>(
    table: string,
    fields: readonly K[],
    options: ColumnsOptions = {},
  ): Promise<RecordColumns<K>> {
    this.assertReady(`query(${table})`);
    try {
      return await this.columnsOrThrow(table, fields, options);
    } catch (e) {
      console.error(`[SQLiteAdapter] query(${table}):`, e);
      return emptyColumns(fields);
    }
  }

  async count(table: string): Promise<number> {
    this.assertReady(`count(${table})`);
    try {
      return await invoke('db_count', withTable(table, { filter: null }));
    } catch (e) {
      console.error(`[SQLiteAdapter] count(${table}):`, e);
      return 0;
    }
  }

  subscribe(table: string, callback: (id?: string) => void): () => void {
    return subscribeTable(table, callback);
  }

  notify(table: string): void {
    notifyTable(table);
  }

  async stats(): Promise<Record<string, unknown>> {
    if (!this._ready) return {};
    try {
      return await invoke('db_stats');
    } catch {
      return {};
    }
  }
}
