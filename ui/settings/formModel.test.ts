import {
  FIELDS,
  TAB_FIELDS,
  asSettings,
  buildPatch,
  choiceOptions,
  currencyText,
  fieldText,
  keptAsStored,
  storedText,
} from './formModel';
import type { FormTab } from './types';

describe('what each tab writes', () => {
  it('gives every key to exactly one tab and never writes currency or the logo as a field', () => {
    const all = Object.values(TAB_FIELDS).flat();
    expect(new Set(all).size).toBe(all.length);
    expect(all).not.toContain('currency');
    expect(all).not.toContain('logoBase64');
    for (const name of all) expect(FIELDS[name]?.name).toBe(name);
  });

  it('builds the patch from the visible tab only, plus the logo', () => {
    const form: Record<string, string> = {
      companyName: 'Acme',
      nif: 'B1',
      email: 'a@b.es',
      defaultVat: '21',
      currency: 'USD',
    };
    const patch = buildPatch('company', (n) => form[n] ?? null, 'data:image/png;base64,AA==');
    expect(patch).toEqual({ companyName: 'Acme', nif: 'B1', logoBase64: 'data:image/png;base64,AA==' });
  });

  it('keeps emptied fields as empty text and ignores non-text entries such as files', () => {
    const values: Record<string, unknown> = { email: '', phone: new Blob(['x']), website: 'w' };
    expect(buildPatch('contact', (n) => values[n] ?? null, '')).toEqual({
      email: '',
      website: 'w',
      logoBase64: '',
    });
  });

  it('writes a field the user did not edit as the record holds it, not as its input shows it', () => {
    const record = { companyName: 'Acme', address: 'C/ Mayor 3\n2º B', zip: '28001' };
    const form: Record<string, string> = {
      companyName: 'Acme SL',
      address: 'C/ Mayor 32º B',
      zip: '28001',
      city: '',
    };
    const patch = buildPatch(
      'company',
      (n) => form[n] ?? null,
      '',
      keptAsStored(record, { companyName: 'Acme SL' }),
    );
    expect(patch).toEqual({
      companyName: 'Acme SL',
      address: 'C/ Mayor 3\n2º B',
      zip: '28001',
      city: '',
      logoBase64: '',
    });
  });

  it.each<[FormTab, number]>([
    ['company', 8],
    ['contact', 7],
    ['billing', 8],
    ['communications', 7],
  ])('%s writes its %i keys when every field is in the form', (tab, size) => {
    const patch = buildPatch(tab, () => 'x', '');
    expect(Object.keys(patch).sort()).toEqual([...TAB_FIELDS[tab], 'logoBase64'].sort());
    expect(TAB_FIELDS[tab]).toHaveLength(size);
  });
});

describe('what a field shows', () => {
  it.each<[string, unknown, string]>([
    ['invoicePrefix', undefined, 'FAC'],
    ['invoicePrefix', '', 'FAC'],
    ['invoicePrefix', 'F-', 'F-'],
    ['quotePrefix', undefined, 'PRE'],
    ['numberingType', undefined, 'yearly'],
    ['numberingType', 'continuous', 'continuous'],
    ['whatsappLinkTarget', null, 'web'],
    ['whatsappLinkTarget', 'app', 'app'],
    ['companyName', undefined, ''],
    ['defaultVat', 21, '21'],
    ['defaultVat', 0, '0'],
    ['companyName', true, 'true'],
    ['companyName', { a: 1 }, '{"a":1}'],
  ])('%s stored as %j shows %j', (name, stored, shown) => {
    expect(fieldText({ [name]: stored }, name)).toBe(shown);
  });

  it('shows the stored currency or EUR', () => {
    expect(currencyText({})).toBe('EUR');
    expect(currencyText({ currency: 'USD' })).toBe('USD');
  });

  it('turns any stored value into text without throwing', () => {
    const cyclic: Record<string, unknown> = {};
    cyclic.self = cyclic;
    expect(storedText(cyclic)).toBe('');
    expect(storedText([1, 2])).toBe('[1,2]');
  });

  it('reads a missing or malformed record as empty', () => {
    expect(asSettings(null)).toEqual({});
    expect(asSettings(undefined)).toEqual({});
    expect(asSettings([1])).toEqual({});
    expect(asSettings('x')).toEqual({});
    expect(asSettings({ companyName: 'A' })).toEqual({ companyName: 'A' });
  });
});

describe('choice options', () => {
  const numbering = FIELDS.numberingType;

  it('offers the known choices for a known or empty value', () => {
    expect(choiceOptions(numbering, 'continuous').map((o) => o.value)).toEqual(['yearly', 'continuous']);
    expect(choiceOptions(numbering, '')).toHaveLength(2);
  });

  it('keeps an unknown stored value selectable so a save does not replace it', () => {
    expect(choiceOptions(numbering, 'monthly').map((o) => o.value)).toEqual([
      'yearly',
      'continuous',
      'monthly',
    ]);
  });
});
