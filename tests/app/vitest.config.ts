import { defineConfig } from 'vitest/config';

// Window suites: each file drives the real application through
// WebKitWebDriver under the Xvfb display that scripts/test provides.
export default defineConfig({
  // Vitest's cache stays out of the source tree.
  cacheDir: '../../ui/node_modules/.vite-app',
  test: {
    root: __dirname,
    include: ['**/*.test.ts'],
    exclude: ['node_modules/**'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: true,
    maxWorkers: 2,
  },
});
