// @vitest-environment jsdom
// Restores, imports and their undo against the real host, each timed from the
// page (the snapshot read, the changes worked out, the batch sent and
// committed) and set against raw SQLite writing the same records in one
// transaction in the same run (build/raw_write):
//   - the JSON restore of a backup of 10,000 invoices in replace mode, and its undo;
//   - a CSV import of 10,000 contact rows, the undo snapshot included;
//   - "Deshacer" of a 5-contact import into a book of 10,000 invoices.
// Aims: each of the first three at most 10 times raw SQLite, the last under 1 s.
//
// Each figure is the median of ROUNDS runs (3 unless set), raw SQLite's of three.
//
//   cd ui && npx vitest run --config ../bench/vitest.config.ts restore
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { startTestHost, type TestHost } from "../ui/data/testing/devHost";
import {
  BACKUP_TABLES,
  restoreBackupData,
  type BackupData,
} from "../ui/import/backupData";
import { importContactsCsv } from "../ui/import/csvContacts";
import { parseCsvText } from "../ui/import/csvFile";
import { autoMapColumns } from "../ui/import/csvSchema";
import { backupStore, stagedImport } from "../ui/import/dataAccess";
import {
  restoreUndoSnapshot,
  takeUndoSnapshot,
} from "../ui/import/undoSnapshot";

const INVOICES = 10_000;
const ROUNDS = Number(process.env.ROUNDS ?? 3);
const CONTACT_ROWS = 10_000;
const RAW_WRITE = resolve(
  process.env.BRENVALDO_BUILD ?? resolve(__dirname, "../build"),
  "raw_write",
);

type Fields = Record<string, unknown>;

const hex = (n: number) => n.toString(16).padStart(12, "0");
const uuid = (kind: number, n: number) =>
  `${hex(kind).slice(4)}0000-0000-4000-8000-${hex(n)}`;

/** An invoice of about 760 bytes in its stored form, as the editor writes them. */
function invoice(n: number): Fields {
  return {
    id: uuid(1, n),
    number: `F2025-${String(n + 1).padStart(5, "0")}`,
    date: "2025-03-14",
    dueDate: "2025-04-13",
    status: n % 3 ? "sent" : "paid",
    contactId: uuid(2, n % 200),
    templateId: uuid(3, 1),
    lines: [1, 2].map((l) => ({
      id: uuid(4, n * 2 + l),
      description: `Servicio de consultoría técnica, fase ${l}`,
      quantity: 1 + (n % 20),
      unit: "horas",
      price: (n % 1000) + 0.5,
      vatPct: 21,
      discountPct: l === 2 ? 10 : 0,
      retentionPct: 15,
    })),
    notes:
      "Pago por transferencia bancaria a la cuenta indicada. Gracias por su confianza.",
    baseTotal: 1234.56,
    vatTotal: 259.26,
    retentionTotal: 185.18,
    grandTotal: 1308.64,
    paidAmount: 0,
    createdAt: 1741939200000 + n,
    updatedAt: 1741939200000 + n,
  };
}

function contactsCsv(rows: number, from = 0): string {
  const lines = ["Razón social;NIF;Correo;Teléfono;Ciudad;Código Postal"];
  for (let i = from; i < from + rows; i++)
    lines.push(
      `Cliente ${i} SL;B${String(i).padStart(8, "0")};c${i}@example.es;+34 600 ${i % 1000} 000;Sevilla;41001`,
    );
  return lines.join("\r\n");
}

/** Milliseconds raw SQLite takes to write the records in one transaction. */
function rawMs(
  work: string,
  records: { table: string; record: Fields }[],
): number {
  const file = join(work, "records.tsv");
  writeFileSync(
    file,
    records
      .map(
        ({ table, record }) =>
          `${table}\t${record.id}\t${JSON.stringify(record)}`,
      )
      .join("\n"),
  );
  // The median of three writes: one transaction's time swings with the disk.
  const times = [0, 1, 2].map((round) => {
    const out = execFileSync(
      RAW_WRITE,
      [file, join(work, `raw-${round}.sqlite`)],
      {
        encoding: "utf8",
      },
    );
    return Number(/raw ([\d.]+)/.exec(out)![1]);
  });
  return times.sort((a, b) => a - b)[1];
}

async function timed(work: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await work();
  return performance.now() - start;
}

