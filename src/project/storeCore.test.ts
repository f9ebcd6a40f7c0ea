import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../library/libraryEntries';
import { getDeviceLayoutZones, setDeviceLayoutZones, setRacks } from './catalogue/stores';
import { installProjectNeighbours, installProjectSyncHooks } from './neighbours';
import { ProjectStoreCore } from './storeCore';
import { buildOperations } from './storeOperations';
import { cable, device, installSyntheticTypes } from './testFixtures';

let clock = 0;
const makeStore = (project: object = { devices: [device('a'), device('b'), device('c')] }, canEdit = true) => {
  const core = new ProjectStoreCore(project, { canEdit, now: () => clock });
  return { core, ops: buildOperations(core) };
};
const move = (id: string, x: number) => ({ type: 'MOVE_DEVICE', id, x, y: 0 });

beforeEach(() => {
  clock = 1_000_000;
  resetLibraryEntries();
  installSyntheticTypes();
  setRacks([]);
});

describe('undo history and coalescing', () => {
  it.each([
    ['500 ms apart make one step', [0, 500], 1],
    ['700 ms apart make two steps', [0, 700], 2],
    ['three moves 500 ms apart chain into one step', [0, 500, 1000], 1],
  ])('moves of one device %s', (_name, times, steps) => {
    const { core } = makeStore();
    times.forEach((t, i) => {
      clock = 1_000_000 + t;
      core.dispatch(move('a', i + 1));
    });
    expect(core.getHistory().past).toHaveLength(steps);
  });

  it.each([
    ['one gesture with a 900 ms pause is one step', [[0, 100, 1000, 1100]], 1],
    ['two gestures 500 ms apart still join', [[0, 100], [600]], 1],
    ['two gestures 700 ms apart are two steps', [[0, 100], [800]], 2],
  ])('moves of one device in gestures: %s', (_name, gestures, steps) => {
    const { core } = makeStore();
    let x = 0;
    for (const times of gestures) {
      core.beginGesture();
      for (const t of times) {
        clock = 1_000_000 + t;
        core.dispatch(move('a', (x += 1)));
      }
      core.endGesture();
    }
    expect(core.getHistory().past).toHaveLength(steps);
  });

  it('a move of another device ends the coalescing; a UI-only action does not', () => {
    const { core } = makeStore();
    core.dispatch(move('a', 1));
    core.dispatch({ type: 'SELECT', selection: { kind: 'device', id: 'b' } });
    core.dispatch(move('a', 2));
    expect(core.getHistory().past).toHaveLength(1);
    core.dispatch(move('b', 1));
    core.dispatch(move('a', 3));
    expect(core.getHistory().past).toHaveLength(3);
  });

  it.each([
    ['different title block keys make two steps', [{ client: 'x' }, { projectName: 'y' }], 2],
    ['the same key makes one', [{ projectName: 'x' }, { projectName: 'y' }], 1],
  ])('%s', (_name, patches, steps) => {
    const { core } = makeStore();
    for (const patch of patches) core.dispatch({ type: 'SET_TITLE_BLOCK', patch });
    expect(core.getHistory().past).toHaveLength(steps);
  });

  it.each([
    ['a document', { devices: [device('x')] }, ['x'], 0],
    ['something unreadable', 'not a document', ['a', 'b', 'c'], 1],
  ])('loading %s replaces the project and its history only when it can be read', (_name, data, deviceIds, steps) => {
    const { core } = makeStore();
    core.dispatch(move('a', 5));
    core.dispatch({ type: 'LOAD_PROJECT', data });
    expect(core.getState().devices.map((d) => d.id)).toEqual(deviceIds);
    expect(core.getHistory().past).toHaveLength(steps);
  });

  it('undo goes back, redo forward, and a new edit clears the redo list', () => {
    const { core } = makeStore();
    const start = core.getState();
    core.dispatch(move('a', 5));
    clock += 1000;
    core.dispatch(move('a', 6));
    core.dispatch({ type: 'UNDO' });
    core.dispatch({ type: 'UNDO' });
    expect(core.getState().devices).toBe(start.devices);
    core.dispatch({ type: 'REDO' });
    expect(core.getState().devices[0].x).toBe(5);
    core.dispatch(move('b', 9));
    expect(core.getHistory().future).toEqual([]);
  });

  it('undo keeps the present audit log and adds its own event', () => {
    const restore = installProjectNeighbours({
      appendUndoRedoEvent: (s, _a, type) => ({ ...s, auditEvents: [...s.auditEvents, { id: type }] }),
      withDerivedAuditEvents: (_b, after) => ({ ...after, auditEvents: [...after.auditEvents, { id: `edit-${after.auditEvents.length}` }] }),
    });
    try {
      const { core } = makeStore();
      core.dispatch(move('a', 5));
      core.dispatch({ type: 'UNDO' });
      expect(core.getState().auditEvents.map((e) => e.id)).toEqual(['edit-0', 'edit_undone']);
      expect(core.getState().devices[0].x).toBe(0);
    } finally {
      restore();
    }
  });

  it.each([
    ['changing only notes coalesces', [{ notes: 'a' }, { notes: 'b' }], 1],
    ['changing the mode does not', [{ mode: 'trunk' }, { mode: 'access' }], 2],
  ])('switch port edits: %s', (_name, patches, steps) => {
    const { core } = makeStore({ devices: [device('sw', 'test-box-2u')] });
    for (const patch of patches) core.dispatch({ type: 'SET_SWITCH_PORT', deviceId: 'sw', portId: 'p1', patch });
    expect(core.getHistory().past).toHaveLength(steps);
  });

  it('loading empties the history', () => {
    const { core } = makeStore();
    core.dispatch(move('a', 5));
    core.dispatch({ type: 'LOAD_PROJECT', data: { devices: [] } });
    expect([core.getHistory().past.length, core.getHistory().future.length, core.getState().devices.length]).toEqual([0, 0, 0]);
  });

  it('undo and redo of a drawing re-alignment put the layout stores back, also after a selection change', () => {
    const before = [{ id: 'lz', drawingId: 'd', name: 'old', points: [], color: '#000000', zone: '', floorId: null }];
    const after = [{ ...before[0], name: 'new' }];
    setDeviceLayoutZones(after);
    const { core } = makeStore({ devices: [device('a', 'test-box-1u', { layoutDrawingId: 'd', layoutX: 1, layoutY: 1 })] });
    core.dispatch({
      type: 'APPLY_DRAWING_REVISION_ALIGNMENT',
      deviceUpdates: [{ id: 'a', layoutDrawingId: 'd', layoutX: 2, layoutY: 2 }],
      connectionUpdates: [],
      nonReducerBefore: { zone: { upserts: before, deletes: [] } },
      nonReducerAfter: { zone: { upserts: after, deletes: [] } },
    });
    core.dispatch({ type: 'SELECT', selection: { kind: 'device', id: 'a' } });
    core.dispatch({ type: 'UNDO' });
    expect(getDeviceLayoutZones()[0].name).toBe('old');
    core.dispatch({ type: 'REDO' });
    expect(getDeviceLayoutZones()[0].name).toBe('new');
    core.dispatch({ type: 'UNDO' });
    expect(getDeviceLayoutZones()[0].name).toBe('old');
  });
});

