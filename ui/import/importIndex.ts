// In-memory lookups over the records an import compares with, read once per
// run and kept current as the run adds and updates records, so each row finds
// what the rows before it wrote without reading the whole table again. Each
// lookup answers the first record in stored order, as a scan of the table would.

type Fields = Record<string, unknown>;

/** Key → positions of the records holding it, ascending. */
class KeyIndex {
  private readonly positions = new Map<string, number[]>();

  add(key: string, position: number): void {
    if (key === '') return;
    const list = this.positions.get(key);
    if (!list) {
      this.positions.set(key, [position]);
      return;
    }
    let at = list.length;
    while (at > 0 && list[at - 1] > position) at--;
    list.splice(at, 0, position);
  }

  remove(key: string, position: number): void {
    const list = this.positions.get(key);
    const at = list ? list.indexOf(position) : -1;
    if (at >= 0) list!.splice(at, 1);
  }

  first(key: string): number | undefined {
    return key === '' ? undefined : this.positions.get(key)?.[0];
  }
}

/** Records with lookups on derived keys; `keyOf` per lookup name gives a record's key ("" for none). */
export class RecordIndex<R extends Fields> {
  private readonly records: R[] = [];
  private readonly byId = new Map<unknown, number>();
  private readonly indexes = new Map<string, KeyIndex>();

  constructor(
    private readonly keys: Record<string, (record: R) => string>,
    records: R[],
  ) {
    for (const name of Object.keys(keys)) this.indexes.set(name, new KeyIndex());
    for (const record of records) this.add(record);
  }

  first(lookup: string, key: string): R | undefined {
    const position = this.indexes.get(lookup)!.first(key);
    return position === undefined ? undefined : this.records[position];
  }

  add(record: R): void {
    const position = this.records.length;
    this.records.push(record);
    if (!this.byId.has(record.id)) this.byId.set(record.id, position);
    for (const [name, keyOf] of Object.entries(this.keys))
      this.indexes.get(name)!.add(keyOf(record), position);
  }

  /** Replaces the stored record with the same id by its new state. */
  replace(id: string, next: R): void {
    const position = this.byId.get(id);
    if (position === undefined) return;
    const previous = this.records[position];
    for (const [name, keyOf] of Object.entries(this.keys)) {
      const index = this.indexes.get(name)!;
      index.remove(keyOf(previous), position);
      index.add(keyOf(next), position);
    }
    this.records[position] = next;
  }
}

/** Lower-case text of a field; "" when it is not a non-empty text. */
export function lowerText(record: Fields, field: string): string {
  const value = record[field];
  return typeof value === 'string' ? value.toLowerCase() : '';
}
