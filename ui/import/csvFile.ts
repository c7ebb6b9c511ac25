// Reading a CSV file into column names and rows of cell texts, over PapaParse.
import Papa from 'papaparse';
import { errorText } from '../data/errors';
import { MAX_CSV_FILE_BYTES, readFileBytes, type ImportFile } from './fileLimits';

/** A data line: column name → cell text, in a map without a prototype. */
export type CsvRow = Record<string, string>;

export interface ParsedCsv {
  headers: string[];
  rows: CsvRow[];
  delimiter: string;
  meta: Papa.ParseMeta;
  /** Data lines past the row limit: neither checked nor imported. */
  leftOut: number;
}

export const DEFAULT_ROW_LIMIT = 200;

const DELIMITERS = [',', '\t', '|', ';', Papa.RECORD_SEP, Papa.UNIT_SEP];

/** The byte-order marks of UTF-16, which a spreadsheet's "Unicode text" begins with. */
function utf16Encoding(bytes: Uint8Array): 'utf-16le' | 'utf-16be' | null {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return 'utf-16le';
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return 'utf-16be';
  return null;
}

/**
 * UTF-16 when the file begins with its byte-order mark; else UTF-8, and
 * Windows-1252 when the bytes are not valid UTF-8 (what spreadsheet programs
 * write for Spanish text), so "Peña" is not turned into "Pe�a". A byte-order
 * mark is dropped.
 */
export function decodeCsvBytes(bytes: Uint8Array): string {
  const utf16 = utf16Encoding(bytes);
  if (utf16) return new TextDecoder(utf16).decode(bytes);
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    return new TextDecoder('windows-1252').decode(bytes);
  }
}

const isBlank = (cells: string[]) => cells.every((cell) => cell.trim() === '');

export function parseCsvText(text: string, rowLimit = DEFAULT_ROW_LIMIT): ParsedCsv {
  const result = Papa.parse<string[]>(text, {
    header: false,
    delimitersToGuess: DELIMITERS,
    skipEmptyLines: 'greedy',
  });
  const lines = result.data.filter((cells) => !isBlank(cells));
  const headers = lines.length ? lines[0].map(String) : [];
  const rows: CsvRow[] = [];
  for (const cells of lines.slice(1, rowLimit + 1)) {
    const row = Object.create(null) as CsvRow;
    headers.forEach((header, i) => {
      if (i < cells.length) row[header] = cells[i];
    });
    rows.push(row);
  }
  const leftOut = Math.max(0, lines.length - 1 - rowLimit);
  return { headers, rows, delimiter: result.meta.delimiter || ',', meta: result.meta, leftOut };
}

/** At most `rowLimit` data lines (the heading not counted); blank lines are skipped. */
export async function parseCsvFile(file: ImportFile, rowLimit = DEFAULT_ROW_LIMIT): Promise<ParsedCsv> {
  try {
    return parseCsvText(decodeCsvBytes(await readFileBytes(file, MAX_CSV_FILE_BYTES)), rowLimit);
  } catch (e) {
    throw new Error('Error al procesar CSV: ' + errorText(e));
  }
}
