import { beforeEach, describe, expect, it } from 'vitest';
import { layoutFloorsStore, layoutJunctionsStore, layoutRoutesStore, layoutZonesStore, setDrawings, type LayoutZone } from '../../../project/catalogue/stores';
import { applyStoreChanges, type StoreChanges } from '../../../project/catalogue/storeChanges';
import { applyRevisionAlignment } from './applyRevisionAlignment';
import { ALIGNMENT_CATEGORIES, planRevisionAlignment } from './revisionAlignment';

const ZONE: LayoutZone = { id: 'z', drawingId: 'old', name: 'Sala', points: [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 10 }], color: '#123456', zone: 'zone-1', floorId: null };
const SHIFT = { scale: 1, rotationRad: 0, translationX: 100, translationY: 50 };

function recorder() {
  const calls: Array<{ devices: readonly unknown[]; before: StoreChanges; after: StoreChanges }> = [];
  return { calls, applyDrawingRevisionAlignment: (devices: readonly unknown[], _c: readonly unknown[], before?: unknown, after?: unknown) => calls.push({ devices, before: before as StoreChanges, after: after as StoreChanges }) };
}

const planned = () =>
  planRevisionAlignment({
    sourceDrawingId: 'old',
    targetDrawingId: 'new',
    transform: SHIFT,
    categories: new Set(ALIGNMENT_CATEGORIES),
    devices: [{ id: 'd', layoutDrawingId: 'old', layoutX: 1, layoutY: 2 }],
    connections: [],
    zones: layoutZonesStore.get(),
    floors: layoutFloorsStore.get(),
    junctions: layoutJunctionsStore.get(),
    routes: layoutRoutesStore.get(),
  });

describe('writing an alignment', () => {
  beforeEach(() => {
    setDrawings([{ id: 'old', name: 'Rev A' }, { id: 'new', name: 'Rev B' }]);
    layoutZonesStore.set([ZONE]);
    layoutFloorsStore.set([]);
    layoutRoutesStore.set([]);
    layoutJunctionsStore.set([]);
  });

  it('moves the shapes and hands the project whole records before and after, so undo restores them', () => {
    const project = recorder();
    expect(applyRevisionAlignment(planned(), 'old', 'new', project)).toBe('applied');
    const moved = layoutZonesStore.get()[0];
    expect([moved.drawingId, moved.points[0], moved.name, moved.color]).toEqual(['new', { x: 100, y: 50 }, 'Sala', '#123456']);
    expect(project.calls).toHaveLength(1);
    expect(project.calls[0].devices).toEqual([expect.objectContaining({ id: 'd', layoutDrawingId: 'new', layoutX: 101, layoutY: 52 })]);
    expect(project.calls[0].after.zone?.upserts).toEqual([moved]);
    applyStoreChanges(project.calls[0].before);
    expect(layoutZonesStore.get()).toEqual([ZONE]);
  });

  it.each([
    { name: 'the target', drawings: [{ id: 'old', name: 'Rev A' }] },
    { name: 'the source', drawings: [{ id: 'new', name: 'Rev B' }] },
  ])('stops and changes nothing when $name no longer exists', ({ drawings }) => {
    const plan = planned();
    setDrawings(drawings);
    const project = recorder();
    expect(applyRevisionAlignment(plan, 'old', 'new', project)).toBe('drawing-missing');
    expect(layoutZonesStore.get()).toEqual([ZONE]);
    expect(project.calls).toEqual([]);
  });
});
