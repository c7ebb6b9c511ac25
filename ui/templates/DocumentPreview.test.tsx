import { cleanup, render, screen } from '@testing-library/react';
import DocumentPreview from './DocumentPreview';
import { newTemplateConfig } from './defaults';
import { client, company, invoice, PNG_DATA_URL, template } from './testing/fixtures';
import type { DocumentTemplateConfig } from './types';

afterEach(cleanup);

function configWith(change: (c: DocumentTemplateConfig) => void): DocumentTemplateConfig {
  const config = newTemplateConfig('invoice');
  change(config);
  return config;
}

function preview(props: Partial<Parameters<typeof DocumentPreview>[0]> = {}) {
  return render(
    <DocumentPreview doc={invoice()} client={client} settings={company()} template={template()} {...props} />,
  );
}

const strip = () => screen.getByText(/^Debug: HTML Length:/);
/** The element whose own text is exactly the given text (no-break spaces kept). */
const exactly = (text: string) =>
  screen.queryAllByText((_, el) => el?.textContent === text && el.children.length === 0);

describe('DocumentPreview', () => {
  it('draws the sheet with header, client, lines, totals and footer', () => {
    preview();
    expect(strip().textContent).toMatch(/Status: OK$/);
    for (const text of [
      'FACTURA',
      'Empresa Demo S.L.',
      'Facturar a:',
      'Servicio de Consultoría',
      'Gracias por su confianza.',
    ]) {
      expect(screen.getByText(text)).toBeTruthy();
    }
    for (const amount of ['766,00\u00a0€', '160,86\u00a0€', '-7,50\u00a0€', '919,36\u00a0€']) {
      expect(exactly(amount)).toHaveLength(1);
    }
    expect(screen.getByText('Retención IRPF')).toBeTruthy();
    expect(screen.getByText('Vencimiento:').parentElement!.textContent).toBe('Vencimiento: 4/4/2025');
    expect(screen.getByText('2 licencia')).toBeTruthy();
  });

  it('shows the uploaded logo and the legal name of the settings page', () => {
    const { container } = preview({
      settings: company({ logoBase64: PNG_DATA_URL, legalName: 'Razón Social S.L.' }),
    });
    expect(container.querySelector('img.tpl-header__logo')!.getAttribute('src')).toBe(PNG_DATA_URL);
    expect(screen.getByText('Razón Social S.L.')).toBeTruthy();
  });

  it('says "Sin Bloques Definidos" for a template without config', () => {
    preview({ template: { ...template(), config: undefined } });
    expect(screen.getByText('Sin Bloques Definidos')).toBeTruthy();
    expect(strip().textContent).toMatch(/Status: OK$/);
  });

  it.each([
    ['no template', { template: null }, ['N/A', 'F2025-007', 'Empresa Demo S.L.']],
    ['no document', { doc: null, client: null }, ['tpl-1', 'Sin número', 'Sin cliente']],
  ])('shows the diagnostic panel with %s', (_name, props, values) => {
    const { container } = preview(props);
    expect(screen.getByText('PREVIEW VACÍO')).toBeTruthy();
    expect(strip().textContent).toMatch(/Status: FALLBACK$/);
    const card = container.querySelector('.tpl-diagnostic__card')!.textContent!;
    for (const value of values) expect(card).toContain(value);
  });

  it('shows the panel with the message of a drawing error', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const broken = {
      get design(): never {
        throw new Error('config ilegible');
      },
    };
    preview({ template: { ...template(), config: broken } });
    expect(screen.getByText('Error JS: config ilegible')).toBeTruthy();
    expect(error).toHaveBeenCalledWith('Preview Render Error:', expect.any(Error));
    error.mockRestore();
  });

  it.each([
    ['a number', 5],
    ['groups of the wrong type', { layout: ['header', 'totals', 9], design: 'x', totals: { labels: null } }],
  ])('draws a config that is %s from the defaults', (_name, config) => {
    preview({ template: { ...template(), config } });
    expect(strip().textContent).toMatch(/Status: OK$/);
  });

  it('writes record and template texts as text, never as markup', () => {
    const markup = '<img src=x onerror="alert(1)"><b>negrita</b>';
    const { container } = preview({
      doc: invoice({ notes: markup, lines: [{ description: markup, quantity: 1, price: 1 }] }),
      client: { ...client, name: markup },
      settings: company({ legalTerms: markup, companyName: markup, logoBase64: '' }),
      template: template(
        {},
        configWith((c) => {
          c.header.showLogo = false;
          c.header.slogan = markup;
          c.client.label = markup;
          c.footer.terms = markup;
          c.footer.thanksMessage = markup;
          c.totals.labels.total = markup;
          c.layout.push({ id: 't', type: 'text', content: markup });
        }),
      ),
    });
    expect(container.querySelectorAll('b')).toHaveLength(0);
    expect(container.querySelectorAll('img[src="x"]')).toHaveLength(0);
    expect(exactly(markup).length).toBeGreaterThanOrEqual(9);
  });

  it('lets only hex colours into styles', () => {
    const { container } = preview({
      template: template(
        {},
        configWith((c) => {
          c.design.primaryColor = 'red; background-image: url(https://tracker.example/p.gif)';
          c.design.secondaryColor = '#00ff00';
        }),
      ),
    });
    const title = screen.getByText('FACTURA') as HTMLElement;
    expect(title.style.color).toBe('rgb(0, 0, 0)');
    expect(container.innerHTML).not.toContain('tracker.example');
    expect((container.querySelector('.tpl-client__label') as HTMLElement).style.color).toBe('rgb(0, 255, 0)');
  });

  it.each([
    ['a web address', 'https://tracker.example/logo.png'],
    ['a script address', 'javascript:alert(1)'],
    ['an HTML data URL', 'data:text/html,<script>alert(1)</script>'],
  ])('shows no logo or background given as %s', (_name, url) => {
    const { container } = preview({
      settings: company({ logoBase64: url }),
      template: template(
        {},
        configWith((c) => (c.design.background.image = url)),
      ),
    });
    expect(container.querySelectorAll('img')).toHaveLength(0);
  });

  it('places an absolute block at x 0, y 40 at the left edge of the text area, 40 mm down', () => {
    const { container } = preview({
      template: template(
        {},
        configWith((c) => {
          c.layout = [
            {
              id: 'a',
              type: 'text',
              content: 'Sello',
              positioning: 'absolute',
              coords: { x: 0, y: 40, w: 50 },
            },
          ];
        }),
      ),
    });
    const block = container.querySelector('.tpl-block--absolute') as HTMLElement;
    expect(block.style.left).toBe('');
    expect(block.style.top).toBe('40mm');
    expect(block.style.width).toBe('50mm');
  });

  it('hides the VAT line when the breakdown is off', () => {
    preview({
      template: template(
        {},
        configWith((c) => (c.totals.showVatBreakdown = false)),
      ),
    });
    expect(exactly('160,86\u00a0€')).toHaveLength(0);
    expect(exactly('766,00\u00a0€')).toHaveLength(1);
  });

  it('shows the template default notes when the document has none, and the legal terms', () => {
    preview({
      doc: invoice({ notes: '' }),
      settings: company({ legalTerms: 'Factura {{doc.number}} sujeta a condiciones.' }),
      template: template({ defaultNotes: 'Notas de la plantilla' }),
    });
    expect(screen.getByText('Notas de la plantilla')).toBeTruthy();
    expect(screen.getByText('Factura F2025-007 sujeta a condiciones.')).toBeTruthy();
  });

  it('marks a page break, which the PDF alone acts on', () => {
    preview({
      template: template(
        {},
        configWith((c) => c.layout.splice(2, 0, 'pagebreak')),
      ),
    });
    expect(screen.getByText('SALTO DE PÁGINA (SOLO PDF)')).toBeTruthy();
  });
});
