import { defineConfig } from 'vitest/config';

// End-to-end tests: the real web build served by `./run web`, driven in Debian's Chromium.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['tests/e2e/**/*.e2e.ts'],
    globalSetup: ['tests/e2e/support/global-setup.ts'],
    testTimeout: 60_000,
    hookTimeout: 120_000,
    fileParallelism: false,
    // Polls wait for a state, as the browser's own waits do: a loaded machine only makes them slower.
    expect: { poll: { timeout: 30_000 } },
  },
});
