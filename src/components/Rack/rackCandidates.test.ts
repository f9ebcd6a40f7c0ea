import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { device, installSyntheticTypes } from '../../project/testFixtures';
import { rackCandidates, splitByZone } from './rackCandidates';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

describe('rack candidates', () => {
  it('lists a device whose rack is gone as unassigned and one whose drawer is gone as loose', () => {
    const devices = [
      device('placed', 'test-box-1u', { rackId: 'r1', rackPosition: 1 }),
      device('orphan', 'test-box-1u', { rackId: 'gone', rackPosition: 1 }),
      device('free', 'test-box-2u'),
      device('loose', 'test-box-0u'),
      device('in-drawer', 'test-box-0u', { containerId: 'acc-1', rackId: 'r1' }),
      device('lost-drawer', 'test-box-0u', { containerId: 'acc-gone', rackId: 'r1' }),
      device('unknown', 'no-such-type', { rackId: 'r1', rackPosition: 4 }),
    ];
    const lists = rackCandidates(devices, new Set(['r1']), new Set(['acc-1']));
    expect(lists.unassigned.map((d) => d.id)).toEqual(['orphan', 'free']);
    expect(lists.loose.map((d) => d.id)).toEqual(['loose', 'lost-drawer']);
    expect(lists.unresolved.map((d) => d.id)).toEqual(['unknown']);
  });

  it('splits a list by any zone key of a device', () => {
    const devices = [device('a', 'test-box-1u', { zone: 'Sala' }), device('b', 'test-box-1u', { zone: 'Regia', extraZones: ['Sala'] }), device('c', 'test-box-1u', { zone: 'Regia' })];
    const { inZone, others } = splitByZone(devices, 'Sala');
    expect([inZone.map((d) => d.id), others.map((d) => d.id)]).toEqual([['a', 'b'], ['c']]);
  });
});
