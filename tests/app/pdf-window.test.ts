// A PDF saved through the host from the preview in the real window: the
// WebKit view fetches the embedded wide font for a client whose name the
// standard PDF fonts cannot print, and the saved file gives the name back.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { storedContact, storedInvoice, storedLine, storedTemplate } from '../helpers/records';
import { useApp } from './support';

const CLIENT = 'Łukasz Wróbel';

describe('the PDF of an invoice in the window', () => {
  const app = useApp({
    home: 'window',
    seed: {
      settings: [{ id: 'default', companyName: 'Taller Ostrel', nif: 'B87654321' }],
      templates: [storedTemplate('tpl-classic', { name: 'Clásica', isDefault: true })],
      contacts: [storedContact('c-pl', { name: CLIENT, city: 'Łódź' })],
      invoices: [
        storedInvoice('inv-pl', {
          number: 'F2024-051',
          contactId: 'c-pl',
          templateId: 'tpl-classic',
          date: '2024-06-03',
          dueDate: '2024-07-03',
          lines: [storedLine('l1', { description: 'Traducción jurada' })],
        }),
      ],
    },
  });

  it('saves a PDF that prints the client "Łukasz Wróbel" with an embedded font', async () => {
    await app.ui.open('/invoices/inv-pl');
    await app.ui.click('Previsualizar');
    await app.ui.dialog.expectText(CLIENT);
    await app.ui.dialog.click('Descargar PDF');
    const file = join(app.downloadDir, 'F2024-051.pdf');
    await app.waitForLog(`Saved download: ${file}`, 30_000);

    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    expect(text).toContain(CLIENT);
    expect(text).toContain('Łódź');
    expect(text).toContain('Traducción jurada');
    expect(execFileSync('pdffonts', [file], { encoding: 'utf8' })).toMatch(
      /^DejaVuSans\s.*\syes\s+no\s+yes\s/m,
    );
  });
});
