import { beforeEach, describe, expect, it } from 'vitest';
import {
  getDeviceLayoutRoutes,
  getDeviceLayoutZones,
  getRacks,
  layoutFloorAtPoint,
  setDeviceLayoutDimensions,
  setDeviceLayoutFloors,
  setDeviceLayoutJunctions,
  setDeviceLayoutRoutes,
  setDeviceLayoutZones,
  setRacks,
  type LayoutRoute,
  type LayoutZone,
  type Rack,
} from '../../../project/catalogue/stores';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import { ProjectStoreCore } from '../../../project/storeCore';
import { buildOperations } from '../../../project/storeOperations';
import { device, installSyntheticTypes } from '../../../project/testFixtures';
import type { Device } from '../../../project/records';
import { cadItemsForDrawing, type CadDrawing, type CadItem } from './cadItems';
import { runOperation, type CadOperation } from './runOperation';
import { commitCadTransaction } from './transaction';
import { gridStepUnits, DEFAULT_CAD_SETTINGS } from '../snap/cadSettings';
import { mmPerDrawingUnit } from './cadItems';
import { moveItems } from './operations/moveItems';
import { recordGeometries } from './cadGeometryToPatch';
import { createCadTransaction } from './transaction';

const CALIBRATED: CadDrawing = { id: 'dw', units: 'mm', scale: 10 };
const UNCALIBRATED: CadDrawing = { id: 'dw', units: 'mm', scale: null };
const typeOf = () => ({ width: 40, height: 20, physicalWidthMm: 400, physicalHeightMm: 200, physicalDepthMm: 300 });
const square = (x: number, y: number, s: number) => [{ x, y }, { x: x + s, y }, { x: x + s, y: y + s }, { x, y: y + s }];
const zone = (id: string, name: string, x = 0): LayoutZone => ({ id, drawingId: 'dw', name, points: square(x, 0, 50), color: '#38bdf8', zone: '', floorId: null });
const route = (id: string, x = 0): LayoutRoute => ({ id, drawingId: 'dw', name: id, points: [{ x, y: 0 }, { x: x + 100, y: 0 }], fromZone: '', toZone: '', signalTypes: [] });
const placed = (id: string, x: number, fields: Partial<Device> = {}) => device(id, 'test-box-1u', { layoutDrawingId: 'dw', layoutX: x, layoutY: 0, ...fields });

let clock = 1_000_000;
function setUp(devices: Device[], drawing: CadDrawing = CALIBRATED) {
  const core = new ProjectStoreCore({ devices }, { now: () => clock });
  const ops = buildOperations(core);
  const items = () =>
    cadItemsForDrawing(drawing, { devices: core.getState().devices, racks: getRacks(), zones: getDeviceLayoutZones(), floors: [], routes: getDeviceLayoutRoutes(), junctions: [], dimensions: [] }, typeOf);
  const run = (operation: CadOperation, keys: string[], gestureId: string | null = null) => {
    const all = items();
    const selected = keys.map((k) => all.find((i) => i.key === k)).filter((i): i is CadItem => !!i);
    const result = runOperation(operation, {
      drawing,
      devices: core.getState().devices,
      floorAt: (p) => layoutFloorAtPoint(p, drawing.id)?.id ?? null,
      items: all,
      selected,
      gridStep: gridStepUnits(DEFAULT_CAD_SETTINGS, mmPerDrawingUnit(drawing)),
      clipboard: null,
    });
    if (result) commitCadTransaction(result.transaction, ops.applyCadTransaction as never, drawing.id, gestureId);
    return result;
  };
  return { core, ops, items, run };
}

beforeEach(() => {
  clock = 1_000_000;
  resetLibraryEntries();
  installSyntheticTypes();
  for (const set of [setRacks, setDeviceLayoutZones, setDeviceLayoutFloors, setDeviceLayoutRoutes, setDeviceLayoutJunctions, setDeviceLayoutDimensions] as Array<(l: never[]) => void>) set([]);
});