describe('CAD gestures', () => {
  const zone = (id: string, name: string, x = 0) => ({ id, drawingId: 'dw', name, points: [{ x, y: 0 }], color: '#000000', zone: '', floorId: null });
  const placed = () => ({ devices: [device('a', 'test-box-1u', { layoutDrawingId: 'dw', layoutX: 0, layoutY: 0 })] });
  const cad = (x: number, before: object, after: object, gestureId = 'g1') => ({
    type: 'APPLY_CAD_TRANSACTION',
    drawingId: 'dw',
    gestureId,
    deviceUpdates: [{ id: 'a', layoutX: x }],
    storesBefore: { zone: { upserts: [before], deletes: [] } },
    storesAfter: { zone: { upserts: [after], deletes: [] } },
  });

  it('one gesture is one undo step whose undo restores the stores from before its first edit', () => {
    setDeviceLayoutZones([zone('lz', 'v0')]);
    const { core } = makeStore(placed());
    core.dispatch(cad(1, zone('lz', 'v0'), zone('lz', 'v1')));
    clock += 300;
    core.dispatch(cad(2, zone('lz', 'v1'), zone('lz', 'v2')));
    setDeviceLayoutZones([zone('lz', 'v2')]);
    expect(core.getHistory().past).toHaveLength(1);
    core.dispatch({ type: 'UNDO' });
    expect(getDeviceLayoutZones()[0].name).toBe('v0');
    core.dispatch({ type: 'REDO' });
    expect(getDeviceLayoutZones()[0].name).toBe('v2');
    expect(core.getState().devices[0].layoutX).toBe(2);
  });

  it('undoing a nudge keeps a zone traced or received after it, and the nudged zone returns to its old points', () => {
    setDeviceLayoutZones([zone('lz', 'Sala', 0)]);
    const { core } = makeStore(placed());
    setDeviceLayoutZones([zone('lz', 'Sala', 10)]);
    core.dispatch({ type: 'APPLY_CAD_TRANSACTION', drawingId: 'dw', gestureId: null, deviceUpdates: [], storesBefore: { zone: { upserts: [zone('lz', 'Sala', 0)], deletes: [] } }, storesAfter: { zone: { upserts: [zone('lz', 'Sala', 10)], deletes: [] } } });
    expect(core.getHistory().past).toHaveLength(1);
    // Tracing writes the store outside the history, as does a collaborator's upsert.
    setDeviceLayoutZones([...getDeviceLayoutZones(), zone('lz2', 'Ufficio', 50)]);
    core.dispatch({ type: 'UNDO' });
    expect(getDeviceLayoutZones().map((z) => [z.id, z.points[0].x])).toEqual([
      ['lz', 0],
      ['lz2', 50],
    ]);
    core.dispatch({ type: 'REDO' });
    expect(getDeviceLayoutZones().map((z) => [z.id, z.points[0].x])).toEqual([
      ['lz', 10],
      ['lz2', 50],
    ]);
  });

  it("a collaborator's revision keeps the steps that touched only store records, and drops the document's own", () => {
    setDeviceLayoutZones([zone('lz', 'Sala', 0)]);
    const { core } = makeStore(placed());
    const nudge = (from: number, to: number) => ({ type: 'APPLY_CAD_TRANSACTION', drawingId: 'dw', gestureId: null, deviceUpdates: [], storesBefore: { zone: { upserts: [zone('lz', 'Sala', from)], deletes: [] } }, storesAfter: { zone: { upserts: [zone('lz', 'Sala', to)], deletes: [] } } });
    setDeviceLayoutZones([zone('lz', 'Sala', 10)]);
    core.dispatch(nudge(0, 10));
    core.dispatch(move('a', 5));
    clock += 1000;
    setDeviceLayoutZones([zone('lz', 'Sala', 20)]);
    core.dispatch(nudge(10, 20));
    // The zone is selected after its nudge, as the plan does: a change beside the document.
    core.dispatch({ type: 'SELECT', selection: { kind: 'device', id: 'a' } });
    expect(core.getHistory().past).toHaveLength(3);
    // The revision carries the collaborator's copy of the zone and their move of the device.
    const copy = zone('lz-copy', 'Sala (copia)', 120);
    setDeviceLayoutZones([zone('lz', 'Sala', 20), copy]);
    const revision = { devices: [device('a', 'test-box-1u', { layoutDrawingId: 'dw', layoutX: 0, layoutY: 0, x: 77 })] };
    core.dispatch({ type: 'LOAD_PROJECT', data: revision, keepEditorState: true });
    expect(core.getHistory().past).toHaveLength(2);
    const zones = () => getDeviceLayoutZones().map((z) => [z.id, z.points[0].x]);
    core.dispatch({ type: 'UNDO' });
    expect(zones()).toEqual([['lz', 10], ['lz-copy', 120]]);
    core.dispatch({ type: 'UNDO' });
    expect(zones()).toEqual([['lz', 0], ['lz-copy', 120]]);
    // The device keeps the collaborator's position: its own old step is gone, not replayed.
    expect(core.getState().devices[0].x).toBe(77);
    core.dispatch({ type: 'UNDO' });
    expect(zones()).toEqual([['lz', 0], ['lz-copy', 120]]);
    core.dispatch({ type: 'REDO' });
    core.dispatch({ type: 'REDO' });
    expect(zones()).toEqual([['lz', 20], ['lz-copy', 120]]);
    expect(core.getState().devices[0].x).toBe(77);
  });

  it('a project opened anew starts without undo steps', () => {
    setDeviceLayoutZones([zone('lz', 'Sala', 0)]);
    const { core } = makeStore(placed());
    setDeviceLayoutZones([zone('lz', 'Sala', 10)]);
    core.dispatch({ type: 'APPLY_CAD_TRANSACTION', drawingId: 'dw', gestureId: null, deviceUpdates: [], storesBefore: { zone: { upserts: [zone('lz', 'Sala', 0)], deletes: [] } }, storesAfter: { zone: { upserts: [zone('lz', 'Sala', 10)], deletes: [] } } });
    core.dispatch({ type: 'LOAD_PROJECT', data: placed() });
    expect(core.getHistory().past).toHaveLength(0);
  });

  it('undoing a created record deletes only it; undoing a deletion brings the record back', () => {
    setDeviceLayoutZones([zone('keep', 'K')]);
    const { core } = makeStore(placed());
    setDeviceLayoutZones([zone('keep', 'K'), zone('new', 'N')]);
    core.dispatch({ type: 'APPLY_CAD_TRANSACTION', drawingId: 'dw', deviceUpdates: [], storesBefore: { zone: { upserts: [], deletes: ['new'] } }, storesAfter: { zone: { upserts: [zone('new', 'N')], deletes: [] } } });
    core.dispatch({ type: 'UNDO' });
    expect(getDeviceLayoutZones().map((z) => z.id)).toEqual(['keep']);
    core.dispatch({ type: 'REDO' });
    expect(getDeviceLayoutZones().map((z) => z.id)).toEqual(['keep', 'new']);
  });
});

