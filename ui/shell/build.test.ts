import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

// The host page is what the window loads first; its shape is fixed.
describe('host page', () => {
  const html = readFileSync(resolve(__dirname, '../index.html'), 'utf8');

  it.each([
    ['Spanish language', /<html lang="es">/],
    ['product title', /<title>Brenvaldo Ostrel<\/title>/],
    [
      'web-font style sheet',
      /fonts\.googleapis\.com\/css2\?family=Inter:wght@300;400;500;600;700&display=swap/,
    ],
    ['one inline style with the nonce placeholder', /<style nonce="__BRENVALDO_STYLE_NONCE__">/],
    ['main module', /<script type="module" src="\/shell\/main.tsx"><\/script>/],
    ['empty root element', /<div id="root"><\/div>/],
  ])('has the %s', (_name, pattern) => {
    expect(html).toMatch(pattern);
  });

  it('has exactly one inline style element', () => {
    expect(html.match(/<style/g)).toHaveLength(1);
  });
});
