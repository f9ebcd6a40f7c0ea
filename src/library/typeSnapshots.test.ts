import { describe, expect, it } from 'vitest';
import { normaliseTypeImages, stripTypeImages } from './typeImages';
import { diffTypeSnapshots, isEmptyTypeDiff, typeSnapshot } from './typeSnapshots';
import type { DeviceType } from './types';

const ASSET = 'aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee';
const REAR = 'ffffffff-bbbb-4ccc-8ddd-eeeeeeeeeeee';

describe('type snapshots', () => {
  it('keep the id, the defined snapshot fields and valid images, nothing else', () => {
    const type = { id: 't', name: 'T', category: 'av', width: 10, height: 10, color: '#000000', ru: 0, ports: [], model: undefined, portRows: 2, unresolved: false, images: { front: { assetId: ASSET, extra: 1 } } } as unknown as DeviceType;
    expect(typeSnapshot(type)).toEqual({ id: 't', name: 'T', category: 'av', width: 10, height: 10, color: '#000000', ru: 0, ports: [], images: { front: { assetId: ASSET } } });
    expect(typeSnapshot({ ...type, images: { front: { assetId: 'not-a-uuid' } } })).not.toHaveProperty('images');
  });

  it('diff by group, ports by id, and the kit composition as a whole', () => {
    const before = { name: 'A', width: 10, wattsMax: 5, ports: [{ id: 'p1', label: '1', side: 'top' }, { id: 'p2', label: '2' }], compositeComponents: [{ role: 'a', deviceTypeId: 'x' }] };
    const after = { name: 'B', width: 10, height: 20, ports: [{ id: 'p1', label: '1', side: 'left', speed: '1G' }, { id: 'p3', label: '3' }], compositeComponents: [] };
    expect(diffTypeSnapshots(before, after)).toEqual({
      metadataChanges: [{ field: 'name', before: 'A', after: 'B' }],
      dimensionChanges: [{ field: 'height', before: null, after: 20 }],
      powerChanges: [{ field: 'wattsMax', before: 5, after: null }],
      portChanges: { added: ['p3'], removed: ['p2'], changed: [{ id: 'p1', changedFields: ['side', 'speed'] }] },
      compositeChanges: { before: [{ role: 'a', deviceTypeId: 'x' }], after: [] },
    });
    expect(isEmptyTypeDiff(diffTypeSnapshots(before, { ...before }))).toBe(true);
    expect(isEmptyTypeDiff(diffTypeSnapshots({ name: 'A', icon: undefined }, { name: 'A', icon: null }))).toBe(true);
  });
});

describe('product images of a type', () => {
  const mark = (portId: unknown, x: unknown = 0.5, y: unknown = 0.5) => ({ portId, x, y });
  // [case, stored value, normalised]
  const cases: Array<[string, unknown, unknown]> = [
    ['not an object', 'photo.png', null],
    ['no valid slot', { front: { assetId: 'ABC' }, rear: { assetId: ASSET.toUpperCase() } }, null],
    ['a front slot keeps only its asset', { front: { assetId: ASSET, mapAspect: 2, ports: [] } }, { front: { assetId: ASSET } }],
    ['a rear aspect out of range drops the marks, keeps the photo', { rear: { assetId: REAR, mapAspect: 25, ports: [mark('p1')] } }, { rear: { assetId: REAR } }],
    [
      'marks: repeated, badly placed or badly named ones dropped, the first kept',
      { rear: { assetId: REAR, mapAspect: 1.5, ports: [mark('p1', 0.1, 0.2), mark('p1', 0.3, 0.3), mark('p2', 1.2), mark('', 0.1), mark('x'.repeat(81)), mark('p3', 0, 1), 'junk'] } },
      { rear: { assetId: REAR, mapAspect: 1.5, ports: [{ portId: 'p1', x: 0.1, y: 0.2 }, { portId: 'p3', x: 0, y: 1 }] } },
    ],
    ['no mark left omits the list', { rear: { assetId: REAR, mapAspect: 1, ports: [mark('p1', Number.NaN)] } }, { rear: { assetId: REAR, mapAspect: 1 } }],
  ];
  it.each(cases)('%s', (_case, raw, expected) => {
    expect(normaliseTypeImages(raw)).toEqual(expected);
  });

  it('keeps at most 256 marks', () => {
    const ports = Array.from({ length: 300 }, (_, i) => mark(`p${i}`));
    expect((normaliseTypeImages({ rear: { assetId: REAR, mapAspect: 1, ports } })?.rear?.ports ?? []).length).toBe(256);
  });

  it('strips images from a record and from its snapshot, and returns the same record when there are none', () => {
    const plain = { id: 't', name: 'T' };
    expect(stripTypeImages(plain)).toBe(plain);
    expect(stripTypeImages({ id: 'h', images: { front: { assetId: ASSET } }, snapshot: { id: 't', images: {}, name: 'T' } })).toEqual({ id: 'h', snapshot: { id: 't', name: 'T' } });
  });
});
