import { readRememberedFolder, startReadingRememberedFolder } from './dataFolder';

/** A host whose data_path.txt holds `contents` (or cannot be read when null), counting the reads. */
function hostWithRemembered(contents: () => string | null) {
  const calls: string[] = [];
  window.__BRENVALDO_BRIDGE__ = {
    invoke: async (name: string, args: Record<string, unknown>) => {
      calls.push(name);
      if (name === 'plugin:path|resolve_directory') return '/home/ana/.config/com.brenvaldo.ostrel';
      if (name === 'plugin:path|join') return (args.paths as string[]).join('/');
      const text = contents();
      if (text === null) throw 'No such file or directory';
      return text;
    },
  };
  return calls;
}

afterEach(() => {
  delete window.__BRENVALDO_BRIDGE__;
});

describe('readRememberedFolder', () => {
  it('takes the read started with the page once, then reads the file again', async () => {
    let stored = '/home/ana/Datos\n';
    const calls = hostWithRemembered(() => stored);
    startReadingRememberedFolder();
    startReadingRememberedFolder();
    await expect(readRememberedFolder()).resolves.toBe('/home/ana/Datos');
    expect(calls).toEqual(['plugin:path|resolve_directory', 'plugin:path|join', 'plugin:fs|read_text_file']);
    stored = '/home/ana/Otra';
    await expect(readRememberedFolder()).resolves.toBe('/home/ana/Otra');
    expect(calls).toHaveLength(6);
  });

  it.each([
    ['an unreadable file', null],
    ['an empty file', '  \n'],
  ])('answers an empty folder for %s, also when the read was started early', async (_case, contents) => {
    hostWithRemembered(() => contents);
    startReadingRememberedFolder();
    await expect(readRememberedFolder()).resolves.toBe('');
    await expect(readRememberedFolder()).resolves.toBe('');
  });

  it('passes a failure to find the configuration folder on to whoever takes the early read', async () => {
    window.__BRENVALDO_BRIDGE__ = { invoke: () => Promise.reject('no config folder') };
    startReadingRememberedFolder();
    await new Promise((r) => setTimeout(r, 0));
    await expect(readRememberedFolder()).rejects.toBe('no config folder');
  });
});
