// @vitest-environment node
import type { EmailTemplate } from '../../data/records';
import { readRecords } from '../../data/records/tableReaders';
import { wholeEmailTemplates } from './emailTemplateRecords';

/** The templates as inboxApi.emailTemplates.all gives them: read at the door, with a blocks list. */
const served = (list: unknown[]) =>
  readRecords<EmailTemplate>('email_templates', list).map((t) => (t.blocks ? t : { ...t, blocks: [] }));

describe('e-mail templates as the messages screens take them', () => {
  it('reads an e-mail template with odd blocks and a numeric WhatsApp text', () => {
    const [template] = wholeEmailTemplates(
      served([
        {
          id: 't',
          name: 5,
          whatsappText: 42,
          theme: { x: 1 },
          createdAt: 'ayer',
          blocks: [
            { type: 'heading', content: { x: 1 }, styles: { fontSize: 'grande', bold: 1 } },
            'no',
            { id: 'b', type: 'text', content: 'Hola' },
            { id: 'c' },
          ],
        },
      ]),
    );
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
        { id: 'c', type: '' },
      ],
    });
    expect(wholeEmailTemplates(served([{ id: 't', blocks: 'none' }]))[0].blocks).toEqual([]);
  });

  it('leaves out a template stored without a text id', () => {
    expect(wholeEmailTemplates(served([{ id: 7, name: 'x' }, { id: 'k' }])).map((t) => t.id)).toEqual(['k']);
  });
});
