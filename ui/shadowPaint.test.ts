// The window paints its pages on the CPU, where WebKit blurs a box shadow of
// a blur radius below 4 px some ten times slower than one of 4 px or more:
// eleven cards with a 1–3 px shadow took the dashboard's repaint from 16 ms
// to 180 ms, and a card under the pointer at start-up held the page up for
// a third of a second. Every shadow of the style sheets therefore has no
// blur or a blur of at least 4 px.
import { readFileSync } from 'node:fs';
import { dirname, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { slowShadowLayers } from './shadowPaint';
import { uiFiles } from './uiFiles';

const UI = dirname(fileURLToPath(import.meta.url));

describe('slowShadowLayers', () => {
  it.each([
    ['0 1px 2px rgba(0, 0, 0, 0.05)', ['0 1px 2px rgba(0, 0, 0, 0.05)']],
    ['0 1px 3px rgb(0 0 0 / 6%), 0 1px 4px #0001', ['0 1px 3px rgb(0 0 0 / 6%)']],
    ['0 1px 0.5px red', ['0 1px 0.5px red']],
    ['inset 0 1px 1px #000', ['inset 0 1px 1px #000']],
    ['0 1px 4px rgba(0, 0, 0, 0.08)', []],
    ['0 0 0 2px var(--accent-blue-soft)', []],
    ['0 1px 0 #000', []],
    ['0 4px 12px -2px rgba(59, 130, 246, 0.18)', []],
    ['none', []],
  ])('%s', (value, slow) => {
    expect(slowShadowLayers(value)).toEqual(slow);
  });
});

describe('the style sheets', () => {
  it('blur no shadow by less than 4 px', () => {
    const found: string[] = [];
    for (const file of uiFiles(UI, (name) => name.endsWith('.css'))) {
      const css = readFileSync(file, 'utf8').replace(/\/\*[\s\S]*?\*\//g, '');
      for (const [, value] of css.matchAll(/box-shadow\s*:([^;}]*)/g))
        for (const layer of slowShadowLayers(value))
          found.push(`${relative(UI, file).split(sep).join('/')}: ${layer}`);
    }
    expect(found).toEqual([]);
  });
});
