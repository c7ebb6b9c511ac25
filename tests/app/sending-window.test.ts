// Sending an issued invoice by WhatsApp in the real window: the chat address
// reaches the desktop's handler with the client's digits and the text, and
// the message stays recorded in the client's thread.
import { describe, expect, it } from 'vitest';
import { ana, issued } from '../e2e/sendingFixtures';
import { useDesktopOpener } from './desktopOpener';
import { useApp } from './support';

const desktop = useDesktopOpener();
const app = useApp(() => ({ home: 'window-sending', env: desktop.env }));

describe('an issued invoice sent by WhatsApp', () => {
  it('hands the chat to the desktop and records the message in the client’s thread', async () => {
    await app.api.seed({
      contacts: [ana],
      settings: [{ id: 'default', companyName: 'Taller Ostrel', currency: 'EUR' }],
      invoices: [issued('inv-1', 'F', ana.id, { number: 'F2026-004' })],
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
