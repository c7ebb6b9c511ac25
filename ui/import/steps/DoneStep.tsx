// The end of a write: keep it ("Finalizar") or undo it ("Deshacer").
import { CheckCircle2, History } from 'lucide-react';
import { Button } from '../../kit';
import type { CsvValidationReport } from '../csvReport';
import type { ImportWizard } from '../useImportWizard';

/** Rows of a CSV run that could not be written, so none is lost without a word. */
function failedRows(result: ImportWizard['result']) {
  if (!result || !('details' in result)) return [];
  return (result as CsvValidationReport).details.filter((d) =>
    d.messages.some((m) => m.startsWith('Error: ')),
  );
}

export function DoneStep({ wizard }: { wizard: ImportWizard }) {
  const w = wizard;
  const failed = failedRows(w.result);
  return (
    <div className="import-step import-done">
      <CheckCircle2 size={64} className="import-done__icon" />
      <h2>Importación Completada</h2>
      {failed.length > 0 && (
        <div className="import-failed" role="alert">
          <p>
            {failed.length === 1
              ? 'Una fila no se pudo guardar:'
              : `${failed.length} filas no se pudieron guardar:`}
          </p>
          <ul>
            {failed.map((d) => (
              <li key={d.row}>
                Fila {d.row}: {d.messages.join(' ')}
              </li>
            ))}
          </ul>
        </div>
      )}
      <div className="import-actions">
        <Button variant="ghost" disabled={w.undoing} onClick={() => void w.undo()}>
          <History size={18} />
          Deshacer
        </Button>
        <Button disabled={w.undoing} onClick={() => void w.finish()}>
          Finalizar
        </Button>
      </div>
    </div>
  );
}
