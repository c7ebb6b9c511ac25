// Records of an unexpected shape, as a JSON restore may write them: the
// messages screens read each odd value as text or as missing, so one odd
// record never takes the page down and the other records still show and act.
import { beforeAll, describe, expect, it } from 'vitest';
import { storedContact } from '../helpers/records';
import type { HostRecord } from '../../ui/data/testing/hostApi';
import { newWindowDuring, useApp } from './support';

const app = useApp('/settings');
const CRASH = 'Ha ocurrido un error inesperado';

beforeAll(async () => {
  await app.page
    .context()
    .route(/^https:\/\/(web\.whatsapp\.com|wa\.me)\//, (route) =>
      route.fulfill({ status: 200, contentType: 'text/html', body: '<title>WhatsApp</title>' }),
    );
});

const page = () => app.page;

describe('the inbox', () => {
  const contacts = [
    storedContact('k-ana', { name: 'Ana Ruiz', email: 'ana@cliente.example', phone: 34600112233 }),
    storedContact('k-obj', { name: { first: 'Raro' }, email: ['x@y.example'], phone: null }),
  ];
  // Each odd communication holds one value of an unexpected type; the text shown instead.
  const odd: [string, Record<string, unknown>, string | null][] = [
    ['a subject that is an object', { subject: { text: 'Factura' } }, null],
    ['a subject that is a number', { subject: 2024 }, '2024'],
    ['a content that is a list', { content: ['a', 'b'] }, null],
    ['a content that is a number', { content: 42 }, '42'],
    ['a status that is an object', { status: { value: 'sent' } }, null],
    ['a type that is a number', { type: 7 }, null],
    ['a contact id that is a number', { contactId: 12 }, null],
    ['a date that is a text', { date: '2025-03-01' }, null],
    ['a date beyond every calendar', { date: 1e300 }, null],
  ];
  const base = (id: string, fields: Record<string, unknown>) => ({
    id,
    type: 'email',
    subject: `Asunto ${id}`,
    content: `Mensaje ${id}`,
    status: 'draft',
    contactId: 'k-ana',
    date: Date.UTC(2025, 2, 1, 10, 0),
    ...fields,
  });

  beforeAll(async () => {
    await app.api.seed({
      contacts,
      settings: [{ id: 'default', companyName: 12345, emailSignature: { html: 'x' } }],
      communications: [
        ...odd.map(([, fields], i) => base(`odd-${i}`, fields)),
        base('wa-ana', { type: 'whatsapp', content: 'Hola {{nombre}} de {{empresa}}' }),
        base('obj-contact', { contactId: 'k-obj', content: 'Para el contacto raro' }),
      ],
    });
    // Not a record at all: no text id of its own.
    await app.api.call('db_put', {
      table: 'communications',
      id: 'no-id',
      data: { id: 5, content: 'sin id' },
    });
    await app.ui.open('/inbox');
    await page().getByTestId('communication-row').first().waitFor();
  });

  it('lists every record with a text id and does not fall into the error screen', async () => {
    expect(await page().getByText(CRASH).count()).toBe(0);
    expect(await page().getByTestId('communication-row').count()).toBe(odd.length + 2);
  });

  it.each(odd)('shows %s as text or as nothing', async (_name, fields, shown) => {
    const id = `odd-${odd.findIndex(([, f]) => f === fields)}`;
    const row = page()
      .getByTestId('communication-row')
      .filter({ hasText: `Mensaje ${id}` });
    const key = Object.keys(fields)[0];
    if (key === 'content') {
      const content = page()
        .getByTestId('communication-row')
        .filter({ hasText: `Asunto ${id}` });
      expect(await content.locator('.msg-row__content').textContent()).toBe(shown ?? '');
      return;
    }
    await row.waitFor();
    if (shown !== null) await row.getByText(shown, { exact: true }).waitFor();
  });

  it('opens WhatsApp for a contact whose phone is a number, with the digits and the filled text', async () => {
    const row = page().getByTestId('communication-row').filter({ hasText: 'Hola {{nombre}}' });
    await row.hover();
    const url = await newWindowDuring(page(), () =>
      row.getByRole('button', { name: 'Abrir en app', exact: true }).click(),
    );
    expect(url).toBe('https://web.whatsapp.com/send?phone=34600112233&text=Hola%20Ana%20Ruiz%20de%2012345');
    await expect
      .poll(async () => (await app.api.get<HostRecord>('communications', 'wa-ana'))?.status)
      .toBe('pending');
  });

  it('shows a contact whose name is no text as "—", and its missing e-mail as missing', async () => {
    const row = page().getByTestId('communication-row').filter({ hasText: 'Para el contacto raro' });
    await row.getByText('—', { exact: true }).waitFor();
    await row.hover();
    expect(
      await app.ui.toastAfter(() => row.getByRole('button', { name: 'Abrir en app', exact: true }).click()),
    ).toBe('Este contacto no tiene email');
  });

  it('edits an odd record and stores its values as text, keeping its date and status', async () => {
    const row = page().getByTestId('communication-row').filter({ hasText: 'Mensaje odd-0' });
    await row.hover();
    await row.getByRole('button', { name: 'Editar', exact: true }).click();
    await app.ui.dialog.fill('Asunto', 'Factura de marzo');
    expect(await app.ui.toastAfter(() => app.ui.dialog.click('Guardar cambios'))).toBe(
      'Borrador actualizado',
    );
    expect(await app.api.get<HostRecord>('communications', 'odd-0')).toMatchObject({
      subject: 'Factura de marzo',
      status: 'draft',
      date: Date.UTC(2025, 2, 1, 10, 0),
    });
  });
});

