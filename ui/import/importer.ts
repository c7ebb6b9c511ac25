// Import sources for backup files and the registry that picks one for a file.
import type { TableCounts } from './backupData';
import { fileEnding, type ImportFile } from './fileLimits';

export interface ImportSummary {
  contacts: number;
  invoices: number;
  quotes: number;
  expenses: number;
  items: number;
  templates: number;
  recurring: number;
  payments: number;
  inbox: number;
  emailTemplates: number;
}

export interface ImportAnalysis<D = unknown> {
  valid: boolean;
  /** Display name of the recognised format. */
  type: string;
  summary: ImportSummary;
  warnings?: string[];
  /** What `import` needs from this analysis, in the source's own form. */
  data: D;
}

export interface ImportOptions {
  /** true: replace everything; absent or false: merge. */
  clearExisting?: boolean;
}

export interface ImportResult {
  success: boolean;
  message: string;
  created?: TableCounts;
  updated?: TableCounts;
  skipped: Record<string, number>;
  errors: string[];
  warnings: string[];
  /** false when the import was refused before anything was written (nothing to undo). */
  written?: boolean;
}

export interface Importer<D = unknown> {
  id: string;
  label: string;
  description: string;
  /** File-name endings the source is meant for, with the point. */
  accepts: string[];
  canHandle(file: ImportFile): Promise<boolean>;
  analyze(file: ImportFile): Promise<ImportAnalysis<D>>;
  import(file: ImportFile, data: D, options?: ImportOptions): Promise<ImportResult>;
}

export function emptySummary(): ImportSummary {
  return {
    contacts: 0,
    invoices: 0,
    quotes: 0,
    expenses: 0,
    items: 0,
    templates: 0,
    recurring: 0,
    payments: 0,
    inbox: 0,
    emailTemplates: 0,
  };
}

export function failedImport(message: string, error: string = message): ImportResult {
  return { success: false, message, skipped: {}, errors: [error], warnings: [] };
}

/** A refusal before any write. */
export function refusedImport(message: string, error: string): ImportResult {
  return { ...failedImport(message, error), written: false };
}

export class ImporterRegistry {
  readonly importers: Importer[] = [];

  /** Adds the source at the end, unless one with the same id is already registered. */
  register(importer: Importer): void {
    if (this.importers.some((known) => known.id === importer.id)) return;
    this.importers.push(importer);
  }

  getAll(): Importer[] {
    return this.importers;
  }

  /**
   * The first source that takes the file. Sources meant for the file's ending
   * are asked first, the narrowest list of endings before wider ones, so a ZIP
   * archive reaches a source made for archives before a source that takes any
   * file; the rest follow in registration order.
   */
  async detectImporter(file: ImportFile): Promise<Importer | undefined> {
    const ending = fileEnding(file.name);
    const meant = this.importers
      .filter((source) => source.accepts.includes(ending))
      .sort((a, b) => a.accepts.length - b.accepts.length);
    const order = [...meant, ...this.importers.filter((source) => !meant.includes(source))];
    for (const source of order) {
      if (await source.canHandle(file)) return source;
    }
    return undefined;
  }
}