describe('editing commands', () => {
  it('deleting a zone and a device takes only the device off the plan; the zone stays', () => {
    setDeviceLayoutZones([zone('lz', 'Sala')]);
    const { core, run } = setUp([placed('a', 100)]);
    run({ op: 'delete' }, ['zone:lz', 'device:a']);
    expect(core.getState().devices[0]).toMatchObject({ layoutDrawingId: null, layoutX: null, layoutRotation: 0 });
    expect(getDeviceLayoutZones().map((z) => z.id)).toEqual(['lz']);
  });

  it('duplicating a zone named Sala makes "Sala (copia)" one grid step (100 mm) away', () => {
    setDeviceLayoutZones([zone('lz', 'Sala')]);
    const { run } = setUp([]);
    const result = run({ op: 'duplicate' }, ['zone:lz']);
    const copy = getDeviceLayoutZones()[1];
    expect(copy).toMatchObject({ name: 'Sala (copia)', drawingId: 'dw' });
    expect(copy.id).toMatch(/^lzone-[0-9a-z]+-[0-9a-z]{4}$/);
    expect(copy.points[0]).toEqual({ x: 10, y: 10 });
    expect(result?.newStoreKeys).toEqual([`zone:${copy.id}`]);
  });

  it('a rack moved by 100 units carries its mounted devices to its new centre in the same undo step', () => {
    setRacks([{ id: 'r', name: 'R1', totalU: 42, zone: '', layoutDrawingId: 'dw', layoutX: 100, layoutY: 100 } as Rack]);
    const { core, run } = setUp([placed('m', 100, { rackId: 'r', layoutY: 100 }), placed('free', 500)]);
    run({ op: 'nudge', dx: 10, dy: 0 }, ['rack:r']);
    expect(getRacks()[0]).toMatchObject({ layoutX: 200, layoutY: 100 });
    expect(core.getState().devices.map((d) => [d.id, d.layoutX])).toEqual([['m', 200], ['free', 500]]);
    expect(core.getHistory().past).toHaveLength(1);
    core.dispatch({ type: 'UNDO' });
    expect(getRacks()[0].layoutX).toBe(100);
    expect(core.getState().devices[0].layoutX).toBe(100);
  });

  it('on an uncalibrated plan devices cannot be resized; on a calibrated one the size is stored in millimetres', () => {
    const loose = setUp([placed('a', 0)], UNCALIBRATED);
    expect(loose.items()[0].caps.has('resize')).toBe(false);
    expect(loose.run({ op: 'setSize', width: 80, lock: false }, ['device:a'])).toBeNull();
    const exact = setUp([placed('a', 0)]);
    exact.run({ op: 'setSize', width: 80, lock: true }, ['device:a']);
    expect(exact.core.getState().devices[0]).toMatchObject({ layoutWidthMm: 800, layoutHeightMm: 400 });
  });

  it('a device duplicated by Ctrl+D becomes a new placed device one step away', () => {
    const { core, run } = setUp([placed('a', 0)]);
    const result = run({ op: 'duplicate' }, ['device:a']);
    expect(result?.copiesMade).toBe(1);
    const copy = core.getState().devices[1];
    expect(copy).toMatchObject({ layoutDrawingId: 'dw', layoutX: 10, layoutY: 10 });
    expect(copy.id).toMatch(/^dev/);
  });

  it('a drag of two seconds with pauses under 600 ms is one undo step back to the zones and routes before it', () => {
    setDeviceLayoutZones([zone('lz', 'Sala')]);
    setDeviceLayoutRoutes([route('rt')]);
    const { core, items, ops } = setUp([placed('a', 0)]);
    const pressed = items();
    for (let step = 1; step <= 10; step += 1) {
      clock += 200;
      const t = createCadTransaction();
      const moved = moveItems(pressed.map((i) => ({ id: i.key, geometry: i.geometry })), step * 3, step);
      recordGeometries(t, moved.map((m) => ({ item: pressed.find((i) => i.key === m.id)!, geometry: m.geometry })), { drawing: CALIBRATED, devices: core.getState().devices, floorAt: () => null });
      commitCadTransaction(t, ops.applyCadTransaction as never, 'dw', 'cad:1');
    }
    expect(core.getHistory().past).toHaveLength(1);
    expect(getDeviceLayoutZones()[0].points[0]).toEqual({ x: 30, y: 10 });
    core.dispatch({ type: 'UNDO' });
    expect(getDeviceLayoutZones()[0].points[0]).toEqual({ x: 0, y: 0 });
    expect(getDeviceLayoutRoutes()[0].points[0]).toEqual({ x: 0, y: 0 });
    expect(core.getState().devices[0].layoutX).toBe(0);
  });
});

