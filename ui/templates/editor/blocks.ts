// The block list of the template being edited: adding, moving, removing and
// changing blocks. Blocks are addressed by their place in the list, since a
// stored or typed layout may hold blocks without an id or with the same id
// twice. Every operation gives a new list and keeps the untouched blocks as
// they were, so the preview redraws only what changed.
import { newPageBreakBlock, newSeparatorBlock, newTextBlock } from '../defaults';
import type { BlockCoords, LayoutBlock, LayoutBlockStyles } from '../types';

export type AddedBlockKind = 'text' | 'separator' | 'pagebreak';

const MAKERS: Record<AddedBlockKind, () => LayoutBlock> = {
  text: newTextBlock,
  separator: newSeparatorBlock,
  pagebreak: newPageBreakBlock,
};

const LABELS: Record<string, string> = {
  header: 'Cabecera (Logo/Empresa)',
  client: 'Datos del Cliente',
  lines: 'Líneas (Tabla)',
  totals: 'Totales e Impuestos',
  footer: 'Pie (Notas/Banco)',
  text: 'Texto',
  separator: 'Separador',
};

/** The row label of a block type; a page break and any unknown type read "Salto Pág". */
export function blockLabel(type: unknown): string {
  return (typeof type === 'string' && LABELS[type]) || 'Salto Pág';
}

/** Appends a new block of the kind at the end of the list. */
export function appendBlock(layout: readonly LayoutBlock[], kind: AddedBlockKind): LayoutBlock[] {
  return [...layout, MAKERS[kind]()];
}

/** Swaps the block with its neighbour above (-1) or below (+1); at either end the list stays as it is. */
export function moveBlock(layout: readonly LayoutBlock[], index: number, by: -1 | 1): LayoutBlock[] {
  const other = index + by;
  if (index < 0 || index >= layout.length || other < 0 || other >= layout.length) return [...layout];
  const moved = [...layout];
  [moved[index], moved[other]] = [moved[other], moved[index]];
  return moved;
}

export function removeBlock(layout: readonly LayoutBlock[], index: number): LayoutBlock[] {
  return layout.filter((_, i) => i !== index);
}

/** Merges the changes into the block at the index. */
export function changeBlock(
  layout: readonly LayoutBlock[],
  index: number,
  changes: Partial<LayoutBlock>,
): LayoutBlock[] {
  return layout.map((block, i) => (i === index ? { ...block, ...changes } : block));
}

/** Merges the style changes into the block's styles. */
export function changeBlockStyles(
  layout: readonly LayoutBlock[],
  index: number,
  changes: Partial<LayoutBlockStyles>,
): LayoutBlock[] {
  const block = layout[index];
  return block ? changeBlock(layout, index, { styles: { ...block.styles, ...changes } }) : [...layout];
}

/**
 * Sets one coordinate of the block; the other one and the width stay as they
 * are (also when missing). An emptied or unreadable field is stored as 0,
 * which the renderers read as "where the flow puts it".
 */
export function setBlockCoord(
  layout: readonly LayoutBlock[],
  index: number,
  axis: 'x' | 'y',
  value: number,
): LayoutBlock[] {
  const block = layout[index];
  if (!block) return [...layout];
  const coords = { ...block.coords, [axis]: Number.isFinite(value) ? value : 0 } as BlockCoords;
  return changeBlock(layout, index, { coords });
}

/** What a coordinate field shows: the number, or 0 when it is missing or not a number. */
export function coordShown(block: LayoutBlock, axis: 'x' | 'y'): number {
  const value = block.coords?.[axis];
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}
