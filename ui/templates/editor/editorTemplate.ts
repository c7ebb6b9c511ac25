// The template the editor works on: a deep copy of the stored one (so nothing
// the user does reaches the stored record, or the list showing it, before
// "Guardar"), or the values of a new template; and what "Guardar" hands back.
import { newId } from '../../data/uuid';
import { FIXED_BLOCK_TYPES, newTemplateConfig } from '../defaults';
import { normalizeEditorLayout } from '../layout';
import type {
  BackgroundDesign,
  DesignGroup,
  DocumentTemplate,
  DocumentTemplateConfig,
  LayoutBlock,
} from '../types';

/** The config while it is edited: a block list and a design group always, any other group as stored. */
export type EditorConfig = Partial<Omit<DocumentTemplateConfig, 'layout' | 'design'>> & {
  layout: LayoutBlock[];
  design: Partial<Omit<DesignGroup, 'background'>> & { background: Partial<BackgroundDesign> };
  [key: string]: unknown;
};

export type EditorTemplate = Omit<DocumentTemplate, 'config'> & {
  config: EditorConfig;
  [key: string]: unknown;
};

export interface OpenedTemplate {
  template: EditorTemplate;
  /** The tags as one text, joined by ", ". */
  tagsText: string;
}

type Rec = Record<string, unknown>;

export function isRecord(value: unknown): value is Rec {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** A copy that shares nothing with the stored record (templates are plain JSON). */
export function deepCopy<T>(value: T): T {
  return value === undefined ? value : (JSON.parse(JSON.stringify(value)) as T);
}

function defaultBackground(): BackgroundDesign {
  return { mode: 'cover', opacity: 0.1, scale: 100 };
}

/**
 * A config the design tab can show, from whatever was stored or typed: the
 * block list (text entries become blocks; the five fixed blocks when there is
 * no list) and the design group with its background, from the new-template
 * values when missing. Other groups stay as they are; the renderers fill them.
 */
export function editableConfig(config: unknown, kind: string): EditorConfig {
  const raw = isRecord(config) ? config : {};
  const layout = Array.isArray(raw.layout) ? raw.layout : [...FIXED_BLOCK_TYPES];
  const design = isRecord(raw.design) ? raw.design : newTemplateConfig(kind).design;
  const background = isRecord(design.background) ? design.background : defaultBackground();
  return {
    ...raw,
    layout: normalizeEditorLayout(layout),
    design: { ...design, background },
  } as EditorConfig;
}

export function openTemplate(initialData: DocumentTemplate | null | undefined, type: string): OpenedTemplate {
  if (initialData) {
    const copy = deepCopy(initialData) as DocumentTemplate & Rec;
    const kind = typeof copy.type === 'string' ? copy.type : type;
    const tags = Array.isArray(copy.tags) ? copy.tags.filter((t): t is string => typeof t === 'string') : [];
    return {
      template: { ...copy, config: editableConfig(copy.config, kind) },
      tagsText: tags.join(', '),
    };
  }
  return {
    template: {
      id: newId(),
      name: '',
      type,
      isDefault: false,
      defaultVat: 21,
      defaultNotes: '',
      tags: [],
      config: newTemplateConfig(type) as EditorConfig,
    },
    tagsText: '',
  };
}

/** The tags text split at every ",", each part trimmed, empty parts dropped. */
export function tagsFromText(text: string): string[] {
  return text
    .split(',')
    .map((tag) => tag.trim())
    .filter((tag) => tag !== '');
}

/** What "Guardar" hands to the page: the edited template with its tags from the tags text. */
export function finishedTemplate(template: EditorTemplate, tagsText: string): DocumentTemplate {
  return { ...deepCopy(template), tags: tagsFromText(tagsText) } as unknown as DocumentTemplate;
}

/** The config written as the JSON tab shows it. */
export function configText(config: EditorConfig): string {
  return JSON.stringify(config, null, 2);
}
