// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { sha256Hex } from './bytes';
import { Sha256Stream } from './sha256Stream';

/** Deterministic bytes, so a failing length can be written again. */
const bytesOf = (length: number) => Uint8Array.from({ length }, (_, i) => (i * 131 + (i >> 7)) & 0xff);

describe('SHA-256 fed in pieces', () => {
  it.each([0, 1, 55, 56, 63, 64, 65, 119, 120, 128, 1000, 100_003])('equals the platform digest for %i bytes, whatever the pieces', async (length) => {
    const bytes = bytesOf(length);
    const expected = await sha256Hex(bytes);
    for (const piece of [1, 7, 64, 4096]) {
      const hash = new Sha256Stream();
      for (let at = 0; at < length; at += piece) hash.update(bytes.subarray(at, at + piece));
      expect(hash.hex()).toBe(expected);
    }
  });

  it('knows the standard vector for "abc"', () => {
    const hash = new Sha256Stream();
    hash.update(new TextEncoder().encode('abc'));
    expect(hash.hex()).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
  });
});
