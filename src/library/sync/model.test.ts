// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { FakeLibraryBackend } from './testing/fakeLibraryBackend';
import { ORG_SCOPE } from './testing/engineHarness';
import { runLibraryModel } from './testing/libraryModel';

// The model over the in-memory backend; cloud/tests runs the same model against the real one.
describe('the library sync model', () => {
  it.each([1, 2, 3, 4])('converges without losing a write (seed %i)', async (seed) => {
    const backend = new FakeLibraryBackend();
    const report = await runLibraryModel({ seed, steps: 300, scope: ORG_SCOPE, connect: (user) => backend.connect(user) });
    expect(report.violations).toEqual([]);
  });

  it('loses writes of windows sharing a device when they do not merge the stored records', async () => {
    const failures: string[] = [];
    for (const seed of [1, 2, 3, 4, 5, 6]) {
      const backend = new FakeLibraryBackend();
      const report = await runLibraryModel({ seed, steps: 300, scope: ORG_SCOPE, connect: (user) => backend.connect(user), mergeStoredRecords: false });
      failures.push(...report.violations);
    }
    expect(failures.some((v) => v.includes('neither reached the cloud'))).toBe(true);
  });
});
