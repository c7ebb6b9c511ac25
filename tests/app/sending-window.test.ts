// Sending an issued invoice by WhatsApp in the real window: the chat address
// reaches the desktop's handler with the client's digits and the text, and
// the message stays recorded in the client's thread.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { makeDesktopOpener, type DesktopOpener } from './desktopOpener';
import { makeHomeFolder, startApp, type AppWindow } from './support';

let app: AppWindow;
let desktop: DesktopOpener;

beforeAll(async () => {
  desktop = makeDesktopOpener();
  app = await startApp({ rememberedFolder: makeHomeFolder('window-sending'), env: desktop.env });
  await app.ui.ready();
});
afterAll(async () => {
  await app?.stop();
  desktop?.remove();
});

describe('an issued invoice sent by WhatsApp', () => {
  it('hands the chat to the desktop and records the message in the client’s thread', async () => {
    await app.api.seed({
      contacts: [{ id: 'c-ana', type: 'client', name: 'Ana Ruiz', phone: '+34 600-11 22 33' }],
      settings: [{ id: 'default', companyName: 'Taller Ostrel', currency: 'EUR' }],
      invoices: [
        {
          id: 'inv-1',
          number: 'F2026-004',
          date: '2026-03-05',
          dueDate: '2026-04-04',
          status: 'sent',
          contactId: 'c-ana',
          lines: [
            {
              id: 'l-1',
              description: 'Diseño web',
              quantity: 1,
              price: 100,
              vatPct: 21,
              discountPct: 0,
              retentionPct: 0,
            },
          ],
          notes: '',
          baseTotal: 100,
          vatTotal: 21,
          retentionTotal: 0,
          grandTotal: 121,
        },
      ],
    });
    await app.ui.open('/invoices/inv-1');
    await app.ui.expectHeading('Documento F2026-004');
    await app.ui.click('Enviar por WhatsApp');

    const text = 'Hola Ana Ruiz,\n\nTe enviamos la factura F2026-004 por importe de 121.00 EUR.\n\nGracias.';
    expect(await desktop.waitForOpened(`https://wa.me/34600112233?text=${encodeURIComponent(text)}`)).toBe(
      true,
    );
    await app.ui.expectToast('Abriendo WhatsApp...');
    expect(await app.ui.pathname()).toBe('/invoices');

    const [thread] = await app.api.all<{ id: string; partyId: string }>('inbox_threads');
    expect(thread.partyId).toBe('c-ana');
    const [message] = await app.api.all('inbox_messages');
    expect(message).toMatchObject({
      threadId: thread.id,
      channel: 'whatsapp',
      status: 'opened',
      subject: 'Envío WhatsApp: F2026-004',
      body: text,
      relatedType: 'invoice',
      relatedId: 'inv-1',
    });
  });
});
