import { describe, expect, it } from 'vitest';
import { normalizeRackFieldPatch } from './rackFieldEdits';

describe('what a keystroke in a rack field may write', () => {
  it.each([
    [{ name: '  Rack B ' }, { name: 'Rack B' }],
    [{ name: '   ' }, null],
    [{ totalU: 0 }, { totalU: 1 }],
    [{ totalU: 61 }, { totalU: 60 }],
    [{ totalU: 41.6 }, { totalU: 42 }],
    [{ totalU: Number.NaN }, null],
    [{ outletsPerStrip: -3 }, { outletsPerStrip: 1 }],
    [{ name: '', outletsPerStrip: 10 }, { outletsPerStrip: 10 }],
  ])('%o → %o', (patch, written) => {
    expect(normalizeRackFieldPatch(patch)).toEqual(written);
  });
});
