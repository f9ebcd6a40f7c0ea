import { describe, expect, it } from 'vitest';
import { makeDeviceRecord } from './deviceRecords';
import { catalogueId, nextEntityId, resetEntityCounterForTests } from './ids';

describe('identifiers', () => {
  it('counts entity ids across prefixes from 1, with a random tail', () => {
    resetEntityCounterForTests();
    expect(nextEntityId('cbl')).toMatch(/^cbl-1-[0-9a-z]{5}$/);
    expect(nextEntityId('dev')).toMatch(/^dev-2-[0-9a-z]{5}$/);
  });

  it('makes catalogue ids from the time in base 36', () => {
    expect(catalogueId('zone', 36 ** 3)).toMatch(/^zone-1000-[0-9a-z]{4}$/);
  });

  it('makes a device without zone or kit keys when none are given', () => {
    const d = makeDeviceRecord({ id: 'd', typeId: 't', x: 0, y: 0, label: 'L' });
    expect(d).toMatchObject({ zone: '', zoneId: null, rackColumn: 'full', onSchematic: true, commissioningStatus: '' });
    expect('kitInstanceId' in d || 'kitRole' in d).toBe(false);
  });
});
