// Writes a run of work holds in the page and hands to the host as one batch:
// the records it adds and updates, stamped as the data services stamp them,
// seen by the run's own later reads, and stored all at once or not at all
// when the run commits them.
import { putChange, stampedNew, stampedUpdate, storedRecordsApi } from './api';
import type { BatchResult, NewRecord, StoredRecord } from './types';

export class WriteSet {
  /** Table → id → the record as it will be stored, in the order first written. */
  private readonly pending = new Map<string, Map<string, StoredRecord>>();
  /** Table → id → the record as the last whole read of the table found it. */
  private readonly read = new Map<string, Map<string, StoredRecord>>();

  private tableOf(table: string): Map<string, StoredRecord> {
    let records = this.pending.get(table);
    if (!records) this.pending.set(table, (records = new Map()));
    return records;
  }

  /** Every stored record of the table with this set's writes laid over them; rejects when the read fails. */
  async all(table: string): Promise<StoredRecord[]> {
    const stored = await storedRecordsApi.readAll<StoredRecord>(table);
    this.read.set(table, new Map(stored.map((record) => [record.id, record])));
    const mine = this.pending.get(table);
    if (!mine || mine.size === 0) return stored;
    const seen = new Set<string>();
    const merged = stored.map((record) => {
      const written = mine.get(record.id);
      if (!written) return record;
      seen.add(record.id);
      return written;
    });
    for (const [id, record] of mine) if (!seen.has(id)) merged.push(record);
    return merged;
  }

  /** As a service's `add`: resolves to the new record's id. */
  add(table: string, record: NewRecord): string {
    const stamped = stampedNew(record);
    this.tableOf(table).set(stamped.id, stamped);
    return stamped.id;
  }

  /** As a service's `update`: the patch over the record as stored or as this set last wrote it. */
  async update(table: string, id: string, patch: object): Promise<void> {
    const base =
      this.pending.get(table)?.get(id) ??
      this.read.get(table)?.get(id) ??
      (await storedRecordsApi.get<StoredRecord>(table, id));
    if (!base) throw new Error(`[SQLiteAdapter] update: record not found — ${table}/${id}`);
    this.tableOf(table).set(id, stampedUpdate(base, id, patch));
  }

  get size(): number {
    let count = 0;
    for (const records of this.pending.values()) count += records.size;
    return count;
  }

  /** Stores every write in one batch; nothing of it when the host refuses any. */
  async commit(): Promise<BatchResult> {
    const changes = [];
    for (const [table, records] of this.pending)
      for (const record of records.values()) changes.push(putChange(table, record));
    return storedRecordsApi.apply(changes);
  }
}
