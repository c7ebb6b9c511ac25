// The real window: geometry, the page bridge, the content security policy,
// navigation, and how the process ends.
import { spawn } from 'node:child_process';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { describe, expect, it } from 'vitest';
import { APP, startApp, useApp } from './support';

const run = promisify(execFile);

describe('the window', () => {
  const app = useApp();

  it('is "Brenvaldo Ostrel", 1280 × 820, centred on the screen', async () => {
    expect(await app.title()).toBe('Brenvaldo Ostrel');
    const { stdout } = await run('xwininfo', ['-id', await app.xWindow()]);
    const field = (name: string) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(stdout)![1]);
    expect([field('Width'), field('Height')]).toEqual([1280, 820]);
    const screen = (await run('xdotool', ['getdisplaygeometry'])).stdout.trim().split(/\s+/).map(Number);
    expect(field('Absolute upper-left X')).toBe(Math.round((screen[0] - 1280) / 2));
    expect(field('Absolute upper-left Y')).toBe(Math.round((screen[1] - 820) / 2));
  });

  it('cannot be made smaller than 900 × 600 and has no maximum size', async () => {
    const { stdout } = await run('xprop', ['-id', await app.xWindow(), 'WM_NORMAL_HINTS']);
    expect(stdout).toContain('minimum size: 900 by 600');
    expect(stdout).not.toContain('maximum size');
    const shrunk = await app.setWindowRect({ width: 500, height: 400 });
    expect([shrunk.width, shrunk.height]).toEqual([900, 600]);
    const grown = await app.setWindowRect({ width: 1500, height: 950 });
    expect([grown.width, grown.height]).toEqual([1500, 950]);
    await app.setWindowRect({ width: 1280, height: 820 });
  });

  it('serves the host page from our scheme with the policy and a fresh style nonce', async () => {
    expect(await app.url()).toBe('brenvaldo://localhost/index.html');
    const page = await app.executeAsync<{
      policy: string;
      nonce: string;
      again: string;
      type: string;
    }>(
      `const done = arguments[arguments.length - 1];
       Promise.all([fetch(location.href), fetch('/settings')]).then(async ([first, second]) => done({
         policy: first.headers.get('content-security-policy'),
         nonce: document.querySelector('style').nonce,
         again: second.headers.get('content-security-policy'),
         type: second.headers.get('content-type'),
       }));`,
    );
    expect(page.policy).toMatch(
      /^default-src 'self'; style-src 'self' 'unsafe-inline' 'nonce-[^']+' https:\/\/fonts\.googleapis\.com; style-src-attr 'unsafe-inline'; font-src 'self' https:\/\/fonts\.gstatic\.com; img-src 'self' data: blob:; script-src 'self'$/,
    );
    expect(page.nonce).not.toBe('');
    expect(page.nonce).not.toBe('__BRENVALDO_STYLE_NONCE__');
    expect(page.again).not.toBe(page.policy);
    expect(page.type).toBe('text/html; charset=utf-8');
  });

  it("draws the page's own style, which the policy lets through by its nonce", async () => {
    const drawn = await app.execute<string[]>(
      `const body = getComputedStyle(document.body);
       return [document.documentElement.lang, body.backgroundColor, body.color, body.marginTop];`,
    );
    expect(drawn).toEqual(['es', 'rgb(243, 244, 246)', 'rgb(31, 41, 55)', '0px']);
  });

  it('refuses an inline script under the policy', async () => {
    const outcome = await app.executeAsync<{ ran: boolean; directive: string }>(
      `const done = arguments[arguments.length - 1];
       document.addEventListener('securitypolicyviolation', (e) =>
         done({ ran: window.__inlineRan === true, directive: e.violatedDirective }), { once: true });
       const script = document.createElement('script');
       script.textContent = 'window.__inlineRan = true';
       document.head.appendChild(script);`,
    );
    expect(outcome.ran).toBe(false);
    expect(outcome.directive).toMatch(/^script-src/);
  });

  it('carries host commands through the bridge and rejects with the plain text', async () => {
    const missing = await app.invoke('db_get', { table: 'contacts' });
    expect(missing).toEqual({
      ok: false,
      type: 'string',
      error: 'invalid args `id` for command `db_get`: command db_get missing required key id',
    });
    expect(await app.invoke('DB_GET', {})).toEqual({
      ok: false,
      type: 'string',
      error: 'Command DB_GET not found',
    });
    const answered = await app.invoke('get_data_path');
    expect(answered.ok || (answered as { type: string }).type === 'string').toBe(true);
  });

  it('carries plug-in operations through the bridge, within the grants and the scope', async () => {
    const folder = await app.invoke<string>('plugin:path|resolve_directory', {
      directory: 'AppConfig',
    });
    expect(folder).toEqual({ ok: true, value: app.configDir });
    const file = await app.invoke<string>('plugin:path|join', {
      paths: [app.configDir, 'data_path.txt'],
    });
    expect(file).toEqual({ ok: true, value: `${app.configDir}/data_path.txt` });
    const path = `${app.configDir}/data_path.txt`;
    // The configuration folder does not exist yet: the write creates it.
    expect(
      await app.invoke('plugin:fs|write_text_file', {
        path,
        contents: '/home/ana/Datos',
      }),
    ).toEqual({
      ok: true,
      value: null,
    });
    expect(await app.invoke('plugin:fs|read_text_file', { path })).toEqual({
      ok: true,
      value: '/home/ana/Datos',
    });

    const outside = await app.invoke('plugin:fs|read_text_file', {
      path: '/etc/hostname',
    });
    expect(outside).toMatchObject({ ok: false, type: 'string' });
    expect((outside as { error: string }).error).toContain('not allowed');
    const notGranted = await app.invoke('plugin:window|set_size', {
      width: 10,
      height: 10,
    });
    expect(notGranted).toEqual({
      ok: false,
      type: 'string',
      error: 'plugin:window|set_size not allowed: window main has no grant for it',
    });
  });

  it('refuses to leave our pages for an outside address', async () => {
    await app.execute(
      `window.__stayed = true; setTimeout(() => { location.href = 'https://example.invalid/away'; }, 0);`,
    );
    await app.waitForLog('[Brenvaldo] Navigation refused: https://example.invalid/away');
    expect(await app.url()).toBe('brenvaldo://localhost/index.html');
    expect(await app.execute('return window.__stayed')).toBe(true);
  });

  it('refuses a new window of a scheme other than mailto:, https: and http:', async () => {
    // A click, as a user makes it: WebKit opens no window without one.
    await app.execute(`
      const button = document.createElement('button');
      button.id = 'open-file-link';
      button.textContent = 'abrir';
      button.addEventListener('click', () => window.open('tel:123'));
      document.body.appendChild(button);`);
    await app.click(await app.find('#open-file-link'));
    await app.waitForLog('[Brenvaldo] Link refused: tel:123');
    expect(await app.url()).toBe('brenvaldo://localhost/index.html');
  });
});

describe('ending', () => {
  it('closing the window ends the process with status 0', async () => {
    const app = await startApp();
    try {
      expect(await app.closeWindow()).toBe(0);
    } finally {
      await app.stop();
    }
  });

  it('without a display the process ends with status 1 and the fatal line', async () => {
    const env = { ...process.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const child = spawn(APP, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    child.stderr!.on('data', (d) => (stderr += d));
    const code = await new Promise<number | null>((r) => child.on('exit', r));
    expect(code).toBe(1);
    expect(stderr).toMatch(/^\[Brenvaldo\] Fatal: Desktop runtime failed to start: .+$/m);
  });
});