describe('dispatch guard', () => {
  it('drops edits, undo and redo while not editable, but still changes selection and zone filter', () => {
    const { core } = makeStore(undefined, false);
    const start = core.getState();
    core.dispatch(move('a', 5));
    core.dispatch({ type: 'UNDO' });
    expect(core.getState()).toBe(start);
    core.dispatch({ type: 'SELECT', selection: { kind: 'device', id: 'a' } });
    core.dispatch({ type: 'TOGGLE_ZONE_FILTER', zone: 'z' });
    expect(core.getState().selection).toEqual({ kind: 'device', id: 'a' });
    expect(core.getState().zoneFilter).toEqual(['z']);
    expect(core.getHistory().changeVersion).toBe(0);
  });

  it('drops a governance action the role may not take', () => {
    const seen: string[] = [];
    const restore = installProjectNeighbours({ governanceReducer: (s, a) => (seen.push(a.type), s) });
    try {
      const core = new ProjectStoreCore(null, { accessRole: 'editor' });
      core.dispatch({ type: 'SET_LIFECYCLE', to: 'engineering' });
      core.dispatch({ type: 'ADD_REVISION', revision: { id: 'r' } });
      expect(seen).toEqual(['ADD_REVISION']);
    } finally {
      restore();
    }
  });
});

