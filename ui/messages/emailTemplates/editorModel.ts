// The block editor's pure parts: the palette and its default blocks, the
// drag-and-drop reordering, number fields and variable insertion.

import type { EmailBlock, EmailBlockStyles, EmailBlockType } from '../../data/records';

export const EMAIL_TEMPLATE_AUTOSAVE_MS = 800;

export const emailBlockPalette: readonly { type: EmailBlockType; label: string }[] = [
  { type: 'heading', label: 'Título' },
  { type: 'text', label: 'Texto' },
  { type: 'button', label: 'Botón' },
  { type: 'divider', label: 'Divisor' },
  { type: 'spacer', label: 'Espacio' },
  { type: 'image', label: 'Imagen' },
];

const blockDefaults: Readonly<Record<EmailBlockType, Omit<EmailBlock, 'id' | 'type'>>> = {
  heading: {
    content: 'Asunto / Título',
    styles: { align: 'left', fontSize: 22, bold: true, paddingY: 12, paddingX: 16 },
  },
  text: {
    content: 'Escribe tu texto aquí...',
    styles: { align: 'left', fontSize: 14, paddingY: 8, paddingX: 16 },
  },
  button: {
    content: 'Ver documento',
    href: '{{doc_link}}',
    styles: { align: 'center', background: '#2563EB', color: '#FFFFFF', paddingY: 10, paddingX: 16 },
  },
  divider: { styles: { paddingY: 12 } },
  spacer: { styles: { paddingY: 16 } },
  image: { href: '{{logo_url}}', styles: { align: 'center', paddingY: 12 } },
};

/** The block a palette entry adds, under the given new id. */
export function emailBlockDefaults(type: EmailBlockType, id: string): EmailBlock {
  const { styles, ...rest } = blockDefaults[type];
  return { id, type, ...rest, styles: { ...(styles as EmailBlockStyles) } };
}

/**
 * The blocks with the one at `from` taken out and put at `to` of the
 * shortened list: moved down it lands after the target, moved up before it.
 */
export function moveBlock<T>(blocks: readonly T[], from: number, to: number): T[] {
  const next = blocks.slice();
  if (from === to || from < 0 || from >= blocks.length || to < 0 || to >= blocks.length) return next;
  const [moved] = next.splice(from, 1);
  next.splice(to, 0, moved);
  return next;
}

/** A number field's stored value: the whole number its text begins with, 0 when none. */
export function leadingInteger(text: string): number {
  const value = parseInt(text, 10);
  return Number.isFinite(value) ? value : 0;
}

/**
 * `text` with `insert` in place of the selection [start, end) (at the
 * cursor when the two are equal), and the cursor just after the insertion.
 * A missing or out-of-range selection appends.
 */
export function insertAtSelection(
  text: string,
  insert: string,
  start: number | null | undefined,
  end: number | null | undefined,
): { text: string; cursor: number } {
  const from = typeof start === 'number' && start >= 0 && start <= text.length ? start : text.length;
  const to = typeof end === 'number' && end >= from && end <= text.length ? end : from;
  return { text: text.slice(0, from) + insert + text.slice(to), cursor: from + insert.length };
}

/** Whether the template has a block that readers see as content: a heading or a text. */
export function hasContentBlock(blocks: readonly EmailBlock[]): boolean {
  return blocks.some((b) => b.type === 'heading' || b.type === 'text');
}
