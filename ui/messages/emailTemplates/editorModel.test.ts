import { placeholderPassThroughValues } from './emailTemplate';
import {
  emailBlockDefaults,
  emailBlockPalette,
  insertAtSelection,
  leadingInteger,
  moveBlock,
} from './editorModel';
import { renderEmailHtml } from './renderEmailHtml';
import { generateWhatsAppText } from './whatsappRenderer';

describe('moveBlock', () => {
  it.each([
    ['A onto C: down, lands after the target', 0, 2, 'BCAD'],
    ['D onto B: up, lands before the target', 3, 1, 'ADBC'],
    ['onto its own place: no change', 2, 2, 'ABCD'],
    ['B onto A', 1, 0, 'BACD'],
    ['A onto D', 0, 3, 'BCDA'],
    ['from outside the list: no change', 7, 1, 'ABCD'],
  ])('%s', (_name, from, to, expected) => {
    expect(moveBlock(['A', 'B', 'C', 'D'], from, to).join('')).toBe(expected);
  });
});

describe('leadingInteger', () => {
  it.each([
    ['18', 18],
    ['18px', 18],
    ['', 0],
    ['px', 0],
    ['12.7', 12],
    ['-4', -4],
    ['007', 7],
  ])('%j stores %s', (text, expected) => {
    expect(leadingInteger(text)).toBe(expected);
  });
});

describe('insertAtSelection', () => {
  it.each([
    ['at the cursor', 'Hola ,', 5, 5, 'Hola {{x}},', 10],
    ['over the selection', 'Hola AAA!', 5, 8, 'Hola {{x}}!', 10],
    ['at the start', 'abc', 0, 0, '{{x}}abc', 5],
    ['without a selection: appended', 'abc', null, null, 'abc{{x}}', 8],
    ['with a selection beyond the text: appended', 'abc', 9, 9, 'abc{{x}}', 8],
  ])('%s', (_name, text, start, end, expected, cursor) => {
    expect(insertAtSelection(text, '{{x}}', start, end)).toEqual({ text: expected, cursor });
  });
});

describe('emailBlockDefaults', () => {
  it('adds one block per palette entry, each under its new id', () => {
    const blocks = emailBlockPalette.map((entry, i) => emailBlockDefaults(entry.type, `id-${i}`));
    expect(blocks.map((b) => [b.id, b.type])).toEqual([
      ['id-0', 'heading'],
      ['id-1', 'text'],
      ['id-2', 'button'],
      ['id-3', 'divider'],
      ['id-4', 'spacer'],
      ['id-5', 'image'],
    ]);
    expect(emailBlockPalette.map((e) => e.label)).toEqual([
      'Título',
      'Texto',
      'Botón',
      'Divisor',
      'Espacio',
      'Imagen',
    ]);
  });

  it('gives each new block its own styles, so editing one leaves the next default alone', () => {
    const first = emailBlockDefaults('heading', 'a');
    first.styles!.fontSize = 40;
    expect(emailBlockDefaults('heading', 'b').styles?.fontSize).toBe(22);
  });

  it('gives a default button the document link, in the e-mail and in WhatsApp', () => {
    const template = { blocks: [emailBlockDefaults('button', 'b')], subject: 's' };
    const link = new DOMParser()
      .parseFromString(renderEmailHtml(template, placeholderPassThroughValues), 'text/html')
      .querySelector('a');
    expect(link?.getAttribute('href')).toBe('{{doc_link}}');
    expect(link?.getAttribute('style')).toContain('color: #FFFFFF;');
    expect(generateWhatsAppText(template, placeholderPassThroughValues)).toBe(
      '[Ver documento]\n👉 \n{{doc_link}}',
    );
  });
});
