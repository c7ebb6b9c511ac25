// The command map against the host: every name the interface may call is one
// the host answers, the commands the host lists from its dispatcher's table
// and the map's are the same, and the plug-in operations the desktop layer
// offers are exactly the map's.
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { HOST_COMMAND_NAMES, PAGE_OPERATION_NAMES } from './commands';
import { useTestHost, type TestHost } from './testing/devHost';

const HOST_LIBRARY = resolve(__dirname, '../../src/lib');

/** The refusals of a name the host does not know, does not offer or does not grant. */
const UNKNOWN_NAME = [
  /^Command .* not found$/,
  /is not available in this application$/,
  /not allowed: window/,
];

function librarySources(): Array<{ file: string; source: string }> {
  return readdirSync(HOST_LIBRARY, { recursive: true, encoding: 'utf8' })
    .filter((file) => /\.(cpp|hpp)$/.test(file))
    .map((file) => ({ file, source: readFileSync(join(HOST_LIBRARY, file), 'utf8') }));
}

/** Every plug-in operation granted to the window, as "plugin:<plugin>|<operation>". */
function grantedOperations(): string[] {
  const names = new Set<string>();
  for (const { file, source } of librarySources()) {
    if (!/grant/.test(file)) continue;
    for (const m of source.matchAll(/\{\s*"([a-z][\w-]*)"\s*,\s*"([a-z][\w-]*)"\s*\}/g)) {
      names.add(`plugin:${m[1]}|${m[2]}`);
    }
  }
  return [...names];
}

async function refusal(host: TestHost, name: string): Promise<string | null> {
  try {
    await host.ipc(name, {});
    return null;
  } catch (e) {
    return String(e);
  }
}

const isUnknownName = (text: string | null) => text !== null && UNKNOWN_NAME.some((p) => p.test(text));

describe('the command map', () => {
  const host = useTestHost({ ready: false, automation: true });

  it('holds the commands of the dispatcher table, no more and no fewer', async () => {
    const listed = await host.commandNames();
    expect(listed, 'the host listed no command').toContain('init_data_folder');
    expect([...listed].sort()).toEqual([...HOST_COMMAND_NAMES].sort());
  });

  it.each([...HOST_COMMAND_NAMES, ...PAGE_OPERATION_NAMES])('%s is known to the host', async (name) => {
    const answer = await refusal(host, name);
    expect(isUnknownName(answer), `${name} was refused as unknown: ${answer}`).toBe(false);
  });

  it.each([
    ['a misspelt command', 'db_gett', 'Command db_gett not found'],
    ['a command in capitals', 'DB_GET', 'Command DB_GET not found'],
    [
      'a granted operation the layer does not offer',
      'plugin:shell|open',
      'plugin:shell|open is not available in this application',
    ],
    [
      'an operation without a grant',
      'plugin:window|set_size',
      'plugin:window|set_size not allowed: window main has no grant for it',
    ],
  ])('refuses %s', async (_case, name, text) => {
    expect(await refusal(host, name)).toBe(text);
  });

  it('holds exactly the granted plug-in operations the desktop layer offers', async () => {
    const granted = grantedOperations();
    expect(granted, 'no grant table found in the host library').toContain('plugin:dialog|open');
    const offered: string[] = [];
    for (const name of granted) if (!isUnknownName(await refusal(host, name))) offered.push(name);
    expect(offered.sort()).toEqual([...PAGE_OPERATION_NAMES].sort());
  }, 30_000);
});
