// The command map against the host: every name the interface may call is one
// the host answers, the dispatcher's table and the map hold the same commands,
// and the plug-in operations the desktop layer offers are exactly the map's.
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

type Token = { kind: '{' | '}' | 'string' | 'other'; text: string };

/** C++ source as braces and string literals; comments and everything else are skipped. */
function cppTokens(source: string): Token[] {
  const tokens: Token[] = [];
  let i = 0;
  while (i < source.length) {
    const c = source[i];
    const upTo = (end: string, from: number) => {
      const at = source.indexOf(end, from);
      return at < 0 ? source.length : at + end.length;
    };
    if (source.startsWith('//', i)) i = upTo('\n', i);
    else if (source.startsWith('/*', i)) i = upTo('*/', i + 2);
    else if (c === 'R' && source[i + 1] === '"') {
      const open = source.indexOf('(', i);
      const end = `)${source.slice(i + 2, open)}"`;
      i = upTo(end, open);
      tokens.push({ kind: 'string', text: source.slice(open + 1, i - end.length) });
    } else if (c === '"' || c === "'") {
      let j = i + 1;
      while (j < source.length && source[j] !== c) j += source[j] === '\\' ? 2 : 1;
      if (c === '"') tokens.push({ kind: 'string', text: source.slice(i + 1, j) });
      i = j + 1;
    } else if (c === '{' || c === '}') {
      tokens.push({ kind: c, text: c });
      i += 1;
    } else {
      if (!/\s/.test(c)) tokens.push({ kind: 'other', text: c });
      i += 1;
    }
  }
  return tokens;
}

function librarySources(): Array<{ file: string; source: string }> {
  return readdirSync(HOST_LIBRARY, { recursive: true, encoding: 'utf8' })
    .filter((file) => /\.(cpp|hpp)$/.test(file))
    .map((file) => ({ file, source: readFileSync(join(HOST_LIBRARY, file), 'utf8') }));
}

/**
 * The names of a table of the form { {"name", ...}, {"name", ...}, ... }: the
 * entry that begins with `member` is found, and the first text of each of its
 * sibling entries is taken. Empty when no source holds such a table.
 */
function tableNames(member: string): string[] {
  for (const { source } of librarySources()) {
    const tokens = cppTokens(source);
    const at = tokens.findIndex(
      (t, k) => t.kind === 'string' && t.text === member && tokens[k - 1]?.kind === '{',
    );
    if (at < 0) continue;
    let depth = 0;
    let start = at - 2;
    for (; start >= 0; start -= 1) {
      if (tokens[start].kind === '}') depth += 1;
      else if (tokens[start].kind === '{' && depth-- === 0) break;
    }
    const names: string[] = [];
    depth = 0;
    for (let k = start + 1; k < tokens.length && depth >= 0; k += 1) {
      if (tokens[k].kind === '{') {
        if (depth === 0 && tokens[k + 1]?.kind === 'string') names.push(tokens[k + 1].text);
        depth += 1;
      } else if (tokens[k].kind === '}') depth -= 1;
    }
    return names;
  }
  return [];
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
  const host = useTestHost({ ready: false });

  it('holds the commands of the dispatcher table, no more and no fewer', () => {
    const table = tableNames('init_data_folder');
    expect(table.length, 'no command table found in the host library').toBeGreaterThan(0);
    expect([...table].sort()).toEqual([...HOST_COMMAND_NAMES].sort());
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
