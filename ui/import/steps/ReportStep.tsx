// The dry run's counts, what it says of the file and of each row, and the
// real run.
import { Button } from '../../kit';
import type { CsvValidationReport } from '../csvReport';
import type { ImportWizard } from '../useImportWizard';
import { importButtonLabel } from '../wizardRules';

/** The file's notices, then every row that has something to say, in file order. */
function ReportMessages({ report }: { report: CsvValidationReport }) {
  const rows = report.details.filter((d) => d.messages.length > 0);
  if (!report.notices.length && !rows.length) return null;
  return (
    <div className="import-messages" data-testid="import-report-messages">
      {report.notices.map((notice) => (
        <p key={notice} className="import-messages__notice">
          {notice}
        </p>
      ))}
      {rows.length > 0 && (
        <ul>
          {rows.map((d) => (
            <li key={d.row} className={`import-messages__row import-messages__row--${d.status}`}>
              Fila {d.row}: {d.messages.join(' ')}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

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
      <ReportMessages report={report} />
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
