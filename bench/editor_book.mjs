// Shared by the editor benches: the book they open (200 clients, 100 items,
// 1,000 other invoices, and two drafts of 1 and of 200 lines), and the page
// scripts they time, the same in Chromium and in the real window: opening a
// draft from the invoices list until every line is drawn, and the keystrokes
// in its first line's description until a frame shows each typed text.
import { inParallel, putRecords } from "./support.mjs";

export const CLIENTS = 200;
export const ITEMS = 100;
export const OTHER_INVOICES = 1000;
/** The typed text, one key at a time; it makes no line name a catalogue item. */
export const TYPED = "revisado";

const round2 = (x) => Math.round((x + Number.EPSILON) * 100) / 100;

function clientRecord(i) {
  return {
    id: `c-${i}`,
    type: "client",
    name: `Cliente ${i} SL`,
    nif: `B${String(i).padStart(8, "0")}`,
    email: `c${i}@example.es`,
  };
}

function itemRecord(i) {
  return {
    id: `it-${i}`,
    name: `Artículo ${i}`,
    description: `Descripción del artículo ${i}`,
    price: 10 + (i % 37),
    vatPct: [21, 10, 4][i % 3],
    unit: "ud",
    category: `Familia ${i % 8}`,
  };
}

function lineOf(doc, k) {
  return {
    id: `${doc}-l${k}`,
    description: `Servicio de mantenimiento ${k + 1}`,
    quantity: 1 + (k % 4),
    price: 12.5 + (k % 23),
    vatPct: [21, 10, 4, 21][k % 4],
    discountPct: k % 5 === 0 ? 10 : 0,
    retentionPct: k % 7 === 0 ? 15 : 0,
  };
}

function documentOf(id, number, status, date, lines) {
  const bases = lines.map(
    (l) => l.quantity * l.price * (1 - l.discountPct / 100),
  );
  const base = bases.reduce((s, b) => s + b, 0);
  const vat = bases.reduce((s, b, k) => s + (b * lines[k].vatPct) / 100, 0);
  const retention = bases.reduce(
    (s, b, k) => s + (b * lines[k].retentionPct) / 100,
    0,
  );
  return {
    id,
    number,
    date,
    dueDate: date,
    status,
    contactId: `c-${id.length % CLIENTS}`,
    lines,
    notes: "Pago por transferencia a 30 días.",
    internalNotes: "",
    baseTotal: round2(base),
    vatTotal: round2(vat),
    retentionTotal: round2(retention),
    grandTotal: round2(base + vat - retention),
    updatedAt: Date.now(),
  };
}

function otherInvoice(i) {
  const day = String((i % 28) + 1).padStart(2, "0");
  const month = String((i % 12) + 1).padStart(2, "0");
  const id = `inv-${i}`;
  const lines = [0, 1].map((k) => lineOf(id, k + i));
  return documentOf(
    id,
    `F2025-${String(i + 1).padStart(4, "0")}`,
    ["sent", "paid", "overdue"][i % 3],
    `2025-${month}-${day}`,
    lines,
  );
}

/** The draft of `size` lines the benches open; its number is what the list is searched for. */
export function benchDraft(size) {
  const id = `bench-draft-${size}`;
  const lines = Array.from({ length: size }, (_, k) => lineOf(id, k));
  return documentOf(
    id,
    `F2026-9${String(size).padStart(3, "0")}`,
    "draft",
    "2026-01-15",
    lines,
  );
}

/** Stores the book through the development server's bridge. */
export async function storeBook(ipc, sizes) {
  await putRecords(ipc, "contacts", clientRecord, 0, CLIENTS);
  await putRecords(ipc, "items", itemRecord, 0, ITEMS);
  await putRecords(ipc, "invoices", otherInvoice, 0, OTHER_INVOICES);
  await inParallel(sizes.length, (k) => {
    const draft = benchDraft(sizes[k]);
    return ipc("db_put", { table: "invoices", id: draft.id, data: draft });
  });
}

// The page scripts below run in the page (Chromium through page.evaluate, the
// window through WebDriver's execute): they take one array of arguments and
// answer a promise.

/**
 * From the click on the draft's row in the invoices list (searched for its
 * number) until every one of its lines is in the editor and a frame has been
 * drawn with them; answers the milliseconds.
 */
export async function pageOpenDraft([number, lines]) {
  const frame = () =>
    new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
  const setValue = Object.getOwnPropertyDescriptor(
    HTMLInputElement.prototype,
    "value",
  ).set;
  if (location.pathname !== "/invoices") {
    const link = [...document.querySelectorAll("nav a")].find(
      (a) => a.textContent.trim() === "Facturas",
    );
    link.click();
  }
  let search;
  while (!(search = document.querySelector('input[type="search"]')))
    await frame();
  if (search.value !== number) {
    setValue.call(search, number);
    search.dispatchEvent(new Event("input", { bubbles: true }));
  }
  const rows = () => [
    ...document.querySelectorAll('[data-testid="document-row"]'),
  ];
  while (
    rows().length !== 1 ||
    rows()[0].querySelector("td").textContent !== number
  )
    await frame();
  await new Promise((r) => setTimeout(r, 150));
  const row = rows()[0];
  const start = performance.now();
  row.click();
  await new Promise((done) => {
    const check = () => {
      if (
        document.querySelectorAll('[data-testid="line-row"]').length ===
          lines &&
        document.querySelector('[data-testid="grand-total"]')
      )
        setTimeout(done, 0);
      else requestAnimationFrame(check);
    };
    check();
  });
  return performance.now() - start;
}

/**
 * Types the text into the first line's description one key at a time, a short
 * pause between keys as a person types; answers, per key, the milliseconds
 * from the input event until a frame has been drawn that shows the typed text.
 */
export async function pageTypeInFirstLine([text]) {
  const input = document.querySelector(
    '[data-testid="line-row"] input[aria-label="Descripción"]',
  );
  const setValue = Object.getOwnPropertyDescriptor(
    HTMLInputElement.prototype,
    "value",
  ).set;
  input.focus();
  const times = [];
  for (const key of text) {
    const next = input.value + key;
    const start = performance.now();
    setValue.call(input, next);
    input.dispatchEvent(new Event("input", { bubbles: true }));
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    if (input.value !== next)
      throw new Error(`the field shows "${input.value}", not "${next}"`);
    times.push(performance.now() - start);
    await new Promise((r) => setTimeout(r, 40));
  }
  return times;
}

/** Closes the editor with its back arrow (nothing is saved) and waits until it is gone. */
export async function pageCloseEditor() {
  document
    .querySelector(
      '[data-testid="document-editor"] button[aria-label="Volver"]',
    )
    .click();
  while (document.querySelector('[data-testid="document-editor"]'))
    await new Promise((r) => requestAnimationFrame(r));
  await new Promise((r) => setTimeout(r, 150));
  return true;
}

/** The sizes measured in turns, the order swapped every other round so neither always goes first. */
export function inTurns(sizes, round) {
  return round % 2 === 0 ? sizes : [...sizes].reverse();
}

/** The machine's load averages, for the report. */
export async function machineLoad() {
  const { loadavg, cpus } = await import("node:os");
  return `load ${loadavg()
    .map((l) => l.toFixed(2))
    .join(" ")} on ${cpus().length} cores`;
}
