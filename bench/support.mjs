// Shared by the browser benchmarks: the development server with its own
// configuration folder, calls to its bridge, a few requests in flight, and
// the median of a run's rounds.
import { spawn } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const DEVSERVER = process.env.BRENVALDO_DEVSERVER ?? join(root, 'build/brenvaldo-devserver');

export function startServer(configHome) {
  const child = spawn(DEVSERVER, ['--port', '0'], {
    env: {
      ...process.env,
      XDG_CONFIG_HOME: configHome,
      BRENVALDO_LOG_STYLE: 'never',
    },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolvePort, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolvePort({ child, url: `http://127.0.0.1:${m[1]}` });
    });
    child.on('exit', (code) => reject(new Error(`devserver exited with ${code}`)));
  });
}

export function ipcClient(url) {
  return async (cmd, args) => {
    const res = await fetch(`${url}/ipc`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Origin: url },
      body: JSON.stringify({ cmd, args }),
    });
    const envelope = await res.json();
    if (!envelope.ok) throw new Error(envelope.error);
    return envelope.value;
  };
}

/** Runs the tasks with a few requests in flight. */
export async function inParallel(count, task, width = 16) {
  let next = 0;
  const worker = async () => {
    while (next < count) await task(next++);
  };
  await Promise.all(Array.from({ length: width }, worker));
}

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
