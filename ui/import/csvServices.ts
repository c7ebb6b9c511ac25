// What the CSV import needs from the data services. Reads must fail loudly:
// an empty answer for a failed read would make every row look new.
type Fields = Record<string, unknown>;

export interface ImportTableService {
  /** Every stored record; rejects when the read fails. */
  all(): Promise<Fields[]>;
  /** Stores a new record (stamping createdAt and updatedAt); resolves to its id. */
  add(record: Fields): Promise<string>;
}

export interface ImportServices {
  contacts: ImportTableService & { update(id: string, patch: Fields): Promise<void> };
  items: ImportTableService & { update(id: string, patch: Fields): Promise<void> };
  invoices: ImportTableService;
  quotes: ImportTableService;
}
