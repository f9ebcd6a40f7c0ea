import { defineConfig } from 'vitest/config';

// Hostile requests against the running local backend, one file at a time: the starvation and
// connection tests load the gateways, so nothing else may run beside them.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['cloud/tests/hardening/**/*.test.ts'],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 30_000,
  },
});
