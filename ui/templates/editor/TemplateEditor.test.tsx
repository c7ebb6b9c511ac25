// The template editor against the real host (the preview reads the settings
// record through it): opening, the block list, the design controls, the JSON
// tab, the variables and what "Guardar" and "Cancelar" hand back.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useTestHost } from '../../data/testing/devHost';
import { subscribeToasts, type ToastEvent } from '../../kit';
import { newTemplateConfig } from '../defaults';
import { PNG_DATA_URL, template } from '../testing/fixtures';
import type { DocumentTemplate } from '../types';
import TemplateEditor, { type TemplateEditorProps } from './TemplateEditor';

/** Waits on the host's answers, which a busy machine slows down. */
const eventually = (check: () => unknown) => waitFor(check, { timeout: 10_000 });

const host = useTestHost();
let toasts: ToastEvent[] = [];
let unsubscribe: () => void;

beforeAll(async () => {
  await host.api.put('settings', { id: 'default', companyName: 'Taller Ostrel', nif: 'B87654321' });
}, 60_000);
beforeEach(() => {
  toasts = [];
  unsubscribe = subscribeToasts((t) => toasts.push(t));
});
afterEach(() => {
  unsubscribe();
  cleanup();
});

function stored(overrides: Partial<DocumentTemplate> & Record<string, unknown> = {}): DocumentTemplate {
  return template({ isDefault: false, ...overrides });
}

function openEditor(props: Partial<TemplateEditorProps> = {}) {
  const onSave = vi.fn<(t: DocumentTemplate) => void>();
  const onClose = vi.fn();
  const view = render(<TemplateEditor isOpen type="invoice" onSave={onSave} onClose={onClose} {...props} />);
  return { ...view, onSave, onClose };
}

const rows = () => screen.getAllByTestId('block-row');
const rowLabels = () => rows().map((r) => r.querySelector('.tpl-ed__block-label')!.textContent);
const sheet = async () => {
  await eventually(() => expect(document.querySelector('.tpl-sheet')).not.toBeNull());
  return document.querySelector<HTMLElement>('.tpl-sheet')!;
};
const save = () => act(async () => fireEvent.click(screen.getByText('Guardar')));
const saved = (onSave: { mock: { calls: [DocumentTemplate][] } }) => onSave.mock.calls.at(-1)![0];
const FIXED_LABELS = [
  'Cabecera (Logo/Empresa)',
  'Datos del Cliente',
  'Líneas (Tabla)',
  'Totales e Impuestos',
  'Pie (Notas/Banco)',
];

