// The import wizard's steps in the real window, as a user takes them.
import { basename } from 'node:path';
import type { AppWindow } from './support';

/** In the file step: chooses the file (for the current source) and analyses it. */
export async function analyseFile(app: AppWindow, path: string): Promise<void> {
  await app.sendKeys(await app.find('[data-testid="import-main-file"]'), path);
  await app.ui.expectText(basename(path));
  await app.ui.click('Analizar Archivo');
}

/** From the file step: the backup file analysed and its restore started in the mode of that name. */
export async function restoreBackupFile(
  app: AppWindow,
  path: string,
  mode: 'Reemplazar todo' | 'Fusionar datos',
): Promise<void> {
  await analyseFile(app, path);
  await app.ui.expectHeading('Resumen de Backup');
  await app.ui.click(mode);
  await app.ui.click('Iniciar Restauración');
}