describe('guarded operations', () => {
  it('an empty connection patch is not applied; equal values are ok without an undo step', () => {
    const { core, ops } = makeStore({ devices: [device('a'), device('b')], connections: [cable('c1', ['a', 'p1'], ['b', 'p1'])] });
    expect(ops.setConnectionFields('c1', {})).toEqual({ ok: false, reason: 'not_applied' });
    expect(ops.setConnectionFields('c1', { code: 'C1' })).toEqual({ ok: true });
    expect(core.getHistory().past).toHaveLength(0);
    expect(ops.setConnectionFields('c1', { notes: 'n' })).toEqual({ ok: true });
    expect(ops.setConnectionFields('zz', { notes: 'n' })).toEqual({ ok: false, reason: 'connection_missing' });
  });

  it('a 0-unit device is not mountable and nothing is dispatched; a missing rack is refused', () => {
    setRacks([{ id: 'r1', name: 'R', totalU: 42, zone: '' }]);
    const { core, ops } = makeStore({ devices: [device('z', 'test-box-0u'), device('a')] });
    expect(ops.setDeviceRackSlot('z', 'r1', 1, 'full')).toEqual({ ok: false, reason: 'not_mountable' });
    expect(ops.setDeviceRackSlot('a', 'r2', 1, 'full')).toEqual({ ok: false, reason: 'rack_missing' });
    expect(core.getHistory().changeVersion).toBe(0);
    expect(ops.setDeviceRackSlot('a', 'r1', 1, 'full')).toEqual({ ok: true });
    expect(ops.setDeviceRackSlot('a', 'r1', 1, 'full')).toEqual({ ok: true });
    expect(core.getHistory().past).toHaveLength(1);
  });

  it.each([
    ['the same port and type', ['c1', 'to', 'b', 'p1'], { ok: true }, 0],
    ['a port the type lacks', ['c1', 'to', 'b', 'nope'], { ok: false, reason: 'port_missing' }, 0],
    ['a port another cable uses', ['c1', 'to', 'b', 'p2'], { ok: false, reason: 'port_occupied' }, 0],
    ['its own other end', ['c1', 'to', 'a', 'p1'], { ok: false, reason: 'port_occupied' }, 0],
    ['a missing device', ['c1', 'to', 'zz', 'p1'], { ok: false, reason: 'device_missing' }, 0],
    ['a free port', ['c1', 'to', 'b', 'p3'], { ok: true }, 1],
  ])('repatching onto %s', (_name, args, verdict, steps) => {
    const { core, ops } = makeStore({ devices: [device('a'), device('b')], connections: [cable('c1', ['a', 'p1'], ['b', 'p1']), cable('c2', ['a', 'p2'], ['b', 'p2'])] });
    const [id, end, deviceId, portId] = args as [string, 'from' | 'to', string, string];
    expect(ops.repatchConnection(id, end, deviceId, portId)).toEqual(verdict);
    expect(core.getHistory().past).toHaveLength(steps);
  });

  it.each([
    ['a code no other cable has', 'C-3', { ok: true }, 'C-3'],
    ['its own code', 'C-1', { ok: true }, 'C-1'],
    ['another cable\'s code', 'C-2', { ok: false, reason: 'code_taken' }, 'C-1'],
    ['another cable\'s code with spaces around it', ' C-2 ', { ok: false, reason: 'code_taken' }, 'C-1'],
    ['no code, which a third cable also has', '', { ok: true }, ''],
  ])('setting %s as a cable\'s code', (_name, code, verdict, stored) => {
    const project = { devices: [device('a'), device('b')], connections: [cable('c1', ['a', 'p1'], ['b', 'p1'], { code: 'C-1' }), cable('c2', ['a', 'p2'], ['b', 'p2'], { code: 'C-2' }), cable('c3', ['a', 'p3'], ['b', 'p3'], { code: '' })] };
    for (const set of [(ops: ReturnType<typeof makeStore>['ops']) => ops.setConnectionCode('c1', code), (ops: ReturnType<typeof makeStore>['ops']) => ops.setConnectionFields('c1', { code })]) {
      const { core, ops } = makeStore(project);
      expect(set(ops)).toEqual(verdict);
      expect(core.getState().connections.find((c) => c.id === 'c1')!.code).toBe(stored);
    }
  });

  it('while not editable every guarded operation says so', () => {
    const { ops } = makeStore(undefined, false);
    expect(ops.setConnectionFields('c1', { a: 1 })).toEqual({ ok: false, reason: 'not_editable' });
  });

  it.each([
    ['a free pair of ports', ['a', 'p3', 'b', 'p3'], { ok: true, code: expect.any(String) }, 2],
    ['a port another cable uses', ['a', 'p3', 'b', 'p1'], { ok: false, reason: 'port_occupied' }, 1],
    ['a cable from a port to itself', ['a', 'p3', 'a', 'p3'], { ok: false, reason: 'not_applied' }, 1],
    ['a missing device', ['a', 'p3', 'zz', 'p1'], { ok: false, reason: 'device_missing' }, 1],
  ])('connecting %s answers what the project got', (_name, ends, result, cables) => {
    const { core, ops } = makeStore({ devices: [device('a'), device('b')], connections: [cable('c1', ['a', 'p1'], ['b', 'p1'])] });
    const [fromDevice, fromPort, toDevice, toPort] = ends;
    expect(ops.addConnection(fromDevice, fromPort, toDevice, toPort, 'lan')).toEqual(result);
    expect(core.getState().connections).toHaveLength(cables);
  });

  it('a template that cannot make a code returns the failure and adds no cable', () => {
    const { core, ops } = makeStore({ devices: [device('a'), device('b')], cableCodeTemplate: { tokens: ['SRC_DEVICE', 'N'] } });
    const result = ops.addConnection('a', 'p1', 'b', 'p1', 'lan');
    expect(result).toMatchObject({ ok: false, reason: 'missing-token-value' });
    expect(core.getState().connections).toEqual([]);
  });
});

