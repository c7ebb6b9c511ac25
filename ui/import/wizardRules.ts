// The import wizard's fixed choices and the small rules between them.
import {
  autoMapFields,
  documentClientFields,
  documentLineFields,
  importFieldSchema,
  linesFileFields,
  type ImportEntity,
  type ImportField,
} from './csvSchema';

export type Source = 'backup' | 'csv';
export type FileMode = 'single' | 'dual';
export type RestoreMode = 'replace' | 'merge';
/** The wizard's steps, in their order. */
export type Step = 'file' | 'backup' | 'mapping' | 'report' | 'done';

export const ENTITIES: ImportEntity[] = ['contacts', 'invoices', 'quotes', 'items', 'expenses'];

/** The picker of the main file; ZIP archives are GrandTotal backups. */
export const MAIN_FILE_ACCEPT = '.csv,.json,.zip';
export const LINES_FILE_ACCEPT = '.csv';

export const isDocumentEntity = (entity: ImportEntity) => entity === 'invoices' || entity === 'quotes';

/** Only invoices and quotes may come as a header file and a lines file. */
export function fileModeFor(entity: ImportEntity, mode: FileMode): FileMode {
  return isDocumentEntity(entity) ? mode : 'single';
}

/**
 * The fields offered for the main file: the entity's own, and for documents
 * also the client's tax id and e-mail and, in a single file, the line values.
 */
export function mainFileFields(entity: ImportEntity, mode: FileMode): ImportField[] {
  const own = importFieldSchema[entity];
  if (!isDocumentEntity(entity)) return own;
  return mode === 'single'
    ? [...own, ...documentClientFields, ...documentLineFields]
    : [...own, ...documentClientFields];
}

export function mainColumnMap(headers: string[], entity: ImportEntity, mode: FileMode) {
  return autoMapFields(headers, mainFileFields(entity, mode));
}

export function linesColumnMap(headers: string[]) {
  return autoMapFields(headers, linesFileFields);
}

export const importButtonLabel = (validCount: number) => `Importar ${validCount} Filas`;

/**
 * Wraps an async action so that a call made while an earlier one is still
 * running does nothing: a double press starts one run.
 */
export function singleFlight<A extends unknown[]>(action: (...args: A) => Promise<void>) {
  let running = false;
  return async (...args: A): Promise<void> => {
    if (running) return;
    running = true;
    try {
      await action(...args);
    } finally {
      running = false;
    }
  };
}
