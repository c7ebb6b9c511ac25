// One window per user: a second launch of the application (as the desktop
// launches it, without --automation) on the same session bus brings the
// first window forward and ends; with no session bus at all, as under CI,
// the application still starts and opens its window.
//
// The bus is a private dbus-daemon that activates no services, so nothing of
// the desktop outlives the test.
import { spawn, execFile, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { promisify } from 'node:util';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { APP, poll, sessionEnded, visibleXWindow } from './support';

const run = promisify(execFile);

interface Launched {
  child: ChildProcess;
  output(): string;
}

let work: string;
let started: ChildProcess[] = [];

function launch(env: NodeJS.ProcessEnv): Launched {
  // A session of its own, so the WebKit helpers it starts can be waited for.
  const child = spawn(APP, [], { env, detached: true, stdio: ['ignore', 'pipe', 'pipe'] });
  started.push(child);
  let output = '';
  child.stdout!.on('data', (d) => (output += d));
  child.stderr!.on('data', (d) => (output += d));
  return { child, output: () => output };
}

/** The application's own environment: fresh folders, with or without a session bus. */
function appEnv(bus?: string): NodeJS.ProcessEnv {
  const env: NodeJS.ProcessEnv = {
    ...process.env,
    XDG_CONFIG_HOME: join(work, 'config'),
    XDG_DATA_HOME: join(work, 'data'),
    XDG_CACHE_HOME: join(work, 'cache'),
    MESA_SHADER_CACHE_DISABLE: 'true',
    BRENVALDO_LOG_STYLE: 'never',
  };
  delete env.DBUS_SESSION_BUS_ADDRESS;
  delete env.XDG_RUNTIME_DIR;
  if (bus) env.DBUS_SESSION_BUS_ADDRESS = bus;
  return env;
}

/** A private session bus; answers its address. */
async function startBus(): Promise<string> {
  const config = join(work, 'bus.conf');
  writeFileSync(
    config,
    `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=${join(work, 'bus')}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`,
  );
  const daemon = spawn('dbus-daemon', [`--config-file=${config}`, '--nofork', '--print-address=1'], {
    detached: true,
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  started.push(daemon);
  let printed = '';
  daemon.stdout!.on('data', (d) => (printed += d));
  return poll('the session bus', 10_000, () => {
    if (daemon.exitCode !== null) throw new Error('dbus-daemon ended');
    return printed.includes('\n') ? printed.split('\n')[0] : undefined;
  });
}

function waitForWindow(app: Launched): Promise<string> {
  return poll(`the window of ${app.child.pid}`, 45_000, () => {
    if (app.child.exitCode !== null) throw new Error(`the application ended: ${app.output()}`);
    return visibleXWindow(app.child.pid!);
  });
}

beforeEach(() => {
  work = mkdtempSync(join(tmpdir(), 'brenvaldo-unique-'));
});

afterEach(async () => {
  for (const child of started.reverse()) {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
    await sessionEnded(child.pid!, 10_000);
  }
  started = [];
  rmSync(work, { recursive: true, force: true });
});

describe('launching the application', () => {
  it('a second time on the same session bus brings the first window forward and ends', async () => {
    const env = appEnv(await startBus());
    const first = launch(env);
    const window = await waitForWindow(first);

    // Hidden, as if minimised: only the first instance can show it again.
    await run('xdotool', ['windowunmap', '--sync', window]);
    expect(await visibleXWindow(first.child.pid!)).toBeUndefined();

    const second = launch(env);
    expect(await poll('the second launch to end', 45_000, () => second.child.exitCode ?? undefined)).toBe(0);
    expect(await waitForWindow(first)).toBe(window);
    expect(first.child.exitCode).toBeNull();
  });

  it('without a session bus opens its window', async () => {
    const app = launch(appEnv());
    await waitForWindow(app);
    expect(app.child.exitCode).toBeNull();
  });
});
