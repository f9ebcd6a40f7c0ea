import { describe, expect, it } from 'vitest';
import type { RackAccessory } from '../../project/records';
import { rackPosition, rackPositionText } from './rackPosition';

const drawer = (fields: Partial<RackAccessory> = {}): RackAccessory => ({
  id: 'dr', typeId: 'drawer', rackId: 'r1', rackPosition: 5, rackColumn: 'full', ru: 2, label: 'Cassetto', customText: '', logoDataUrl: null, logoFileId: null, ...fields,
});
const racks = new Set(['r1']);
const position = (device: { rackId: string | null; rackPosition: number | null; containerId: string | null }, heightU: number, accessory: RackAccessory | undefined = undefined) =>
  rackPosition(device, heightU, (id) => racks.has(id), () => accessory);

describe('rackPosition', () => {
  it.each([
    ['one unit', { rackId: 'r1', rackPosition: 7, containerId: null }, 1, undefined, 'Rack A · U7'],
    ['several units', { rackId: 'r1', rackPosition: 7, containerId: null }, 3, undefined, 'Rack A · U7–U9'],
    ['a drawer', { rackId: 'r1', rackPosition: null, containerId: 'dr' }, 0, drawer(), 'Rack A · U5–U6 · in Cassetto'],
    ['a drawer without a height or label', { rackId: 'r1', rackPosition: null, containerId: 'dr' }, 0, drawer({ ru: 0, label: '' }), 'Rack A · U5 · in contenitore'],
    ['no height', { rackId: 'r1', rackPosition: 7, containerId: null }, 0, undefined, 'Rack A'],
    ['no position', { rackId: 'r1', rackPosition: null, containerId: null }, 2, undefined, 'Rack A'],
  ])('%s', (_, device, heightU, accessory, text) => {
    const found = position(device, heightU, accessory);
    expect(found && rackPositionText(found, 'Rack A')).toBe(text);
  });

  it('a device whose rack is gone, or with none, has no position', () => {
    expect(position({ rackId: 'r9', rackPosition: 1, containerId: null }, 1)).toBeNull();
    expect(position({ rackId: null, rackPosition: 1, containerId: null }, 1)).toBeNull();
  });
});
