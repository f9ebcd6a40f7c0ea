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
  // Slow answers and slow windows: calls up to 600 ms each way, steps at most 15 ms apart, and
  // messages between windows up to 300 ms late.
  const SLOW = { callDelayMs: 600, stepGapMs: 15, channelDelayMs: 300 };
  // Windows that hear of each other's writes up to half a second late.
  const LAGGING = { callDelayMs: 100, stepGapMs: 100, channelDelayMs: 500 };
  // [seed, timing, what went wrong there once]
  const CASES: Array<[number, Partial<ModelOptions>, string]> = [
    ...[1, 2, 3, 4].map((seed): [number, Partial<ModelOptions>, string] => [seed, {}, '']),
    [1246, {}, 'a window removed an entry while its insert was on the way, the other window wrote the key again, and the deletion the answer left behind replaced that write'],
    [1120, SLOW, "a window dropped the value the cloud had deleted, and the drop replaced the other window's later edit of it"],
    [736, LAGGING, "a window resolved a conflict on an older value, and its trace in the archive made the other window drop its newer one"],
  ];
  it.each(CASES)('converges without losing a write (seed %i, %o) %s', async (seed, timing) => {
    expect((await run(seed, timing)).violations).toEqual([]);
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
