// The communications inbox against the real host: composing drafts, the
// mail and WhatsApp links it opens (the addresses checked), the status
// flow, the counters, filters and order.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Request } from 'playwright-core';
import { storedContact } from '../helpers/records';
import { newWindowDuring, useApp } from './support';

interface StoredCommunication {
  id: string;
  type: string;
  subject: string;
  content: string;
  status: string;
  contactId: string;
  date: number;
  [field: string]: unknown;
}

const ana = storedContact('c-ana', {
  name: 'Ana Ruiz',
  email: 'ana@cliente.example',
  phone: '+34 600-11 22 33',
});
const pablo = storedContact('c-pablo', { type: 'supplier', name: 'Pablo Sol' });
const sneaky = storedContact('c-sneaky', {
  name: 'Cuenta Rara',
  email: 'rara@cliente.example?bcc=espia@otro.example',
  phone: '600 999 888',
});
const SETTINGS = {
  id: 'default',
  companyName: 'Taller Ostrel',
  emailSignature: 'Un saludo,\nTaller Ostrel',
  whatsappInvoiceTemplate: 'Hola {{nombre}}, te adjunto la factura {{numero}} por {{total}}.',
};

const app = useApp('/');

beforeAll(async () => {
  await app.api.seed({ contacts: [ana, pablo, sneaky], settings: [SETTINGS] });
  // WhatsApp pages opened by the inbox never reach the network.
  await app.page
    .context()
    .route(/^https:\/\/(web\.whatsapp\.com|wa\.me)\//, (route) =>
      route.fulfill({ status: 200, contentType: 'text/html', body: '<title>WhatsApp</title>' }),
    );
  await app.ui.open('/inbox');
  await app.ui.expectHeading('Buzón Unificado');
});

const page = () => app.page;
const stored = () => app.api.all<StoredCommunication>('communications');
const rows = () => page().getByTestId('communication-row');
const rowWith = (text: string) => rows().filter({ hasText: text });
const message = () => page().getByRole('dialog').getByLabel('Mensaje', { exact: true });

async function rowAction(text: string, action: string) {
  const row = rowWith(text);
  await row.hover();
  await row.getByRole('button', { name: action, exact: true }).click();
}

async function compose(fields: { channel?: string; contact?: string; subject?: string; content: string }) {
  await app.ui.click('Nueva Comunicación');
  if (fields.channel) await app.ui.dialog.select('Canal', fields.channel);
  if (fields.contact) await app.ui.dialog.select('Contacto', fields.contact);
  if (fields.subject !== undefined) await app.ui.dialog.fill('Asunto', fields.subject);
  await message().fill(fields.content);
  return app.ui.toastAfter(() => app.ui.dialog.click('Crear borrador'));
}

/** The mailto: address the page hands over while `step` runs. */
async function mailtoDuring(step: () => Promise<void>): Promise<string> {
  const request = page().waitForRequest((r: Request) => r.url().startsWith('mailto:'));
  await step();
  return (await request).url();
}

describe('an empty inbox', () => {
  it('invites to write the first communication', async () => {
    await app.ui.expectText('Buzón vacío');
    await app.ui.expectText('Crea tu primera comunicación con un cliente');
    await app.ui.button('Crear comunicación').waitFor();
  });
});

describe('composing', () => {
  it('refuses a draft without contact and keeps the dialog open', async () => {
    await app.ui.click('Nueva Comunicación');
    await message().fill('Sin destinatario');
    expect(await app.ui.toastAfter(() => app.ui.dialog.click('Crear borrador'))).toContain(
      'Selecciona un contacto y escribe el mensaje',
    );
    await app.ui.dialog.expectText('Nueva Comunicación');
    expect(await stored()).toEqual([]);
    await app.ui.dialog.click('Cancelar');
  });

  it('lists every contact, names the kind and warns about a missing address', async () => {
    await app.ui.click('Nueva Comunicación');
    const options = await app.ui.dialog.field('Contacto').locator('option').allTextContents();
    expect(options).toEqual([
      'Seleccionar...',
      'Ana Ruiz (Cliente)',
      'Pablo Sol (Prov)',
      'Cuenta Rara (Cliente)',
    ]);
    await app.ui.dialog.select('Contacto', 'Pablo Sol (Prov)');
    await app.ui.dialog.expectText('⚠ Este contacto no tiene email');
    await app.ui.dialog.select('Canal', '💬 WhatsApp');
    await app.ui.dialog.expectText('⚠ Este contacto no tiene teléfono');
    await app.ui.dialog.click('Cancelar');
  });

  it('pre-fills the message when the channel changes, and "Usar plantilla" fills it again', async () => {
    await app.ui.click('Nueva Comunicación');
    await message().fill('algo escrito');
    await app.ui.dialog.select('Canal', '💬 WhatsApp');
    expect(await message().inputValue()).toBe(SETTINGS.whatsappInvoiceTemplate);
    await message().fill('otra cosa');
    await app.ui.dialog.click('Usar plantilla');
    expect(await message().inputValue()).toBe(SETTINGS.whatsappInvoiceTemplate);
    await app.ui.dialog.expectText('{{nombre}} {{empresa}}');
    await app.ui.dialog.select('Canal', '📧 Email');
    expect(await message().inputValue()).toBe(`\n\n${SETTINGS.emailSignature}`);
    await app.ui.dialog.click('Cancelar');
  });

  it('stores a new e-mail draft with its creation time and no other stamps', async () => {
    const before = Date.now();
    expect(
      await compose({
        contact: 'Ana Ruiz (Cliente)',
        subject: 'Factura pendiente',
        content: 'Hola Ana,\nte recuerdo la factura',
      }),
    ).toContain('Borrador creado');
    const [record] = await stored();
    expect(record).toMatchObject({
      type: 'email',
      subject: 'Factura pendiente',
      content: 'Hola Ana,\nte recuerdo la factura',
      status: 'draft',
      contactId: 'c-ana',
    });
    expect(record.date).toBeGreaterThanOrEqual(before);
    expect(record).not.toHaveProperty('createdAt');
    expect(record).not.toHaveProperty('updatedAt');
    await rowWith('Factura pendiente').waitFor();
    await rowWith('Factura pendiente').getByText('Borrador', { exact: true }).waitFor();
  });
});

