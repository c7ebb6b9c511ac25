// @vitest-environment node
import { optionalText, readEmailTemplates, readInboxContacts, readInboxSettings } from './storedRecords';

describe('optionalText', () => {
  it.each<[unknown, string | undefined]>([
    ['Ana', 'Ana'],
    ['', ''],
    [600112233, '600112233'],
    [true, 'true'],
    [null, undefined],
    [undefined, undefined],
    [{ es: 'Ana' }, undefined],
    [['Ana'], undefined],
  ])('%j reads as %j', (value, read) => {
    expect(optionalText(value)).toBe(read);
  });
});

describe('records as the messages screens read them', () => {
  it('reads a contact phone that is a number as its digits, and a name that is no text as missing', () => {
    expect(readInboxContacts([{ id: 'k', name: { a: 1 }, phone: 34600112233, email: null }])).toEqual([
      { id: 'k', phone: '34600112233' },
    ]);
  });

  it('reads settings texts, and no settings when the record is none', () => {
    expect(readInboxSettings({ id: 'default', companyName: 12, emailSignature: {} })).toEqual({
      id: 'default',
      companyName: '12',
    });
    expect(readInboxSettings(null)).toBeNull();
  });

  it('reads an e-mail template with odd blocks and a numeric WhatsApp text', () => {
    const [template] = readEmailTemplates([
      {
        id: 't',
        name: 5,
        whatsappText: 42,
        theme: { x: 1 },
        blocks: [
          { type: 'heading', content: { x: 1 }, styles: { fontSize: '18', bold: 1 } },
          'no',
          { id: 'b', type: 'text', content: 'Hola' },
        ],
      },
    ]);
    expect(template).toEqual({
      id: 't',
      name: '5',
      subject: '',
      bodyHtml: '',
      bodyText: '',
      whatsappText: '42',
      blocks: [
        { id: 'block-0', type: 'heading', styles: {} },
        { id: 'b', type: 'text', content: 'Hola' },
      ],
    });
    expect(readEmailTemplates([{ id: 't', blocks: 'none' }])[0].blocks).toEqual([]);
  });
});
