import {
  countByStatus,
  filterCommunications,
  filterInboxRows,
  inboxRows,
  makeSearchKeys,
  messageForChannel,
  newestFirst,
  openAction,
  type Communication,
  type CommunicationFilters,
  type InboxContact,
} from './communications';
import type { Contact } from '../../data/records';
import { readRecords } from '../../data/records/tableReaders';

/** Contacts as the inbox reads them, at the records' door. */
const readInboxContacts = (list: unknown[]) => readRecords<Contact>('contacts', list);

function comm(id: string, fields: Partial<Communication> = {}): Communication {
  return {
    id,
    type: 'email',
    subject: '',
    content: '',
    status: 'draft',
    contactId: 'ana',
    date: 0,
    ...fields,
  };
}

const ana: InboxContact = {
  id: 'ana',
  name: 'Ana Ruiz',
  email: 'ana@cliente.example',
  phone: '+34 600 11 22 33',
};
const contacts = new Map([[ana.id, ana]]);

describe('newestFirst', () => {
  it('orders by date, newest first, ties by updatedAt, then as stored', () => {
    const list = [
      comm('old', { date: 100 }),
      comm('new', { date: 300 }),
      comm('tie-a', { date: 200 }),
      comm('tie-b', { date: 200, updatedAt: 5 }),
      comm('tie-c', { date: 200 }),
      comm('none', { date: undefined as unknown as number }),
    ];
    expect(newestFirst(list).map((c) => c.id)).toEqual(['new', 'tie-b', 'tie-a', 'tie-c', 'old', 'none']);
  });

  it.each([
    [
      'in order',
      [comm('c', { date: 3 }), comm('b', { date: 2, updatedAt: 9 }), comm('a', { date: 2 })],
      'cba',
    ],
    ['out of order by a tie only', [comm('a', { date: 2 }), comm('b', { date: 2, updatedAt: 9 })], 'ba'],
    [
      'out of order at the end',
      [comm('b', { date: 2 }), comm('a', { date: 1 }), comm('c', { date: 3 })],
      'cba',
    ],
  ])('answers a new list, %s', (_, list, ids) => {
    const ordered = newestFirst(list);
    expect(ordered).not.toBe(list);
    expect(ordered.map((c) => c.id).join('')).toBe(ids);
  });
});

describe('filterCommunications', () => {
  const list = [
    comm('1', { subject: 'Factura pendiente', status: 'pending' }),
    comm('2', { type: 'whatsapp', content: 'Hola, te escribo', status: 'sent' }),
    comm('3', { contactId: 'gone', content: 'Presupuesto ANA' }),
  ];
  const all: CommunicationFilters = { search: '', channel: 'all', status: 'all' };
  it.each([
    ['no filter', all, ['1', '2', '3']],
    ['the channel', { ...all, channel: 'whatsapp' }, ['2']],
    ['the status', { ...all, status: 'pending' }, ['1']],
    ['the contact name, any case', { ...all, search: 'RUIZ' }, ['1', '2']],
    ['the subject', { ...all, search: 'pendiente' }, ['1']],
    ['the content', { ...all, search: 'escribo' }, ['2']],
    ['a deleted contact only by subject or content', { ...all, search: 'ana' }, ['1', '2', '3']],
    ['all three at once', { search: 'ana', channel: 'email', status: 'draft' }, ['3']],
  ] as [string, CommunicationFilters, string[]][])('by %s', (_name, filters, expected) => {
    expect(filterCommunications(list, contacts, filters).map((c) => c.id)).toEqual(expected);
  });

  it('counts every status whatever the filters', () => {
    expect(countByStatus([...list, comm('4', { status: 'archived' })])).toEqual({
      draft: 1,
      pending: 1,
      sent: 1,
    });
  });
});

describe('messageForChannel', () => {
  const settings = { whatsappInvoiceTemplate: 'Hola {{nombre}}', emailSignature: 'Ana\nTaller' };
  it.each([
    ['WhatsApp with a template', 'whatsapp', settings, 'Hola {{nombre}}'],
    ['e-mail with a signature', 'email', settings, '\n\nAna\nTaller'],
    ['WhatsApp without a template', 'whatsapp', {}, ''],
    ['e-mail without settings', 'email', null, ''],
  ] as const)('%s', (_name, channel, s, expected) => {
    expect(messageForChannel(channel, s)).toBe(expected);
  });
});

