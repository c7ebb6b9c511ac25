// The wizard's choices before the analysis: the source, the kind of records
// and how many files, the files themselves, and how a backup is restored.
import { useState } from 'react';
import type { ImportEntity } from './csvSchema';
import type { ImportFile } from './fileLimits';
import { useLatest } from './useLatest';
import { fileModeFor, type FileMode, type RestoreMode, type Source } from './wizardRules';

export interface WizardChoices {
  source: Source;
  entity: ImportEntity;
  fileMode: FileMode;
  mainFile: ImportFile | null;
  linesFile: ImportFile | null;
  restoreMode: RestoreMode;
}

export function useWizardChoices() {
  const [source, chooseSource] = useState<Source>('backup');
  const [entity, setEntityState] = useState<ImportEntity>('contacts');
  const [fileMode, setFileMode] = useState<FileMode>('single');
  const [mainFile, setMainFile] = useState<ImportFile | null>(null);
  const [linesFile, setLinesFile] = useState<ImportFile | null>(null);
  const [restoreMode, setRestoreMode] = useState<RestoreMode>('replace');
  const chosen: WizardChoices = { source, entity, fileMode, mainFile, linesFile, restoreMode };

  function setEntity(next: ImportEntity) {
    setEntityState(next);
    setFileMode((mode) => fileModeFor(next, mode));
  }

  const latest = useLatest(chosen);
  return {
    ...chosen,
    latest,
    chooseSource,
    setEntity,
    setFileMode,
    setMainFile,
    setLinesFile,
    setRestoreMode,
  };
}