describe('undo and redo among writes outside the history', () => {
  // Seeded: a failure replays from its seed.
  const random = (seed: number) => () => ((seed = (seed * 48271) % 2147483647) - 1) / 2147483646;
  const snapshot = (core: ProjectStoreCore) => JSON.stringify({ zones: getDeviceLayoutZones(), routes: getDeviceLayoutRoutes(), devices: core.getState().devices.map((d) => [d.id, d.layoutX, d.layoutY, d.layoutRotation, d.layoutDrawingId]) });

  it('every step undone then redone gives back the stores and devices exactly, and never touches the other records', () => {
    for (const seed of [1, 7, 99]) {
      const next = random(seed);
      setDeviceLayoutZones([zone('z1', 'A'), zone('z2', 'B', 200)]);
      setDeviceLayoutRoutes([route('r1')]);
      const { core, run, items } = setUp([placed('a', 0), placed('b', 300)]);
      const operations: CadOperation[] = [
        { op: 'nudge', dx: 1, dy: -1 },
        { op: 'rotate', angle: 45 },
        { op: 'mirror', axis: 'horizontal' },
        { op: 'duplicate' },
        { op: 'align', mode: 'left' },
        { op: 'setPosition', x: 40, anchor: 'center' },
      ];
      for (let step = 0; step < 25; step += 1) {
        clock += 1000;
        // Someone else writes a record that no edit of ours names: it must survive every undo.
        const outsider = zone(`outside-${seed}-${step}`, 'X', 900);
        setDeviceLayoutZones([...getDeviceLayoutZones(), outsider]);
        const all = items().filter((i) => !i.id.startsWith('outside'));
        const keys = all.filter(() => next() < 0.5).map((i) => i.key);
        if (keys.length === 0) continue;
        const before = snapshot(core);
        const result = run(operations[Math.floor(next() * operations.length)], keys);
        if (!result) continue;
        const after = snapshot(core);
        core.dispatch({ type: 'UNDO' });
        expect(snapshot(core)).toBe(before);
        core.dispatch({ type: 'REDO' });
        expect(snapshot(core)).toBe(after);
        expect(getDeviceLayoutZones().some((z) => z.id === outsider.id)).toBe(true);
        // A collaborator removes the outsider again.
        setDeviceLayoutZones(getDeviceLayoutZones().filter((z) => z.id !== outsider.id));
      }
    }
  });

  it('undoing a coalesced gesture gives the same stores and devices as undoing its steps one by one', () => {
    const next = random(5);
    const sequence = Array.from({ length: 12 }, () => ({ keys: ['zone:z1', 'zone:z2', 'route:r1', 'device:a'].filter(() => next() < 0.6), dx: Math.round(next() * 4) - 2 }));
    const finalStates = [true, false].map((coalesced) => {
      clock = 1_000_000;
      setDeviceLayoutZones([zone('z1', 'A'), zone('z2', 'B', 200)]);
      setDeviceLayoutRoutes([route('r1')]);
      const { core, run } = setUp([placed('a', 0)]);
      for (const step of sequence) {
        clock += coalesced ? 100 : 1000;
        if (step.keys.length > 0) run({ op: 'nudge', dx: step.dx, dy: 1 }, step.keys, coalesced ? 'cad:1' : null);
      }
      const steps = core.getHistory().past.length;
      while (core.getHistory().past.length > 0) core.dispatch({ type: 'UNDO' });
      return { state: snapshot(core), steps };
    });
    expect(finalStates[0].steps).toBe(1);
    expect(finalStates[1].steps).toBeGreaterThan(1);
    expect(finalStates[0].state).toBe(finalStates[1].state);
    expect(JSON.parse(finalStates[0].state).zones.map((z: LayoutZone) => z.points[0].x)).toEqual([0, 200]);
  });
});
