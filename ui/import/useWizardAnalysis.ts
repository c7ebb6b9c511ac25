// The wizard's analysis of the chosen files (wizardAnalysis.ts) and what it
// found: a backup's importer and summary, or the CSV files' rows and headers
// with the column maps guessed from them, which the mapping step may change.
import { useMemo, useState, type Dispatch, type RefObject, type SetStateAction } from 'react';
import { errorText } from '../data/errors';
import { showToast } from '../kit';
import type { ColumnMap, ImportEntity } from './csvSchema';
import type { ImportFile } from './fileLimits';
import { useBusy } from './useBusy';
import { useLatest } from './useLatest';
import type { WizardChoices } from './useWizardChoices';
import { analyseBackup, analyseCsv, type CsvAnalysis, type FoundBackup } from './wizardAnalysis';
import { singleFlight, type FileMode, type Step } from './wizardRules';

/** The CSV files as read, but for the column maps, which the mapping step changes. */
export type CsvRead = Omit<CsvAnalysis, 'columnMap' | 'linesMap'>;

const NOTHING_READ: CsvRead = { rows: [], rowsLeftOut: 0, headers: [], lineHeaders: [] };

export interface FoundFiles {
  backup: FoundBackup | null;
  csv: CsvRead;
}

export function useWizardAnalysis(
  choices: RefObject<WizardChoices>,
  setStep: Dispatch<SetStateAction<Step>>,
) {
  const [backup, setBackup] = useState<FoundBackup | null>(null);
  const [csv, setCsv] = useState<CsvRead>(NOTHING_READ);
  const [columnMap, setColumnMap] = useState<ColumnMap>({});
  const [linesMap, setLinesMap] = useState<ColumnMap>({});
  const [analysing, whileAnalysing] = useBusy();

  async function showBackup(file: ImportFile) {
    const found = await analyseBackup(file);
    if ('refusal' in found) {
      showToast(found.refusal, 'error');
      return;
    }
    setBackup(found);
    setStep('backup');
  }

  async function showCsv(file: ImportFile, lines: ImportFile | null, entity: ImportEntity, mode: FileMode) {
    const { columnMap, linesMap, ...read } = await analyseCsv(file, lines, entity, mode);
    setCsv(read);
    setColumnMap(columnMap);
    setLinesMap(linesMap);
    setStep('mapping');
  }

  const analyse = useMemo(
    () =>
      singleFlight(async () => {
        const s = choices.current;
        if (!s.mainFile) return;
        if (s.source === 'csv' && s.fileMode === 'dual' && !s.linesFile) {
          showToast('Por favor, selecciona también el archivo secundario.', 'info');
          return;
        }
        const file = s.mainFile;
        await whileAnalysing(async () => {
          try {
            if (s.source === 'backup') await showBackup(file);
            else await showCsv(file, s.linesFile, s.entity, s.fileMode);
          } catch (e) {
            showToast('Error al analizar: ' + errorText(e), 'error');
          }
        });
      }),
    [],
  );

  const latest = useLatest<FoundFiles>({ backup, csv });
  return {
    latest,
    analysis: backup?.analysis ?? null,
    headers: csv.headers,
    lineHeaders: csv.lineHeaders,
    columnMap,
    setColumnMap,
    linesMap,
    setLinesMap,
    analysing,
    analyse,
  };
}
