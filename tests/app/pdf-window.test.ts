// A PDF saved through the host from the preview in the real window: the
// WebKit view fetches the embedded wide font for a client whose name the
// standard PDF fonts cannot print, and the saved file gives the name back.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { newTemplateConfig } from '../../ui/templates/defaults';
import { useApp } from './support';

const CLIENT = 'Łukasz Wróbel';

describe('the PDF of an invoice in the window', () => {
  const app = useApp({
    home: 'window',
    seed: {
      settings: [{ id: 'default', companyName: 'Taller Ostrel', nif: 'B87654321' }],
      templates: [
        {
          id: 'tpl-classic',
          name: 'Clásica',
          type: 'invoice',
          isDefault: true,
          config: newTemplateConfig('invoice'),
        },
      ],
      contacts: [{ id: 'c-pl', type: 'client', name: CLIENT, city: 'Łódź' }],
      invoices: [
        {
          id: 'inv-pl',
          number: 'F2024-051',
          status: 'sent',
          contactId: 'c-pl',
          templateId: 'tpl-classic',
          date: '2024-06-03',
          dueDate: '2024-07-03',
          lines: [{ id: 'l1', description: 'Traducción jurada', quantity: 1, price: 100, vatPct: 21 }],
          notes: '',
          baseTotal: 100,
          vatTotal: 21,
          retentionTotal: 0,
          grandTotal: 121,
        },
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
