// Sending an issued document from its editor, in Chromium against the
// development server: the WhatsApp address opened, the e-mail draft, the
// refusals, and the thread and messages read back through the host.
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { InboxThread } from '../../ui/data/records';
import type { InboxMessageDraft } from '../../ui/documents/sending/inboxRecords';
import { storedContact } from '../helpers/records';
import { ana, issued } from './sendingFixtures';
import { newWindowDuring, useApp } from './support';

type StoredMessage = InboxMessageDraft & { id: string; createdAt: number; updatedAt: number };

const luis = storedContact('c-luis', { name: 'Luis Gil', email: 'luis@cliente.example' });
const marta = storedContact('c-marta', { name: 'Marta Sol', phone: '611 22 33 44' });

const FIXED_INVOICE_TEXT =
  'Hola Ana Ruiz,\n\nTe enviamos la factura F2026-001 por importe de 121.00 €.\n\nGracias.';

const app = useApp('/');
/** Every new window the page opened, by address. */
let opened: string[] = [];

beforeAll(async () => {
  await app.api.seed({
    contacts: [ana, luis, marta],
    settings: [{ id: 'default', companyName: 'Taller Ostrel' }],
    invoices: [
      issued('inv-ana', 'F', ana.id),
      issued('inv-luis', 'F', luis.id),
      issued('inv-marta', 'F', marta.id),
      issued('inv-draft', 'F', ana.id, { number: '(Borrador)', status: 'draft' }),
    ],
    quotes: [
      issued('q-ana', 'P', ana.id),
      issued('q-draft', 'P', ana.id, { number: '(Borrador)', status: 'draft' }),
    ],
    inbox_threads: [
      {
        id: 'th-marta',
        partyId: marta.id,
        partyType: 'client',
        title: marta.name,
        createdAt: 1,
        updatedAt: 1,
      },
    ],
  });
  // WhatsApp pages never reach the network.
  await app.page
    .context()
    .route(/^https:\/\/wa\.me\//, (route) =>
      route.fulfill({ status: 200, contentType: 'text/html', body: '<title>WhatsApp</title>' }),
    );
  app.page.on('popup', (popup) => opened.push(popup.url()));
});
beforeEach(() => {
  opened = [];
});

const editor = () => app.page.getByTestId('document-editor');
const threads = () => app.api.all<InboxThread>('inbox_threads');
const messages = () => app.api.all<StoredMessage>('inbox_messages');
const messagesOf = async (docId: string) => (await messages()).filter((m) => m.relatedId === docId);

async function openDocument(path: string, title: string) {
  await app.ui.open(path);
  await editor().getByText(title, { exact: true }).waitFor();
}

describe('sending by WhatsApp', () => {
  it('records the message in a new thread of the client and opens the chat with the fixed text', async () => {
    await openDocument('/invoices/inv-ana', 'Documento F2026-001');
    let toast = '';
    const url = await newWindowDuring(app.page, async () => {
      toast = await app.ui.toastAfter(() => app.ui.click('Enviar por WhatsApp'));
    });

    expect(url).toBe(`https://wa.me/34600112233?text=${encodeURIComponent(FIXED_INVOICE_TEXT)}`);
    expect(toast).toBe('Abriendo WhatsApp...');
    await editor().waitFor({ state: 'detached' });
    expect(app.ui.pathname()).toBe('/invoices');

    const [thread] = (await threads()).filter((t) => t.partyId === ana.id);
    expect(thread).toMatchObject({ partyType: 'client', title: 'Ana Ruiz' });
    expect(thread.createdAt).toEqual(expect.any(Number));
    const [message] = await messagesOf('inv-ana');
    expect(message).toMatchObject({
      threadId: thread.id,
      channel: 'whatsapp',
      status: 'opened',
      subject: 'Envío WhatsApp: F2026-001',
      body: FIXED_INVOICE_TEXT,
      finalRenderedBody: FIXED_INVOICE_TEXT,
      relatedType: 'invoice',
    });
    expect(message.openedAt).toEqual(expect.any(Number));
  });

  it('takes the text of the template named "Factura Pro" and reuses the client’s thread', async () => {
    await app.api.seed({
      email_templates: [
        { id: 'et-1', name: 'Recordatorio', subject: '', whatsappText: 'Otro texto', blocks: [] },
        {
          id: 'et-2',
          name: 'Factura Pro',
          subject: '',
          whatsappText: 'Hola {{cliente_nombre}}: {{doc_numero}} de {{doc_total}} ({{doc_fecha}}) {{numero}}',
          blocks: [],
        },
      ],
    });
    await openDocument('/invoices/inv-ana', 'Documento F2026-001');
    const url = await newWindowDuring(app.page, () => app.ui.click('Enviar por WhatsApp'));

    const text = 'Hola Ana Ruiz: F2026-001 de 121.00 € (5/3/2026) {{numero}}';
    expect(url).toBe(`https://wa.me/34600112233?text=${encodeURIComponent(text)}`);
    await editor().waitFor({ state: 'detached' });
    expect((await threads()).filter((t) => t.partyId === ana.id)).toHaveLength(1);
    await expect.poll(async () => (await messagesOf('inv-ana')).map((m) => m.body)).toContain(text);
    for (const id of ['et-1', 'et-2']) await app.api.delete('email_templates', id);
  });
});

