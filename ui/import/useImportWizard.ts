// The import wizard's state and actions: choosing the source and the files,
// the analysis, the restore of a backup, the CSV dry run and real run, and
// the end (keep or undo). The undo snapshot is taken just before anything is
// written; every write reaches the host as one batch, so a run that fails has
// changed nothing. A write outlives the screen (importSession.ts): the wizard
// shown again while it runs waits for it, and after it offers its done step.
import { useMemo, useRef, useState } from 'react';
import { errorText } from '../data/errors';
import { showToast } from '../kit';
import type { CsvRow } from './csvFile';
import type { CsvValidationReport } from './csvReport';
import { runCsvImport, type CsvRunInput } from './csvRun';
import type { ColumnMap, ImportEntity } from './csvSchema';
import { backupStore, stagedImport } from './dataAccess';
import type { ImportFile } from './fileLimits';
import type { ImportAnalysis, Importer } from './importer';
import { importSession, runWrite, type WriteOutcome } from './importSession';
import { dropUnusedUndoSnapshot, takeUndoSnapshot } from './undoSnapshot';
import { useImportEnd } from './useImportEnd';
import { analyseBackup, analyseCsv } from './wizardAnalysis';
import {
  fileModeFor,
  singleFlight,
  type FileMode,
  type RestoreMode,
  type Source,
  type Step,
} from './wizardRules';

export function useImportWizard() {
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
  const [analysing, setAnalysing] = useState(false);
  const [importing, setImporting] = useState(false);
  const end = useImportEnd(setStep);
  /** A write begun before the screen was last left is still on its way. */
  const waiting = end.running && !importing;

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
            const found = await analyseBackup(s.mainFile);
            if ('refusal' in found) {
              showToast(found.refusal, 'error');
              return;
            }
            setBackupSource(found.importer);
            setAnalysis(found.analysis);
            setStep('backup');
            return;
          }
          const csv = await analyseCsv(s.mainFile, s.linesFile, s.entity, s.fileMode);
          setRows(csv.rows);
          setRowsLeftOut(csv.rowsLeftOut);
          setHeaders(csv.headers);
          setColumnMap(csv.columnMap);
          setLineHeaders(csv.lineHeaders);
          setLinesMap(csv.linesMap);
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
   * A write that fails or is refused leaves no undo: held on, it would keep
   * whatever a screen changes next and offer it at the done step as the run's.
   */
  async function writeWithSnapshot(write: () => Promise<WriteOutcome | null>): Promise<void> {
    let outcome: WriteOutcome | null = null;
    try {
      outcome = await runWrite(async () => {
        await takeUndoSnapshot(backupStore());
        return write();
      });
    } catch (e) {
      showToast('Error: ' + errorText(e), 'error');
    }
    if (!outcome) await dropUnusedUndoSnapshot(backupStore());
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
        const input: CsvRunInput = {
          entity: s.entity,
          fileMode: s.fileMode,
          rows: s.rows,
          rowsLeftOut: s.rowsLeftOut,
          linesFile: s.linesFile,
        };
        const run = async (): Promise<WriteOutcome> => {
          const staged = stagedImport();
          const answer = await runCsvImport(input, maps, dryRun, staged.services);
          if (dryRun) {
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
    result: end.result,
    analysing,
    importing,
    undoing: end.undoing,
    waiting,
    analyse,
    restore,
    dryRun: () => runCsv(true, { main: columnMap, lines: linesMap }),
    importRows: () => runCsv(false, { main: columnMap, lines: linesMap }),
    undo: end.undo,
    finish: end.finish,
  };
}

export type ImportWizard = ReturnType<typeof useImportWizard>;
