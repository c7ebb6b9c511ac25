// The wizard's analysis of the chosen files: a backup's importer and what it
// found, or a CSV file's rows and headers with the column maps guessed from
// them (and the lines file's, for documents in two files).
import { parseCsvFile, type CsvRow } from './csvFile';
import type { ColumnMap, ImportEntity } from './csvSchema';
import type { ImportFile } from './fileLimits';
import type { ImportAnalysis, Importer } from './importer';
import { importerRegistry } from './importSources';
import { linesColumnMap, mainColumnMap, type FileMode } from './wizardRules';

export interface FoundBackup {
  importer: Importer;
  analysis: ImportAnalysis;
}

export type BackupAnalysis = FoundBackup | { refusal: string };

/** The importer that reads the file and its analysis; throws "Formato no válido." when none reads it. */
export async function analyseBackup(file: ImportFile): Promise<BackupAnalysis> {
  const importer = await importerRegistry.detectImporter(file);
  if (!importer) throw new Error('Formato no válido.');
  const analysis = await importer.analyze(file);
  if (!analysis.valid) {
    return { refusal: 'No se puede importar el archivo: ' + (analysis.warnings ?? []).join(' ') };
  }
  return { importer, analysis };
}

export interface CsvAnalysis {
  rows: CsvRow[];
  /** Data lines of the main file past the row limit. */
  rowsLeftOut: number;
  headers: string[];
  columnMap: ColumnMap;
  lineHeaders: string[];
  linesMap: ColumnMap;
}

/** The main file read and mapped; the lines file too when documents come in two files. */
export async function analyseCsv(
  mainFile: ImportFile,
  linesFile: ImportFile | null,
  entity: ImportEntity,
  fileMode: FileMode,
): Promise<CsvAnalysis> {
  const parsed = await parseCsvFile(mainFile);
  const lines = fileMode === 'dual' && linesFile ? await parseCsvFile(linesFile) : null;
  return {
    rows: parsed.rows,
    rowsLeftOut: parsed.leftOut,
    headers: parsed.headers,
    columnMap: mainColumnMap(parsed.headers, entity, fileMode),
    lineHeaders: lines ? lines.headers : [],
    linesMap: lines ? linesColumnMap(lines.headers) : {},
  };
}
