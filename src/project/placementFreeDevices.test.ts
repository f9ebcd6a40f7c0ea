import { describe, expect, it } from 'vitest';
import type { Device } from './records';
import { sameDevicesButPlacement } from './placementFreeDevices';
import { device } from './testFixtures';

const a = device('dev-a', 'speaker-mono', { label: 'A', x: 10, y: 20 });
const b = device('dev-b', 'speaker-mono', { label: 'B', x: 30, y: 40 });

describe('sameDevicesButPlacement', () => {
  const cases: Array<[string, Device[], boolean]> = [
    ['one device moved', [{ ...a, x: 99, y: -5 }, b], true],
    ['a position in another zone changed', [a, { ...b, extraPositions: { 'zone-2': { x: 1, y: 2 } } }], true],
    ['a label changed', [{ ...a, label: 'A2' }, b], false],
    ['moved and put in another zone', [{ ...a, x: 5, zone: 'Palco' }, b], false],
    ['a field added', [{ ...a, uniqueCode: 'X' }, b], false],
    ['the order changed', [b, a], false],
    ['a device removed', [a], false],
  ];
  it.each(cases)('%s', (_name, next, expected) => {
    expect(sameDevicesButPlacement([a, b], next)).toBe(expected);
  });
});
