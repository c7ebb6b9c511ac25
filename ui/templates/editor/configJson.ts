// The JSON tab's acceptance check: a typed config replaces the template's
// config only when both renderers can draw it. Missing groups and fields are
// filled from the new-template values; a value of the wrong kind is refused
// with a message naming where it is, and the config stays as it was.
import { errorText } from '../../data/errors';
import { parseHexColor } from '../colors';
import { newTemplateConfig } from '../defaults';
import { editableConfig, isRecord, type EditorConfig } from './editorTemplate';

type Rule = 'text' | 'number' | 'flag' | 'colour' | 'image' | Shape;
interface Shape {
  [field: string]: Rule;
}

const COLUMNS: Shape = {
  quantity: 'flag',
  unit: 'flag',
  price: 'flag',
  discount: 'flag',
  vat: 'flag',
  total: 'flag',
};

const GROUPS: Shape = {
  design: {
    font: 'text',
    fontSizeBase: 'number',
    textColor: 'colour',
    primaryColor: 'colour',
    secondaryColor: 'colour',
    headerStyle: 'text',
    headerAlignment: 'text',
    logoSize: 'text',
    background: { image: 'image', mode: 'text', opacity: 'number', scale: 'number' },
  },
  header: { showLogo: 'flag', showCompanyDetails: 'flag', slogan: 'text', customTitle: 'text' },
  client: { label: 'text', showVat: 'flag', showAddress: 'flag', showEmail: 'flag' },
  columns: COLUMNS,
  totals: {
    showSubtotal: 'flag',
    showVatBreakdown: 'flag',
    showTotal: 'flag',
    labels: { subtotal: 'text', vat: 'text', total: 'text' },
  },
  footer: {
    showBankDetails: 'flag',
    terms: 'text',
    thanksMessage: 'text',
    showSignature: 'flag',
    showLegalTerms: 'flag',
  },
};

const BLOCK: Shape = {
  id: 'text',
  type: 'text',
  content: 'text',
  positioning: 'text',
  coords: { x: 'number', y: 'number', w: 'number' },
  repeat: 'flag',
  styles: {
    fontSize: 'text',
    bold: 'flag',
    color: 'text',
    align: 'text',
    height: 'text',
    line: 'flag',
  },
};

const EXPECTED: Record<Exclude<Rule, Shape>, string> = {
  text: 'un texto',
  number: 'un número',
  flag: 'true o false',
  colour: 'un color como "#2563eb"',
  image: 'una imagen como data URL ("data:image/...")',
};

function fits(value: unknown, rule: Exclude<Rule, Shape>): boolean {
  switch (rule) {
    case 'text':
      return typeof value === 'string';
    case 'number':
      return typeof value === 'number' && Number.isFinite(value);
    case 'flag':
      return typeof value === 'boolean';
    case 'colour':
      return parseHexColor(value) !== null;
    case 'image':
      return typeof value === 'string' && /^data:image\//i.test(value);
  }
}

/** Why the record breaks the shape, or null; fields the shape does not name are not looked at. */
function problemIn(record: Record<string, unknown>, shape: Shape, path: string): string | null {
  for (const [field, rule] of Object.entries(shape)) {
    const value = record[field];
    if (value === undefined) continue;
    const where = `"${path}${field}"`;
    if (typeof rule === 'object') {
      if (!isRecord(value)) return `${where} debe ser un objeto`;
      const inner = problemIn(value, rule, `${path}${field}.`);
      if (inner) return inner;
    } else if (!fits(value, rule)) {
      return `${where} debe ser ${EXPECTED[rule]}`;
    }
  }
  return null;
}

function layoutProblem(layout: unknown): string | null {
  if (layout === undefined) return null;
  if (!Array.isArray(layout)) return '"layout" debe ser una lista de bloques';
  for (let i = 0; i < layout.length; i++) {
    const entry: unknown = layout[i];
    if (typeof entry === 'string') continue;
    if (!isRecord(entry) || typeof entry.type !== 'string')
      return `"layout[${i}]" debe ser un bloque con "type" o el nombre de un tipo de bloque`;
    const problem = problemIn(entry, BLOCK, `layout[${i}].`);
    if (problem) return problem;
  }
  return null;
}

/** The stored or typed groups over the defaults, group by group and record by record. */
function withDefaults(
  given: Record<string, unknown>,
  defaults: Record<string, unknown>,
): Record<string, unknown> {
  const merged: Record<string, unknown> = { ...defaults, ...given };
  for (const [key, value] of Object.entries(defaults)) {
    if (isRecord(value) && isRecord(given[key])) merged[key] = withDefaults(given[key], value);
  }
  return merged;
}

export type ConfigReading = { ok: true; config: EditorConfig } | { ok: false; error: string };

/** Reads the JSON tab's text as a config for a template of the kind. */
export function readConfigText(text: string, kind: string): ConfigReading {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch (e) {
    return { ok: false, error: errorText(e) };
  }
  if (!isRecord(parsed)) return { ok: false, error: 'La configuración debe ser un objeto JSON ({ ... })' };
  const problem = layoutProblem(parsed.layout) ?? problemIn(parsed, GROUPS, '');
  if (problem) return { ok: false, error: problem };
  const { layout, ...defaults } = newTemplateConfig(kind);
  const config = withDefaults(parsed, defaults);
  if (parsed.layout === undefined) config.layout = layout;
  return { ok: true, config: editableConfig(config, kind) };
}
