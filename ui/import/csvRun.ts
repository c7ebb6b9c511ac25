// One run of a CSV import over the rows read at the analysis: the engine of
// the entity (contacts, items, or documents with their lines), as a dry run
// that only validates or as the real run that writes through the services.
import { importContactsCsv } from './csvContacts';
import { importDocumentsCsv } from './csvDocuments';
import { DEFAULT_ROW_LIMIT, parseCsvFile, type CsvRow } from './csvFile';
import { importItemsCsv } from './csvItems';
import { leftOutNotices, type CsvValidationReport } from './csvReport';
import type { ColumnMap, ImportEntity } from './csvSchema';
import type { ImportServices } from './csvServices';
import type { ImportFile } from './fileLimits';
import type { FileMode } from './wizardRules';

const MERGE_OPTIONS = { byTaxId: true, byEmail: false, bySku: true };

export interface CsvRunInput {
  entity: Exclude<ImportEntity, 'expenses'>;
  fileMode: FileMode;
  /** The main file's data rows, read at the analysis. */
  rows: CsvRow[];
  /** Data lines of the main file past the row limit. */
  rowsLeftOut: number;
  linesFile: ImportFile | null;
}

/**
 * The report of the run. A dry run's report also says which files had lines
 * past the row limit; the lines file is read again at every run.
 */
export async function runCsvImport(
  input: CsvRunInput,
  maps: { main: ColumnMap; lines: ColumnMap },
  dryRun: boolean,
  services: ImportServices,
): Promise<CsvValidationReport> {
  const { entity, rows } = input;
  let linesLeftOut = 0;
  let answer: CsvValidationReport;
  if (entity === 'contacts') {
    answer = await importContactsCsv(
      rows,
      maps.main,
      { mergeByTaxId: MERGE_OPTIONS.byTaxId, mergeByEmail: MERGE_OPTIONS.byEmail, dryRun },
      services,
    );
  } else if (entity === 'items') {
    answer = await importItemsCsv(rows, maps.main, { mergeBySku: MERGE_OPTIONS.bySku, dryRun }, services);
  } else {
    const lines = input.fileMode === 'dual' && input.linesFile ? await parseCsvFile(input.linesFile) : null;
    linesLeftOut = lines?.leftOut ?? 0;
    answer = await importDocumentsCsv(
      entity === 'invoices' ? 'invoice' : 'quote',
      rows,
      maps.main,
      lines?.rows ?? [],
      maps.lines,
      { mode: input.fileMode, dryRun },
      services,
    );
  }
  if (dryRun) {
    answer.notices.push(
      ...leftOutNotices(DEFAULT_ROW_LIMIT, [
        { label: 'El archivo', leftOut: input.rowsLeftOut },
        { label: 'El archivo de líneas', leftOut: linesLeftOut },
      ]),
    );
  }
  return answer;
}
