import { catalogLine, emptyLine } from './lines';

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe('emptyLine', () => {
  it.each([
    { name: 'template VAT 0 wins', template: { defaultVat: 0 }, settings: { defaultVat: '10' }, vat: 0 },
    { name: 'template VAT 4', template: { defaultVat: 4 }, settings: null, vat: 4 },
    { name: 'no template: settings text "10"', template: null, settings: { defaultVat: '10' }, vat: 10 },
    { name: 'template without the field', template: {}, settings: { defaultVat: '10' }, vat: 10 },
    { name: 'settings empty text gives 0', template: null, settings: { defaultVat: '' }, vat: 0 },
    { name: 'neither: 21', template: null, settings: {}, vat: 21 },
    { name: 'no settings record: 21', template: undefined, settings: undefined, vat: 21 },
  ])('$name', ({ template, settings, vat }) => {
    const line = emptyLine({ template, settings });
    expect(line).toEqual({
      id: expect.stringMatching(UUID),
      description: '',
      quantity: 1,
      price: 0,
      discountPct: 0,
      vatPct: vat,
      retentionPct: 0,
    });
  });

  it.each([
    { settings: { applyRetentionByDefault: true, defaultRetention: 15 }, retention: 15 },
    { settings: { applyRetentionByDefault: true, defaultRetention: '7' }, retention: 7 },
    { settings: { applyRetentionByDefault: false, defaultRetention: 15 }, retention: 0 },
    { settings: { defaultRetention: 15 }, retention: 0 },
    { settings: { applyRetentionByDefault: true, defaultRetention: 0 }, retention: 0 },
    { settings: { applyRetentionByDefault: true }, retention: 0 },
  ])('retention $retention from $settings', ({ settings, retention }) => {
    expect(emptyLine({ settings }).retentionPct).toBe(retention);
  });

  it('gives every line a fresh id', () => {
    expect(emptyLine({}).id).not.toBe(emptyLine({}).id);
  });
});

describe('catalogLine', () => {
  const item = { name: 'Hora de consultoría', price: 60, vatPct: 10, unit: 'h' };
  it.each([
    { name: 'the item VAT when non-zero', item, template: { defaultVat: 21 }, vat: 10 },
    {
      name: 'an item at 0 % takes the template VAT',
      item: { ...item, vatPct: 0 },
      template: { defaultVat: 4 },
      vat: 4,
    },
    { name: 'item 0 and template 21', item: { ...item, vatPct: 0 }, template: { defaultVat: 21 }, vat: 21 },
    { name: 'item 0 and template 0: 21', item: { ...item, vatPct: 0 }, template: { defaultVat: 0 }, vat: 21 },
    { name: 'settings VAT is not consulted', item: { ...item, vatPct: 0 }, template: null, vat: 21 },
  ])('$name', ({ item: it, template, vat }) => {
    const line = catalogLine(it, { template, settings: { defaultVat: '4' } });
    expect(line).toEqual({
      id: expect.stringMatching(UUID),
      description: 'Hora de consultoría',
      quantity: 1,
      price: 60,
      discountPct: 0,
      unit: 'h',
      vatPct: vat,
      retentionPct: 0,
    });
  });

  it('takes the default retention', () => {
    const settings = { applyRetentionByDefault: true, defaultRetention: 15 };
    expect(catalogLine(item, { settings }).retentionPct).toBe(15);
  });
});
