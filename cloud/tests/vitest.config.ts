import { defineConfig } from 'vitest/config';

// Contract tests: the pinned client library under Node against a running local backend, which
// cloud/tests/run starts and describes through QUORL_TEST_* variables.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['cloud/tests/contract/**/*.test.ts'],
    setupFiles: ['cloud/tests/contract/nodeWebSocket.ts'],
    testTimeout: 30_000,
    hookTimeout: 30_000,
  },
});
