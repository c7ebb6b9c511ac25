// The interface's one importer registry: the native backup source first, the
// GrandTotal source second (a ZIP archive reaches it first, see detectImporter).
import { backupStore } from './dataAccess';
import { makeGrandTotalImporter } from './grandTotalImporter';
import { ImporterRegistry } from './importer';
import { makeNativeBackupImporter } from './nativeBackupImporter';

export const nativeBackupImporter = makeNativeBackupImporter(backupStore);
export const grandTotalImporter = makeGrandTotalImporter(backupStore);

export const importerRegistry = new ImporterRegistry();
importerRegistry.register(nativeBackupImporter);
importerRegistry.register(grandTotalImporter);
