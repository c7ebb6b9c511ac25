// "Datos Básicos": the template's name and whether it is the default of its kind.
import { Input } from '../../kit';
import { EditorCard } from './EditorCard';
import type { EditorTemplate } from './editorTemplate';

export function BasicsCard({
  template,
  onChange,
}: {
  template: EditorTemplate;
  onChange: (changes: Partial<EditorTemplate>) => void;
}) {
  return (
    <EditorCard title="Datos Básicos">
      <Input
        label="Nombre"
        value={typeof template.name === 'string' ? template.name : ''}
        onChange={(e) => onChange({ name: e.target.value })}
      />
      <label className="tpl-ed__check">
        <input
          type="checkbox"
          checked={Boolean(template.isDefault)}
          onChange={(e) => onChange({ isDefault: e.target.checked })}
        />
        Predeterminada
      </label>
    </EditorCard>
  );
}
