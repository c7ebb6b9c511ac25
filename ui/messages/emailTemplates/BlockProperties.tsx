import { AlignCenter, AlignLeft, AlignRight, Bold, Link, Settings, Trash2 } from 'lucide-react';
import { Badge } from '../../kit';
import type { EmailAlign, EmailBlock, EmailBlockStyles } from '../../data/records';
import { ColourField, NumberField } from './propertyFields';
import { useVariableInsertion, type BlockEdits } from './useVariableInsertion';
import { VariableButtons } from './VariableButtons';

const ALIGNMENTS: { value: EmailAlign; label: string; Icon: typeof AlignLeft }[] = [
  { value: 'left', label: 'Izquierda', Icon: AlignLeft },
  { value: 'center', label: 'Centro', Icon: AlignCenter },
  { value: 'right', label: 'Derecha', Icon: AlignRight },
];

const has = (types: readonly string[], type: string) => types.includes(type);
const WITH_TEXT = ['heading', 'text', 'button'];
const WITHOUT_LAYOUT = ['divider', 'spacer'];

type SetStyle = <K extends keyof EmailBlockStyles>(member: K, value: EmailBlockStyles[K]) => void;

interface FieldsProps {
  block: EmailBlock;
  styles: EmailBlockStyles;
  setStyle: SetStyle;
}

/** The block's text and, for a button or an image, its link. */
function TextFields({ block, edits }: { block: EmailBlock; edits: BlockEdits }) {
  const type = block.type;
  return (
    <>
      {has(WITH_TEXT, type) && (
        <label className="msg-prop">
          <span className="msg-prop__label">{type === 'button' ? 'Etiqueta del Botón' : 'Contenido'}</span>
          <textarea
            name="content"
            className="msg-textarea"
            rows={type === 'button' ? 2 : 4}
            placeholder="Escribe aquí..."
            value={block.content ?? ''}
            onChange={(e) => edits.updateBlock(block.id, { content: e.target.value })}
          />
        </label>
      )}

      {(type === 'button' || type === 'image') && (
        <label className="msg-prop">
          <span className="msg-prop__label">{type === 'button' ? 'Enlace (URL)' : 'URL de la Imagen'}</span>
          <span className="msg-prop__link">
            <Link size={14} aria-hidden="true" />
            <input
              type="text"
              name="href"
              placeholder="https://..."
              value={block.href ?? ''}
              onChange={(e) => edits.updateBlock(block.id, { href: e.target.value })}
            />
          </span>
          <span className="msg-prop__hint">
            Puedes usar <code>{'{{variables}}'}</code>
          </span>
        </label>
      )}
    </>
  );
}

/** The text colour and a button's background. */
function ColourFields({ block, styles, setStyle }: FieldsProps) {
  const type = block.type;
  const defaultColour = type === 'button' ? '#FFFFFF' : '#475569';
  return (
    <>
      {has(WITH_TEXT, type) && (
        <ColourField
          label="Color Texto"
          value={styles.color ?? defaultColour}
          shown={styles.color ?? 'Auto'}
          onChange={(v) => setStyle('color', v)}
        />
      )}
      {type === 'button' && (
        <ColourField
          label="Fondo Botón"
          value={styles.background ?? '#2563EB'}
          shown={styles.background ?? '#2563EB'}
          onChange={(v) => setStyle('background', v)}
        />
      )}
    </>
  );
}

function AlignmentField({ styles, setStyle }: Omit<FieldsProps, 'block'>) {
  return (
    <div className="msg-prop">
      <span className="msg-prop__label">Alineación</span>
      <div className="msg-segmented" role="group" aria-label="Alineación">
        {ALIGNMENTS.map(({ value, label, Icon }) => (
          <button
            key={value}
            type="button"
            title={label}
            aria-label={label}
            aria-pressed={styles.align === value}
            className={styles.align === value ? 'msg-segment msg-segment--on' : 'msg-segment'}
            onClick={() => setStyle('align', value)}
          >
            <Icon size={16} aria-hidden="true" />
          </button>
        ))}
      </div>
    </div>
  );
}

/** Alignment, font size, spacing and bold, as the block's kind has them. */
function LayoutFields({ block, styles, setStyle }: FieldsProps) {
  const type = block.type;
  const laidOut = !has(WITHOUT_LAYOUT, type);
  return (
    <>
      {laidOut && <AlignmentField styles={styles} setStyle={setStyle} />}

      {laidOut && (
        <NumberField
          label="Tamaño Fuente"
          value={styles.fontSize || 16}
          onChange={(v) => setStyle('fontSize', v)}
        />
      )}
      <NumberField
        label="Espaciado Y (Vertical)"
        value={styles.paddingY ?? 0}
        onChange={(v) => setStyle('paddingY', v)}
      />
      {laidOut && (
        <NumberField
          label="Margen X (Lateral)"
          value={styles.paddingX ?? 0}
          onChange={(v) => setStyle('paddingX', v)}
        />
      )}

      {(type === 'heading' || type === 'text') && (
        <button
          type="button"
          aria-pressed={styles.bold === true}
          className={styles.bold === true ? 'msg-toggle msg-toggle--on' : 'msg-toggle'}
          onClick={() => setStyle('bold', !(styles.bold === true))}
        >
          <Bold size={16} aria-hidden="true" />
          Negrita
        </button>
      )}
    </>
  );
}

/** The properties of the selected block, or the "Sin Selección" panel. */
export function BlockProperties({ block, edits }: { block: EmailBlock | undefined; edits: BlockEdits }) {
  const { panel, insertVariable } = useVariableInsertion(block, edits);

  if (!block) {
    return (
      <div className="msg-no-selection">
        <Settings size={32} aria-hidden="true" />
        <strong>Sin Selección</strong>
        <p>Selecciona un bloque en el lienzo para editar sus propiedades.</p>
      </div>
    );
  }

  const fields: FieldsProps = {
    block,
    styles: block.styles ?? {},
    setStyle: (member, value) => edits.updateBlockStyle(block.id, member, value),
  };
  return (
    <div className="msg-props" ref={panel}>
      <div className="msg-props__head">
        <h3>Propiedades</h3>
        <Badge color="blue">{block.type}</Badge>
      </div>

      <TextFields block={block} edits={edits} />
      <ColourFields {...fields} />
      <LayoutFields {...fields} />

      <button type="button" className="msg-delete-block" onClick={() => edits.removeBlock(block.id)}>
        <Trash2 size={16} aria-hidden="true" />
        Eliminar Bloque
      </button>

      {has(WITH_TEXT, block.type) && (
        <div className="msg-prop">
          <span className="msg-prop__label">Variables disponibles</span>
          <VariableButtons onInsert={insertVariable} />
          <span className="msg-prop__hint">Haz click para insertar en el cursor</span>
        </div>
      )}
    </div>
  );
}
