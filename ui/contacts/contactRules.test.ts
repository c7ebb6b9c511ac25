import {
  avatarLetter,
  contactChanges,
  contactFormValues,
  duplicateContact,
  matchesContactSearch,
  newThreadFor,
} from './contactRules';
import type { Contact } from '../data/records';

const ana: Contact = { id: 'c1', type: 'client', name: 'ana lópez', email: 'ana@taller.es' };

describe('contact search', () => {
  it.each([
    ['empty search shows all', ana, '', true],
    ['capitals find small letters in the name', ana, 'LÓPEZ', true],
    ['capitals find small letters in the e-mail', ana, 'TALLER', true],
    ['no match', ana, 'pérez', false],
    ['no e-mail: matched on the name only', { id: 'c2', type: 'client', name: 'Bar Pepe' }, 'pepe', true],
    ['no e-mail, no name match', { id: 'c2', type: 'client', name: 'Bar Pepe' }, '@', false],
    ['a record without a name does not crash', { id: 'c3', email: 'x@y.es' }, 'x@', true],
    ['a record with nothing at all', { id: 'c4' }, 'a', false],
  ] as [string, Partial<Contact>, string, boolean][])('%s', (_name, contact, search, shown) => {
    expect(matchesContactSearch(contact, search)).toBe(shown);
  });
});

describe('contact form', () => {
  it('opens blank for a new contact with "España" as country', () => {
    expect(contactFormValues()).toEqual({
      name: '',
      nif: '',
      email: '',
      phone: '',
      address: '',
      city: '',
      zip: '',
      province: '',
      country: 'España',
      notes: '',
    });
  });

  it('offers "España" again when the stored country is empty, and keeps a stored one', () => {
    expect(contactFormValues({ ...ana, country: '' }).country).toBe('España');
    expect(contactFormValues({ ...ana, country: 'Portugal' }).country).toBe('Portugal');
  });

  it('saves every field as typed, blanks as empty texts, with the page kind', () => {
    const values = { ...contactFormValues(), name: '  Ana  ', country: '' };
    expect(contactChanges(values, 'supplier', 42)).toEqual({
      name: '  Ana  ',
      nif: '',
      email: '',
      phone: '',
      address: '',
      city: '',
      zip: '',
      province: '',
      country: '',
      notes: '',
      type: 'supplier',
      updatedAt: 42,
    });
  });
});

describe('duplicate and thread', () => {
  it('appends " (Copia)" once per copy and keeps every other field', () => {
    const stored = { ...ana, nif: 'B123', extra: 'kept', createdAt: 1, updatedAt: 1 };
    const copy = duplicateContact(stored, 'c9', 50, 'client');
    expect(copy).toEqual({ ...stored, id: 'c9', name: 'ana lópez (Copia)', createdAt: 50, updatedAt: 50 });
    expect(duplicateContact(copy, 'c10', 60, 'client').name).toBe('ana lópez (Copia) (Copia)');
  });

  it('a new thread carries the contact id, kind and name', () => {
    expect(newThreadFor(ana, 't1', 7, 'client')).toEqual({
      id: 't1',
      partyId: 'c1',
      partyType: 'client',
      title: 'ana lópez',
      createdAt: 7,
      updatedAt: 7,
    });
  });

  it.each([
    ['ana', 'A'],
    ['élite', 'É'],
    ['', '?'],
  ])('avatar of "%s" is "%s"', (name, letter) => {
    expect(avatarLetter({ name })).toBe(letter);
  });
});
