import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { searchForWorkspaceRoot } from 'vite';
import { existsSync, readdirSync, readFileSync } from 'node:fs';

// The version has one source, the project version in CMakeLists.txt, which the host reads too.
const cmake = readFileSync(new URL('../CMakeLists.txt', import.meta.url), 'utf8');
const appVersion = /project\(\s*\S+\s+VERSION\s+([0-9.]+)/.exec(cmake)?.[1];
if (!appVersion) throw new Error('CMakeLists.txt names no project VERSION');

// PDFs whose text the standard PDF fonts cannot print embed the system's
// DejaVu fonts, which the build copies in as separate assets.
const wideFonts = '/usr/share/fonts/truetype/dejavu';
if (!existsSync(`${wideFonts}/DejaVuSans.ttf`))
  throw new Error(
    `${wideFonts} holds no DejaVu fonts: install the package fonts-dejavu-core (scripts/setup)`,
  );

// The test files that start a real development server (through
// data/testing/devHost or devServer) run as the project "host", apart from
// the unit tests ("unit"): scripts/test runs one after the other.
function testFilesIn(folder: string): string[] {
  return readdirSync(new URL(folder || '.', import.meta.url), { withFileTypes: true }).flatMap((entry) => {
    const path = folder + entry.name;
    if (entry.isDirectory())
      return entry.name === 'node_modules' || entry.name === 'dist' ? [] : testFilesIn(`${path}/`);
    return /\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}
const startsAHost = (file: string) =>
  /from '[^']*testing\/dev(Host|Server)'/.test(readFileSync(new URL(file, import.meta.url), 'utf8'));
const hostTests = testFilesIn('').filter(startsAHost).sort();

// The build is embedded in the executable; the web view may be an older
// WebKit, so the output targets Safari 13.
export default defineConfig({
  plugins: [react()],
  base: '/',
  resolve: { alias: { '@wide-fonts': wideFonts } },
  server: { fs: { allow: [searchForWorkspaceRoot(process.cwd()), wideFonts] } },
  define: {
    __BUILD_TIME__: JSON.stringify(new Date().toISOString()),
    __APP_VERSION__: JSON.stringify(appVersion),
  },
  build: {
    target: ['es2019', 'safari13'],
    outDir: 'dist',
    assetsDir: 'assets',
    sourcemap: false,
    // No <link rel="modulepreload"> for the chunks a lazy module imports: the
    // web view keeps no memory cache of resources (the host's cache model), so
    // the module loader would fetch each preloaded chunk a second time.
    modulePreload: false,
    chunkSizeWarningLimit: 4000,
  },
  test: {
    environment: 'jsdom',
    globals: true,
    // Some suites start the real host or write real PDFs: a busy machine must
    // slow them down, not fail them.
    testTimeout: 30_000,
    projects: [
      {
        extends: true,
        test: {
          name: 'unit',
          include: ['**/*.test.{ts,tsx}'],
          exclude: ['node_modules/**', 'dist/**', ...hostTests],
        },
      },
      { extends: true, test: { name: 'host', include: hostTests } },
    ],
  },
});
