// The two kinds of new line the editor appends, with their VAT and retention defaults.
import { newId } from '../data/uuid';
import { toNumber } from './money';
import type { DocumentLine } from './types';

/** What the defaults read from the document's template (only the one its `templateId` names). */
export interface LineTemplateDefaults {
  defaultVat?: unknown;
}

/** What the defaults read from the settings record. */
export interface LineSettingsDefaults {
  defaultVat?: unknown;
  applyRetentionByDefault?: unknown;
  defaultRetention?: unknown;
}

/** A catalogue item as far as a line copies it. */
export interface CatalogItem {
  name?: string;
  price?: unknown;
  vatPct?: unknown;
  unit?: string;
}

export interface LineDefaults {
  template?: LineTemplateDefaults | null;
  settings?: LineSettingsDefaults | null;
}

function isPresent(value: unknown): boolean {
  return value !== undefined && value !== null;
}

/** The retention of a new line: only when the settings ask for it. */
export function defaultRetention(settings?: LineSettingsDefaults | null): number {
  const on = settings?.applyRetentionByDefault;
  if (on !== true && on !== 'true') return 0;
  return toNumber(settings?.defaultRetention);
}

/** VAT of an empty line: the template's (0 included), else the settings' text, else 21. */
export function emptyLineVat({ template, settings }: LineDefaults): number {
  if (template && isPresent(template.defaultVat)) return toNumber(template.defaultVat);
  if (settings && isPresent(settings.defaultVat)) return toNumber(settings.defaultVat);
  return 21;
}

export function emptyLine(defaults: LineDefaults): DocumentLine {
  return {
    id: newId(),
    description: '',
    quantity: 1,
    price: 0,
    discountPct: 0,
    vatPct: emptyLineVat(defaults),
    retentionPct: defaultRetention(defaults.settings),
  };
}

/** A line from a catalogue item: its VAT when non-zero, else the template's when non-zero, else 21. */
export function catalogLine(item: CatalogItem, defaults: LineDefaults): DocumentLine {
  const itemVat = toNumber(item.vatPct);
  const templateVat = toNumber(defaults.template?.defaultVat);
  return {
    id: newId(),
    description: item.name ?? '',
    quantity: 1,
    price: toNumber(item.price),
    discountPct: 0,
    unit: item.unit,
    vatPct: itemVat !== 0 ? itemVat : templateVat !== 0 ? templateVat : 21,
    retentionPct: defaultRetention(defaults.settings),
  };
}
