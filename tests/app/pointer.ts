// The display's pointer, kept where no application window lies. X sends a
// window a leave or an enter whenever a window appears or goes away under
// the pointer, and WebKit then moves the page's hover to where the pointer
// really is. Left in the middle of the screen, where every suite's window
// opens, the pointer let an application starting in another suite take
// away the hover the driver had just made, and with it a row's actions
// ("Abrir en app") between the driver's move and its click.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);

/**
 * Moves the pointer to the screen's top-left corner, outside every window
 * the suites open (centred, at most 1500 × 950, on the 1920 × 1080 screen
 * of scripts/test). Without --sync: that waits for a move, and there is
 * none when the pointer is there already.
 */
export async function parkPointer(): Promise<void> {
  await run('xdotool', ['mousemove', '0', '0']);
}
