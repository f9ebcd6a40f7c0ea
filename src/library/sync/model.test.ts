// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { FakeLibraryBackend } from './testing/fakeLibraryBackend';
import { ORG_SCOPE } from './testing/engineHarness';
import { runLibraryModel, type ModelOptions } from './testing/libraryModel';

const run = (seed: number, options: Partial<ModelOptions> = {}) => {
  const backend = new FakeLibraryBackend();
  return runLibraryModel({ seed, steps: 300, scope: ORG_SCOPE, connect: (user) => backend.connect(user), ...options });
};

// The model over the in-memory backend on a virtual clock, so that a seed replays exactly;
// cloud/tests runs the same model against the real one.
describe('the library sync model', () => {
  // 1246: a window removed an entry while its insert was on the way; the other window wrote the
  // key again before the answer came back, and the deletion the answer left behind replaced it.
  it.each([1, 2, 3, 4, 1246])('converges without losing a write (seed %i)', async (seed) => {
    expect((await run(seed)).violations).toEqual([]);
  });

  it('converges without losing a write over many seeds', async () => {
    const failures: string[] = [];
    for (let seed = 100; seed < 132; seed += 1) failures.push(...(await run(seed)).violations.map((v) => `seed ${seed}: ${v}`));
    expect(failures).toEqual([]);
  }, 120_000);

  it('replays a seed exactly: the same writes reach the backend in the same order', async () => {
    const [first, second] = [await run(7), await run(7)];
    expect(first.stored.size).toBeGreaterThan(0);
    expect([...second.stored]).toEqual([...first.stored]);
    expect(second.conflictsResolved).toBe(first.conflictsResolved);
  });

  it('loses writes of windows sharing a device when they do not merge the stored records', async () => {
    const failures: string[] = [];
    for (const seed of [1, 2, 3, 4, 5, 6]) failures.push(...(await run(seed, { mergeStoredRecords: false })).violations);
    expect(failures.some((v) => v.includes('neither reached the cloud'))).toBe(true);
  });
});