async function importContacts(csv: string) {
  const parsed = parseCsvText(csv, CONTACT_ROWS);
  const staged = stagedImport();
  const report = await importContactsCsv(
    parsed.rows,
    autoMapColumns(parsed.headers, "contacts"),
    { mergeByTaxId: true },
    staged.services,
  );
  await staged.commit();
  return report;
}

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** The median of the runs against raw SQLite, with every run's time after it. */
const line = (what: string, runs: number[], raw: number, aim: string) => {
  const ms = median(runs);
  console.log(
    `${what.padEnd(44)} ${ms.toFixed(0).padStart(6)} ms   raw ${raw.toFixed(0).padStart(4)} ms   ${(ms / raw).toFixed(2)}x   (${aim}; runs ${runs.map((run) => run.toFixed(0)).join(", ")} ms)`,
  );
};

let host: TestHost;
let work: string;
beforeAll(async () => {
  vi.spyOn(console, "info").mockImplementation(() => {});
  host = await startTestHost();
  work = mkdtempSync(join(tmpdir(), "brenvaldo-restore-bench-"));
}, 30_000);
afterAll(async () => {
  await host?.stop();
  rmSync(work, { recursive: true, force: true });
});

it("restore, undo and import of 10,000 records against raw SQLite", async () => {
  const store = backupStore();
  const count = (table: string) =>
    host.ipc<number>("db_count", { table, filter: null });
  await host.api.seed({
    settings: [{ id: "default", companyName: "Taller Sur SL", updatedAt: 1 }],
    contacts: Array.from({ length: 20 }, (_, i) => ({
      id: `keep-${i}`,
      type: "client",
      name: `Cliente ${i}`,
    })),
  });

  const invoices = Array.from({ length: INVOICES }, (_, n) => invoice(n));
  const backup: BackupData = { version: 3, timestamp: Date.now(), invoices };
  const megabytes = JSON.stringify(backup).length / 1024 / 1024;
  const rawInvoices = rawMs(
    work,
    invoices.map((record) => ({ table: "invoices", record })),
  );

  // Each measure is the median of ROUNDS runs, so one run that the machine
  // slowed down does not make the figure.
  const restores: number[] = [];
  const undos: number[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    restores.push(
      await timed(async () => {
        await takeUndoSnapshot(store);
        await restoreBackupData(backup, true, store);
      }),
    );
    expect(await count("invoices")).toBe(INVOICES);
    expect(await count("contacts")).toBe(0);
    undos.push(
      await timed(async () =>
        expect((await restoreUndoSnapshot(store)).success).toBe(true),
      ),
    );
    expect(await count("invoices")).toBe(0);
    expect(await count("contacts")).toBe(20);
  }
  line(
    `JSON restore, ${INVOICES} invoices (${megabytes.toFixed(1)} MB)`,
    restores,
    rawInvoices,
    "aim <= 10x",
  );
  line('its "Deshacer"', undos, rawInvoices, "aim <= 10x");

  const csvText = contactsCsv(CONTACT_ROWS);
  const imports: number[] = [];
  let imported: Fields[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    imports.push(
      await timed(async () => {
        await takeUndoSnapshot(store);
        const report = await importContacts(csvText);
        expect(report.created).toBe(CONTACT_ROWS);
      }),
    );
    imported = (await host.api.all<Fields>("contacts")).filter(
      (c) => !String(c.id).startsWith("keep-"),
    );
    expect(imported).toHaveLength(CONTACT_ROWS);
    expect((await restoreUndoSnapshot(store)).success).toBe(true);
  }
  const rawContacts = rawMs(
    work,
    imported.map((record) => ({ table: "contacts", record })),
  );
  line(
    `CSV import, ${CONTACT_ROWS} contact rows`,
    imports,
    rawContacts,
    "aim <= 10x",
  );

  // A book of 10,000 invoices, then 5 contacts imported into it and undone.
  await restoreBackupData(backup, true, store);
  await takeUndoSnapshot(store);
  await importContacts(contactsCsv(5, 900_000));
  expect(await count("contacts")).toBe(5);
  const small = await timed(async () =>
    expect((await restoreUndoSnapshot(store)).success).toBe(true),
  );
  expect(await count("contacts")).toBe(0);
  expect(await count("invoices")).toBe(INVOICES);
  console.log(
    `${'"Deshacer" of 5 contacts, book of 10,000 invoices'.padEnd(44)} ${small.toFixed(0).padStart(6)} ms   (aim < 1000 ms)`,
  );
  for (const { table } of BACKUP_TABLES)
    expect(typeof (await count(table))).toBe("number");
});
