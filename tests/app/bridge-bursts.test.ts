// Bursts of bridge answers of mixed sizes in the real window, the application
// and its WebKit processes pinned to two CPUs: twenty small answers one after
// another, then the fifteen backed-up tables read whole at once, round after
// round, with no click at all. Every answer must be the right one and the
// process must live through all of them and end cleanly. Then an answer held
// back for longer than WebKit keeps its JavaScript context without messages
// (about 10 s), delivered in the middle of bursts that the page sends after
// the quiet.
//
// CI runs a few rounds; ROUNDS=100 runs a longer burst by hand (and one held
// answer for every ten rounds).
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { BACKUP_TABLES } from '../../ui/import/backupData';
import { seedBook } from './book';
import { APP, twoCpus, useApp } from './support';

const ROUNDS = Number(process.env.ROUNDS ?? 40);
const BOOK = { invoices: 400, clients: 100 };
// Rounds per page script, well inside WebDriver's 30 s for a script.
const PER_SCRIPT = 4;

const TABLES = BACKUP_TABLES.map(({ table }) => table);

// Page script: `burst(rounds)` runs that many rounds of the burst and answers
// 'ok' or what was wrong.
const BURST_FUNCTION = `
  const invoke = (cmd, args) => window.__BRENVALDO_BRIDGE__.invoke(cmd, args);
  const all = (table) => invoke('db_query', { table, filter: null, orderBy: null, limit: null });
  const burst = async (rounds) => {
    for (let round = 0; round < rounds; round++) {
      for (let i = 0; i < 20; i++) {
        if (i % 2 === 0) {
          const count = await invoke('db_count', { table: 'invoices', filter: null });
          if (count !== book.invoices) return 'db_count answered ' + count;
        } else {
          const id = 'book-c-' + ((round * 20 + i) % book.clients);
          const client = await invoke('db_get', { table: 'contacts', id });
          if (!client || client.id !== id) return 'db_get ' + id + ' answered ' + JSON.stringify(client);
        }
      }
      const lists = await Promise.all(tables.map(all));
      const sizes = Object.fromEntries(tables.map((t, i) => [t, lists[i].length]));
      if (sizes.invoices !== book.invoices || sizes.contacts !== book.clients)
        return 'whole tables answered ' + JSON.stringify(sizes);
      if (lists[tables.indexOf('invoices')][0].lines.length !== 3) return 'an invoice came back without its lines';
    }
    return 'ok';
  };
`;

const BURST = `
  const [rounds, tables, book, done] = arguments;
  ${BURST_FUNCTION}
  burst(rounds).then(done, (e) => done('failed: ' + String(e)));
`;

// The answer held back: create_backup's last rename waits HOLD_MS (the tests'
// preload library), off the main thread and outside the connection lock.
const HOLD_MS = 13_000;
const QUIET_MS = 11_000;
const HOLDS = process.env.ROUNDS ? Math.max(1, Math.floor(ROUNDS / 10)) : 1;
const SLOW_RENAME = join(dirname(APP), 'libslow_rename.so');

// Runs in the page: starts the backup, sends nothing for QUIET_MS, then bursts
// until the backup has answered, and one round more.
const HELD = `
  const [tables, book, quietMs, done] = arguments;
  ${BURST_FUNCTION}
  (async () => {
    let answered = null;
    const backup = invoke('create_backup', {}).then(
      (path) => (answered = { path }),
      (error) => (answered = { error: String(error) }),
    );
    await new Promise((r) => setTimeout(r, quietMs));
    if (answered) return { early: answered };
    let rounds = 0;
    while (!answered) {
      const outcome = await burst(1);
      if (outcome !== 'ok') return { burst: outcome };
      rounds++;
    }
    const after = await burst(1);
    await backup;
    return { ...answered, rounds, after };
  })().then(done, (e) => done({ failed: String(e) }));
`;

describe('bursts of bridge answers with the window pinned to two CPUs', () => {
  const app = useApp({ home: 'bursts', cpus: twoCpus() });
  beforeAll(() => seedBook(app, BOOK), 120_000);

  it(
    `answers ${ROUNDS} rounds of 20 small answers and 15 whole tables at once`,
    async () => {
      for (let done = 0; done < ROUNDS; done += PER_SCRIPT) {
        const rounds = Math.min(PER_SCRIPT, ROUNDS - done);
        const outcome = await app.executeAsync<string>(BURST, rounds, TABLES, BOOK).catch((e: Error) => {
          throw new Error(`round ${done + 1}: ${e.message} (running: ${app.running()})\n${app.log()}`);
        });
        expect(outcome, `rounds ${done + 1} to ${done + rounds}`).toBe('ok');
        expect(app.running(), `the process after round ${done + rounds}`).toBe(true);
      }
    },
    60_000 + ROUNDS * 10_000,
  );
});

describe("an answer held past WebKit's quiet time, delivered amid bursts", () => {
  const app = useApp({
    home: 'held',
    cpus: twoCpus(),
    env: {
      LD_PRELOAD: SLOW_RENAME,
      BRENVALDO_RENAME_DELAY_US: String(HOLD_MS * 1000),
      BRENVALDO_RENAME_DELAY_MATCH: 'brenvaldo_backup_',
    },
  });
  beforeAll(() => seedBook(app, { invoices: 200, clients: 50 }), 120_000);

  it(
    `answers ${HOLDS} held backup${HOLDS > 1 ? 's' : ''} and every burst around ${HOLDS > 1 ? 'them' : 'it'}`,
    async () => {
      expect(existsSync(SLOW_RENAME), SLOW_RENAME).toBe(true);
      for (let hold = 1; hold <= HOLDS; hold++) {
        const outcome = await app
          .executeAsync<Record<string, unknown>>(HELD, TABLES, { invoices: 200, clients: 50 }, QUIET_MS)
          .catch((e: Error) => {
            throw new Error(`hold ${hold}: ${e.message} (running: ${app.running()})\n${app.log()}`);
          });
        expect(outcome, `hold ${hold}`).toMatchObject({
          path: expect.stringMatching(/brenvaldo_backup_\d+\.sqlite$/),
          after: 'ok',
        });
        expect(outcome.rounds as number, `hold ${hold}: bursts while the answer was held`).toBeGreaterThan(0);
        expect(app.running(), `the process after hold ${hold}`).toBe(true);
      }
    },
    60_000 + HOLDS * 40_000,
  );
});
