import { defineConfig } from 'vitest/config';
import { suiteTest } from '../vitestSuites';

// Window suites: each file drives the real application through
// WebKitWebDriver under the Xvfb display that scripts/test provides.
export default defineConfig({
  // Vitest's cache stays out of the source tree.
  cacheDir: '../../ui/node_modules/.vite-app',
  test: suiteTest(__dirname),
});
