// The source for JSON backup files in this system's own format.
import {
  backupDataProblem,
  isPlainObject,
  ownValue,
  restoreBackupData,
  type BackupData,
  type BackupStore,
} from './backupData';
import { errorText } from '../data/errors';
import { MAX_BACKUP_FILE_BYTES, readFileBytes, tooLargeMessage, type ImportFile } from './fileLimits';
import { emptySummary, failedImport, type ImportSummary, type Importer } from './importer';

export const READ_ERROR = 'Error al leer el archivo.';
export const FORMAT_ERROR = 'Formato no válido.';

export type BackupValidation =
  | { valid: true; version: number; timestamp: number; data: BackupData; summary: ImportSummary }
  | { valid: false; message: string };

function lengthOf(data: object, key: string): number {
  const list = ownValue(data, key);
  return Array.isArray(list) ? list.length : 0;
}

/** Present and not 0 or empty. */
function isSet(value: unknown): boolean {
  return value !== undefined && value !== null && value !== 0 && value !== '' && value !== false;
}

export function summaryOf(data: object): ImportSummary {
  const summary = emptySummary();
  for (const key of [
    'contacts',
    'invoices',
    'quotes',
    'expenses',
    'items',
    'templates',
    'payments',
  ] as const) {
    summary[key] = lengthOf(data, key);
  }
  summary.recurring = lengthOf(data, 'recurringInvoices') + lengthOf(data, 'recurringQuotes');
  summary.inbox = lengthOf(data, 'inboxThreads');
  summary.emailTemplates = lengthOf(data, 'emailTemplates');
  return summary;
}

/** Reads, parses and checks the whole file; nothing is written. */
export async function validateBackupFile(file: ImportFile): Promise<BackupValidation> {
  if (!(file.size <= MAX_BACKUP_FILE_BYTES))
    return { valid: false, message: tooLargeMessage(MAX_BACKUP_FILE_BYTES) };
  let parsed: unknown;
  try {
    const bytes = await readFileBytes(file, MAX_BACKUP_FILE_BYTES);
    parsed = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  } catch {
    return { valid: false, message: READ_ERROR };
  }
  if (!isPlainObject(parsed)) return { valid: false, message: FORMAT_ERROR };
  const version = ownValue(parsed, 'version');
  const timestamp = ownValue(parsed, 'timestamp');
  if (!isSet(version) || !isSet(timestamp)) return { valid: false, message: FORMAT_ERROR };
  const problem = backupDataProblem(parsed);
  if (problem) return { valid: false, message: problem };
  return {
    valid: true,
    version: Number(version),
    timestamp: Number(timestamp),
    data: parsed as BackupData,
    summary: summaryOf(parsed),
  };
}

export function makeNativeBackupImporter(store: () => BackupStore): Importer<BackupData> {
  return {
    id: 'quelmaris-native',
    label: 'Copia de Seguridad Quelmaris',
    description: 'Restaura una copia de seguridad nativa (.json o .zip) creada por esta aplicación.',
    accepts: ['.json', '.zip'],
    async canHandle() {
      return true;
    },
    async analyze(file) {
      const checked = await validateBackupFile(file);
      if (!checked.valid) throw new Error(checked.message);
      return { valid: true, type: 'Quelmaris Backup', summary: checked.summary, data: checked.data };
    },
    async import(_file, data, options) {
      try {
        const counts = await restoreBackupData(data, options?.clearExisting ?? false, store());
        return {
          success: true,
          message: 'Restauración completada correctamente.',
          ...counts,
          skipped: {},
          errors: [],
          warnings: [],
        };
      } catch (e) {
        return failedImport(errorText(e));
      }
    },
  };
}
