import { AlertTriangle, GripVertical, Plus } from 'lucide-react';
import { useState, type DragEvent } from 'react';
import { CanvasBlock } from './CanvasBlock';
import { hasContentBlock } from './editorModel';
import { resolveEmailTheme } from './emailTemplate';
import type { EmailBlock, EmailTemplate } from '../../data/records';

export type CanvasWidth = 'desktop' | 'mobile';

interface DragMarks {
  draggedId: string | null;
  targetIndex: number | null;
}

const NO_DRAG: DragMarks = { draggedId: null, targetIndex: null };

/** The blocks in order on a page that looks like the e-mail; blocks are selected by click and reordered by dragging. */
export function EmailCanvas({
  template,
  width,
  selectedId,
  onSelect,
  onMove,
  onAddFirst,
}: {
  template: EmailTemplate;
  width: CanvasWidth;
  selectedId: string | null;
  onSelect: (id: string) => void;
  onMove: (from: number, to: number) => void;
  onAddFirst: () => void;
}) {
  const [drag, setDrag] = useState<DragMarks>(NO_DRAG);
  const theme = resolveEmailTheme(template.theme);
  const blocks = template.blocks;

  function dragStart(e: DragEvent, block: EmailBlock) {
    e.dataTransfer.setData('text/plain', block.id);
    e.dataTransfer.effectAllowed = 'move';
    setDrag({ draggedId: block.id, targetIndex: null });
  }

  function dragOver(e: DragEvent, index: number) {
    e.preventDefault();
    e.dataTransfer.dropEffect = 'move';
    if (drag.targetIndex !== index) setDrag((d) => ({ ...d, targetIndex: index }));
  }

  function drop(e: DragEvent, index: number) {
    e.preventDefault();
    const from = blocks.findIndex((b) => b.id === drag.draggedId);
    if (from >= 0 && from !== index) onMove(from, index);
    setDrag(NO_DRAG);
  }

  return (
    <div className={width === 'mobile' ? 'msg-canvas-area msg-canvas-area--mobile' : 'msg-canvas-area'}>
      <div
        className={width === 'mobile' ? 'msg-canvas msg-canvas--mobile' : 'msg-canvas'}
        style={{ background: template.theme ? theme.backgroundColor : '#ffffff' }}
        data-testid="email-canvas"
      >
        <div className="msg-canvas__accent" />
        {blocks.length > 0 && !hasContentBlock(blocks) && (
          <div className="msg-notice" role="alert">
            <AlertTriangle size={18} aria-hidden="true" />
            <div>
              <strong>Atención</strong>
              <p>
                Tu plantilla no tiene bloques de contenido (título o texto). Te recomendamos añadir alguno
                para tus clientes.
              </p>
            </div>
          </div>
        )}
        {blocks.map((block, index) => {
          const classes = ['msg-block'];
          if (block.id === selectedId) classes.push('msg-block--selected');
          if (block.id === drag.draggedId) classes.push('msg-block--dragged');
          if (index === drag.targetIndex && drag.draggedId) classes.push('msg-block--target');
          return (
            <div
              key={block.id}
              className={classes.join(' ')}
              draggable
              data-block-type={block.type}
              onClick={() => onSelect(block.id)}
              onDragStart={(e) => dragStart(e, block)}
              onDragOver={(e) => dragOver(e, index)}
              onDrop={(e) => drop(e, index)}
              onDragEnd={() => setDrag(NO_DRAG)}
            >
              <span className="msg-block__grip" aria-hidden="true">
                <GripVertical size={16} />
              </span>
              <CanvasBlock block={block} theme={theme} selected={block.id === selectedId} />
            </div>
          );
        })}
        {blocks.length === 0 && (
          <button type="button" className="msg-first-block" onClick={onAddFirst}>
            <Plus size={24} aria-hidden="true" />
            Crea tu primer bloque de diseño
          </button>
        )}
        <div className="msg-canvas__footer" aria-hidden="true">
          <span />
          <span />
        </div>
      </div>
    </div>
  );
}
