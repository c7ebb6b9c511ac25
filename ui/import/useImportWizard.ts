// The import wizard's state and actions: choosing the source and the files
// (useWizardChoices.ts), the analysis (useWizardAnalysis.ts), the restore of
// a backup and the CSV dry run and real run (useImportRun.ts), and the end,
// keep or undo (useImportEnd.ts). A write outlives the screen
// (importSession.ts): the wizard shown again while it runs waits for it, and
// after it offers its done step.
import { useState } from 'react';
import { importSession } from './importSession';
import { useImportEnd } from './useImportEnd';
import { useImportRun } from './useImportRun';
import { useWizardAnalysis } from './useWizardAnalysis';
import { useWizardChoices } from './useWizardChoices';
import type { Step } from './wizardRules';

export function useImportWizard() {
  // A write that finished while the screen was left opens at its done step.
  const [step, setStep] = useState<Step>(() => (importSession().outcome ? 'done' : 'file'));
  const choices = useWizardChoices();
  const found = useWizardAnalysis(choices.latest, setStep);
  const run = useImportRun(choices.latest, found.latest, setStep);
  const end = useImportEnd(setStep);
  const maps = { main: found.columnMap, lines: found.linesMap };
  return {
    step,
    setStep,
    source: choices.source,
    chooseSource: choices.chooseSource,
    entity: choices.entity,
    setEntity: choices.setEntity,
    fileMode: choices.fileMode,
    setFileMode: choices.setFileMode,
    mainFile: choices.mainFile,
    setMainFile: choices.setMainFile,
    linesFile: choices.linesFile,
    setLinesFile: choices.setLinesFile,
    analysis: found.analysis,
    restoreMode: choices.restoreMode,
    setRestoreMode: choices.setRestoreMode,
    headers: found.headers,
    lineHeaders: found.lineHeaders,
    columnMap: found.columnMap,
    setColumnMap: found.setColumnMap,
    linesMap: found.linesMap,
    setLinesMap: found.setLinesMap,
    report: run.report,
    result: end.result,
    analysing: found.analysing,
    importing: run.importing,
    undoing: end.undoing,
    /** A write begun before the screen was last left is still on its way. */
    waiting: end.running && !run.importing,
    analyse: found.analyse,
    restore: run.restore,
    dryRun: () => run.runCsv(true, maps),
    importRows: () => run.runCsv(false, maps),
    undo: end.undo,
    finish: end.finish,
  };
}

export type ImportWizard = ReturnType<typeof useImportWizard>;
