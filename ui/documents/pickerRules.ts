// The pure rules of the document editor's dialogs: preview zoom, the
// template picker's tag filter and the catalogue picker's search.

export const ZOOM_START = 0.8;
const ZOOM_MIN = 0.4;
const ZOOM_MAX = 1.5;
const ZOOM_STEP = 0.1;

// Rounded to tenths so that repeated steps land exactly on the bounds.
const tenths = (x: number) => Math.round(x * 10) / 10;

export function zoomIn(factor: number): number {
  return Math.min(tenths(factor + ZOOM_STEP), ZOOM_MAX);
}

export function zoomOut(factor: number): number {
  return Math.max(tenths(factor - ZOOM_STEP), ZOOM_MIN);
}

export function zoomLabel(factor: number): string {
  return `${Math.round(factor * 100)}%`;
}

export const ALL = 'ALL';

function tagsOf(template: { tags?: unknown }): string[] {
  return Array.isArray(template.tags) ? template.tags.filter((t): t is string => typeof t === 'string') : [];
}

/** Every tag of the templates once, sorted by character code (capitals first). */
export function templateTags(templates: ReadonlyArray<{ tags?: unknown }>): string[] {
  return [...new Set(templates.flatMap(tagsOf))].sort();
}

export function templatesWithTag<T extends { tags?: unknown }>(templates: readonly T[], tag: string): T[] {
  return tag === ALL ? [...templates] : templates.filter((t) => tagsOf(t).includes(tag));
}

/** The first four tags, and "+" with the number of the others when there are more. */
export function visibleTags(template: { tags?: unknown }): { shown: string[]; more: string | null } {
  const tags = tagsOf(template);
  return { shown: tags.slice(0, 4), more: tags.length > 4 ? `+${tags.length - 4}` : null };
}

interface CatalogEntry {
  name?: unknown;
  sku?: unknown;
  category?: unknown;
}

const lower = (value: unknown) => (typeof value === 'string' ? value.toLowerCase() : '');

/** The distinct non-empty categories, in the order they first appear. */
export function itemCategories(items: readonly CatalogEntry[]): string[] {
  const seen = new Set<string>();
  for (const item of items)
    if (typeof item.category === 'string' && item.category !== '') seen.add(item.category);
  return [...seen];
}

/** Items whose name or SKU holds the search text (any case), in the chosen category; inactive ones too. */
export function filterCatalog<T extends CatalogEntry>(
  items: readonly T[],
  search: string,
  category: string,
): T[] {
  const needle = search.toLowerCase();
  return items.filter(
    (item) =>
      (lower(item.name).includes(needle) || lower(item.sku).includes(needle)) &&
      (category === ALL || item.category === category),
  );
}