describe('opening', () => {
  it('draws nothing while closed', () => {
    openEditor({ isOpen: false });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('opens a new quote template with its title, the five blocks and the demo totals in the preview', async () => {
    openEditor({ type: 'quote' });
    expect(screen.getByRole('dialog', { name: 'Editor de Plantilla: Presupuesto' })).toBeTruthy();
    expect(rowLabels()).toEqual(FIXED_LABELS);
    const text = (await sheet()).textContent!;
    for (const expected of [
      'PRESUPUESTO',
      'Presupuesto para:',
      'Empresa Demo S.L.',
      'NIF: B87654321',
      'Retención IRPF',
    ])
      expect(text).toContain(expected);
    for (const amount of ['766,00\u00a0€', '160,86\u00a0€', '919,36\u00a0€']) expect(text).toContain(amount);
  });

  it('shows five labelled rows for a layout of texts and saves block objects with ids', async () => {
    const { onSave } = openEditor({
      initialData: stored({
        tags: ['a', 'b', ''],
        config: {
          ...newTemplateConfig('invoice'),
          layout: ['header', 'client', 'lines', 'totals', 'footer'],
        } as never,
      }),
    });
    expect(rowLabels()).toEqual(FIXED_LABELS);
    await save();
    const template = saved(onSave);
    expect(template.tags).toEqual(['a', 'b']);
    expect(template.config.layout.map((b) => typeof b === 'object' && b.type)).toEqual([
      'header',
      'client',
      'lines',
      'totals',
      'footer',
    ]);
    for (const block of template.config.layout)
      expect((block as { id: string }).id).toMatch(/^[0-9a-f-]{36}$/);
  });

  it('opens a stored config without design or layout', async () => {
    const { onSave } = openEditor({
      initialData: stored({ config: { header: { slogan: 'Hola' } } as never }),
    });
    expect(rowLabels()).toEqual(FIXED_LABELS);
    expect((await sheet()).textContent).toContain('Hola');
    await save();
    expect(saved(onSave).config.design.background).toEqual({ mode: 'cover', opacity: 0.1, scale: 100 });
  });
});

describe('"Cancelar"', () => {
  it('closes without handing anything back and leaves the stored template as it was', () => {
    const initialData = stored({ tags: ['sobria'] });
    const before = JSON.stringify(initialData);
    const { onSave, onClose } = openEditor({ initialData });
    fireEvent.change(screen.getByLabelText('Nombre'), { target: { value: 'Otra' } });
    fireEvent.click(screen.getByText('Texto'));
    fireEvent.click(within(rows()[0]).getByLabelText('Eliminar bloque'));
    fireEvent.change(screen.getByLabelText('Color Principal'), { target: { value: '#ff0000' } });
    fireEvent.click(screen.getByText('Cancelar'));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onSave).not.toHaveBeenCalled();
    expect(JSON.stringify(initialData)).toBe(before);
  });

  it('is not triggered by a click outside the dialog', () => {
    const { onClose } = openEditor();
    const backdrop = screen.getByTestId('modal-backdrop');
    fireEvent.mouseDown(backdrop, { detail: 1 });
    fireEvent.click(backdrop);
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe('blocks', () => {
  it('adds a text block at the end, edits it and shows it in the preview', async () => {
    const { onSave } = openEditor();
    fireEvent.click(screen.getByTitle('Texto'));
    expect(rowLabels().at(-1)).toBe('Texto');
    const row = rows().at(-1)!;
    expect((within(row).getByPlaceholderText('Contenido...') as HTMLInputElement).value).toBe('Nuevo Título');
    fireEvent.change(within(row).getByPlaceholderText('Contenido...'), {
      target: { value: 'Hola {{client.name}}' },
    });
    await eventually(async () => expect((await sheet()).textContent).toContain('Hola Empresa Demo S.L.'));
    fireEvent.click(within(row).getByText('B'));
    fireEvent.click(within(row).getByText('Ctr'));
    fireEvent.click(within(row).getByText('Abs'));
    fireEvent.change(within(rows().at(-1)!).getByPlaceholderText('X'), { target: { value: '12,5' } });
    fireEvent.click(within(rows().at(-1)!).getByText('Repetir'));
    await save();
    expect(saved(onSave).config.layout.at(-1)).toMatchObject({
      type: 'text',
      content: 'Hola {{client.name}}',
      positioning: 'absolute',
      coords: { x: 12.5, y: 20, w: 100 },
      repeat: true,
      styles: { fontSize: 'lg', bold: false, color: 'primary', align: 'center' },
    });
  });

  it('moves with the up and down buttons, disabled at the ends, and removes at once', () => {
    openEditor();
    expect((within(rows()[0]).getByLabelText('Subir') as HTMLButtonElement).disabled).toBe(true);
    expect((within(rows()[4]).getByLabelText('Bajar') as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(within(rows()[0]).getByLabelText('Bajar'));
    fireEvent.click(within(rows()[4]).getByLabelText('Subir'));
    expect(rowLabels()).toEqual([
      'Datos del Cliente',
      'Cabecera (Logo/Empresa)',
      'Líneas (Tabla)',
      'Pie (Notas/Banco)',
      'Totales e Impuestos',
    ]);
    fireEvent.click(within(rows()[2]).getByLabelText('Eliminar bloque'));
    expect(rowLabels()).toHaveLength(4);
    expect(rowLabels()).not.toContain('Líneas (Tabla)');
  });
});

describe('global styles', () => {
  it('sets the font, the base size as a whole number and the colours', async () => {
    const { onSave } = openEditor();
    fireEvent.change(screen.getByLabelText('Fuente'), { target: { value: 'times' } });
    fireEvent.change(screen.getByLabelText('Tamaño Base'), { target: { value: '12,7' } });
    fireEvent.change(screen.getByLabelText('Color Principal'), { target: { value: '#ff0000' } });
    fireEvent.change(screen.getByLabelText('Color Secundario'), { target: { value: '#00ff00' } });
    await eventually(async () => expect((await sheet()).style.fontFamily).toContain('Times New Roman'));
    await save();
    expect(saved(onSave).config.design).toMatchObject({
      font: 'times',
      fontSizeBase: 12,
      primaryColor: '#ff0000',
      secondaryColor: '#00ff00',
    });
  });

  it('reads a chosen image into the background and offers its mode, opacity and removal', async () => {
    const { onSave } = openEditor();
    const png = Uint8Array.from(atob(PNG_DATA_URL.split(',')[1]), (c) => c.charCodeAt(0));
    const file = new File([png], 'fondo.png', { type: 'image/png' });
    fireEvent.change(screen.getByLabelText('Imagen Fondo'), { target: { files: [file] } });
    await eventually(() => expect(document.querySelector('img.tpl-sheet__background')).not.toBeNull());
    expect(document.querySelector('img.tpl-sheet__background')!.getAttribute('src')).toBe(PNG_DATA_URL);
    expect((screen.getByLabelText('Ajuste del fondo') as HTMLSelectElement).value).toBe('cover');
    fireEvent.change(screen.getByLabelText('Ajuste del fondo'), { target: { value: 'custom' } });
    fireEvent.change(screen.getByLabelText('Opacidad (0.1)'), { target: { value: '0.5' } });
    fireEvent.change(screen.getByLabelText(/Tamaño fondo/), { target: { value: '150' } });
    expect(screen.getByText('150%')).toBeTruthy();
    await save();
    expect(saved(onSave).config.design.background).toEqual({
      image: PNG_DATA_URL,
      mode: 'custom',
      opacity: 0.5,
      scale: 150,
    });
    fireEvent.click(screen.getByLabelText('Quitar imagen'));
    await save();
    expect(saved(onSave).config.design.background).toEqual({ mode: 'custom', opacity: 0.5, scale: 150 });
  });

  it('refuses a file that is no image', async () => {
    const { onSave } = openEditor();
    const file = new File(['<script>alert(1)</script>'], 'fondo.png', { type: 'text/html' });
    fireEvent.change(screen.getByLabelText('Imagen Fondo'), { target: { files: [file] } });
    await eventually(() =>
      expect(toasts.map((t) => [t.message, t.type])).toEqual([
        ['El archivo elegido no es una imagen', 'error'],
      ]),
    );
    await save();
    expect(saved(onSave).config.design.background.image).toBeUndefined();
  });
});

describe('the JSON tab', () => {
  const jsonText = () => screen.getByLabelText('template.config.json') as HTMLTextAreaElement;
  const typeJson = (text: string) => fireEvent.change(jsonText(), { target: { value: text } });

  it('opens on the current config and takes a typed config over at once', async () => {
    const { onSave } = openEditor();
    fireEvent.change(screen.getByLabelText('Nombre'), { target: { value: 'Azul' } });
    fireEvent.click(screen.getByRole('tab', { name: 'JSON/HTML' }));
    const config = JSON.parse(jsonText().value);
    expect(config.layout).toHaveLength(5);
    expect(jsonText().value).toBe(JSON.stringify(config, null, 2));
    typeJson(JSON.stringify({ ...config, header: { ...config.header, customTitle: 'PROFORMA' } }));
    await eventually(async () => expect((await sheet()).textContent).toContain('PROFORMA'));
    expect(screen.queryByRole('alert')).toBeNull();
    await save();
    expect(saved(onSave)).toMatchObject({ name: 'Azul', config: { header: { customTitle: 'PROFORMA' } } });
  });

  it('keeps the last good config while the text does not parse, and rewrites it on returning', async () => {
    openEditor();
    fireEvent.click(screen.getByRole('tab', { name: 'JSON/HTML' }));
    const good = jsonText().value;
    typeJson(good.replace('"Gracias por su confianza."', '"Hasta pronto."'));
    await eventually(async () => expect((await sheet()).textContent).toContain('Hasta pronto.'));
    const unfinished = '{ "layout": [';
    typeJson(unfinished);
    expect(jsonText().value).toBe(unfinished);
    expect(screen.getByRole('alert').textContent).not.toBe('');
    expect((await sheet()).textContent).toContain('Hasta pronto.');
    fireEvent.click(screen.getByRole('tab', { name: 'Diseño' }));
    fireEvent.click(screen.getByRole('tab', { name: 'JSON/HTML' }));
    expect(JSON.parse(jsonText().value).footer.thanksMessage).toBe('Hasta pronto.');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it.each([
    ['the number 5', '5', 'La configuración debe ser un objeto JSON ({ ... })'],
    [
      'a colour name',
      '{"design": {"primaryColor": "red"}}',
      '"design.primaryColor" debe ser un color como "#2563eb"',
    ],
  ])('refuses %s with a message and keeps the config', async (_, text, message) => {
    openEditor();
    fireEvent.click(screen.getByRole('tab', { name: 'JSON/HTML' }));
    typeJson(text);
    expect(screen.getByRole('alert').textContent).toBe(message);
    await sheet();
    expect(document.querySelector('.tpl-preview__strip')!.textContent).toMatch(/Status: OK$/);
    fireEvent.click(screen.getByRole('tab', { name: 'Diseño' }));
    expect(rowLabels()).toEqual(FIXED_LABELS);
  });

  it('fills a config without design and layout, and the design tab shows it', async () => {
    openEditor();
    fireEvent.click(screen.getByRole('tab', { name: 'JSON/HTML' }));
    typeJson('{"footer": {"thanksMessage": "Solo el pie"}}');
    expect(screen.queryByRole('alert')).toBeNull();
    await eventually(async () => expect((await sheet()).textContent).toContain('Solo el pie'));
    fireEvent.click(screen.getByRole('tab', { name: 'Diseño' }));
    expect(rowLabels()).toEqual(FIXED_LABELS);
    expect((screen.getByLabelText('Fuente') as HTMLSelectElement).value).toBe('helvetica');
  });
});

describe('the variables tab', () => {
  const clipboard = Object.getOwnPropertyDescriptor(navigator, 'clipboard');
  afterEach(() => {
    if (clipboard) Object.defineProperty(navigator, 'clipboard', clipboard);
    else delete (navigator as { clipboard?: unknown }).clipboard;
  });
  const withClipboard = (writeText: (text: string) => Promise<void>) =>
    Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText } });

  it.each([
    [
      'puts the placeholder on the clipboard and says "Copiado"',
      () => Promise.resolve(),
      'Copiado',
      'success',
    ],
    ['reports a refused clipboard', () => Promise.reject(new Error('denied')), 'No se pudo copiar', 'error'],
  ])('%s', async (_, write, message, type) => {
    const writeText = vi.fn(write);
    withClipboard(writeText);
    openEditor();
    fireEvent.click(screen.getByRole('tab', { name: 'Variables' }));
    expect(screen.getByText('Cliente')).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByLabelText('Copiar {{doc.total}}')));
    expect(writeText).toHaveBeenCalledWith('{{doc.total}}');
    await eventually(() => expect(toasts.map((t) => [t.message, t.type])).toEqual([[message, type]]));
  });
});
