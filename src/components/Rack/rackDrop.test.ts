import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { RackAccessory } from '../../project/records';
import { device, installSyntheticTypes } from '../../project/testFixtures';
import { parseAccessorySpec, rackDropEffect, type RackDropWorld } from './rackDrop';
import { rackSlotProposal } from './rackProposals';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

const rack = { id: 'r1', name: 'Rack A', totalU: 42 };
const shelf = (position: number, ru = 1): RackAccessory => ({ id: 'shelf-1', typeId: 'shelf', rackId: 'r1', rackPosition: position, rackColumn: 'full', ru, label: 'Mensola', customText: '', logoDataUrl: null, logoFileId: null });
const world = (devices = [device('two', 'test-box-2u'), device('loose', 'test-box-0u')], accessories: RackAccessory[] = []): RackDropWorld => ({ rack, devices, accessories });

describe('a drop on a rack unit', () => {
  it.each([
    ['a 2U device at U41', { kind: 'device', id: 'two' }, 41, { kind: 'deviceSlot', deviceId: 'two', rackId: 'r1', position: 41, column: 'full' }],
    ['a 2U device at U42', { kind: 'device', id: 'two' }, 42, null],
    ['a 0U device on an empty unit', { kind: 'device', id: 'loose' }, 5, null],
    ['an unknown device', { kind: 'device', id: 'nope' }, 5, null],
  ] as const)('%s', (_name, item, unit, effect) => {
    expect(rackDropEffect(world(), item, unit)).toEqual(effect);
  });

  it('puts a 0U device into the shelf covering the unit', () => {
    expect(rackDropEffect(world(undefined, [shelf(4, 2)]), { kind: 'device', id: 'loose' }, 5)).toEqual({ kind: 'intoContainer', deviceId: 'loose', containerId: 'shelf-1' });
  });

  it('adds a palette drawer with its label where it fits and refuses an overlap', () => {
    const w = world([device('one', 'test-box-1u', { rackId: 'r1', rackPosition: 3, rackColumn: 'full' })]);
    expect(rackDropEffect(w, { kind: 'spec', spec: { typeId: 'drawer', ru: 2 } }, 1)).toEqual({ kind: 'addAccessory', typeId: 'drawer', rackId: 'r1', position: 1, ru: 2, label: 'Cassetto 2U', column: 'full' });
    expect(rackDropEffect(w, { kind: 'spec', spec: { typeId: 'drawer', ru: 2 } }, 2)).toBeNull();
  });

  it('makes a power strip 1U with its outlets in the label and the record', () => {
    expect(rackDropEffect(world(), { kind: 'spec', spec: { typeId: 'power-strip', ru: 3, outletCount: 10 } }, 1)).toMatchObject({ ru: 1, label: 'Ciabatta 10p', extra: { outletCount: 10 } });
  });

  it('moves a placed accessory over its own old place', () => {
    expect(rackDropEffect(world([], [shelf(4, 2)]), { kind: 'accessory', id: 'shelf-1' }, 5)).toEqual({ kind: 'accessorySlot', accessoryId: 'shelf-1', rackId: 'r1', position: 5, column: 'full' });
  });

  it.each(['', '{', '{"typeId":"nope","ru":1}', 'null'])('rejects the palette payload %j', (text) => {
    expect(parseAccessorySpec(text)).toBeNull();
  });
});

describe('a rack proposal', () => {
  it('tells where the device is and where it should go, with the three changed fields', () => {
    const proposal = rackSlotProposal('p1', device('two', 'test-box-2u', { label: 'Mixer', rackId: 'r1', rackPosition: 3 }), [rack, { id: 'r2', name: 'Rack B' }], { rackId: 'r2', position: 10, column: 'left' });
    expect(proposal).toEqual({
      projectId: 'p1',
      category: 'racks',
      targetId: 'two',
      summary: 'Mixer: da "Rack A · U3" a "Rack B · U10"',
      changes: { rackId: { from: 'r1', to: 'r2' }, rackPosition: { from: 3, to: 10 }, rackColumn: { from: 'full', to: 'left' } },
    });
    expect(rackSlotProposal('p1', device('x', 'test-box-1u', { label: 'Sw' }), [rack], { rackId: 'r1', position: 1, column: 'full' }).summary).toBe('Sw: da "Non in rack" a "Rack A · U1"');
  });
});
