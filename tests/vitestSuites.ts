// What the browser and window suites run alike: every file in its own
// worker, two at a time (the machine is shared), a minute for a test or a
// hook. Each suite's configuration adds its own root.
export function suiteTest(root: string) {
  return {
    root,
    include: ['**/*.test.ts'],
    exclude: ['node_modules/**'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: true,
    maxWorkers: 2,
  };
}
