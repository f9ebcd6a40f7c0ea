import { defineConfig } from 'vitest/config';

// Faults under load: the database stopped and started, the gateway killed; then the sync fault
// model (20 seeds of 300 edits, some minutes, on a gateway of its own). Runs last and alone, as it
// takes the backend away from everything else for a moment.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['cloud/tests/faults/**/*.test.ts'],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 30_000,
  },
});
