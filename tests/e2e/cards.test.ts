// Record cards with long texts: on hover the name ends before the actions,
// and the item card's footer stays on one line.
import { beforeAll, describe, expect, it } from 'vitest';
import { storedContact } from '../helpers/records';
import { useApp } from './support';

const app = useApp('/');

const LONG_NAME = 'Distribuciones y Servicios Integrales del Mediterráneo Oriental S.L.';
const LONG_CATEGORY = 'Mobiliario de oficina ergonómico y accesorios de escritorio';

beforeAll(async () => {
  await app.api.put('contacts', storedContact('c-long', { name: LONG_NAME, nif: 'B12345678' }));
  await app.api.put('items', {
    id: 'i-long',
    name: LONG_NAME,
    category: LONG_CATEGORY,
    price: 10,
    vatPct: 21,
  });
});

describe.each([
  ['/contacts', 'contact-card'],
  ['/items', 'item-card'],
])('a card on %s', (path, testId) => {
  it('keeps a long name clear of the hover actions', async () => {
    await app.ui.open(path);
    const card = app.ui.card(testId, LONG_NAME);
    await card.hover();
    const name = (await card.getByRole('heading', { name: LONG_NAME }).boundingBox())!;
    const actions = (await card.locator('.ct-actions').boundingBox())!;
    expect(name.x + name.width).toBeLessThanOrEqual(actions.x);
  });
});

it('keeps the item footer on one line with a long category', async () => {
  await app.ui.open('/items');
  const card = app.ui.card('item-card', LONG_NAME);
  await card.hover();
  // One line: every part of the footer is centred on the same height.
  const centres = await card.locator('.ct-card__foot > *').evaluateAll((parts) =>
    parts.map((p) => {
      const box = p.getBoundingClientRect();
      return box.top + box.height / 2;
    }),
  );
  expect(new Set(centres.map(Math.round)).size).toBe(1);
  const vat = (await card.getByText('IVA 21%').boundingBox())!;
  expect(vat.height).toBeLessThan(24);
});