describe('sending by e-mail', () => {
  it('prepares a draft in the client’s thread, opens no program and returns to the list', async () => {
    await openDocument('/quotes/q-ana', 'Documento P2026-001');
    await app.ui.click('Enviar por Email');
    await editor().waitFor({ state: 'detached' });
    await expect.poll(() => app.ui.pathname()).toBe('/quotes');

    const clientThreads = (await threads()).filter((t) => t.partyId === ana.id);
    expect(clientThreads).toHaveLength(1);
    const sent = await messagesOf('q-ana');
    expect(sent).toEqual([
      expect.objectContaining({
        threadId: clientThreads[0].id,
        channel: 'email',
        status: 'draft',
        subject: 'Presupuesto P2026-001',
        body: 'Hola Ana Ruiz,\n\nTe enviamos la presupuesto P2026-001 por importe de 121.00 €.\n\nGracias.',
        relatedType: 'quote',
      }),
    ]);
    expect(sent[0].openedAt).toBeUndefined();
    expect(opened).toEqual([]);
  });
});

describe('the send buttons', () => {
  it('show for a document and not for a recurring model', async () => {
    await app.ui.open('/invoices');
    await app.ui.click('Nuevo');
    await editor().getByText('Nuevo Factura', { exact: true }).waitFor();
    for (const tip of ['Enviar por Email', 'Enviar por WhatsApp'])
      expect(await app.ui.button(tip).getAttribute('title')).toBe(tip);
    await app.ui.click('Recurrente');
    await editor().getByText('Plantilla Recurrente: Factura', { exact: true }).waitFor();
    expect(await app.ui.button('Enviar por Email').count()).toBe(0);
    expect(await app.ui.button('Enviar por WhatsApp').count()).toBe(0);
  });
});

describe('a send that cannot go out', () => {
  it.each([
    [
      'a draft invoice',
      '/invoices/inv-draft',
      'Editar Borrador',
      'La factura debe estar emitida para enviarla',
    ],
    [
      'a draft quote',
      '/quotes/q-draft',
      'Editar Borrador',
      'La presupuesto debe estar emitida para enviarla',
    ],
    ['a new invoice without client', '/invoices', 'Nuevo Factura', 'Selecciona un cliente primero'],
    [
      'a client without phone',
      '/invoices/inv-luis',
      'Documento F2026-001',
      'Este contacto no tiene teléfono',
    ],
  ])('%s is refused and writes nothing', async (_name, path, title, expected) => {
    const before = { threads: (await threads()).length, messages: (await messages()).length };
    if (path === '/invoices') {
      await app.ui.open(path);
      await app.ui.click('Nuevo');
      await editor().getByText(title, { exact: true }).waitFor();
    } else {
      await openDocument(path, title);
    }
    expect(await app.ui.toastAfter(() => app.ui.click('Enviar por WhatsApp'))).toBe(expected);

    await editor().waitFor();
    expect((await threads()).length).toBe(before.threads);
    expect((await messages()).length).toBe(before.messages);
    expect(opened).toEqual([]);
  });

  it('stops when the threads cannot be read, without writing a second thread', async () => {
    await openDocument('/invoices/inv-marta', 'Documento F2026-001');
    await app.page.route('**/ipc', (route) => {
      const body = route.request().postDataJSON() as { cmd?: string; args?: { table?: string } };
      return body.cmd === 'db_query' && body.args?.table === 'inbox_threads'
        ? route.abort('failed')
        : route.fallback();
    });
    try {
      expect(await app.ui.toastAfter(() => app.ui.click('Enviar por WhatsApp'))).toBe(
        'Error al preparar comunicación',
      );
    } finally {
      await app.page.unroute('**/ipc');
    }

    await editor().waitFor();
    expect((await threads()).filter((t) => t.partyId === marta.id).map((t) => t.id)).toEqual(['th-marta']);
    expect(await messagesOf('inv-marta')).toEqual([]);
    expect(opened).toEqual([]);
  });
});