describe('opening in the program', () => {
  it('hands the mail program the address, subject and body with the signature, then marks it pending', async () => {
    let toast = '';
    const link = await mailtoDuring(async () => {
      toast = await app.ui.toastAfter(() => rowAction('Factura pendiente', 'Abrir en app'));
    });
    expect(link).toBe(
      'mailto:ana@cliente.example?subject=Factura%20pendiente' +
        '&body=Hola%20Ana%2C%0Ate%20recuerdo%20la%20factura%0A%0AUn%20saludo%2C%0ATaller%20Ostrel',
    );
    expect(toast).toContain('Abre la app y confirma el envío');
    await expect.poll(async () => (await stored())[0].status).toBe('pending');
  });

  it('opens WhatsApp web with the digits and the filled message, other placeholders as written', async () => {
    await compose({
      channel: '💬 WhatsApp',
      contact: 'Ana Ruiz (Cliente)',
      content: 'Hola {{nombre}} de {{empresa}}: {{numero}}',
    });
    const url = await newWindowDuring(page(), () => rowAction('Hola {{nombre}}', 'Abrir en app'));
    expect(url).toBe(
      'https://web.whatsapp.com/send?phone=34600112233&text=' +
        'Hola%20Ana%20Ruiz%20de%20Taller%20Ostrel%3A%20%7B%7Bnumero%7D%7D',
    );
    await expect
      .poll(async () => (await stored()).find((c) => c.type === 'whatsapp')?.status)
      .toBe('pending');
  });

  it('takes the short link when the settings say "app"', async () => {
    await app.api.put('settings', { ...SETTINGS, whatsappLinkTarget: 'app' });
    await app.ui.open('/inbox');
    const url = await newWindowDuring(page(), () => rowAction('Hola {{nombre}}', 'Abrir en app'));
    expect(url).toBe(
      'https://wa.me/34600112233?text=Hola%20Ana%20Ruiz%20de%20Taller%20Ostrel%3A%20%7B%7Bnumero%7D%7D',
    );
    await app.api.put('settings', SETTINGS);
    await app.ui.open('/inbox');
  });

  it('refuses a contact without the address and leaves the status', async () => {
    await compose({ contact: 'Pablo Sol (Prov)', subject: 'Pedido', content: 'Necesito papel' });
    expect(await app.ui.toastAfter(() => rowAction('Necesito papel', 'Abrir en app'))).toContain(
      'Este contacto no tiene email',
    );
    expect((await stored()).find((c) => c.content === 'Necesito papel')?.status).toBe('draft');
  });
});

