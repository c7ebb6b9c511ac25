// The import wizard's whole road in the real window over a book of 2,000
// invoices, the application and its WebKit processes pinned to two CPUs, with
// element clicks as a person makes them, round after round: a small contacts
// CSV imported and kept ("Finalizar", which reloads the page), then a JSON
// backup restored with "Reemplazar todo" and undone ("Deshacer"). After each
// step the host's tables hold what the user was promised, and the process is
// alive at the end of every round.
//
// CI runs a few rounds; ROUNDS=30 runs a longer series by hand.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { isDeepStrictEqual } from 'node:util';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { fullBackup } from '../../ui/import/testing/fixtures';
import { storedTables } from '../../ui/import/testing/storedTables';
import { seedBook } from './book';
import { analyseFile, restoreBackupFile } from './importSteps';
import { poll, twoCpus, useApp } from './support';

const ROUNDS = Number(process.env.ROUNDS ?? 2);
const BOOK = { invoices: 2000, clients: 200 };
// A whole restore or undo of the book, on two CPUs of a loaded machine.
const LONG_STEP_MS = 240_000;

const CSV =
  '\uFEFFRazón social;NIF;Correo\r\n' +
  [1, 2, 3, 4, 5].map((n) => `Importada ${n} SL;B9000000${n};importada${n}@example.es`).join('\r\n') +
  '\r\n';
const CSV_TAX_IDS = [1, 2, 3, 4, 5].map((n) => `B9000000${n}`);

type Stored = { id: string; nif?: string; [field: string]: unknown };
type Tables = Record<string, { id: string }[]>;

/** What differs between two reads of every table, record by record (a whole-book diff is unreadable). */
function differences(now: Tables, then: Tables): string[] {
  const found: string[] = [];
  for (const table of Object.keys(then)) {
    const before = new Map(then[table].map((r) => [r.id, r]));
    const after = new Map((now[table] ?? []).map((r) => [r.id, r]));
    for (const [id, record] of before) {
      if (!after.has(id)) found.push(`${table}/${id} is missing`);
      else if (!isDeepStrictEqual(after.get(id), record))
        found.push(`${table}/${id} is ${JSON.stringify(after.get(id))}, was ${JSON.stringify(record)}`);
    }
    for (const id of after.keys()) if (!before.has(id)) found.push(`${table}/${id} was not there`);
  }
  return found.slice(0, 20);
}

describe('import, keep, restore and undo over a 2,000-invoice book, pinned to two CPUs', () => {
  let files: string;
  const csvPath = () => join(files, 'contactos.csv');
  const backupPath = () => join(files, 'copia.json');
  beforeAll(() => {
    files = mkdtempSync(join(tmpdir(), 'brenvaldo-rounds-'));
    writeFileSync(csvPath(), CSV);
    writeFileSync(backupPath(), JSON.stringify(fullBackup()));
  });
  afterAll(() => rmSync(files, { recursive: true, force: true }));

  const app = useApp({ home: 'rounds', cpus: twoCpus() });
  beforeAll(() => seedBook(app, BOOK), 180_000);

  /** Waits for a toast holding the text, for as long as a whole-book step may take. */
  const expectToastWithin = (text: string, ms: number) =>
    app.waitFor(
      `[...document.querySelectorAll('.toast')].some((t) => t.textContent.includes(${JSON.stringify(text)}))`,
      ms,
    );

  for (let round = 1; round <= ROUNDS; round++) {
    it(
      `round ${round}: the CSV is kept, the restore replaces the book and "Deshacer" puts it back`,
      async () => {
        await app.ui.open('/import');
        await app.ui.expectHeading('Asistente de Importación');

        // A small contacts CSV, imported and kept.
        await app.ui.click('Archivo CSV');
        await analyseFile(app, csvPath());
        await app.ui.expectHeading('Mapeo de Columnas');
        await app.ui.click('Validar y Continuar');
        await app.ui.expectText('Válidas');
        await app.ui.click('Importar 5 Filas');
        await app.waitFor(
          `[...document.querySelectorAll('h2')].some((h) => h.textContent.trim() === 'Importación Completada')`,
          LONG_STEP_MS,
        );
        await app.execute('window.__beforeReload = true;');
        await app.ui.click('Finalizar');
        // The page reloads: a script may meet it between two documents.
        await poll('the page to reload', 30_000, () =>
          app.execute<boolean>("return !window.__beforeReload && !!document.querySelector('nav')").then(
            (reloaded) => reloaded || undefined,
            () => undefined,
          ),
        );
        await app.ui.expectHeading('Asistente de Importación');
        const contacts = await app.api.all<Stored>('contacts');
        expect(contacts).toHaveLength(BOOK.clients + 5);
        expect(
          contacts
            .map((c) => String(c.nif))
            .filter((t) => CSV_TAX_IDS.includes(t))
            .sort(),
        ).toEqual(CSV_TAX_IDS);
        expect(await app.api.count('invoices')).toBe(BOOK.invoices);
        // "Deshacer" puts back every record exactly, also the settings record a
        // new book stores without an id of its own.
        const kept = await storedTables(app.api);

        // The JSON backup in replace mode: the book becomes the backup's.
        await restoreBackupFile(app, backupPath(), 'Reemplazar todo');
        await expectToastWithin('Importación completada.', LONG_STEP_MS);
        await app.ui.expectHeading('Importación Completada');
        expect((await app.api.all<Stored>('invoices')).map((r) => r.id)).toEqual(['f-1']);
        expect((await app.api.all<Stored>('contacts')).map((r) => r.id).sort()).toEqual([
          'c-1',
          'c-2',
          'c-3',
        ]);

        // "Deshacer": every table as it was before the restore.
        await app.ui.click('Deshacer');
        await expectToastWithin('Cambios revertidos.', LONG_STEP_MS);
        await app.ui.expectText('Analizar Archivo');
        expect(differences(await storedTables(app.api), kept)).toEqual([]);
        expect(app.running(), `the process at the end of round ${round}`).toBe(true);
      },
      3 * LONG_STEP_MS,
    );
  }
});