describe('change tracking', () => {
  const marks: string[] = [];
  let restore: () => void;
  beforeEach(() => {
    marks.length = 0;
    restore = installProjectSyncHooks({
      markEntityDirty: (t, id) => marks.push(`dirty ${t} ${id}`),
      markEntityDeleted: (t, id) => marks.push(`deleted ${t} ${id}`),
      markProjectMetaDirty: () => marks.push('meta'),
      addChangeCategory: (d) => marks.push(`domain ${d}`),
      noteEditIntent: (t) => marks.push(`intent ${t.type} ${t.id}`),
    });
  });
  afterEach(() => restore());

  it('marks only the records that changed, deletions, metadata, domains and intents', () => {
    const { core } = makeStore();
    core.dispatch({ type: 'LOAD_PROJECT', data: { devices: [device('a'), device('b')] } });
    expect(marks).toEqual([]);
    core.dispatch(move('a', 3));
    core.dispatch({ type: 'REMOVE_DEVICE', id: 'b' });
    core.dispatch({ type: 'SET_TITLE_BLOCK', patch: { projectName: 'P' } });
    expect(marks).toEqual([
      'dirty device a',
      'domain devices',
      'intent device a',
      'deleted device b',
      'domain devices',
      'meta',
      'domain project',
    ]);
  });
});
