import { loadWhatsAppRenderer } from '../../messages';
import type { EmailTemplate } from '../../data/records';
import { issuedInvoice } from '../payments/testing';
import type { Document } from '../types';
import {
  documentMessageVariables,
  fixedDocumentText,
  sendingTemplate,
  whatsAppText,
  type SendingSettings,
} from './messageTexts';

const invoice = issuedInvoice({ id: 'doc-1', number: 'F2026-007', date: '2026-03-05', contactId: 'c-1' });
const ana = { id: 'c-1', type: 'client' as const, name: 'Ana Ruiz' };

function template(fields: Partial<EmailTemplate>): EmailTemplate {
  return { id: 't', name: 'Aviso', subject: '', bodyHtml: '', bodyText: '', blocks: [], ...fields };
}

describe('documentMessageVariables', () => {
  it('gives the seven variables in the order they are filled in', () => {
    expect(Object.keys(documentMessageVariables(invoice, ana, null))).toEqual([
      'cliente_nombre',
      'doc_numero',
      'doc_total',
      'doc_fecha',
      'doc_link',
      'company_name',
      'logo_url',
    ]);
  });

  it.each<[string, Partial<Document>, SendingSettings | null, Record<string, string>]>([
    [
      'no settings: "€", the company placeholder name, no link, no logo',
      {},
      null,
      {
        cliente_nombre: 'Ana Ruiz',
        doc_numero: 'F2026-007',
        doc_total: '121.00 €',
        doc_fecha: '5/3/2026',
        doc_link: '',
        company_name: 'Nuestra Empresa',
        logo_url: '',
      },
    ],
    [
      'the settings’ currency, company, logo and viewer address',
      { grandTotal: 1234.5 },
      {
        currency: 'EUR',
        companyName: 'Taller Ostrel',
        logo: 'data:image/png;base64,AAAA',
        documentLinkBase: 'https://docs.example/',
      },
      {
        cliente_nombre: 'Ana Ruiz',
        doc_numero: 'F2026-007',
        doc_total: '1234.50 EUR',
        doc_fecha: '5/3/2026',
        doc_link: 'https://docs.example/view/doc-1',
        company_name: 'Taller Ostrel',
        logo_url: 'data:image/png;base64,AAAA',
      },
    ],
    [
      'an empty company name and currency count as none; no date gives an empty date',
      { date: '', number: '' },
      { currency: '', companyName: '' },
      {
        cliente_nombre: 'Ana Ruiz',
        doc_numero: '',
        doc_total: '121.00 €',
        doc_fecha: '',
        doc_link: '',
        company_name: 'Nuestra Empresa',
        logo_url: '',
      },
    ],
  ])('%s', (_name, changes, settings, expected) => {
    expect(documentMessageVariables({ ...invoice, ...changes }, ana, settings)).toEqual(expected);
  });
});

describe('fixedDocumentText', () => {
  it.each([
    [
      'invoice' as const,
      null,
      'Hola Ana Ruiz,\n\nTe enviamos la factura F2026-007 por importe de 121.00 €.\n\nGracias.',
    ],
    [
      'quote' as const,
      { currency: 'EUR' },
      'Hola Ana Ruiz,\n\nTe enviamos la presupuesto F2026-007 por importe de 121.00 EUR.\n\nGracias.',
    ],
  ])('%s', (kind, settings, expected) => {
    expect(fixedDocumentText(kind, invoice, ana, settings)).toBe(expected);
  });
});

describe('sendingTemplate', () => {
  const first = template({ id: 'a', name: 'Recordatorio' });
  const pro = template({ id: 'b', name: 'Factura Pro' });
  it.each([
    ['the one named "Factura Pro", even when second', [first, pro], 'b'],
    ['else the first', [first, template({ id: 'c', name: 'factura pro' })], 'a'],
    ['none without templates', [], undefined],
  ])('%s', (_name, list, expected) => {
    expect(sendingTemplate(list)?.id).toBe(expected);
  });
});

describe('whatsAppText', () => {
  const fixed = 'texto fijo';
  const text = (tpl: EmailTemplate | undefined, clientName = 'Ana Ruiz') =>
    whatsAppText(
      tpl,
      documentMessageVariables(invoice, { ...ana, name: clientName }, null),
      fixed,
      loadWhatsAppRenderer,
    );

  it.each<[string, EmailTemplate | undefined, string, string]>([
    ['no template: the fixed text', undefined, 'Ana Ruiz', fixed],
    [
      'its own text: the seven filled, any other placeholder kept, nothing trimmed',
      template({ whatsappText: ' Hola {{cliente_nombre}}: {{doc_numero}} {{numero}} {{cliente_nombre}}\n' }),
      'Ana Ruiz',
      ' Hola Ana Ruiz: F2026-007 {{numero}} Ana Ruiz\n',
    ],
    [
      'a "$&" or "$1" in a value is written as it is',
      template({ whatsappText: 'Hola {{cliente_nombre}}' }),
      'Caja $& Ahorro $1 $$',
      'Hola Caja $& Ahorro $1 $$',
    ],
    [
      'a value that looks like a variable is not filled again',
      template({ whatsappText: '{{cliente_nombre}} / {{doc_numero}}' }),
      '{{doc_numero}}',
      '{{doc_numero}} / F2026-007',
    ],
    [
      'no text of its own: the text of its blocks',
      template({
        whatsappText: '',
        blocks: [
          { id: 'h', type: 'heading', content: 'Factura lista' },
          { id: 't', type: 'text', content: 'Hola {{cliente_nombre}}, total {{doc_total}}' },
        ],
      }),
      'Ana Ruiz',
      '*FACTURA LISTA*\n\nHola Ana Ruiz, total 121.00 €',
    ],
  ])('%s', async (_name, tpl, clientName, expected) => {
    expect(await text(tpl, clientName)).toBe(expected);
  });
});
