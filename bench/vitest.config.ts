// Benchmarks of the interface code, run by hand:
//   cd ui && npx vitest run --config ../bench/vitest.config.ts
// (Plain object: bench/ has no node_modules of its own to resolve vitest from.)
export default {
  test: {
    root: __dirname,
    include: ['*.bench.ts'],
    environment: 'node',
    globals: true,
    testTimeout: 600_000,
  },
};
