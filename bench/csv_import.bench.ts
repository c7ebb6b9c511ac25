// @vitest-environment jsdom
// CSV import of contacts through the engine against the real host: 1,000 and
// then 10,000 rows, each into an empty contacts table of the same development
// server, in one run. Every row is read from CSV text, checked, looked up by
// its tax id and stamped as the contacts service does; the run's records are
// then written in one batch. Prints rows per second
// and the time ratio; the aim is at most 12 times the time for 10 times the
// rows (the cost of a row must not grow with the rows already imported).
//
//   cd ui && npx vitest run --config ../bench/vitest.config.ts csv_import
import { startTestHost, type TestHost } from "../ui/data/testing/devHost";
import { importContactsCsv } from "../ui/import/csvContacts";
import { parseCsvText } from "../ui/import/csvFile";
import { autoMapColumns } from "../ui/import/csvSchema";
import { backupStore, stagedImport } from "../ui/import/dataAccess";

const SIZES = [1000, 10_000];

function contactsCsv(rows: number): string {
  const lines = ["Razón social;NIF;Correo;Teléfono;Ciudad;Código Postal"];
  for (let i = 0; i < rows; i++) {
    lines.push(
      `Cliente ${i} SL;B${String(i).padStart(8, "0")};c${i}@example.es;+34 600 ${i % 1000} 000;Sevilla;41001`,
    );
  }
  return lines.join("\r\n");
}

async function emptyContacts(): Promise<void> {
  const store = backupStore();
  const stored = await store.readAll("contacts");
  await store.apply(
    stored.map((record) => ({
      op: "delete",
      table: "contacts",
      id: String(record.id),
    })),
  );
}

let host: TestHost;
beforeAll(async () => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  host = await startTestHost();
}, 30_000);
afterAll(() => host?.stop());

it("CSV import of 1,000 and 10,000 contact rows", async () => {
  const seconds: number[] = [];
  for (const size of SIZES) {
    await emptyContacts();
    const parsed = parseCsvText(contactsCsv(size), size);
    const map = autoMapColumns(parsed.headers, "contacts");
    const start = performance.now();
    const staged = stagedImport();
    const report = await importContactsCsv(
      parsed.rows,
      map,
      { mergeByTaxId: true },
      staged.services,
    );
    await staged.commit();
    const elapsed = (performance.now() - start) / 1000;
    expect(report.created).toBe(size);
    expect(
      await host.ipc("db_count", { table: "contacts", filter: null }),
    ).toBe(size);
    seconds.push(elapsed);
    console.log(
      `${size} rows: ${elapsed.toFixed(2)} s, ${Math.round(size / elapsed)} rows/s`,
    );
  }
  const ratio = seconds[1] / seconds[0];
  console.log(
    `ratio for 10x the rows: ${ratio.toFixed(2)}x (aim: at most 12x)`,
  );
});
