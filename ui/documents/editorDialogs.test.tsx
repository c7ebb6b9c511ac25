// The document editor's dialogs: preview (zoom, print, download), template
// picker and catalogue picker.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import CatalogPicker from './CatalogPicker';
import PreviewModal from './PreviewModal';
import TemplatePicker from './TemplatePicker';
import type { Document } from './types';
import { installBridge, type BridgeCall, type StandInBridge } from '../data/testing/standInBridge';
import { subscribeToasts, type ToastEvent } from '../kit';
import { client, company, invoice, template } from '../templates/testing/fixtures';

afterEach(cleanup);

const doc = invoice({ status: 'sent', contactId: 'c1' }) as unknown as Document;
const contact = { id: 'c1', type: 'client' as const, ...client, name: 'Empresa Demo S.L.' };

// Each press builds a whole PDF first; on a busy machine that outlasts waitFor's default second.
const PDF_BUILT = { timeout: 15_000 };

describe('PreviewModal', () => {
  const folder = mkdtempSync(join(tmpdir(), 'brenvaldo-preview-'));
  let calls: BridgeCall[] = [];
  let reject = false;
  let bridge: StandInBridge;
  beforeEach(() => {
    reject = false;
    bridge = installBridge(() => {
      if (reject) throw 'disk full';
      return null;
    });
    calls = bridge.calls;
  });
  afterEach(() => {
    bridge.remove();
  });
  afterAll(() => rmSync(folder, { recursive: true, force: true }));

  const modal = (props: Partial<Parameters<typeof PreviewModal>[0]> = {}) => (
    <PreviewModal
      isOpen
      onClose={() => {}}
      doc={doc}
      client={contact}
      settings={company()}
      template={template()}
      {...props}
    />
  );
  const open = (props: Partial<Parameters<typeof PreviewModal>[0]> = {}) => render(modal(props));

  const pdfText = (base64: string) => {
    const file = join(folder, `${calls.length}-${Math.random()}.pdf`);
    writeFileSync(file, Buffer.from(base64, 'base64'));
    return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
  };

  it('zooms in tenths between 40 % and 150 %, from 80 %', () => {
    open();
    const page = screen.getByTestId('preview-page');
    expect(screen.getByText('80%')).toBeTruthy();
    for (let i = 0; i < 5; i++) fireEvent.click(screen.getByLabelText('Reducir'));
    expect(screen.getByText('40%')).toBeTruthy();
    expect(page.style.transform).toBe('scale(0.4)');
    for (let i = 0; i < 12; i++) fireEvent.click(screen.getByLabelText('Ampliar'));
    expect(screen.getByText('150%')).toBeTruthy();
  });

  it('keeps the zoom from one opening to the next', () => {
    const view = open();
    fireEvent.click(screen.getByLabelText('Ampliar'));
    view.rerender(modal({ isOpen: false }));
    view.rerender(modal());
    expect(screen.getByText('90%')).toBeTruthy();
  });

  it('saves the PDF under the document number', async () => {
    open();
    fireEvent.click(screen.getByText('Descargar PDF'));
    await waitFor(() => expect(calls).toHaveLength(1), PDF_BUILT);
    expect(calls[0]).toMatchObject({
      cmd: 'plugin:download|save',
      args: { fileName: 'F2025-007.pdf', mimeType: 'application/pdf' },
    });
    expect(pdfText(calls[0].args.dataBase64 as string)).toContain('Empresa Demo S.L.');
  });

  it('prints through the host', async () => {
    open();
    fireEvent.click(screen.getByText('Imprimir'));
    await waitFor(() => expect(calls).toHaveLength(1), PDF_BUILT);
    expect(calls[0].cmd).toBe('plugin:print|pdf');
  });

  it('shows "Cliente (No seleccionado)" on screen and "Cliente" in the PDF of a document without client', async () => {
    open({ client: null });
    expect(screen.getByText('Cliente (No seleccionado)')).toBeTruthy();
    fireEvent.click(screen.getByText('Descargar PDF'));
    await waitFor(() => expect(calls).toHaveLength(1), PDF_BUILT);
    const text = pdfText(calls[0].args.dataBase64 as string);
    expect(text).toMatch(/^\s*Cliente\s*$/m);
    expect(text).not.toContain('No seleccionado');
  });

  it.each([
    ['no template', { template: null }],
    ['no settings record', { settings: null }],
  ])('with %s reads "Cargando vista previa..." and neither button does anything', async (_name, props) => {
    open(props);
    expect(screen.getByText('Cargando vista previa...')).toBeTruthy();
    fireEvent.click(screen.getByText('Imprimir'));
    fireEvent.click(screen.getByText('Descargar PDF'));
    await act(async () => {});
    expect(calls).toHaveLength(0);
  });

  it('reports a failed save in an error toast', async () => {
    const toasts: ToastEvent[] = [];
    const stop = subscribeToasts((t) => toasts.push(t));
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
    reject = true;
    open();
    fireEvent.click(screen.getByText('Descargar PDF'));
    await waitFor(() => expect(toasts).toHaveLength(1), PDF_BUILT);
    expect(toasts[0]).toMatchObject({ message: 'No se pudo guardar el PDF', type: 'error' });
    stop();
    quiet.mockRestore();
  });
});