describe('a stored address that would change the mail link', () => {
  beforeAll(async () => {
    await compose({ contact: 'Cuenta Rara (Cliente)', subject: 'Aviso', content: 'Texto' });
  });
  afterAll(async () => {
    await app.api.put('contacts', sneaky);
    await app.ui.open('/inbox');
  });

  it.each([
    ['a query that adds a copy', sneaky.email],
    ['a line break and a header', 'rara@cliente.example\r\nBcc: espia@otro.example'],
    ['a second recipient', 'rara@cliente.example,espia@otro.example'],
  ])('counts as none when it holds %s: no link, the status stays, the dialog warns', async (_name, email) => {
    await app.api.put('contacts', { ...sneaky, email });
    await app.ui.open('/inbox');
    const mailLinks: string[] = [];
    const watch = (r: Request) => void (r.url().startsWith('mailto:') && mailLinks.push(r.url()));
    page().on('request', watch);
    try {
      expect(await app.ui.toastAfter(() => rowAction('Aviso', 'Abrir en app'))).toContain(
        'Este contacto no tiene email',
      );
      await new Promise((r) => setTimeout(r, 300));
    } finally {
      page().off('request', watch);
    }
    expect(mailLinks).toEqual([]);
    expect((await stored()).find((c) => c.subject === 'Aviso')?.status).toBe('draft');
    expect(await rowWith('Aviso').textContent()).not.toContain('espia');

    await rowAction('Aviso', 'Editar');
    await app.ui.dialog.expectText('⚠ Este contacto no tiene email');
    expect(await page().getByRole('dialog').textContent()).not.toContain('espia');
    await app.ui.dialog.click('Cancelar');
  });
});

describe('statuses, counters and filters', () => {
  const counter = (label: string) => page().locator('.msg-counter', { hasText: label });

  it('marks a communication as sent and then offers only editing and deleting', async () => {
    expect(await app.ui.toastAfter(() => rowAction('Factura pendiente', 'Marcar como enviado'))).toContain(
      'Marcado como enviado ✓',
    );
    await expect
      .poll(async () => (await stored()).find((c) => c.subject === 'Factura pendiente')?.status)
      .toBe('sent');
    const row = rowWith('Factura pendiente');
    await row.getByText('Enviado', { exact: true }).waitFor();
    await row.hover();
    expect(
      await row.getByRole('button').evaluateAll((els) => els.map((el) => el.getAttribute('aria-label'))),
    ).toEqual(['Editar', 'Eliminar']);
  });

  it('keeps a sent record sent when it is edited', async () => {
    await rowAction('Factura pendiente', 'Editar');
    await app.ui.dialog.expectText('Editar Comunicación');
    await app.ui.dialog.fill('Asunto', 'Factura pagada');
    expect(await app.ui.toastAfter(() => app.ui.dialog.click('Guardar cambios'))).toContain(
      'Borrador actualizado',
    );
    const record = (await stored()).find((c) => c.subject === 'Factura pagada')!;
    expect(record.status).toBe('sent');
  });

  it('counts all records whatever the filters, and a counter filters until clicked again', async () => {
    // Stored: sent e-mail (Ana), pending WhatsApp (Ana), two drafts (Pablo, Cuenta Rara: its address could not be opened).
    const counts = async () =>
      Promise.all(
        ['Borradores', 'Pendientes', 'Enviados'].map(
          async (l) => (await counter(l).locator('strong').textContent()) ?? '',
        ),
      );
    await expect.poll(counts).toEqual(['2', '1', '1']);
    await counter('Borradores').click();
    await expect.poll(() => rows().count()).toBe(2);
    await app.ui.fill('Buscar por contacto o mensaje...', 'rara');
    await expect.poll(() => rows().count()).toBe(1);
    expect(await counts()).toEqual(['2', '1', '1']);
    await app.ui.fill('Buscar por contacto o mensaje...', 'nadie');
    await app.ui.expectText('Sin resultados');
    await app.ui.expectText('Prueba con otra búsqueda');
    await app.ui.fill('Buscar por contacto o mensaje...', '');
    await counter('Borradores').click();
    await expect.poll(() => rows().count()).toBe(4);
    await app.ui.select('Canal', '💬 WhatsApp');
    await expect.poll(() => rows().count()).toBe(1);
    await app.ui.select('Canal', 'Todos los canales');
  });

  it('lists the newest first by the record date', async () => {
    await app.api.seed({
      communications: [
        {
          id: 'old',
          type: 'email',
          subject: 'Antigua',
          content: 'a',
          status: 'draft',
          contactId: 'c-ana',
          date: 1_000,
        },
        {
          id: 'future',
          type: 'email',
          subject: 'Futura',
          content: 'b',
          status: 'draft',
          contactId: 'c-ana',
          date: 9e12,
        },
      ],
    });
    await app.ui.open('/inbox');
    await expect.poll(() => rows().count()).toBe(6);
    const subjects = await rows().locator('.msg-row__subject').allTextContents();
    expect(subjects[0]).toBe('Futura');
    expect(subjects[subjects.length - 1]).toBe('Antigua');
  });

  it('shows a communication whose contact is gone as "—" and deletes it after the question', async () => {
    await app.api.delete('contacts', 'c-sneaky');
    await app.ui.open('/inbox');
    const row = rowWith('Aviso');
    await row.getByText('—', { exact: true }).waitFor();
    await rowAction('Aviso', 'Eliminar');
    await expect.poll(async () => (await stored()).some((c) => c.subject === 'Aviso')).toBe(false);
    await expect.poll(() => rowWith('Aviso').count()).toBe(0);
  });
});
