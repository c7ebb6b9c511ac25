// A desktop whose default handler for mail and web addresses writes each
// address it is handed down, one per line, for the window suites to read:
//
//   const desktop = makeDesktopOpener();
//   app = await startApp({ env: desktop.env });
//   expect(await desktop.waitForOpened('mailto:ana@example.com')).toBe(true);
//   desktop.remove();
//
// A suite that shares one takes it with `const desktop = useDesktopOpener();`
// and hands its env to the application: `useApp(() => ({ env: desktop.env }))`.
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { afterAll, beforeAll } from 'vitest';

export interface DesktopOpener {
  /** The environment that makes the application's desktop use this handler. */
  env: Record<string, string>;
  /** Waits until the handler was handed an address holding `text`. */
  waitForOpened(text: string, timeoutMs?: number): Promise<boolean>;
  remove(): void;
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

export function makeDesktopOpener(): DesktopOpener {
  const desktop = mkdtempSync(join(tmpdir(), 'brenvaldo-desktop-'));
  const opened = join(desktop, 'opened.txt');
  const opener = join(desktop, 'opener.sh');
  writeFileSync(opener, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`, { mode: 0o755 });
  mkdirSync(join(desktop, 'data', 'applications'), { recursive: true });
  writeFileSync(
    join(desktop, 'data', 'applications', 'brenvaldo-test-opener.desktop'),
    [
      '[Desktop Entry]',
      'Type=Application',
      'Name=Opener',
      `Exec=${opener} %u`,
      'MimeType=x-scheme-handler/mailto;x-scheme-handler/https;x-scheme-handler/http;',
      '',
    ].join('\n'),
  );
  mkdirSync(join(desktop, 'config'), { recursive: true });
  writeFileSync(
    join(desktop, 'config', 'mimeapps.list'),
    [
      '[Default Applications]',
      'x-scheme-handler/mailto=brenvaldo-test-opener.desktop',
      'x-scheme-handler/https=brenvaldo-test-opener.desktop',
      'x-scheme-handler/http=brenvaldo-test-opener.desktop',
      '',
    ].join('\n'),
  );
  return {
    env: {
      XDG_DATA_HOME: join(desktop, 'data'),
      XDG_DATA_DIRS: `${join(desktop, 'data')}:/usr/local/share:/usr/share`,
      XDG_CONFIG_DIRS: join(desktop, 'config'),
    },
    // The handler appends its line after the application logged the hand-over: wait for the line itself.
    async waitForOpened(text, timeoutMs = 10_000) {
      const deadline = Date.now() + timeoutMs;
      while (Date.now() < deadline) {
        if (existsSync(opened) && readFileSync(opened, 'utf8').includes(text)) return true;
        await sleep(50);
      }
      return false;
    },
    remove: () => rmSync(desktop, { recursive: true, force: true }),
  };
}

/** A desktop for the enclosing suite (or file): made in its beforeAll, removed in its afterAll. */
export function useDesktopOpener(): DesktopOpener {
  let desktop: DesktopOpener | undefined;
  beforeAll(() => {
    desktop = makeDesktopOpener();
  });
  afterAll(() => desktop?.remove());
  const made = () => {
    if (!desktop) throw new Error("the suite's desktop is not made yet");
    return desktop;
  };
  return {
    get env() {
      return made().env;
    },
    waitForOpened: (text, timeoutMs) => made().waitForOpened(text, timeoutMs),
    remove: () => made().remove(),
  };
}
