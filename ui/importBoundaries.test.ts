// The import boundaries of the interface, checked over every source file:
// only the data layer talks to the host, no area reaches up into the shell,
// and an area reaches another area only through the kit, the data layer, or
// the other area's public entry.
import { existsSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, normalize, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { uiFiles } from './uiFiles';

const UI = dirname(fileURLToPath(import.meta.url));

/** The bridge to the host and the adapter over it: nothing outside `data/` may import them. */
const HOST_DOORS = ['data/invoke.ts', 'data/hostAdapter.ts', 'data/registry.ts'];

/** The registry hands the adapter out; only the boot, which has it created, imports it from outside. */
const ADAPTER_CREATOR = /^shell\/boot(\.test)?\.ts$/;

/** Folders every area may import from; they import no area themselves. */
const SHARED = ['kit', 'data'];

/** The frame above every area: it mounts their screens, and none of them imports it. */
const SHELL = 'shell';

/** The routes module renders every area's screens. */
const ROUTES = 'shell/App.tsx';

const SOURCE = /\.(ts|tsx)$/;

const sourceFiles = (dir: string) => uiFiles(dir, (name) => SOURCE.test(name) && !name.endsWith('.d.ts'));

/** Path from the interface root with forward slashes, such as "documents/types.ts". */
const fromRoot = (path: string) => relative(UI, path).split(sep).join('/');

/** The file a relative specifier names: with its extension, or a folder's index module. */
function resolveSpecifier(fromFile: string, specifier: string): string {
  const base = normalize(join(dirname(fromFile), specifier));
  const candidates = [base, `${base}.ts`, `${base}.tsx`, join(base, 'index.ts'), join(base, 'index.tsx')];
  const found = candidates.find((path) => existsSync(path) && statSync(path).isFile());
  return fromRoot(found ?? base);
}

// Static imports and re-exports, side-effect imports, dynamic imports and test mocks.
const SPECIFIERS = [
  /\bfrom\s*'([^']+)'/g,
  /^\s*import\s*'([^']+)'/gm,
  /\bimport\(\s*'([^']+)'\s*\)/g,
  /\bvi\.(?:mock|doMock|importActual)\(\s*'([^']+)'/g,
];

interface ImportLine {
  file: string;
  line: number;
  target: string;
}

function importsOf(path: string): ImportLine[] {
  const text = readFileSync(path, 'utf8');
  const found: ImportLine[] = [];
  for (const pattern of SPECIFIERS) {
    for (const match of text.matchAll(pattern)) {
      const specifier = match[1];
      if (!specifier.startsWith('.')) continue;
      const line = text.slice(0, match.index).split('\n').length;
      found.push({ file: fromRoot(path), line, target: resolveSpecifier(path, specifier) });
    }
  }
  return found;
}

/** The top folder of a path from the interface root; '' for the root's own files. */
const areaOf = (path: string) => (path.includes('/') ? path.split('/')[0] : '');

const isTest = (path: string) => /\.test\.tsx?$/.test(path);

/** Why the import is not allowed, or null when it is. */
function breach(file: string, target: string): string | null {
  const from = areaOf(file);
  const to = areaOf(target);
  const bootCreatesAdapter = target === 'data/registry.ts' && ADAPTER_CREATOR.test(file);
  if (HOST_DOORS.includes(target) && from !== 'data' && !bootCreatesAdapter)
    return 'only ui/data talks to the host: use a data-layer function';
  if (from === '' || from === to) return null;
  if (SHARED.includes(from)) return `ui/${from} is shared by every area and imports none`;
  if (SHARED.includes(to)) return null;
  if (to === SHELL) return 'an area never imports ui/shell: the shell sits above every area';
  if (/^[a-z]+\/index\.tsx?$/.test(target)) return null;
  if (file === ROUTES && /^[a-z]+\/[A-Z]\w*\.tsx$/.test(target)) return null;
  if (isTest(file) && target.startsWith(`${to}/testing/`)) return null;
  return `an area reaches ui/${to} only through ui/${to}/index.ts (or ui/kit, ui/data)`;
}

describe('breach', () => {
  it.each([
    ['documents/PreviewModal.tsx', 'data/invoke.ts', 'only ui/data'],
    ['shell/setup/DataFolderSetup.tsx', 'data/hostAdapter.ts', 'only ui/data'],
    ['data/api.ts', 'data/hostAdapter.ts', null],
    ['import/dataAccess.ts', 'data/registry.ts', 'only ui/data'],
    ['shell/boot.ts', 'data/registry.ts', null],
    ['shell/App.tsx', 'data/registry.ts', 'only ui/data'],
    ['documents/DetailsCard.tsx', 'contacts/types.ts', 'only through ui/contacts/index.ts'],
    ['documents/DetailsCard.tsx', 'contacts/index.ts', null],
    ['documents/DocumentsPage.tsx', 'data/api.ts', null],
    ['settings/SettingsPage.tsx', 'kit/index.ts', null],
    ['kit/Button.tsx', 'documents/index.ts', 'imports none'],
    ['data/api.ts', 'contacts/index.ts', 'imports none'],
    ['shell/App.tsx', 'items/ItemsPage.tsx', null],
    ['shell/App.tsx', 'items/itemRules.ts', 'only through ui/items/index.ts'],
    ['shell/Layout.tsx', 'items/ItemsPage.tsx', 'only through ui/items/index.ts'],
    ['settings/SystemTab.tsx', 'kit/version.ts', null],
    ['settings/SystemTab.tsx', 'shell/version.ts', 'never imports ui/shell'],
    ['settings/SystemTab.tsx', 'shell/boot.ts', 'never imports ui/shell'],
    ['import/ImportWizardPage.tsx', 'shell/index.ts', 'never imports ui/shell'],
    ['shell/Sidebar.tsx', 'kit/version.ts', null],
    ['documents/editorDialogs.test.tsx', 'templates/testing/fixtures.ts', null],
    ['documents/editorDialogs.tsx', 'templates/testing/fixtures.ts', 'only through ui/templates/index.ts'],
  ])('%s importing %s', (file, target, why) => {
    const found = breach(file, target);
    if (why === null) expect(found).toBeNull();
    else expect(found).toContain(why);
  });
});

describe('the interface sources', () => {
  const imports = sourceFiles(UI).flatMap(importsOf);

  it('are read, imports and all', () => {
    expect(imports).toContainEqual(
      expect.objectContaining({ file: ROUTES, target: 'documents/DocumentsPage.tsx' }),
    );
  });

  it('keep to the import boundaries', () => {
    const breaches = imports
      .map(({ file, line, target }) => ({ at: `ui/${file}:${line}`, target, why: breach(file, target) }))
      .filter(({ why }) => why !== null)
      .map(({ at, target, why }) => `${at} imports ui/${target}: ${why}`);
    expect(breaches).toEqual([]);
  });

  it('guard each host door under its present file name', () => {
    expect(HOST_DOORS.filter((door) => !existsSync(join(UI, door)))).toEqual([]);
  });
});
