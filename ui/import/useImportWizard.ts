// The import wizard's state and actions: choosing the source and the files,
// the analysis, the restore of a backup, the CSV dry run and real run, and
// the end (keep or undo). The undo snapshot is taken just before anything is
// written; every write reaches the host as one batch, so a run that fails has
// changed nothing. A write outlives the screen (importSession.ts): the wizard
// shown again while it runs waits for it, and after it offers its done step.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import { showToast } from '../kit';
import { importContactsCsv } from './csvContacts';
import { importDocumentsCsv } from './csvDocuments';
import { DEFAULT_ROW_LIMIT, parseCsvFile, type CsvRow } from './csvFile';
import { importItemsCsv } from './csvItems';
import { leftOutNotices, type CsvValidationReport } from './csvReport';
import type { ColumnMap, ImportEntity } from './csvSchema';
import { backupStore, stagedImport } from './dataAccess';
import { errorText } from '../data/errors';
import type { ImportFile } from './fileLimits';
import type { ImportAnalysis, Importer } from './importer';
import {
  endImportSession,
  importSession,
  runWrite,
  subscribeImportSession,
  type WriteOutcome,
} from './importSession';
import { importerRegistry } from './importSources';
import { discardUndoSnapshot, restoreUndoSnapshot, takeUndoSnapshot, undoWouldChange } from './undoSnapshot';
import {
  fileModeFor,
  linesColumnMap,
  mainColumnMap,
  singleFlight,
  type FileMode,
  type RestoreMode,
  type Source,
} from './wizardRules';

export type Step = 'file' | 'backup' | 'mapping' | 'report' | 'done';

const MERGE_OPTIONS = { byTaxId: true, byEmail: false, bySku: true };

