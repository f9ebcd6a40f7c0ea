import { describe, expect, it } from 'vitest';
import { primaryImageAssetId, rearMarksForPorts, typeImageAssetIds } from './typeImages';

const FRONT = 'abcdef00-0000-4000-8000-000000000001';
const REAR = '00000000-0000-4000-8000-000000000002';

describe('type image helpers', () => {
  it.each([
    ['both slots', { front: { assetId: FRONT }, rear: { assetId: REAR } }, [FRONT, REAR], FRONT],
    ['rear only', { rear: { assetId: REAR } }, [REAR], REAR],
    ['upper-case id is no asset', { front: { assetId: FRONT.toUpperCase() } }, [], null],
    ['not an object', 'x', [], null],
  ])('%s', (_name, images, ids, primary) => {
    expect(typeImageAssetIds(images)).toEqual(ids);
    expect(primaryImageAssetId(images)).toBe(primary);
  });

  it('gives the rear anchors of the asked ports only, none without an aspect or a match', () => {
    const rear = { assetId: REAR, mapAspect: 2, ports: [{ portId: 'p1', x: 0.1, y: 0.2 }, { portId: 'p1', x: 0.9, y: 0.9 }, { portId: 'p2', x: 0.5, y: 0.5 }] };
    expect(rearMarksForPorts({ rear }, ['p1', 'p3'])).toEqual({ assetId: REAR, aspect: 2, anchors: { p1: { x: 0.1, y: 0.2, aspect: 2 } } });
    expect(rearMarksForPorts({ rear }, ['p3'])).toBeNull();
    expect(rearMarksForPorts({ rear: { ...rear, mapAspect: 25 } }, ['p1'])).toBeNull();
  });
});