describe('openAction', () => {
  it.each([
    [
      'e-mail with subject and signature',
      comm('1', { subject: 'Factura 7', content: 'Hola Ana' }),
      { emailSignature: 'Taller', companyName: 'Taller SL' },
      'mailto:ana@cliente.example?subject=Factura%207&body=Hola%20Ana%0A%0ATaller',
    ],
    [
      'e-mail without subject takes the company name',
      comm('1', { content: 'x' }),
      { companyName: 'Taller SL' },
      'mailto:ana@cliente.example?subject=Taller%20SL&body=x',
    ],
    ['e-mail with neither', comm('1', { content: 'x' }), {}, 'mailto:ana@cliente.example?subject=&body=x'],
    [
      'WhatsApp, web when unset, variables filled, others kept',
      comm('2', { type: 'whatsapp', content: '{{nombre}} {{nombre}} {{empresa}} {{numero}} {{total}}' }),
      { companyName: 'Taller' },
      'https://web.whatsapp.com/send?phone=34600112233&text=Ana%20Ruiz%20Ana%20Ruiz%20Taller%20%7B%7Bnumero%7D%7D%20%7B%7Btotal%7D%7D',
    ],
    [
      'WhatsApp with the app target',
      comm('2', { type: 'whatsapp', content: 'Hola' }),
      { whatsappLinkTarget: 'app' },
      'https://wa.me/34600112233?text=Hola',
    ],
  ])('%s', (_name, communication, settings, url) => {
    expect(openAction(communication, ana, settings)).toMatchObject({ url });
  });

  it.each([
    ['email', { ...ana, email: '' }, 'Este contacto no tiene email'],
    ['email', { ...ana, email: 'eve@example.com?bcc=spy@evil.test' }, 'Este contacto no tiene email'],
    ['whatsapp', { ...ana, phone: undefined }, 'Este contacto no tiene teléfono'],
    ['whatsapp', { ...ana, phone: '' }, 'Este contacto no tiene teléfono'],
    ['whatsapp', { ...ana, phone: 'no tiene' }, 'Este contacto no tiene teléfono'],
    ['whatsapp', { ...ana, phone: ' - ' }, 'Este contacto no tiene teléfono'],
    ['whatsapp', { ...ana, phone: '+( )' }, 'Este contacto no tiene teléfono'],
    // A stored truth value or object, as the inbox reads its contacts.
    ['whatsapp', readInboxContacts([{ ...ana, phone: true }])[0], 'Este contacto no tiene teléfono'],
    [
      'whatsapp',
      readInboxContacts([{ ...ana, phone: { n: 600112233 } }])[0],
      'Este contacto no tiene teléfono',
    ],
  ] as const)('refuses %s to a contact without the address', (type, contact, message) => {
    expect(openAction(comm('1', { type, content: 'x' }), contact, {})).toEqual({ kind: 'error', message });
  });

  it('does nothing for a deleted contact', () => {
    expect(openAction(comm('1'), undefined, {})).toBeNull();
  });
});

describe('makeSearchKeys', () => {
  const list = [comm('a', { subject: 'Factura' }), comm('b', { content: 'Presupuesto' }), comm('c')];

  it('makes the keys of the rows it reaches and answers where it stopped', () => {
    const rows = inboxRows(list, contacts);
    let budget = 2;
    expect(makeSearchKeys(rows, 0, () => budget-- > 0)).toBe(2);
    expect(makeSearchKeys(rows, 2, () => true)).toBe(3);
    expect(rows.map((r) => r.keys)).toEqual([
      ['ana ruiz', 'factura', ''],
      ['ana ruiz', '', 'presupuesto'],
      ['ana ruiz', '', ''],
    ]);
  });

  it('leaves the search answering as with keys made at the search', () => {
    const ahead = inboxRows(list, contacts);
    makeSearchKeys(ahead, 0, () => true);
    const filters: CommunicationFilters = { search: 'PRESU', channel: 'all', status: 'all' };
    expect(filterInboxRows(ahead, filters)).toEqual(filterInboxRows(inboxRows(list, contacts), filters));
    expect(filterInboxRows(ahead, filters).map((r) => r.communication.id)).toEqual(['b']);
  });
});
