// The wizard's runs: the restore of a backup, and the CSV run, dry (its
// report, nothing written) or real (every row in one batch). A real run is
// a write with the undo snapshot taken first (snapshotWrite.ts).
import { useMemo, useState, type Dispatch, type RefObject, type SetStateAction } from 'react';
import { errorText } from '../data/errors';
import { showToast } from '../kit';
import type { CsvValidationReport } from './csvReport';
import { runCsvImport, type CsvRunInput } from './csvRun';
import type { ColumnMap } from './csvSchema';
import { stagedImport } from './dataAccess';
import type { ImportFile } from './fileLimits';
import type { WriteOutcome } from './importSession';
import { writeWithSnapshot } from './snapshotWrite';
import { useBusy } from './useBusy';
import type { FoundFiles } from './useWizardAnalysis';
import type { WizardChoices } from './useWizardChoices';
import type { FoundBackup } from './wizardAnalysis';
import { singleFlight, type RestoreMode, type Step } from './wizardRules';

export interface CsvMaps {
  main: ColumnMap;
  lines: ColumnMap;
}

/** The backup written over the books or into them; a refusal is told and gives no outcome. */
async function restoreBackup(
  found: FoundBackup,
  file: ImportFile,
  mode: RestoreMode,
): Promise<WriteOutcome | null> {
  const answer = await found.importer.import(file, found.analysis.data, {
    clearExisting: mode === 'replace',
  });
  if (!answer.success) {
    showToast('Error: ' + answer.message, 'error');
    return null;
  }
  showToast('Importación completada.', 'success');
  return answer;
}

export function useImportRun(
  choices: RefObject<WizardChoices>,
  found: RefObject<FoundFiles>,
  setStep: Dispatch<SetStateAction<Step>>,
) {
  const [report, setReport] = useState<CsvValidationReport | null>(null);
  const [importing, whileImporting] = useBusy();

  /** One pass of the CSV engine; a dry one shows its report, a real one commits what it staged. */
  async function csvPass(input: CsvRunInput, maps: CsvMaps, dryRun: boolean): Promise<WriteOutcome> {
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
  }

  const restore = useMemo(
    () =>
      singleFlight(async () => {
        const { mainFile, restoreMode } = choices.current;
        const backup = found.current.backup;
        if (!mainFile || !backup) return;
        await whileImporting(() => writeWithSnapshot(() => restoreBackup(backup, mainFile, restoreMode)));
      }),
    [],
  );

  const runCsv = useMemo(
    () =>
      singleFlight(async (dryRun: boolean, maps: CsvMaps) => {
        const s = choices.current;
        if (!s.mainFile) return;
        if (s.entity === 'expenses') {
          showToast('Importación para ' + s.entity + ' no implementada aún.', 'info');
          return;
        }
        const { rows, rowsLeftOut } = found.current.csv;
        const input: CsvRunInput = {
          entity: s.entity,
          fileMode: s.fileMode,
          rows,
          rowsLeftOut,
          linesFile: s.linesFile,
        };
        const pass = () => csvPass(input, maps, dryRun);
        await whileImporting(async () => {
          if (dryRun) await pass().catch((e) => showToast('Error: ' + errorText(e), 'error'));
          else await writeWithSnapshot(pass);
        });
      }),
    [],
  );

  return { report, importing, restore, runCsv };
}
