// The source for GrandTotal backup archives (a ZIP with a SQLite database or
// a JSON export). Only the JSON export can be imported.
import { restoreBackupData, type BackupStore } from './backupData';
import { errorText } from '../data/errors';
import { isGrandTotalArchive, parseGrandTotalZip, type GrandTotalParse } from './grandTotalArchive';
import { convertGrandTotalData } from './grandTotalConvert';
import { emptySummary, failedImport, refusedImport, type ImportAnalysis, type Importer } from './importer';

function megabytes(bytes: number): string {
  return bytes ? (bytes / 1024 / 1024).toFixed(2) : '0';
}

/** The first filled count among the names (a count of 0 passes to the next name). */
function countOf(counts: Record<string, number>, ...names: string[]): number {
  for (const name of names) {
    if (Object.prototype.hasOwnProperty.call(counts, name) && counts[name]) return counts[name];
  }
  return 0;
}

function describe(parse: GrandTotalParse, analysis: ImportAnalysis<GrandTotalParse>): void {
  const warnings = analysis.warnings!;
  if (parse.metadata.error) warnings.push('Error en el análisis del archivo: ' + parse.metadata.error);
  if (parse.metadata.innerFiles.length === 0) {
    warnings.push('El archivo ZIP parece estar vacío o corrupto.');
    return;
  }
  if (parse.format === 'sqlite') {
    analysis.type = 'GrandTotal Backup (SQLite)';
    analysis.valid = true;
    warnings.push(
      `Base de datos SQLite detectada (${megabytes(parse.sqliteData?.byteLength ?? 0)} MB). Preparada para extracción (WIP).`,
    );
    return;
  }
  if (parse.format === 'json') {
    analysis.type = 'GrandTotal Export (JSON)';
    // An export that does not parse must not pass: replacing with its empty conversion would clear every table.
    if (!parse.jsonData) {
      warnings.push('El archivo JSON de GrandTotal no se pudo leer.');
      return;
    }
    analysis.valid = true;
    const counts = parse.metadata.recordCounts ?? {};
    analysis.summary.contacts = countOf(counts, 'clients', 'customers', 'contacts');
    analysis.summary.invoices = countOf(counts, 'invoices', 'bills');
    analysis.summary.quotes = countOf(counts, 'quotes', 'estimates');
    analysis.summary.items = countOf(counts, 'items', 'products', 'services');
    warnings.push('Archivo JSON analizado correctamente.');
    return;
  }
  warnings.push('No se encontró estructura reconocible de GrandTotal (SQLite o JSON).');
}

export function makeGrandTotalImporter(store: () => BackupStore): Importer<GrandTotalParse | undefined> {
  return {
    id: 'grandtotal-backup',
    label: 'GrandTotal (Backup/Export)',
    description: 'Importa copias de seguridad de GrandTotal (.zip con .sqlite o .json).',
    accepts: ['.zip'],
    canHandle: isGrandTotalArchive,
    async analyze(file) {
      const analysis: ImportAnalysis<GrandTotalParse> = {
        valid: false,
        type: 'Unknown',
        summary: emptySummary(),
        warnings: [],
        data: { format: 'unknown', metadata: { fileSize: file.size, innerFiles: [] } },
      };
      try {
        analysis.data = await parseGrandTotalZip(file);
        describe(analysis.data, analysis);
      } catch (e) {
        analysis.valid = false;
        analysis.warnings!.push('Error en el análisis del archivo: ' + errorText(e));
      }
      return analysis;
    },
    async import(_file, data, options) {
      if (!data) return refusedImport('No hay datos analizados para importar.', 'Missing analysis data');
      if (data.format === 'sqlite') {
        return refusedImport(
          'La importación desde SQLite nativo de GrandTotal aún no está soportada. Por favor, utiliza la exportación JSON.',
          'SQLite not yet supported',
        );
      }
      if (data.format !== 'json' || !data.jsonData) {
        return refusedImport('No hay datos analizados para importar.', 'Missing analysis data');
      }
      try {
        const counts = await restoreBackupData(
          convertGrandTotalData(data),
          options?.clearExisting ?? false,
          store(),
        );
        return {
          success: true,
          message: 'Importación de GrandTotal completada.',
          ...counts,
          skipped: {},
          errors: [],
          warnings: [],
        };
      } catch (e) {
        const message = errorText(e);
        return failedImport('Error durante la importación: ' + message, message);
      }
    },
  };
}
