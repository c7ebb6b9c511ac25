// A two-way switch of two pressed-or-not buttons: the editor's
// "Documento" / "Recurrente" and the list's "Listado" / "Recurrentes".
import './recurring.css';

interface TwoWaySwitchProps<T extends string> {
  label: string;
  options: readonly [{ value: T; label: string }, { value: T; label: string }];
  value: T;
  onChange: (value: T) => void;
}

export function TwoWaySwitch<T extends string>({ label, options, value, onChange }: TwoWaySwitchProps<T>) {
  return (
    <div className="doc-switch" role="group" aria-label={label}>
      {options.map((option) => (
        <button
          key={option.value}
          type="button"
          aria-pressed={option.value === value}
          className={
            option.value === value ? 'doc-switch__option doc-switch__option--on' : 'doc-switch__option'
          }
          onClick={() => onChange(option.value)}
        >
          {option.label}
        </button>
      ))}
    </div>
  );
}

const MODES = [
  { value: 'document', label: 'Documento' },
  { value: 'recurring', label: 'Recurrente' },
] as const;

/** The editor's switch between a new document and a new recurring model. */
export function ModeSwitch({ recurring, onChange }: { recurring: boolean; onChange: (on: boolean) => void }) {
  return (
    <TwoWaySwitch
      label="Modo"
      options={MODES}
      value={recurring ? 'recurring' : 'document'}
      onChange={(mode) => onChange(mode === 'recurring')}
    />
  );
}
