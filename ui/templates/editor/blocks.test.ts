import {
  appendBlock,
  blockLabel,
  changeBlockStyles,
  coordShown,
  moveBlock,
  removeBlock,
  setBlockCoord,
} from './blocks';
import type { LayoutBlock } from '../types';

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
const fixed = (): LayoutBlock[] =>
  ['header', 'client', 'lines', 'totals', 'footer'].map((type) => ({ id: type, type }));
const types = (layout: LayoutBlock[]) => layout.map((b) => b.type);

describe('appendBlock', () => {
  it.each([
    [
      'text',
      {
        type: 'text',
        content: 'Nuevo Título',
        positioning: 'relative',
        coords: { x: 20, y: 20, w: 100 },
        styles: { fontSize: 'lg', bold: true, color: 'primary', align: 'left' },
      },
    ],
    [
      'separator',
      {
        type: 'separator',
        positioning: 'relative',
        coords: { x: 20, y: 20, w: 100 },
        styles: { height: 'md', line: false },
      },
    ],
    ['pagebreak', { type: 'pagebreak', positioning: 'relative', coords: { x: 20, y: 20, w: 100 } }],
  ] as const)('puts a new %s block after the footer, at the end', (kind, expected) => {
    const layout = fixed();
    const added = appendBlock(layout, kind);
    expect(types(added)).toEqual([...types(layout), kind]);
    const { id, ...rest } = added[5];
    expect(rest).toEqual(expected);
    expect(id).toMatch(UUID);
    expect(layout).toHaveLength(5);
  });

  it('gives every added block its own id and its own coordinates', () => {
    const twice = appendBlock(appendBlock([], 'text'), 'text');
    expect(twice[0].id).not.toBe(twice[1].id);
    expect(twice[0].coords).not.toBe(twice[1].coords);
  });
});

describe('moveBlock', () => {
  it.each([
    ['up from the second row', 1, -1, ['client', 'header', 'lines', 'totals', 'footer']],
    ['down from the first row', 0, 1, ['client', 'header', 'lines', 'totals', 'footer']],
    ['down from the fourth row', 3, 1, ['header', 'client', 'lines', 'footer', 'totals']],
    ['up from the first row: nothing', 0, -1, ['header', 'client', 'lines', 'totals', 'footer']],
    ['down from the last row: nothing', 4, 1, ['header', 'client', 'lines', 'totals', 'footer']],
  ] as const)('swaps with the neighbour %s', (_, index, by, expected) => {
    const layout = fixed();
    expect(types(moveBlock(layout, index, by))).toEqual(expected);
    expect(types(layout)).toEqual(['header', 'client', 'lines', 'totals', 'footer']);
  });

  it('moves blocks that share an id or have none by their place', () => {
    const layout = [
      { type: 'text', content: 'a' },
      { type: 'text', content: 'b' },
    ] as LayoutBlock[];
    expect(moveBlock(layout, 1, -1).map((b) => b.content)).toEqual(['b', 'a']);
  });
});

describe('removeBlock', () => {
  it.each([
    ['a fixed block', 2, ['header', 'client', 'totals', 'footer']],
    ['the last block', 4, ['header', 'client', 'lines', 'totals']],
    ['nothing outside the list', 9, ['header', 'client', 'lines', 'totals', 'footer']],
  ])('removes %s at once', (_, index, expected) => {
    expect(types(removeBlock(fixed(), index))).toEqual(expected);
  });

  it('removes only the one of two blocks with the same id', () => {
    const twin = { id: 'same', type: 'text' };
    expect(removeBlock([twin, { ...twin, content: 'kept' }], 0)).toEqual([{ ...twin, content: 'kept' }]);
  });
});

describe('changing a block', () => {
  it('keeps the blocks it does not change as they were', () => {
    const layout = appendBlock(fixed(), 'text');
    const changed = changeBlockStyles(layout, 5, { bold: false });
    expect(changed[5].styles).toEqual({ fontSize: 'lg', bold: false, color: 'primary', align: 'left' });
    changed.slice(0, 5).forEach((block, i) => expect(block).toBe(layout[i]));
  });

  it.each([
    ['x of a block at 20, 20', { x: 20, y: 20, w: 100 }, 'x', 35.5, { x: 35.5, y: 20, w: 100 }],
    ['y of a block without coordinates', undefined, 'y', 40, { y: 40 }],
    ['an emptied x', { x: 20, y: 30 }, 'x', Number.NaN, { x: 0, y: 30 }],
  ] as const)('sets %s, leaving the rest', (_, coords, axis, value, expected) => {
    const layout = [{ id: 't', type: 'text', coords }] as LayoutBlock[];
    expect(setBlockCoord(layout, 0, axis, value)[0].coords).toEqual(expected);
  });

  it.each([
    [{ x: 12, y: 3 }, 12],
    [undefined, 0],
    [{ x: 'doce' }, 0],
    [{ x: null }, 0],
  ])('shows the coordinate %j as %d', (coords, shown) => {
    expect(coordShown({ id: 't', type: 'text', coords } as unknown as LayoutBlock, 'x')).toBe(shown);
  });
});

describe('blockLabel', () => {
  it.each([
    ['header', 'Cabecera (Logo/Empresa)'],
    ['client', 'Datos del Cliente'],
    ['lines', 'Líneas (Tabla)'],
    ['totals', 'Totales e Impuestos'],
    ['footer', 'Pie (Notas/Banco)'],
    ['text', 'Texto'],
    ['separator', 'Separador'],
    ['pagebreak', 'Salto Pág'],
    ['chart', 'Salto Pág'],
    [undefined, 'Salto Pág'],
  ])('labels %s as "%s"', (type, label) => {
    expect(blockLabel(type)).toBe(label);
  });
});