describe('TemplatePicker', () => {
  const templates = [
    {
      id: 't1',
      name: 'Clásica',
      type: 'invoice',
      isDefault: true,
      defaultNotes: 'Pago a 30 días',
      tags: ['a', 'b', 'c', 'd', 'e', 'f'],
    },
    { id: 't2', name: 'Moderna', type: 'invoice', isDefault: false, defaultNotes: '', tags: ['Azul'] },
  ];

  it('shows cards with badge, notes, four tags and the count of the others, and marks the current one', () => {
    render(
      <TemplatePicker isOpen onClose={() => {}} templates={templates} currentId="t2" onSelect={() => {}} />,
    );
    expect(screen.getByText('Predeterminada')).toBeTruthy();
    expect(screen.getByText('Pago a 30 días')).toBeTruthy();
    expect(screen.getByText('Sin notas por defecto')).toBeTruthy();
    const card = screen.getByText('Clásica').closest('button')!;
    expect([...card.querySelectorAll('.tpl-card__tag')].map((t) => t.textContent)).toEqual([
      'a',
      'b',
      'c',
      'd',
      '+2',
    ]);
    expect(screen.getByText('Moderna').closest('button')!.getAttribute('aria-current')).toBe('true');
    expect(screen.getByLabelText('Seleccionada')).toBeTruthy();
  });

  it('filters by tag, keeps the filter when reopened, selects and closes on a click', () => {
    const selected: string[] = [];
    const onClose = vi.fn();
    const picker = (isOpen: boolean) => (
      <TemplatePicker
        isOpen={isOpen}
        onClose={onClose}
        templates={templates}
        currentId="t1"
        onSelect={(id) => selected.push(id)}
      />
    );
    const view = render(picker(true));
    const chips = screen.getByText('Todos').parentElement!;
    expect([...chips.children].map((c) => c.textContent)).toEqual([
      'Todos',
      'Azul',
      'a',
      'b',
      'c',
      'd',
      'e',
      'f',
    ]);
    fireEvent.click(within(chips).getByText('Azul'));
    expect(screen.queryByText('Clásica')).toBeNull();
    view.rerender(picker(false));
    view.rerender(picker(true));
    expect(screen.queryByText('Clásica')).toBeNull();
    fireEvent.click(screen.getByText('Moderna'));
    expect(selected).toEqual(['t2']);
    expect(onClose).toHaveBeenCalled();
  });

  it('says so when there are no templates', () => {
    render(
      <TemplatePicker isOpen onClose={() => {}} templates={[]} currentId={undefined} onSelect={() => {}} />,
    );
    expect(screen.getByText('No se encontraron plantillas con la etiqueta "ALL".')).toBeTruthy();
  });
});

describe('CatalogPicker', () => {
  const items = [
    {
      id: 'i1',
      name: 'Diseño web',
      description: 'Página completa',
      sku: 'WEB-01',
      category: 'Servicios',
      price: 450,
      active: true,
    },
    { id: 'i2', name: 'Hosting', sku: 'HST-9', category: 'Servicios', price: 9.5, active: false },
    { id: 'i3', name: 'Ratón', category: 'Hardware', price: 12 },
  ];

  it('focuses the search, finds by SKU, offers inactive items and picks a row', () => {
    const picked: string[] = [];
    render(
      <CatalogPicker isOpen onClose={() => {}} items={items} onSelect={(item) => picked.push(item.id)} />,
    );
    const search = screen.getByPlaceholderText('Buscar producto o servicio...');
    expect(document.activeElement).toBe(search);
    fireEvent.change(search, { target: { value: 'hst' } });
    expect(screen.getByText('Hosting')).toBeTruthy();
    expect(screen.getByText('9.50')).toBeTruthy();
    expect(screen.queryByText('Diseño web')).toBeNull();
    fireEvent.click(screen.getByText('Hosting'));
    expect(picked).toEqual(['i2']);
  });

  it('filters by category and keeps search and category when reopened', () => {
    const picker = (isOpen: boolean) => (
      <CatalogPicker isOpen={isOpen} onClose={() => {}} items={items} onSelect={() => {}} />
    );
    const view = render(picker(true));
    const category = screen.getByLabelText('Categoría') as HTMLSelectElement;
    expect([...category.options].map((o) => o.textContent)).toEqual([
      'Todas las Categorías',
      'Servicios',
      'Hardware',
    ]);
    fireEvent.change(category, { target: { value: 'Hardware' } });
    expect(screen.getByText('Ratón')).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText('Buscar producto o servicio...'), {
      target: { value: 'web' },
    });
    expect(screen.getByText('No se encontraron resultados.')).toBeTruthy();
    view.rerender(picker(false));
    view.rerender(picker(true));
    expect((screen.getByPlaceholderText('Buscar producto o servicio...') as HTMLInputElement).value).toBe(
      'web',
    );
    expect((screen.getByLabelText('Categoría') as HTMLSelectElement).value).toBe('Hardware');
  });
});
