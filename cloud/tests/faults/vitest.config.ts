import { defineConfig } from 'vitest/config';

// Faults under load: the database stopped and started, the gateway killed. Runs last and alone,
// as it takes the backend away from everything else for a moment.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['cloud/tests/faults/**/*.test.ts'],
    // The sync fault model runs for many minutes: only when asked (QUORL_SYNC_FAULT_MODEL=1, or
    // `cloud/tests/run sync-fault-model`).
    exclude: process.env.QUORL_SYNC_FAULT_MODEL === '1' ? [] : ['cloud/tests/faults/sync-fault-model.test.ts'],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 30_000,
  },
});
