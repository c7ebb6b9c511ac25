// "Bloques y Estructura": the buttons that add blocks and the list of blocks in layout order.
import { FileText, Minus, Type, type LucideIcon } from 'lucide-react';
import type { LayoutBlock } from '../types';
import { appendBlock, type AddedBlockKind } from './blocks';
import { BlockRow } from './BlockRow';
import { EditorCard } from './EditorCard';

const ADDERS: { kind: AddedBlockKind; title: string; icon: LucideIcon }[] = [
  { kind: 'text', title: 'Texto', icon: Type },
  { kind: 'separator', title: 'Separador', icon: Minus },
  { kind: 'pagebreak', title: 'Salto Pág', icon: FileText },
];

export function BlocksCard({
  layout,
  onLayout,
}: {
  layout: LayoutBlock[];
  onLayout: (change: (layout: LayoutBlock[]) => LayoutBlock[]) => void;
}) {
  return (
    <EditorCard title="Bloques y Estructura">
      <div className="tpl-ed__adders">
        {ADDERS.map(({ kind, title, icon: Icon }) => (
          <button
            key={kind}
            type="button"
            className="tpl-ed__adder"
            title={title}
            onClick={() => onLayout((l) => appendBlock(l, kind))}
          >
            <Icon size={14} aria-hidden="true" /> {title}
          </button>
        ))}
      </div>
      <ol className="tpl-ed__blocks">
        {layout.map((block, i) => (
          <BlockRow
            key={typeof block.id === 'string' && block.id ? `${block.id}-${i}` : i}
            block={block}
            index={i}
            isFirst={i === 0}
            isLast={i === layout.length - 1}
            onLayout={onLayout}
          />
        ))}
      </ol>
    </EditorCard>
  );
}
