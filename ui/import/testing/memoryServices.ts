// In-memory data services for the CSV engine's unit tests: tables as lists in
// stored order, the stamps of the real services, and failures on demand.
import type { ImportServices } from '../csvServices';

type Fields = Record<string, unknown>;

export interface MemoryServices extends ImportServices {
  tables: Record<'contacts' | 'items' | 'invoices' | 'quotes', Fields[]>;
  /** Names of records whose write fails ("name" of contacts and items, "number" of documents). */
  failingWrites: Set<string>;
  /** Whole-table reads made, per table. */
  reads: Record<string, number>;
}

export function memoryServices(seed: Partial<MemoryServices['tables']> = {}): MemoryServices {
  const tables = { contacts: [], items: [], invoices: [], quotes: [], ...structuredClone(seed) };
  const failingWrites = new Set<string>();
  const reads: Record<string, number> = {};
  const label = (record: Fields) => String(record.name ?? record.number ?? '');

  function service(name: keyof typeof tables) {
    return {
      async all() {
        reads[name] = (reads[name] ?? 0) + 1;
        return structuredClone(tables[name]);
      },
      async add(record: Fields) {
        if (failingWrites.has(label(record))) throw 'disk I/O error';
        const now = Date.now();
        const id =
          typeof record.id === 'string' && record.id ? record.id : `${name}-${tables[name].length + 1}`;
        tables[name].push({ ...structuredClone(record), id, createdAt: now, updatedAt: now });
        return id;
      },
      async update(id: string, patch: Fields) {
        const at = tables[name].findIndex((r) => r.id === id);
        if (at < 0) throw new Error(`record not found — ${name}/${id}`);
        if (failingWrites.has(label({ ...tables[name][at], ...patch }))) throw 'disk I/O error';
        tables[name][at] = { ...tables[name][at], ...structuredClone(patch), id, updatedAt: Date.now() };
      },
    };
  }
  return {
    tables,
    failingWrites,
    reads,
    contacts: service('contacts'),
    items: service('items'),
    invoices: service('invoices'),
    quotes: service('quotes'),
  };
}
