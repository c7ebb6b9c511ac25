import { defineConfig } from 'vitest/config';
import { suiteTest } from '../vitestSuites';

// Browser suites: each file starts its own development server and Chromium.
export default defineConfig({
  test: suiteTest(__dirname),
});
