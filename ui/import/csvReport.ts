// The report of a CSV import: one entry per row (or document) with its status
// and messages, the counts per status, and what the real run wrote.
import { errorText } from '../data/errors';

export type RowStatus = 'valid' | 'warning' | 'error';

export interface RowDetail<D = unknown> {
  /** 1 for the first data line after the heading; for a document, its first line. */
  row: number;
  status: RowStatus;
  messages: string[];
  data: D;
}

export interface CsvValidationReport<D = unknown> {
  validCount: number;
  warningCount: number;
  errorCount: number;
  details: RowDetail<D>[];
  created: number;
  updated: number;
  /** What the dry run says of the file as a whole (rows left out past the limit). */
  notices: string[];
}

export function emptyReport<D>(): CsvValidationReport<D> {
  return { validCount: 0, warningCount: 0, errorCount: 0, details: [], created: 0, updated: 0, notices: [] };
}

/** The dry run's word on the data lines past the row limit of each file, which are neither checked nor imported. */
export function leftOutNotices(limit: number, files: { label: string; leftOut: number }[]): string[] {
  return files
    .filter((file) => file.leftOut > 0)
    .map(({ label, leftOut }) => {
      const rest =
        leftOut === 1 ? 'la fila restante no se importará' : `las ${leftOut} restantes no se importarán`;
      return `${label} tiene ${limit + leftOut} filas de datos: solo se leen las ${limit} primeras y ${rest}.`;
    });
}

const countKey = { valid: 'validCount', warning: 'warningCount', error: 'errorCount' } as const;

export function addDetail<D>(report: CsvValidationReport<D>, detail: RowDetail<D>): void {
  report.details.push(detail);
  report[countKey[detail.status]]++;
}

/**
 * The real run: writes each row that is not an error, in order, counting what
 * each write did. A row that fails to write becomes an error with the
 * failure's text, so no row is dropped without a word.
 */
export async function writeRows<D>(
  report: CsvValidationReport<D>,
  write: (detail: RowDetail<D>) => Promise<'created' | 'updated'>,
): Promise<void> {
  for (const detail of report.details) {
    if (detail.status === 'error') continue;
    try {
      report[await write(detail)]++;
    } catch (e) {
      markWriteFailure(report as CsvValidationReport, detail as RowDetail, errorText(e));
    }
  }
}

/** A row that failed while being written: it becomes an error with the failure's text, and the counts follow. */
function markWriteFailure(report: CsvValidationReport, detail: RowDetail, text: string): void {
  report[countKey[detail.status]]--;
  detail.status = 'error';
  detail.messages.push('Error: ' + text);
  report.errorCount++;
}
