// The recurring mode's parts of the details card: the model's configuration
// column with the schedule sentence, and the automation box.
import { DateInput, Input, Select } from '../../kit';
import { KIND_WORDS, type DocumentKind } from '../types';
import { FREQUENCIES, nextRunFieldText, nextRunInstant, type ModelForm } from './model';
import { scheduleSentence } from './schedule';
import './recurring.css';

interface ModelColumnProps {
  model: ModelForm;
  onChange: (changes: Partial<ModelForm>) => void;
}

export function ModelConfigColumn({
  model,
  onChange,
  onDateValidity,
}: ModelColumnProps & { onDateValidity: (readable: boolean) => void }) {
  const sentence = scheduleSentence(model.frequency, nextRunInstant(model.nextRun));
  return (
    <section className="stack-3">
      <h2 className="doc-card__heading">Configuración Recurrente</h2>
      <Input
        label="Nombre del Modelo"
        placeholder="Ej: Mantenimiento Mensual"
        required
        value={model.name}
        onChange={(e) => onChange({ name: e.target.value })}
      />
      <Select
        label="Periodicidad"
        value={model.frequency}
        options={[...FREQUENCIES]}
        onChange={(e) => onChange({ frequency: e.target.value })}
      />
      <DateInput
        label="Próxima Ejecución (Día de generación)"
        value={nextRunFieldText(model.nextRun)}
        onValue={(nextRun) => onChange({ nextRun })}
        onValidity={onDateValidity}
      />
      {sentence && (
        <p className="doc-schedule" data-testid="schedule-sentence">
          {sentence}
        </p>
      )}
    </section>
  );
}

export function AutomationBox({ kind, model, onChange }: ModelColumnProps & { kind: DocumentKind }) {
  const { active } = model;
  return (
    <div className={`doc-automation${active ? ' doc-automation--on' : ''}`} data-testid="automation-box">
      <div className="doc-automation__top">
        <span className="kit-field__label">Estado Automatización</span>
        <button
          type="button"
          className={`doc-automation__toggle${active ? ' doc-automation__toggle--on' : ''}`}
          aria-pressed={active}
          onClick={() => onChange({ active: !active })}
        >
          {active ? 'Activa' : 'Pausada'}
        </button>
      </div>
      <p className="text-xs">
        {active
          ? `Este modelo generará ${KIND_WORDS[kind].lower} en borrador automáticamente.`
          : 'La generación automática está detenida.'}
      </p>
    </div>
  );
}
