import { AlignLeft, HelpCircle, Image, Minus, MousePointer, Square, Type } from 'lucide-react';
import type { EmailBlockType } from '../../data/records';
import { emailBlockPalette } from './editorModel';

const ICONS: Record<EmailBlockType, typeof Type> = {
  heading: Type,
  text: AlignLeft,
  button: MousePointer,
  divider: Minus,
  spacer: Square,
  image: Image,
};

export function BlockPalette({
  disabled,
  onAdd,
}: {
  disabled: boolean;
  onAdd: (type: EmailBlockType) => void;
}) {
  return (
    <aside className={disabled ? 'msg-palette msg-palette--off' : 'msg-palette'} aria-disabled={disabled}>
      <h3>Contenido</h3>
      <div className="msg-palette__grid">
        {emailBlockPalette.map(({ type, label }) => {
          const Icon = ICONS[type];
          return (
            <button key={type} type="button" className="msg-palette__item" onClick={() => onAdd(type)}>
              <Icon size={20} aria-hidden="true" />
              {label}
            </button>
          );
        })}
      </div>
      <div className="msg-tip">
        <HelpCircle size={16} aria-hidden="true" />
        <div>
          <strong>Tips de Diseño</strong>
          <p>
            Usa variables como <code>{'{{cliente_nombre}}'}</code> para personalizar tus envíos.
          </p>
        </div>
      </div>
    </aside>
  );
}