describe('the e-mail templates', () => {
  // Each odd template holds values of unexpected types; its WhatsApp tab shows the text given.
  const odd: [string, Record<string, unknown>, string][] = [
    ['a WhatsApp text that is a number', { whatsappText: 42 }, '42'],
    ['a WhatsApp text that is an object', { whatsappText: { text: 'hola' } }, ''],
    ['a name and subject that are no texts', { name: { es: 'Factura' }, subject: ['Asunto'] }, ''],
    ['blocks that are no list', { blocks: 'ninguno' }, ''],
    [
      'blocks of odd members',
      {
        blocks: [
          { id: 1, type: 'heading', content: { t: 'x' }, styles: { fontSize: '18px', color: 5 } },
          'no block',
          { type: 'button', content: 99, href: ['#'] },
        ],
      },
      '',
    ],
    ['a theme that is a number', { theme: 3 }, ''],
  ];
  const template = (i: number, fields: Record<string, unknown>) => ({
    id: `t-${i}`,
    name: `Plantilla ${i}`,
    subject: 'Asunto',
    bodyHtml: '',
    bodyText: '',
    blocks: [],
    ...fields,
  });

  beforeAll(async () => {
    await app.api.seed({ email_templates: odd.map(([, fields], i) => template(i, fields)) });
  });

  it('lists every template without falling into the error screen', async () => {
    await app.ui.open('/settings/email-templates');
    await expect.poll(() => page().getByTestId('email-template-row').count()).toBe(odd.length);
    expect(await page().getByText(CRASH).count()).toBe(0);
  });

  it.each(odd.map((c, i) => [...c, i] as const))(
    'opens a template with %s in the editor and its WhatsApp tab',
    async (_name, _fields, whatsappText, i) => {
      await app.ui.open(`/settings/email-templates/t-${i}`);
      await page().getByText('Editor de Bloques Profesionales').waitFor();
      await page().getByRole('tab', { name: 'WhatsApp' }).click();
      const area = page().getByLabel('Contenido de WhatsApp', { exact: true });
      expect(await area.inputValue()).toBe(whatsappText);
      await page().getByTestId('whatsapp-bubble').waitFor();
      expect(await page().getByText(CRASH).count()).toBe(0);
    },
  );
});
