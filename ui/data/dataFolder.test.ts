import { readRememberedFolder, startReadingRememberedFolder } from './dataFolder';
import { installBridge, type StandInBridge } from './testing/standInBridge';

let bridge: StandInBridge | undefined;

/** A host whose data_path.txt holds `contents` (or cannot be read when null); its calls are kept. */
function hostWithRemembered(contents: () => string | null): StandInBridge {
  bridge = installBridge({
    'plugin:path|resolve_directory': () => '/home/ana/.config/com.brenvaldo.ostrel',
    'plugin:path|join': (args) => (args.paths as string[]).join('/'),
    'plugin:fs|read_text_file': () => {
      const text = contents();
      if (text === null) throw 'No such file or directory';
      return text;
    },
  });
  return bridge;
}

afterEach(() => {
  bridge?.remove();
  bridge = undefined;
});

describe('readRememberedFolder', () => {
  it('takes the read started with the page once, then reads the file again', async () => {
    let stored = '/home/ana/Datos\n';
    const { calls } = hostWithRemembered(() => stored);
    startReadingRememberedFolder();
    startReadingRememberedFolder();
    await expect(readRememberedFolder()).resolves.toBe('/home/ana/Datos');
    expect(calls.map((call) => call.cmd)).toEqual([
      'plugin:path|resolve_directory',
      'plugin:path|join',
      'plugin:fs|read_text_file',
    ]);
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
    bridge = installBridge(() => Promise.reject('no config folder'));
    startReadingRememberedFolder();
    await new Promise((r) => setTimeout(r, 0));
    await expect(readRememberedFolder()).rejects.toBe('no config folder');
  });
});
