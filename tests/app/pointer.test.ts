// The page's hover is the driver's alone: another window opening on the
// display (as another suite's application does) leaves an inbox row's
// actions showing under the driver's pointer.
import { execFile, spawn } from 'node:child_process';
import { promisify } from 'node:util';
import { describe, expect, it } from 'vitest';
import { storedContact } from '../helpers/records';
import { poll, useApp } from './support';

const run = promisify(execFile);
const app = useApp({ home: 'window-pointer' });

/** True while the row's "Abrir en app" is drawn (its row shows its actions only under the pointer). */
const actionsShown = () =>
  app.execute<boolean>(
    `const button = document.querySelector('[aria-label="Abrir en app"]');
     return !!button && button.getClientRects().length > 0;`,
  );

/** Whether the actions stay drawn for half a second. */
async function actionsStayShown(): Promise<boolean> {
  const until = Date.now() + 500;
  while (Date.now() < until) if (!(await actionsShown())) return false;
  return true;
}

describe('a window that opens in the middle of the screen', () => {
  it("leaves an inbox row's actions showing under the driver's pointer", async () => {
    await app.api.seed({
      contacts: [storedContact('c-ana', { name: 'Ana Ruiz', phone: '+34 600 11 22 33' })],
      communications: [
        {
          id: 'm-1',
          type: 'whatsapp',
          subject: '',
          content: 'Hola',
          status: 'draft',
          contactId: 'c-ana',
          date: 1,
        },
      ],
    });
    await app.ui.open('/inbox');
    await app.ui.expectText('Hola');
    await app.click(await app.find('[data-testid="communication-row"]'));
    await poll("the row's actions", 10_000, async () => ((await actionsShown()) ? true : undefined));

    const title = `brenvaldo-passer-by-${process.pid}`;
    const other = spawn('xmessage', ['-center', '-title', title, 'Otra ventana'], { stdio: 'ignore' });
    try {
      // Asked again until it shows, not with --sync: a search that meets a
      // window of another client closing under it ends in an X error.
      await poll('the other window', 10_000, async () => {
        try {
          return (
            (await run('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`])).stdout.trim() ||
            undefined
          );
        } catch {
          return undefined; // none shown yet, or the search met a closing window
        }
      });
      expect(await actionsStayShown()).toBe(true);
    } finally {
      other.kill();
    }
    await poll('the other window to close', 10_000, () => other.exitCode ?? other.signalCode ?? undefined);
    expect(await actionsStayShown()).toBe(true);
  });
});
