import { formatItemPrice, itemChanges, itemFormValues, itemVat, matchesItemSearch } from './itemRules';
import type { Item } from './types';

// Intl separates the amount from the sign with a no-break space.
const plain = (s: string) => s.replace(/\u00a0/g, ' ');

describe('item price display', () => {
  it.each([
    [1234.5, '1234,50 €'],
    [12.5, '12,50 €'],
    [12345.678, '12.345,68 €'],
    [0, '0,00 €'],
    [undefined, '0,00 €'],
    ['abc', '0,00 €'],
    ['12,5', '12,50 €'],
  ])('%s shows as %s', (price, shown) => {
    expect(plain(formatItemPrice(price))).toBe(shown);
  });
});

describe('item search', () => {
  const item: Partial<Item> = { name: 'Diseño web', sku: 'WEB-01', category: 'Servicios' };
  it.each([
    ['', true],
    ['DISEÑO', true],
    ['web-0', true],
    ['servi', true],
    ['hosting', false],
  ])('"%s" → %s', (search, shown) => {
    expect(matchesItemSearch(item, search)).toBe(shown);
  });

  it('an item without SKU or category is matched on its name', () => {
    expect(matchesItemSearch({ name: 'Hora' }, 'hora')).toBe(true);
    expect(matchesItemSearch({}, 'x')).toBe(false);
  });
});

describe('item form', () => {
  it('opens a new item with a blank price, 21 % and "ud."', () => {
    expect(itemFormValues()).toEqual({
      name: '',
      sku: '',
      category: '',
      description: '',
      price: '',
      vatPct: '21',
      unit: 'ud.',
    });
  });

  it('opens a stored item with its values; a stored VAT of 0 shows 0', () => {
    const item: Item = { id: 'i1', name: 'Hora', price: 12.5, vatPct: 0, unit: 'h' };
    expect(itemFormValues(item)).toMatchObject({ name: 'Hora', price: '12.5', vatPct: '0', unit: 'h' });
    expect(itemFormValues({ id: 'i2', name: 'x', price: 1 }).unit).toBe('ud.');
  });

  it.each([
    ['12.5', '', 12.5, 21],
    ['12.5', '0', 12.5, 0],
    ['100', '10', 100, 10],
    ['', '4', 0, 4],
    ['abc', 'x', 0, 21],
    ['12,5', '10', 12.5, 10], // the Spanish decimal comma
    ['1.234,50', '21', 1234.5, 21],
  ])('price "%s" and VAT "%s" save as %s and %s', (price, vatPct, storedPrice, storedVat) => {
    const changes = itemChanges({ ...itemFormValues(), name: 'Hora', price, vatPct });
    expect(changes.price).toBe(storedPrice);
    expect(changes.vatPct).toBe(storedVat);
    expect(changes.active).toBe(true);
  });

  it('saves texts as typed; a cleared unit stays empty', () => {
    const changes = itemChanges({ ...itemFormValues(), name: ' Hora ', unit: '', price: '1' });
    expect(changes).toEqual({
      name: ' Hora ',
      description: '',
      sku: '',
      category: '',
      unit: '',
      price: 1,
      vatPct: 21,
      active: true,
    });
  });

  it('the card shows 21 when the item has no rate', () => {
    expect(itemVat({})).toBe(21);
    expect(itemVat({ vatPct: 0 })).toBe(0);
  });

  it.each<[unknown, number]>([
    ['10', 10],
    ['abc', 21],
    ['', 21],
  ])('a stored rate %j shows as %s', (vatPct, shown) => {
    expect(itemVat({ vatPct } as Partial<Item>)).toBe(shown);
  });
});
