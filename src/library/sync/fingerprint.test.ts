import { describe, expect, it } from 'vitest';
import { cyrb53, tombstoneFingerprint } from './fingerprint';

describe('tombstone fingerprints', () => {
  it.each([
    ['a', 7929297801672961],
    ['b', 8684336938537663],
    ['revenge', 4051478007546757],
    ['revenue', 8309097637345594],
  ])('hash %s as the published cyrb53 vectors', (text, hash) => {
    expect(cyrb53(text, 0)).toBe(hash);
  });

  it('writes the hash of the canonical JSON in base 36', () => {
    expect(tombstoneFingerprint({ b: 1, a: [1, 'x'] })).toBe(cyrb53('{"a":[1,"x"],"b":1}').toString(36));
  });

  it('does not change with member order or members without value, but with any value', () => {
    const data = { name: 'Switch', ports: [{ id: 'p1', side: 'top' }], ru: 1 };
    const same = { ru: 1, ports: [{ side: 'top', id: 'p1', speed: undefined }], name: 'Switch', note: undefined };
    expect(tombstoneFingerprint(same)).toBe(tombstoneFingerprint(data));
    expect(tombstoneFingerprint({ ...data, ru: 2 })).not.toBe(tombstoneFingerprint(data));
    expect(tombstoneFingerprint({ ...data, ports: [{ id: 'p1', side: 'top', speed: null }] })).not.toBe(tombstoneFingerprint(data));
  });
});
