// The dry run's counts, and the real run.
import { Button } from '../../kit';
import type { ImportWizard } from '../useImportWizard';
import { importButtonLabel } from '../wizardRules';

export function ReportStep({ wizard }: { wizard: ImportWizard }) {
  const w = wizard;
  const report = w.report!;
  return (
    <div className="import-step">
      <div className="import-tiles">
        <div className="import-tile import-tile--green">
          <strong>{report.validCount}</strong>
          <span>Válidas</span>
        </div>
        <div className="import-tile import-tile--orange">
          <strong>{report.warningCount}</strong>
          <span>Avisos</span>
        </div>
        <div className="import-tile import-tile--red">
          <strong>{report.errorCount}</strong>
          <span>Errores</span>
        </div>
      </div>
      <div className="import-actions">
        <Button variant="ghost" disabled={w.importing} onClick={() => w.setStep('mapping')}>
          Atrás
        </Button>
        <Button disabled={w.importing} onClick={() => void w.importRows()}>
          {importButtonLabel(report.validCount)}
        </Button>
      </div>
    </div>
  );
}
