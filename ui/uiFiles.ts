// The interface's own files, for the checks that read the whole tree
// (importBoundaries.test.ts, shadowPaint.test.ts).
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

/** Every file below `dir` whose name `wanted` takes, leaving out installed packages and the build. */
export function uiFiles(dir: string, wanted: (name: string) => boolean): string[] {
  const found: string[] = [];
  for (const name of readdirSync(dir)) {
    if (name === 'node_modules' || name === 'dist') continue;
    const path = join(dir, name);
    if (statSync(path).isDirectory()) found.push(...uiFiles(path, wanted));
    else if (wanted(name)) found.push(path);
  }
  return found;
}
