// Messages in the real window: a template's final preview draws its inline
// styles inside the sandboxed frame under the real content security policy,
// an inbox WhatsApp message reaches the desktop's handler with the
// contact's number, and a stored e-mail address that would add recipients
// or headers to the mail link reaches nothing.
import { beforeAll, describe, expect, it } from 'vitest';
import { storedContact } from '../helpers/records';
import { useDesktopOpener } from './desktopOpener';
import { useApp, type ElementRef } from './support';

const desktop = useDesktopOpener();
const app = useApp(() => ({ home: 'window-messages', env: desktop.env }));

describe('the final preview of an e-mail template', () => {
  beforeAll(async () => {
    await app.api.put('email_templates', {
      id: 'tpl-preview',
      name: 'Aviso de factura',
      subject: 'Factura {{doc_numero}}',
      bodyHtml: '',
      bodyText: '',
      theme: 'dark-light',
      blocks: [
        { id: 'b-1', type: 'heading', content: 'Factura {{doc_numero}}' },
        {
          id: 'b-2',
          type: 'button',
          content: 'Ver',
          href: '{{doc_link}}',
          styles: { background: '#16a34a' },
        },
      ],
      createdAt: 1,
      updatedAt: 1,
    });
    await app.ui.open('/settings/email-templates/tpl-preview');
    await app.ui.expectHeading('Aviso de factura');
    await app.ui.click('Vista Final');
    await app.ui.expectText('Simulación Cliente Email');
  });

  it('shows the e-mail in a frame without scripts or origin', async () => {
    expect(
      await app.execute(
        'return document.querySelector(\'iframe[title="Email Preview"]\').getAttribute("sandbox")',
      ),
    ).toBe('');
  });

  it('draws the inline styles of the e-mail', async () => {
    const frame = await app.find('iframe[title="Email Preview"]');
    await app.switchToFrame(frame);
    try {
      const heading = await app.find('h1');
      // The dark-light theme: a 24 px bold heading in #334155; the button's own background.
      expect(await app.cssValue(heading, 'font-size')).toBe('24px');
      expect(await app.cssValue(heading, 'color')).toBe('rgb(51, 65, 85)');
      expect(await app.cssValue(await app.find('body'), 'background-color')).toBe('rgb(244, 247, 250)');
      expect(await app.cssValue(await app.find('a'), 'border-top-color')).toBe('rgb(22, 163, 74)');
    } finally {
      await app.switchToFrame(null);
    }
  });
});

describe('an inbox WhatsApp message', () => {
  it('is handed to the desktop with the contact number and the filled text, and waits as pending', async () => {
    await app.api.seed({
      contacts: [storedContact('c-ana', { name: 'Ana Ruiz', phone: '+34 600-11 22 33' })],
      settings: [{ id: 'default', companyName: 'Taller Ostrel', whatsappLinkTarget: 'app' }],
      communications: [
        {
          id: 'm-1',
          type: 'whatsapp',
          subject: '',
          content: 'Hola {{nombre}}, soy de {{empresa}}',
          status: 'draft',
          contactId: 'c-ana',
          date: 1,
        },
      ],
    });
    await app.ui.open('/inbox');
    await app.ui.expectText('Hola {{nombre}}, soy de {{empresa}}');
    // The row's actions show while the pointer is over it.
    await app.click(await app.find('[data-testid="communication-row"]'));
    await app.ui.click('Abrir en app');
    expect(
      await desktop.waitForOpened(
        'https://wa.me/34600112233?text=Hola%20Ana%20Ruiz%2C%20soy%20de%20Taller%20Ostrel',
      ),
    ).toBe(true);
    await app.ui.expectToast('Abre la app y confirma el envío');
    expect((await app.api.get<{ status: string }>('communications', 'm-1'))?.status).toBe('pending');
  });
});

describe('an inbox e-mail to an address that would change the mail link', () => {
  const ROW = `return [...document.querySelectorAll('[data-testid="communication-row"]')]
    .find((row) => row.textContent.includes(arguments[0])) || null;`;
  /** "Abrir en app" of the row holding `text`; its actions show once the pointer is over the row. */
  async function openInApp(text: string) {
    const row = await app.execute<ElementRef>(ROW, text);
    await app.click(row);
    await app.click(
      await app.execute<ElementRef>(
        'return arguments[0].querySelector(\'[aria-label="Abrir en app"]\')',
        row,
      ),
    );
  }

  it('is refused as a contact without e-mail, hands nothing over and keeps the draft', async () => {
    await app.api.seed({
      contacts: [
        storedContact('c-eve', { name: 'Eve Falsa', email: 'eve@example.com?bcc=spy@evil.test' }),
        storedContact('c-luis', { name: 'Luis Mar', email: 'luis@cliente.example' }),
      ],
      communications: [
        {
          id: 'm-eve',
          type: 'email',
          subject: 'Aviso',
          content: 'Para Eve',
          status: 'draft',
          contactId: 'c-eve',
          date: 3,
        },
        {
          id: 'm-luis',
          type: 'email',
          subject: 'Aviso',
          content: 'Para Luis',
          status: 'draft',
          contactId: 'c-luis',
          date: 2,
        },
      ],
    });
    await app.ui.open('/inbox');
    await app.ui.expectText('Para Eve');
    await openInApp('Para Eve');
    await app.ui.expectToast('Este contacto no tiene email');
    // The next address goes through, so nothing was handed over before it.
    await openInApp('Para Luis');
    expect(await desktop.waitForOpened('mailto:luis@cliente.example?subject=Aviso')).toBe(true);
    expect(await desktop.waitForOpened('evil.test', 500)).toBe(false);
    expect(app.log()).not.toContain('evil.test');
    expect((await app.api.get<{ status: string }>('communications', 'm-eve'))?.status).toBe('draft');
  });
});
