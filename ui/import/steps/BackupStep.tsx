// A backup file's summary and the restore choice: replace everything or merge.
import { Database, Loader2 } from 'lucide-react';
import { Button } from '../../kit';
import type { ImportSummary } from '../importer';
import type { ImportWizard } from '../useImportWizard';

const SUMMARY_LABELS: [keyof ImportSummary, string][] = [
  ['contacts', 'Contactos'],
  ['invoices', 'Facturas'],
  ['quotes', 'Presupuestos'],
  ['expenses', 'Gastos'],
  ['items', 'Artículos'],
  ['templates', 'Plantillas'],
  ['recurring', 'Recurrentes'],
  ['payments', 'Pagos'],
  ['inbox', 'Conversaciones'],
  ['emailTemplates', 'Plantillas de email'],
];

export function BackupStep({ wizard }: { wizard: ImportWizard }) {
  const w = wizard;
  const analysis = w.analysis!;
  return (
    <div className="import-step">
      <h2>Resumen de Backup</h2>
      <p className="import-type">{analysis.type}</p>
      <dl className="import-summary">
        {SUMMARY_LABELS.map(([key, label]) => (
          <div key={key}>
            <dt>{label}</dt>
            <dd>{analysis.summary[key]}</dd>
          </div>
        ))}
      </dl>
      {(analysis.warnings ?? []).map((warning) => (
        <p key={warning} className="import-warning">
          {warning}
        </p>
      ))}
      <div className="import-modes">
        <button
          type="button"
          className={`import-mode-card${w.restoreMode === 'replace' ? ' import-mode-card--replace' : ''}`}
          onClick={() => w.setRestoreMode('replace')}
        >
          Reemplazar todo
        </button>
        <button
          type="button"
          className={`import-mode-card${w.restoreMode === 'merge' ? ' import-mode-card--merge' : ''}`}
          onClick={() => w.setRestoreMode('merge')}
        >
          Fusionar datos
        </button>
      </div>
      <Button className="import-wide" disabled={w.importing} onClick={() => void w.restore()}>
        {w.importing ? <Loader2 size={18} className="import-spin" /> : <Database size={18} />}
        Iniciar Restauración
      </Button>
    </div>
  );
}
