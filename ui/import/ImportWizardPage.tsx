// The import wizard at "/import": JSON backups and GrandTotal archives through
// the importer registry, CSV files of contacts, items, invoices and quotes
// through the CSV engine, and an undo of the last write until "Finalizar".
import { ArrowLeft, Loader2 } from 'lucide-react';
import { useNavigate } from 'react-router';
import { Button } from '../kit';
import { BackupStep } from './steps/BackupStep';
import { DoneStep } from './steps/DoneStep';
import { FileStep } from './steps/FileStep';
import { MappingStep } from './steps/MappingStep';
import { ReportStep } from './steps/ReportStep';
import { useImportWizard } from './useImportWizard';
import './importWizard.css';

export default function ImportWizardPage() {
  const navigate = useNavigate();
  const wizard = useImportWizard();
  return (
    <div className="import-wizard">
      <div className="import-wizard__head">
        <Button variant="ghost" aria-label="Volver a Configuración" onClick={() => navigate('/settings')}>
          <ArrowLeft size={18} />
        </Button>
        <h1>Asistente de Importación</h1>
      </div>
      <div className="import-wizard__panel">
        {wizard.waiting && (
          <div className="import-step import-waiting" role="status">
            <Loader2 size={32} className="import-spin" />
            <p>Importando...</p>
          </div>
        )}
        {!wizard.waiting && wizard.step === 'file' && <FileStep wizard={wizard} />}
        {!wizard.waiting && wizard.step === 'backup' && <BackupStep wizard={wizard} />}
        {!wizard.waiting && wizard.step === 'mapping' && <MappingStep wizard={wizard} />}
        {!wizard.waiting && wizard.step === 'report' && <ReportStep wizard={wizard} />}
        {!wizard.waiting && wizard.step === 'done' && <DoneStep wizard={wizard} />}
      </div>
    </div>
  );
}
