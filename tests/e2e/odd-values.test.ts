// Records whose members hold values of another type, as a JSON restore may
// store them: every member a screen reads holds a number, a truth value, an
// object or a list where its shape says otherwise. Each screen, the document
// editor and the template editor are still drawn instead of the error card.
import { beforeAll, describe, expect, it } from 'vitest';
import type { HostRecord } from '../../ui/data/testing/hostApi';
import { useApp } from './support';

const app = useApp('/settings');
const CRASH = 'Ha ocurrido un error inesperado';

/** The members of each table that the screens read, but for the id. */
const MEMBERS: Record<string, string[]> = {
  contacts: [
    'name',
    'nif',
    'email',
    'phone',
    'address',
    'city',
    'zip',
    'province',
    'country',
    'notes',
    'createdAt',
    'updatedAt',
  ],
  items: ['name', 'description', 'sku', 'category', 'price', 'vatPct', 'unit', 'active', 'type'],
  documents: [
    'number',
    'date',
    'dueDate',
    'status',
    'templateId',
    'notes',
    'internalNotes',
    'baseTotal',
    'vatTotal',
    'retentionTotal',
    'grandTotal',
    'paidAmount',
    'paidDate',
    'quoteId',
    'contactName',
    'createdAt',
    'updatedAt',
  ],
  lines: ['id', 'description', 'quantity', 'price', 'unit', 'vatPct', 'discountPct', 'retentionPct'],
  recurring: ['name', 'frequency', 'nextRun', 'lastRun', 'active', 'defaultTemplateId', 'notes', 'createdAt'],
  expenses: [
    'date',
    'category',
    'concept',
    'amount',
    'vatPct',
    'vatAmount',
    'total',
    'paymentMethod',
    'attachment',
    'paid',
    'deductible',
  ],
  payments: ['date', 'amount', 'method', 'reference', 'createdAt', 'updatedAt'],
  templates: ['name', 'isDefault', 'defaultVat', 'defaultNotes', 'tags', 'config'],
  communications: ['type', 'subject', 'content', 'status', 'date', 'updatedAt'],
  emailTemplates: ['name', 'subject', 'bodyHtml', 'bodyText', 'theme', 'whatsappText', 'updatedAt'],
  blocks: ['id', 'type', 'content', 'href', 'styles'],
  settings: [
    'companyName',
    'legalName',
    'nif',
    'address',
    'zip',
    'city',
    'email',
    'phone',
    'website',
    'logoBase64',
    'logo',
    'defaultVat',
    'defaultRetention',
    'applyRetentionByDefault',
    'currency',
    'iban',
    'legalTerms',
    'invoicePrefix',
    'numberingType',
    'emailSignature',
    'whatsappLinkTarget',
    'whatsappInvoiceTemplate',
  ],
};

/** A record whose every named member holds the value. */
function holding(value: unknown, members: string[], fixed: Record<string, unknown> = {}): HostRecord {
  const record: Record<string, unknown> = {};
  for (const member of members) record[member] = value;
  return { ...record, ...fixed } as HostRecord;
}

/** Every table a screen reads, each with records of the odd value. */
function oddBook(value: unknown): Record<string, HostRecord[]> {
  const line = holding(value, MEMBERS.lines);
  // One document tied to the odd client with odd lines, one odd throughout.
  const documents = (prefix: string) => [
    holding(value, MEMBERS.documents, { id: `${prefix}-a`, contactId: 'c-odd', lines: [line, value] }),
    holding(value, [...MEMBERS.documents, 'contactId', 'lines'], { id: `${prefix}-b` }),
  ];
  const models = (prefix: string) => [
    holding(value, MEMBERS.recurring, { id: `${prefix}-a`, contactId: 'c-odd', lines: [line] }),
    holding(value, [...MEMBERS.recurring, 'contactId', 'lines', 'updatedAt'], { id: `${prefix}-b` }),
  ];
  return {
    settings: [holding(value, MEMBERS.settings, { id: 'default' })],
    contacts: [
      holding(value, MEMBERS.contacts, { id: 'c-odd', type: 'client' }),
      holding(value, MEMBERS.contacts, { id: 's-odd', type: 'supplier' }),
      holding(value, [...MEMBERS.contacts, 'type'], { id: 'x-odd' }),
    ],
    items: [holding(value, MEMBERS.items, { id: 'i-odd' })],
    invoices: documents('inv'),
    quotes: documents('quo'),
    recurring_invoices: models('ri'),
    recurring_quotes: models('rq'),
    expenses: [
      holding(value, MEMBERS.expenses, { id: 'e-a', supplierId: 's-odd' }),
      holding(value, [...MEMBERS.expenses, 'supplierId'], { id: 'e-b' }),
    ],
    payments: [holding(value, MEMBERS.payments, { id: 'p-odd', invoiceId: 'inv-a' })],
    templates: [
      holding(value, MEMBERS.templates, { id: 't-inv', type: 'invoice' }),
      holding(value, MEMBERS.templates, { id: 't-quo', type: 'quote' }),
    ],
    communications: [
      holding(value, MEMBERS.communications, { id: 'm-a', contactId: 'c-odd' }),
      holding(value, [...MEMBERS.communications, 'contactId'], { id: 'm-b' }),
    ],
    email_templates: [
      holding(value, MEMBERS.emailTemplates, { id: 'et-a', blocks: [holding(value, MEMBERS.blocks), value] }),
      holding(value, [...MEMBERS.emailTemplates, 'blocks'], { id: 'et-b' }),
    ],
  };
}

const SCREENS = [
  '/',
  '/invoices',
  '/invoices/inv-a',
  '/invoices/inv-b',
  '/quotes',
  '/quotes/quo-a',
  '/quotes/quo-b',
  '/contacts',
  '/suppliers',
  '/expenses',
  '/templates',
  '/items',
  '/inbox',
  '/settings',
  '/settings/email-templates',
  '/settings/email-templates/et-a',
  '/settings/email-templates/et-b',
  '/import',
];

const ODD_VALUES: [string, unknown][] = [
  ['a number', 42],
  ['a truth value', true],
  ['an object', { text: 'raro' }],
  ['a list', ['raro']],
];

/** The screen has drawn its content (the page's main region holds something) and no error card. */
async function expectDrawn(path: string): Promise<void> {
  const main = app.page.getByRole('main').first();
  await expect.poll(async () => (await main.innerText()).trim().length > 0, { timeout: 10_000 }).toBe(true);
  // Lists and records arrive after the first frame: give them the time to come.
  await app.page.waitForTimeout(300);
  expect(await app.page.getByText(CRASH).count(), path).toBe(0);
}

describe.each(ODD_VALUES)('with every member read holding %s', (_name, value) => {
  // Every value's book has the same ids, so each one replaces the one before.
  beforeAll(() => app.api.seed(oddBook(value)));

  it.each(SCREENS)('%s is drawn', async (path) => {
    await app.ui.open(path);
    await expectDrawn(path);
  });

  it('the recurring tabs are drawn', async () => {
    for (const path of ['/invoices', '/quotes']) {
      await app.ui.open(path);
      await app.ui.click('Recurrentes');
      await app.page.getByPlaceholder('Buscar plantilla...').waitFor();
      await expectDrawn(path);
    }
  });

  it('the template editor is drawn', async () => {
    await app.ui.open('/templates');
    const card = app.page.getByTestId('template-card').first();
    await card.hover();
    await card.getByRole('button', { name: 'Editar Diseño' }).click();
    await expectDrawn('/templates editor');
  });
});
