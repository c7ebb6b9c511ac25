// One row of the block list: its label, its place in the flow, moving and
// removing it, and for text blocks the content, position and style controls.
import { memo } from 'react';
import { ArrowDown, ArrowUp, Crosshair, Rows3, Trash2 } from 'lucide-react';
import { Button, DecimalInput, IconButton } from '../../kit';
import type { LayoutBlock } from '../types';
import {
  blockLabel,
  changeBlock,
  changeBlockStyles,
  coordShown,
  moveBlock,
  removeBlock,
  setBlockCoord,
} from './blocks';

type LayoutChange = (change: (layout: LayoutBlock[]) => LayoutBlock[]) => void;

export interface BlockRowProps {
  block: LayoutBlock;
  index: number;
  isFirst: boolean;
  isLast: boolean;
  onLayout: LayoutChange;
}

function Toggle({ label, pressed, onClick }: { label: string; pressed: boolean; onClick: () => void }) {
  return (
    <Button
      variant="outline"
      size="sm"
      className={pressed ? 'tpl-ed__toggle tpl-ed__toggle--on' : 'tpl-ed__toggle'}
      aria-pressed={pressed}
      onClick={onClick}
    >
      {label}
    </Button>
  );
}

function TextControls({ block, index, onLayout }: Omit<BlockRowProps, 'isFirst' | 'isLast'>) {
  const absolute = block.positioning === 'absolute';
  const styles = block.styles ?? {};
  const coord = (axis: 'x' | 'y') => (
    <DecimalInput
      className="tpl-ed__coord"
      placeholder={axis.toUpperCase()}
      aria-label={axis.toUpperCase()}
      value={coordShown(block, axis)}
      onValue={(n) => onLayout((l) => setBlockCoord(l, index, axis, n))}
    />
  );
  return (
    <div className="tpl-ed__text-controls">
      <input
        className="kit-field__control tpl-ed__content"
        placeholder="Contenido..."
        aria-label="Contenido"
        value={typeof block.content === 'string' ? block.content : ''}
        onChange={(e) => {
          const content = e.target.value;
          onLayout((l) => changeBlock(l, index, { content }));
        }}
      />
      <div className="tpl-ed__toggles">
        <Toggle
          label="Rel"
          pressed={!absolute}
          onClick={() => onLayout((l) => changeBlock(l, index, { positioning: 'relative' }))}
        />
        <Toggle
          label="Abs"
          pressed={absolute}
          onClick={() => onLayout((l) => changeBlock(l, index, { positioning: 'absolute' }))}
        />
        <Toggle
          label="B"
          pressed={Boolean(styles.bold)}
          onClick={() => onLayout((l) => changeBlockStyles(l, index, { bold: !l[index]?.styles?.bold }))}
        />
        <Toggle
          label="Ctr"
          pressed={styles.align === 'center'}
          onClick={() => onLayout((l) => changeBlockStyles(l, index, { align: 'center' }))}
        />
      </div>
      {absolute && (
        <div className="tpl-ed__toggles">
          {coord('x')}
          {coord('y')}
          <Toggle
            label="Repetir"
            pressed={Boolean(block.repeat)}
            onClick={() => onLayout((l) => changeBlock(l, index, { repeat: !l[index]?.repeat }))}
          />
        </div>
      )}
    </div>
  );
}

export const BlockRow = memo(function BlockRow({ block, index, isFirst, isLast, onLayout }: BlockRowProps) {
  const absolute = block.positioning === 'absolute';
  return (
    <li className="tpl-ed__block" data-testid="block-row">
      <div className="tpl-ed__block-head">
        <span
          className={absolute ? 'tpl-ed__marker tpl-ed__marker--abs' : 'tpl-ed__marker'}
          title={absolute ? 'Posición absoluta' : 'En el flujo'}
        >
          {absolute ? <Crosshair size={14} aria-hidden="true" /> : <Rows3 size={14} aria-hidden="true" />}
        </span>
        <span className="tpl-ed__block-label">{blockLabel(block.type)}</span>
        <span className="tpl-ed__block-actions">
          <IconButton
            label="Subir"
            disabled={isFirst}
            onClick={() => onLayout((l) => moveBlock(l, index, -1))}
          >
            <ArrowUp size={14} aria-hidden="true" />
          </IconButton>
          <IconButton label="Bajar" disabled={isLast} onClick={() => onLayout((l) => moveBlock(l, index, 1))}>
            <ArrowDown size={14} aria-hidden="true" />
          </IconButton>
          <IconButton
            tone="red"
            label="Eliminar bloque"
            onClick={() => onLayout((l) => removeBlock(l, index))}
          >
            <Trash2 size={14} aria-hidden="true" />
          </IconButton>
        </span>
      </div>
      {block.type === 'text' && <TextControls block={block} index={index} onLayout={onLayout} />}
    </li>
  );
});
