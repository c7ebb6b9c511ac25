// Recognising and reading GrandTotal backup archives: a ZIP holding either a
// SQLite database or a JSON export.
import { isPlainObject } from './backupData';
import { errorText } from '../data/errors';
import { fileEnding, MAX_BACKUP_FILE_BYTES, readFileBytes, type ImportFile } from './fileLimits';
import { listArchiveEntries, readArchiveEntry, readArchiveText, type ArchiveEntry } from './zipArchive';

export interface GrandTotalParse {
  format: 'unknown' | 'sqlite' | 'json';
  metadata: {
    fileSize: number;
    /** Every entry name in archive order; empty when the archive could not be opened. */
    innerFiles: string[];
    /** For a JSON object: top-level key → length, for each key holding a list. */
    recordCounts?: Record<string, number>;
    /** Why the archive could not be opened or its entry read. */
    error?: string;
    /** The JSON entry could not be read as one JSON object. */
    jsonUnreadable?: boolean;
  };
  sqliteData?: Uint8Array;
  /** The parsed JSON entry: always a plain object when present. */
  jsonData?: Record<string, unknown>;
}

function looksLikeGrandTotal(name: string): boolean {
  return (
    name.endsWith('.sqlite') ||
    name.includes('GrandTotal') ||
    (name.endsWith('.json') && (name.includes('data') || name.includes('export')))
  );
}

/** Whether the file is a ZIP archive with an entry that looks like a GrandTotal backup. */
export async function isGrandTotalArchive(file: ImportFile): Promise<boolean> {
  if (fileEnding(file.name) !== '.zip') return false;
  try {
    const entries = listArchiveEntries(await readFileBytes(file, MAX_BACKUP_FILE_BYTES));
    return entries.some((entry) => looksLikeGrandTotal(entry.name));
  } catch (e) {
    console.warn('GrandTotal detection failed:', e);
    return false;
  }
}

function usable(entry: ArchiveEntry, ending: string): boolean {
  return entry.name.endsWith(ending) && !entry.name.startsWith('__MACOSX') && !entry.folder;
}

/** Counts of the top-level lists, in a map without a prototype. */
function listCounts(value: Record<string, unknown>): Record<string, number> {
  const counts = Object.create(null) as Record<string, number>;
  for (const key of Object.keys(value)) {
    const list = value[key];
    if (Array.isArray(list)) counts[key] = list.length;
  }
  return counts;
}

function readJsonEntry(bytes: Uint8Array, entry: ArchiveEntry, result: GrandTotalParse): void {
  const text = readArchiveText(bytes, entry);
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch (e) {
    console.error('Failed to parse GrandTotal JSON:', e);
    result.metadata.jsonUnreadable = true;
    return;
  }
  if (!isPlainObject(value)) {
    result.metadata.jsonUnreadable = true;
    return;
  }
  result.jsonData = value;
  result.metadata.recordCounts = listCounts(value);
}

export async function parseGrandTotalZip(file: ImportFile): Promise<GrandTotalParse> {
  const result: GrandTotalParse = { format: 'unknown', metadata: { fileSize: file.size, innerFiles: [] } };
  let bytes: Uint8Array;
  let entries: ArchiveEntry[];
  try {
    bytes = await readFileBytes(file, MAX_BACKUP_FILE_BYTES);
    entries = listArchiveEntries(bytes);
  } catch (e) {
    console.error('Error parsing GrandTotal ZIP:', e);
    result.metadata.error = errorText(e);
    return result;
  }
  result.metadata.innerFiles = entries.map((entry) => entry.name);
  const sqlite = entries.find((entry) => usable(entry, '.sqlite'));
  if (sqlite) {
    result.format = 'sqlite';
    result.sqliteData = readArchiveEntry(bytes, sqlite);
    return result;
  }
  const json = entries.find((entry) => usable(entry, '.json'));
  if (json) {
    result.format = 'json';
    readJsonEntry(bytes, json, result);
  }
  return result;
}
