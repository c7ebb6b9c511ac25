// PDF generation cost against the number of lines: a 1-line and a 200-line
// invoice drawn through the new-template layout and written out by jsPDF,
// in the same run. Prints the median times and their ratio; the aim is that
// cost grows with the lines (200 lines within 20 times one line).
import { buildDocumentPdf } from '../ui/templates/pdf/generateDocumentPdf';
import { client, company, invoice, template } from '../ui/templates/testing/fixtures';

const RUNS = 40;
const WARM_UP = 5;

function invoiceWith(lines: number) {
  return invoice({
    lines: Array.from({ length: lines }, (_, i) => ({
      description: `Concepto número ${i + 1} con una descripción de longitud corriente`,
      quantity: 1 + (i % 3),
      price: 10 + i,
      unit: 'ud.',
      vatPct: i % 2 ? 21 : 10,
      discountPct: i % 5 ? 0 : 5,
    })),
  });
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

it('PDF of a 1-line and a 200-line invoice', async () => {
  const inputs = { one: invoiceWith(1), many: invoiceWith(200) };
  const build = (doc: ReturnType<typeof invoiceWith>) =>
    buildDocumentPdf({
      doc,
      client,
      company: company({ legalTerms: 'Inscrita en el Registro Mercantil.' }),
      template: template(),
    });
  for (let i = 0; i < WARM_UP; i++) {
    await build(inputs.one);
    await build(inputs.many);
  }
  const times = { one: [] as number[], many: [] as number[] };
  let pages = 0;
  for (let i = 0; i < RUNS; i++) {
    for (const key of ['one', 'many'] as const) {
      const start = performance.now();
      const bytes = await build(inputs[key]);
      times[key].push(performance.now() - start);
      if (key === 'many')
        pages = (
          Buffer.from(bytes)
            .toString('latin1')
            .match(/\/Type \/Page\b/g) ?? []
        ).length;
    }
  }
  const one = median(times.one);
  const many = median(times.many);
  console.log(
    `pdf 1 line: ${one.toFixed(2)} ms | 200 lines (${pages} pages): ${many.toFixed(2)} ms | ratio ${(many / one).toFixed(1)}× (median of ${RUNS})`,
  );
});
