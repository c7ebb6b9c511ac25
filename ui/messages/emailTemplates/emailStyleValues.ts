// Style values of a stored template are checked before they reach a style
// or an attribute of the e-mail: a value of the wrong shape (hand-edited or
// imported records) counts as missing, so the default applies and nothing
// foreign is written into the markup.

import type { EmailBlockStyles } from '../../data/records';

const HEX_COLOUR = /^#[0-9a-fA-F]{6}$/;
const ALIGNMENTS: readonly string[] = ['left', 'center', 'right'];

/** The same members, each either well-formed or missing. */
export type CheckedBlockStyles = EmailBlockStyles;

function colour(value: unknown): string | undefined {
  return typeof value === 'string' && HEX_COLOUR.test(value) ? value : undefined;
}

function wholeNumber(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isInteger(value) ? value : undefined;
}

export function checkBlockStyles(styles: EmailBlockStyles | undefined | null): CheckedBlockStyles {
  if (!styles || typeof styles !== 'object') return {};
  const align =
    typeof styles.align === 'string' && ALIGNMENTS.includes(styles.align) ? styles.align : undefined;
  return {
    align,
    fontSize: wholeNumber(styles.fontSize),
    bold: typeof styles.bold === 'boolean' ? styles.bold : undefined,
    color: colour(styles.color),
    background: colour(styles.background),
    paddingY: wholeNumber(styles.paddingY),
    paddingX: wholeNumber(styles.paddingX),
  };
}

/** Text of a stored field, "" when it is missing or not text. */
export function textOf(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** For a quoted attribute value or element text: the address or subject as text, not markup. */
const ENTITIES: Readonly<Record<string, string>> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#39;',
};

export function escapeHtmlText(text: string): string {
  return text.replace(/[&<>"']/g, (c) => ENTITIES[c]);
}