export function useImportWizard() {
  const session = useSyncExternalStore(subscribeImportSession, importSession);
  // A write that finished while the screen was left opens at its done step.
  const [step, setStep] = useState<Step>(() => (importSession().outcome ? 'done' : 'file'));
  const [source, setSource] = useState<Source>('backup');
  const [entity, setEntityState] = useState<ImportEntity>('contacts');
  const [fileMode, setFileMode] = useState<FileMode>('single');
  const [mainFile, setMainFile] = useState<ImportFile | null>(null);
  const [linesFile, setLinesFile] = useState<ImportFile | null>(null);
  const [backupSource, setBackupSource] = useState<Importer | null>(null);
  const [analysis, setAnalysis] = useState<ImportAnalysis | null>(null);
  const [restoreMode, setRestoreMode] = useState<RestoreMode>('replace');
  const [rows, setRows] = useState<CsvRow[]>([]);
  /** Data lines of the main file past the row limit. */
  const [rowsLeftOut, setRowsLeftOut] = useState(0);
  const [headers, setHeaders] = useState<string[]>([]);
  const [lineHeaders, setLineHeaders] = useState<string[]>([]);
  const [columnMap, setColumnMap] = useState<ColumnMap>({});
  const [linesMap, setLinesMap] = useState<ColumnMap>({});
  const [report, setReport] = useState<CsvValidationReport | null>(null);
  const [result, setResult] = useState<WriteOutcome | null>(() => importSession().outcome);
  const [analysing, setAnalysing] = useState(false);
  const [importing, setImporting] = useState(false);
  const [undoing, setUndoing] = useState(false);
  /** A write begun before the screen was last left is still on its way. */
  const waiting = session.running && !importing;

  useEffect(() => {
    if (!session.outcome) return;
    setResult(session.outcome);
    setStep('done');
  }, [session.outcome]);

  // The host keeps the undo past a reload of the page: a write that changed
  // the books before the reload still ends at the done step, with "Deshacer".
  useEffect(() => {
    if (importSession().running || importSession().outcome) return;
    let shown = true;
    undoWouldChange(backupStore()).then(
      (held) => {
        if (shown && held) setStep((now) => (now === 'file' ? 'done' : now));
      },
      () => undefined,
    );
    return () => {
      shown = false;
    };
  }, []);

  // The actions change identity with the state they read; the refs keep one run per press.
  const state = {
    source,
    entity,
    fileMode,
    mainFile,
    linesFile,
    backupSource,
    analysis,
    restoreMode,
    rows,
    rowsLeftOut,
  };
  const latest = useRef(state);
  latest.current = state;

  function setEntity(next: ImportEntity) {
    setEntityState(next);
    setFileMode((mode) => fileModeFor(next, mode));
  }

  const analyse = useMemo(
    () =>
      singleFlight(async () => {
        const s = latest.current;
        if (!s.mainFile) return;
        if (s.source === 'csv' && s.fileMode === 'dual' && !s.linesFile) {
          showToast('Por favor, selecciona también el archivo secundario.', 'info');
          return;
        }
        setAnalysing(true);
        try {
          if (s.source === 'backup') {
            const found = await importerRegistry.detectImporter(s.mainFile);
            if (!found) throw new Error('Formato no válido.');
            const answer = await found.analyze(s.mainFile);
            if (!answer.valid) {
              showToast('No se puede importar el archivo: ' + (answer.warnings ?? []).join(' '), 'error');
              return;
            }
            setBackupSource(found);
            setAnalysis(answer);
            setStep('backup');
            return;
          }
          const parsed = await parseCsvFile(s.mainFile);
          setRows(parsed.rows);
          setRowsLeftOut(parsed.leftOut);
          setHeaders(parsed.headers);
          setColumnMap(mainColumnMap(parsed.headers, s.entity, s.fileMode));
          if (s.fileMode === 'dual' && s.linesFile) {
            const lines = await parseCsvFile(s.linesFile);
            setLineHeaders(lines.headers);
            setLinesMap(linesColumnMap(lines.headers));
          } else {
            setLineHeaders([]);
            setLinesMap({});
          }
          setStep('mapping');
        } catch (e) {
          showToast('Error al analizar: ' + errorText(e), 'error');
        } finally {
          setAnalysing(false);
        }
      }),
    [],
  );

  /**
   * Takes the snapshot (a failure stops everything before any write), then
   * runs the write; a write that fails has changed nothing. The outcome goes
   * to the session, which leads to the done step even if the screen was left.
   */
  async function writeWithSnapshot(write: () => Promise<WriteOutcome | null>): Promise<void> {
    try {
      await runWrite(async () => {
        await takeUndoSnapshot(backupStore());
        return write();
      });
    } catch (e) {
      showToast('Error: ' + errorText(e), 'error');
    }
  }

  const restore = useMemo(
    () =>
      singleFlight(async () => {
        const s = latest.current;
        if (!s.mainFile || !s.backupSource || !s.analysis) return;
        setImporting(true);
        try {
          await writeWithSnapshot(async () => {
            const answer = await s.backupSource!.import(s.mainFile!, s.analysis!.data, {
              clearExisting: s.restoreMode === 'replace',
            });
            if (!answer.success) {
              showToast('Error: ' + answer.message, 'error');
              return null;
            }
            showToast('Importación completada.', 'success');
            return answer;
          });
        } finally {
          setImporting(false);
        }
      }),
    [],
  );

  const runCsv = useMemo(
    () =>
      singleFlight(async (dryRun: boolean, maps: { main: ColumnMap; lines: ColumnMap }) => {
        const s = latest.current;
        if (!s.mainFile) return;
        if (s.entity === 'expenses') {
          showToast('Importación para ' + s.entity + ' no implementada aún.', 'info');
          return;
        }
        setImporting(true);
        const run = async (): Promise<WriteOutcome> => {
          const staged = stagedImport();
          const services = staged.services;
          let linesLeftOut = 0;
          let answer: CsvValidationReport;
          if (s.entity === 'contacts') {
            answer = await importContactsCsv(
              s.rows,
              maps.main,
              { mergeByTaxId: MERGE_OPTIONS.byTaxId, mergeByEmail: MERGE_OPTIONS.byEmail, dryRun },
              services,
            );
          } else if (s.entity === 'items') {
            answer = await importItemsCsv(
              s.rows,
              maps.main,
              { mergeBySku: MERGE_OPTIONS.bySku, dryRun },
              services,
            );
          } else {
            const lines = s.fileMode === 'dual' && s.linesFile ? await parseCsvFile(s.linesFile) : null;
            linesLeftOut = lines?.leftOut ?? 0;
            const lineRows = lines?.rows ?? [];
            answer = await importDocumentsCsv(
              s.entity === 'invoices' ? 'invoice' : 'quote',
              s.rows,
              maps.main,
              lineRows,
              maps.lines,
              { mode: s.fileMode, dryRun },
              services,
            );
          }
          if (dryRun) {
            answer.notices.push(
              ...leftOutNotices(DEFAULT_ROW_LIMIT, [
                { label: 'El archivo', leftOut: s.rowsLeftOut },
                { label: 'El archivo de líneas', leftOut: linesLeftOut },
              ]),
            );
            setReport(answer);
            setStep('report');
          } else {
            // Every row the run wrote, in one batch: all of them or, when the host refuses one, none.
            await staged.commit();
          }
          return answer;
        };
        try {
          if (dryRun) {
            await run().catch((e) => showToast('Error: ' + errorText(e), 'error'));
          } else {
            await writeWithSnapshot(run);
          }
        } finally {
          setImporting(false);
        }
      }),
    [],
  );

  const undo = useMemo(
    () =>
      singleFlight(async () => {
        setUndoing(true);
        try {
          const answer = await restoreUndoSnapshot(backupStore());
          if (!answer.success) {
            // The snapshot stays held: it may be the only copy of the data, and the user can try again.
            showToast(answer.message, 'error');
            return;
          }
          await discardUndoSnapshot(backupStore()).catch(() => undefined);
          endImportSession();
          setResult(null);
          setStep('file');
          showToast('Cambios revertidos.', 'success');
        } finally {
          setUndoing(false);
        }
      }),
    [],
  );

  const finish = useMemo(
    () =>
      singleFlight(async () => {
        // Dropped before the reload, which would otherwise find it held and offer it again.
        try {
          await discardUndoSnapshot(backupStore());
        } catch (e) {
          showToast('Error: ' + errorText(e), 'error');
          return;
        }
        endImportSession();
        window.location.reload();
      }),
    [],
  );

  function chooseSource(next: Source) {
    setSource(next);
  }

  return {
    step,
    setStep,
    source,
    chooseSource,
    entity,
    setEntity,
    fileMode,
    setFileMode,
    mainFile,
    setMainFile,
    linesFile,
    setLinesFile,
    analysis,
    restoreMode,
    setRestoreMode,
    headers,
    lineHeaders,
    columnMap,
    setColumnMap,
    linesMap,
    setLinesMap,
    report,
    result,
    analysing,
    importing,
    undoing,
    waiting,
    analyse,
    restore,
    dryRun: () => runCsv(true, { main: columnMap, lines: linesMap }),
    importRows: () => runCsv(false, { main: columnMap, lines: linesMap }),
    undo,
    finish,
  };
}

export type ImportWizard = ReturnType<typeof useImportWizard>;
