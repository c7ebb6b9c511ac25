// Shown when a write failed part-way: what it wrote can still be undone.
import { History } from 'lucide-react';
import { Button } from '../../kit';
import type { ImportWizard } from '../useImportWizard';

export function UndoAfterFailure({ wizard }: { wizard: ImportWizard }) {
  return (
    <div className="import-failed" role="alert">
      <p>La importación no terminó y puede haber dejado cambios a medias.</p>
      <Button variant="ghost" disabled={wizard.undoing} onClick={() => void wizard.undo()}>
        <History size={18} />
        Deshacer
      </Button>
    </div>
  );
}
