// One settings field, drawn from its definition in the form model. The
// field shows the user's edit when there is one, else the loaded record.
import { useId, type ReactNode } from 'react';
import { decimalPattern, Input, numberProblem, Select } from '../kit';
import { FIELDS, choiceOptions, fieldText } from './formModel';
import type { Settings } from './types';

/** The fields of the visible tab: the loaded record and the edits made since the tab was shown. */
export interface FormBinding {
  record: Settings;
  edits: Readonly<Record<string, string>>;
  edit(name: string, value: string): void;
}

export function fieldValue(form: FormBinding, name: string): string {
  return form.edits[name] ?? fieldText(form.record, name);
}

interface Props {
  form: FormBinding;
  name: string;
  className?: string;
  /** Drawn before the field, such as a service's tile. */
  adornment?: ReactNode;
  /** For a multi-line field under a section heading of the same words: the label is not drawn. */
  hideLabel?: boolean;
}

/**
 * A whole-number field as a text field with a pattern: a controlled number
 * input makes each typed value the base of its own step check, so 21.5 would
 * pass a step of 1. The browser's form check refuses the save instead.
 */
function wholeNumberField(value: string) {
  const rule = { whole: true };
  return {
    type: 'text',
    inputMode: 'numeric' as const,
    pattern: decimalPattern(rule),
    title: 'Debe ser un número entero',
    error: numberProblem(value, rule) ?? undefined,
  };
}

export default function SettingsField({ form, name, className, adornment, hideLabel = false }: Props) {
  const def = FIELDS[name];
  const value = fieldValue(form, name);
  const onChange = (e: { target: { value: string } }) => form.edit(name, e.target.value);
  const textareaId = useId();
  if (!def) return null;

  let control: ReactNode;
  switch (def.kind) {
    case 'choice':
      control = (
        <Select
          label={def.label}
          name={name}
          value={value}
          onChange={onChange}
          options={[...choiceOptions(def, value)]}
        />
      );
      break;
    case 'multiline':
      control = (
        <div className="settings-textarea">
          {!hideLabel && (
            <label className="settings-textarea__label" htmlFor={textareaId}>
              {def.label}
            </label>
          )}
          <textarea
            id={textareaId}
            aria-label={hideLabel ? def.label : undefined}
            name={name}
            value={value}
            onChange={onChange}
            placeholder={def.placeholder}
            rows={4}
            className={
              def.monospace ? 'settings-textarea__control settings-mono' : 'settings-textarea__control'
            }
          />
        </div>
      );
      break;
    default:
      control = (
        <Input
          label={def.label}
          name={name}
          value={value}
          onChange={onChange}
          placeholder={def.placeholder}
          {...(def.kind === 'number' ? wholeNumberField(value) : { type: def.kind })}
        />
      );
  }

  if (!adornment) return className ? <div className={className}>{control}</div> : control;
  return (
    <div className={className ? `settings-adorned ${className}` : 'settings-adorned'}>
      {adornment}
      <div className="settings-adorned__field">{control}</div>
    </div>
  );
}
