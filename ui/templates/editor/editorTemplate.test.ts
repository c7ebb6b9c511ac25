import { newTemplateConfig } from '../defaults';
import { template } from '../testing/fixtures';
import type { DocumentTemplate } from '../types';
import { finishedTemplate, openTemplate, tagsFromText } from './editorTemplate';

function stored(overrides: Record<string, unknown> = {}): DocumentTemplate {
  return template({
    tags: ['sobria'],
    createdAt: 1,
    updatedAt: 2,
    ...overrides,
  } as Partial<DocumentTemplate>);
}

describe('openTemplate', () => {
  it('opens a new quote template with the quote label and the five fixed blocks', () => {
    const { template, tagsText } = openTemplate(null, 'quote');
    expect(template).toMatchObject({
      name: '',
      type: 'quote',
      isDefault: false,
      defaultVat: 21,
      defaultNotes: '',
      tags: [],
    });
    expect(template.config.client?.label).toBe('Presupuesto para:');
    expect(template.config.layout.map((b) => b.type)).toEqual([
      'header',
      'client',
      'lines',
      'totals',
      'footer',
    ]);
    expect(Object.values(template.config.columns!).every(Boolean)).toBe(true);
    expect(tagsText).toBe('');
  });

  it('works on a copy: changing it leaves the stored record as it was', () => {
    const record = stored();
    const before = JSON.stringify(record);
    const { template } = openTemplate(record, 'invoice');
    template.name = 'Otra';
    template.config.layout.pop();
    template.config.design.primaryColor = '#000000';
    template.config.design.background.opacity = 1;
    template.config.footer!.terms = 'cambiado';
    expect(JSON.stringify(record)).toBe(before);
  });

  it.each([
    ['a layout of texts', { layout: ['header', 'client', 'lines', 'totals', 'footer'] }],
    ['no layout', { design: newTemplateConfig('invoice').design }],
    ['no config at all', undefined],
    ['a config that is a number', 5],
  ])('gives block objects with ids for %s', (_, config) => {
    const { template } = openTemplate(stored({ config }), 'invoice');
    expect(template.config.layout.map((b) => b.type)).toEqual([
      'header',
      'client',
      'lines',
      'totals',
      'footer',
    ]);
    template.config.layout.forEach((b) => expect(b.id).toMatch(/^[0-9a-f-]{36}$/));
  });

  it('keeps stored block objects exactly, also without an id', () => {
    const block = { type: 'text', content: 'Sin id' };
    const { template } = openTemplate(
      stored({ config: { ...newTemplateConfig('invoice'), layout: [block] } }),
      'invoice',
    );
    expect(template.config.layout).toEqual([block]);
  });

  it.each([
    [
      'a design without background',
      { font: 'times' },
      { font: 'times', background: { mode: 'cover', opacity: 0.1, scale: 100 } },
    ],
    ['no design', undefined, newTemplateConfig('invoice').design],
  ])('fills %s', (_, design, expected) => {
    const { template } = openTemplate(stored({ config: { layout: [], design } }), 'invoice');
    expect(template.config.design).toEqual(expected);
  });

  it('keeps the kind of a stored template opened from the other tab', () => {
    expect(openTemplate(stored({ type: 'quote' }), 'invoice').template.type).toBe('quote');
  });

  it('joins the tags with ", "', () => {
    expect(openTemplate(stored({ tags: ['a', 'b', ''] }), 'invoice').tagsText).toBe('a, b, ');
  });
});

describe('tags handed back', () => {
  it.each([
    ['a, b, ', ['a', 'b']],
    [' uno ,dos', ['uno', 'dos']],
    ['', []],
    [', ,', []],
  ])('"%s" gives %j', (text, tags) => {
    expect(tagsFromText(text)).toEqual(tags);
  });

  it('hands back the stored tags a, b and an empty one as a and b, and nothing else changed', () => {
    const record = stored({ tags: ['a', 'b', ''] });
    const { template, tagsText } = openTemplate(record, 'invoice');
    const saved = finishedTemplate(template, tagsText);
    expect(saved.tags).toEqual(['a', 'b']);
    expect({ ...saved, tags: record.tags, config: record.config }).toEqual(record);
  });
});
