import {
  ALL,
  filterCatalog,
  itemCategories,
  templateTags,
  templatesWithTag,
  visibleTags,
  ZOOM_START,
  zoomIn,
  zoomLabel,
  zoomOut,
} from './pickerRules';

describe('preview zoom', () => {
  const repeat = (n: number, step: (f: number) => number) =>
    Array.from({ length: n }).reduce<number>((f) => step(f), ZOOM_START);

  it.each([
    [4, zoomOut, '40%'],
    [5, zoomOut, '40%'],
    [6, zoomIn, '140%'],
    [7, zoomIn, '150%'],
    [9, zoomIn, '150%'],
  ])('%s steps of %o from 80 %% show %s', (n, step, label) => {
    expect(zoomLabel(repeat(n, step))).toBe(label);
  });

  it('starts at 80 %', () => {
    expect(zoomLabel(ZOOM_START)).toBe('80%');
  });
});

describe('template tags', () => {
  const templates = [
    { id: 'a', tags: ['moderno', 'Azul', 'b'] },
    { id: 'b', tags: ['Azul', 'clásico'] },
    { id: 'c' },
    { id: 'd', tags: 'not a list' },
  ];

  it('lists every tag once, capitals first', () => {
    expect(templateTags(templates)).toEqual(['Azul', 'b', 'clásico', 'moderno']);
  });

  it('filters by a tag, keeps the given order for ALL', () => {
    expect(templatesWithTag(templates, 'Azul').map((t) => t.id)).toEqual(['a', 'b']);
    expect(templatesWithTag(templates, ALL).map((t) => t.id)).toEqual(['a', 'b', 'c', 'd']);
  });

  it('shows four of six tags and "+2"', () => {
    expect(visibleTags({ tags: ['1', '2', '3', '4', '5', '6'] })).toEqual({
      shown: ['1', '2', '3', '4'],
      more: '+2',
    });
    expect(visibleTags({ tags: ['1', '2', '3', '4'] }).more).toBeNull();
  });
});

describe('catalogue search', () => {
  const items = [
    { id: '1', name: 'Diseño web', sku: 'WEB-01', category: 'Servicios', active: true },
    { id: '2', name: 'Hosting', sku: 'HST', category: 'Servicios', active: false },
    { id: '3', name: 'Ratón', category: 'Hardware' },
    { id: '4', name: 'Cable', sku: 'web-cable', category: '' },
  ];

  it('lists the non-empty categories in order of first appearance', () => {
    expect(itemCategories(items)).toEqual(['Servicios', 'Hardware']);
  });

  it.each([
    ['', ALL, ['1', '2', '3', '4']],
    ['DISEÑO', ALL, ['1']],
    ['web', ALL, ['1', '4']],
    ['hst', ALL, ['2']],
    ['ratón', ALL, ['3']],
    ['', 'Servicios', ['1', '2']],
    ['web', 'Servicios', ['1']],
    ['nada', ALL, []],
  ])('search %o in %s gives %o', (search, category, ids) => {
    expect(filterCatalog(items, search, category).map((i) => i.id)).toEqual(ids);
  });
});
