#!/usr/bin/env node
// Template editor: time per keystroke, from the input event in a text block
// until the live preview has drawn the typed text, for a template of 5 blocks
// and then one of 30 blocks in the same run (the second against the first as
// its baseline). The preview draws the editor's fixed demo invoice; the store
// also holds an invoice of 50 lines, as a working data folder would.
//
//   node bench/template_editor.mjs            (after a build; uses build/brenvaldo-devserver)
//   BRENVALDO_DEVSERVER=... SIZES=5,30 ROUNDS=7 node bench/template_editor.mjs
import { benchSession, keystrokeTimes, median, openPath, runBench, runSettings } from './support.mjs';

const { SIZES, ROUNDS } = runSettings('5,30', 7);
const TYPED = 'Gracias por confiar en {{client.name}}';
const FIRST = ['header', 'client', 'lines', 'totals'];
// What a long template repeats after its first blocks: notes, rules, extra tables and footers.
const FILLER = ['text', 'separator', 'text', 'lines', 'footer'];

function block(type, i) {
  const b = { id: `b-${i}`, type };
  if (type === 'text') return { ...b, content: `Bloque ${i}: {{doc.number}}`, styles: { fontSize: 'sm' } };
  if (type === 'separator') return { ...b, styles: { height: 'sm', line: true } };
  return b;
}

/** A template of `size` blocks whose last block is the text block typed into. */
function templateRecord(size) {
  const types = [
    ...FIRST,
    ...Array.from({ length: Math.max(0, size - FIRST.length - 1) }, (_, i) => FILLER[i % 5]),
  ];
  const layout = [...types.map(block), { id: 'typed', type: 'text', content: '', styles: { bold: true } }];
  return {
    id: `tpl-${size}`,
    name: `Plantilla de ${size} bloques`,
    type: 'invoice',
    isDefault: false,
    defaultVat: 21,
    defaultNotes: '',
    tags: [],
    config: { layout },
  };
}

function invoiceRecord(lines) {
  return {
    id: 'inv-50',
    number: 'F2025-050',
    date: '2025-03-05',
    status: 'sent',
    contactId: 'c-1',
    lines: Array.from({ length: lines }, (_, i) => ({
      id: `l-${i}`,
      description: `Partida ${i + 1}`,
      quantity: 1 + (i % 3),
      price: 10 + i,
      vatPct: 21,
      discountPct: 0,
      retentionPct: 0,
    })),
    updatedAt: Date.now(),
  };
}

const PREVIEW_SHOWS = `[...document.querySelectorAll('[data-testid="editor-preview"] .tpl-sheet .tpl-block')].some((el) => el.textContent === typed.replace('{{client.name}}', 'Empresa Demo S.L.'))`;
const TYPED_FIELD = '[data-testid="block-row"]:last-child input[aria-label="Contenido"]';

async function openEditor(page, url, name) {
  await openPath(page, url, '/templates');
  const card = page
    .getByTestId('template-card')
    .filter({ has: page.getByRole('heading', { name, exact: true }) });
  await card.getByRole('button', { name: 'Editar Diseño', exact: true }).click();
  await page.locator('[data-testid="editor-preview"] .tpl-sheet').waitFor();
  await page.waitForTimeout(200);
}

async function measure(page, url, size) {
  const keys = [];
  for (let round = 0; round < ROUNDS; round++) {
    await openEditor(page, url, templateRecord(size).name);
    keys.push(...(await keystrokeTimes(page, TYPED, PREVIEW_SHOWS, TYPED_FIELD)));
  }
  return { size, keyMedian: median(keys), keyMax: Math.max(...keys) };
}

runBench(async () => {
  await benchSession('tpl', async ({ ipc, url, page }) => {
    await ipc('db_put', {
      table: 'contacts',
      id: 'c-1',
      data: { id: 'c-1', type: 'client', name: 'Cliente SL' },
    });
    const invoice = invoiceRecord(50);
    await ipc('db_put', { table: 'invoices', id: invoice.id, data: invoice });
    for (const size of SIZES) {
      const record = templateRecord(size);
      await ipc('db_put', { table: 'templates', id: record.id, data: record });
    }
    const results = [];
    for (const size of SIZES) results.push(await measure(page, url, size));
    const baseline = results[0];
    console.log(
      `template editor, median of ${ROUNDS} rounds of ${TYPED.length} keys (ms per key, input to drawn preview)`,
    );
    console.log('blocks  key median  key max  key ×');
    for (const r of results) {
      console.log(
        [
          String(r.size).padStart(6),
          r.keyMedian.toFixed(1).padStart(11),
          r.keyMax.toFixed(1).padStart(8),
          (r.keyMedian / baseline.keyMedian).toFixed(2).padStart(6),
        ].join(' '),
      );
    }
  });
});
