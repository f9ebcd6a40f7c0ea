import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { cableVerifyBlockers, commissioningReducer, deviceCommissionBlockers } from '../../components/Commissioning';
import { cableTestSummary, testStatusOfSummary } from '../../components/Commissioning/cableState';
import { deviceSteps } from '../../components/Commissioning/deviceState';
import { COMMISSIONING_STATUS_LADDER } from '../../components/Commissioning/options';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { PAYLOAD_FIELDS, PROJECT_ACTION_TYPES } from '../actionTypes';
import { hydrateCatalogueStores } from '../bundle';
import { COMMISSIONING_ACTIONS, GOVERNANCE_ACTIONS, installProjectNeighbours } from '../neighbours';
import { connectionEndpoints } from '../portUse';
import { SAVED_STATE_FIELDS, type ProjectState } from '../records';
import { ProjectStoreCore } from '../storeCore';
import { seededRandom } from '../../utils/seededRandom';
import { cable, device, installSyntheticTypes } from '../testFixtures';

const TYPES = ['test-box-1u', 'test-box-0u', 'test-box-2u', 'switch-24p', 'missing-type'];
const PORTS = ['p1', 'p2', 'p3', 'p4', 'pwr', 'a', 'b', 'lan-1', 'lan-2', 'power'];
const GARBAGE: unknown[] = [undefined, null, 0, -1, NaN, Infinity, '', 'zz', {}, [], [null], { id: 5 }, true, '__proto__'];
const FIELDS = [
  'id', 'x', 'y', 'zone', 'zoneId', 'typeId', 'label', 'patch', 'ids', 'deviceIds', 'moves', 'fromDeviceId', 'fromPortId', 'toDeviceId', 'toPortId',
  'signalType', 'connectionId', 'deviceId', 'portId', 'rackId', 'rackPosition', 'rackColumn', 'column', 'containerId', 'width', 'height', 'ports',
  'oldPortId', 'newPortId', 'kitInstanceId', 'components', 'productTypeId', 'parentLabel', 'keep', 'connection', 'code', 'points', 'quantity',
  'codes', 'segment', 'segmentId', 'fraction', 'fieldValues', 'fields', 'branchId', 'drawingId', 'deviceUpdates', 'deviceCopies', 'end', 'value',
  'zones', 'selection', 'mode', 'regenerateExisting', 'enabled', 'codeFormat', 'size', 'template', 'plan', 'request', 'dinPanelId', 'row',
  'moduleStart', 'moduleWidth', 'ru', 'extra', 'oldId', 'newId', 'connections', 'typeIdList', 'livePorts', 'portIds', 'name', 'iface', 'subnet',
  'subnetId', 'entries', 'vlanId', 'layoutFloorId', 'gestureId',
];

function randomProject(rand: () => number): object {
  const pick = <T,>(list: T[]) => list[Math.floor(rand() * list.length)];
  const devices = Array.from({ length: 2 + Math.floor(rand() * 5) }, (_, i) =>
    device(`d${i}`, pick(TYPES), { zone: pick(['', 'Sala', 'Ufficio']), rackId: rand() < 0.3 ? 'r1' : null, rackPosition: Math.floor(rand() * 40) }),
  );
  const used = new Set<string>();
  const connections = [];
  for (let i = 0; i < 6; i += 1) {
    const a: [string, string] = [pick(devices).id, pick(PORTS.slice(0, 4))];
    const b: [string, string] = [pick(devices).id, pick(PORTS.slice(0, 4))];
    const ka = a.join(':');
    const kb = b.join(':');
    if (ka === kb || used.has(ka) || used.has(kb)) continue;
    used.add(ka);
    used.add(kb);
    connections.push(cable(`c${i}`, a, b));
  }
  return { devices, connections };
}

function valueFor(key: string, state: ProjectState, rand: () => number): unknown {
  const pick = <T,>(list: T[]) => list[Math.floor(rand() * list.length)];
  if (rand() < 0.2) return pick(GARBAGE);
  const deviceId = () => (state.devices.length && rand() < 0.9 ? pick(state.devices).id : 'ghost');
  const cableId = () => (state.connections.length && rand() < 0.9 ? pick(state.connections).id : 'ghost');
  switch (key) {
    case 'id':
      return pick([deviceId(), cableId(), state.captureWindows[0]?.id, state.rackAccessories[0]?.id, state.dinPanelAccessories[0]?.id]);
    case 'deviceId':
    case 'fromDeviceId':
    case 'toDeviceId':
      return deviceId();
    case 'connectionId':
      return cableId();
    case 'ids':
    case 'deviceIds':
      return [deviceId(), deviceId()];
    case 'portId':
    case 'fromPortId':
    case 'toPortId':
    case 'oldPortId':
    case 'newPortId': {
      // Half of the time a port that already carries a cable end, to probe the one-end rule.
      const inUse = state.connections.flatMap((c) => [c.fromPortId, c.toPortId]).filter((p): p is string => !!p);
      return inUse.length && rand() < 0.5 ? pick(inUse) : pick(PORTS);
    }
    case 'x':
    case 'y':
    case 'fraction':
    case 'rackPosition':
    case 'quantity':
    case 'size':
    case 'ru':
      return Math.floor(rand() * 50) - 2 + (rand() < 0.3 ? 0.5 : 0);
    case 'typeId':
    case 'productTypeId':
      return pick(TYPES);
    case 'patch':
      return { [pick(['label', 'customRu', 'rackId', 'notes', 'installStatus', 'code', 'extraZones', 'containerId', 'zone', 'fromDeviceId', 'id'])]: pick([0, 'r1', 'x', null, 2, ['z']]) };
    case 'moves':
      return [{ deviceId: deviceId(), x: 1, y: 2, zone: 'Sala' }, pick(GARBAGE)];
    case 'keep':
      return { deviceId: deviceId(), portId: pick(PORTS) };
    case 'connection':
      return state.detachedCables[0]?.connection ?? cable('new', [deviceId(), pick(PORTS)], [deviceId(), pick(PORTS)]);
    case 'components':
      return [{ role: 'a', deviceTypeId: pick(TYPES) }, { role: 'b', deviceTypeId: pick(TYPES) }, pick(GARBAGE)];
    case 'connections':
      return [{ fromDeviceId: deviceId(), fromPortId: pick(PORTS), toDeviceId: deviceId(), toPortId: pick(PORTS), type: 'lan' }];
    case 'segment':
      return { id: 's', startFraction: rand(), endFraction: rand() * 2, overrides: { installStatus: pick(['posato', 'foo', '']) } };
    case 'request':
      return { deviceId: deviceId(), newTypeId: pick(TYPES), portMap: { p1: pick(PORTS), p2: pick(PORTS) }, overrides: { rack: 'keep' }, confirmedPorts: PORTS };
    case 'deviceUpdates':
      return [{ id: deviceId(), layoutX: 3, unplace: rand() < 0.5 }];
    case 'deviceCopies':
      return [{ sourceId: deviceId(), newId: pick([deviceId(), undefined, 'copy-1']) }];
    case 'end':
      return pick(['from', 'to', 'middle']);
    case 'value':
    case 'enabled':
    case 'regenerateExisting':
      return rand() < 0.5;
    case 'selection':
      return { kind: 'device', id: deviceId() };
    case 'zones':
      return ['Sala'];
    case 'branchId':
      return state.connections.flatMap((c) => c.toEndpoints ?? []).map((b) => b.id ?? `legacy:${b.deviceId}:${b.portId}`)[0] ?? 'legacy:x:y';
    case 'codeFormat':
      return [{ source: 'zone', style: 'firstLetter' }];
    case 'mode':
      return pick(['zone', 'triciclo', 'access']);
    default:
      return pick(['x', 'Sala', 'r1', 1, 'lan']);
  }
}

const EXCLUDED = new Set(['LOAD_PROJECT', ...GOVERNANCE_ACTIONS]);
const ACTION_TYPES = PROJECT_ACTION_TYPES.filter((t) => !EXCLUDED.has(t));


function randomAction(state: ProjectState, rand: () => number) {
  const type = ACTION_TYPES[Math.floor(rand() * ACTION_TYPES.length)];
  const action: Record<string, unknown> = { type };
  for (const key of PAYLOAD_FIELDS.get(type) ?? []) if (rand() < 0.95) action[key] = valueFor(key, state, rand);
  for (const key of FIELDS) if (rand() < 0.05) action[key] = valueFor(key, state, rand);
  return action as { type: string };
}

function checkInvariants(state: ProjectState): void {
  for (const list of ['devices', 'connections', 'kitInstances', 'rackAccessories', 'dinPanelAccessories', 'captureWindows'] as const) {
    const ids = (state[list] as Array<{ id: string }>).map((r) => r.id);
    expect(new Set(ids).size, `${list} ids are unique`).toBe(ids.length);
  }
  const deviceIds = new Set(state.devices.map((d) => d.id));
  const ports = new Set<string>();
  for (const c of state.connections) {
    for (const end of connectionEndpoints(c)) {
      if (c.spare && end.deviceId === null) continue;
      expect(deviceIds.has(end.deviceId as string), `cable ${c.id} ends on an existing device`).toBe(true);
      const key = `${end.deviceId}:${end.portId}`;
      expect(ports.has(key), `port ${key} carries one cable end`).toBe(false);
      ports.add(key);
    }
  }
}

const saved = (state: ProjectState) => Object.fromEntries(SAVED_STATE_FIELDS.map((k) => [k, state[k]]));

// Every sequence runs with site work installed, as the running program has it.
let uninstall: () => void;
beforeAll(() => {
  uninstall = installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
});
afterAll(() => uninstall());

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  hydrateCatalogueStores({ racks: [{ id: 'r1', name: 'R', totalU: 42, zone: '' }], zones: [{ id: 'z1', name: 'Sala' }] });
});

describe('random edit sequences', () => {
  it('never throw, keep the invariants, and undo back to the start', () => {
    for (let seed = 1; seed <= 100; seed += 1) {
      const rand = seededRandom(seed);
      let clock = 0;
      const core = new ProjectStoreCore(randomProject(rand), { now: () => (clock += 700) });
      const start = core.getState();
      checkInvariants(start);
      for (let i = 0; i < 40; i += 1) {
        const action = randomAction(core.getState(), rand);
        try {
          core.dispatch(action);
        } catch (error) {
          throw new Error(`seed ${seed}, step ${i}: ${JSON.stringify(action)} threw ${String(error)}`);
        }
        checkInvariants(core.getState());
      }
      while (core.getHistory().past.length > 0) core.dispatch({ type: 'UNDO' });
      expect(saved(core.getState()), `seed ${seed} undoes back to the start`).toEqual(saved(start));
    }
  }, 60_000);
});

// ---- site work ----

const SITE_ACTIONS = [...COMMISSIONING_ACTIONS];
const STEP_VALUES: unknown[] = ['', 'done', 'na', 'pass', 'fail', 'DONE', null, 3];
const ISSUE_FIELDS: unknown[] = ['open', 'in_progress', 'blocked', 'resolved', 'closed', 'low', 'normal', 'high', 'critical', 'x', '', ' T ', null];

function randomSiteProject(rand: () => number): object {
  const base = randomProject(rand) as { devices: Array<Record<string, unknown>>; connections: Array<Record<string, unknown>> };
  const statuses = ['', 'planned', 'installed', 'connected', 'configured', 'tested', 'passed', 'issue', 'odd'];
  base.devices.forEach((d) => {
    d.commissioningStatus = statuses[Math.floor(rand() * statuses.length)];
    if (rand() < 0.3) d.commissioning = { install: 'done', verify: rand() < 0.5 ? 'pass' : '' };
  });
  // Older files: a branch without an id, test records that are not a list.
  if (base.connections[0] && rand() < 0.5) base.connections[0].toEndpoints = [{ deviceId: 'elsewhere', portId: 'x' }];
  if (base.connections[1] && rand() < 0.5) base.connections[1].testRecords = 'n/a';
  return { ...base, issues: rand() < 0.5 ? [{ id: 'legacy', number: '2', title: 'Vecchia', links: 'd0' }] : [] };
}

function randomSiteAction(state: ProjectState, rand: () => number, at: string): Record<string, unknown> {
  const pick = <T,>(list: readonly T[]) => list[Math.floor(rand() * list.length)];
  const maybeGarbage = (value: unknown) => (rand() < 0.1 ? pick(GARBAGE) : value);
  const deviceId = () => maybeGarbage(state.devices.length ? pick(state.devices).id : 'ghost');
  const cableId = () => maybeGarbage(state.connections.length ? pick(state.connections).id : 'ghost');
  const issueId = () => maybeGarbage(state.issues.length && rand() < 0.9 ? pick(state.issues).id : 'ghost');
  const attachmentId = () => maybeGarbage(state.attachments.length && rand() < 0.9 ? pick(state.attachments).id : 'ghost');
  const target = () => pick([undefined, null, 'primary', 'legacy:elsewhere:x', 'nope', 4]);
  const link = () => pick([{ type: 'device', id: deviceId() }, { type: 'connection', id: cableId() }, { type: 'zone', id: 'Sala' }, { type: 'cable', id: 'c0' }, 'x']);
  const type = pick(SITE_ACTIONS);
  const by = rand() < 0.8 ? { id: 'u1', name: 'Anna' } : pick(GARBAGE);
  const payloads: Record<string, () => Record<string, unknown>> = {
    SET_DEVICE_COMMISSIONING: () => ({ id: deviceId(), patch: maybeGarbage({ [pick(['install', 'power', 'config', 'verify', 'colour'])]: pick(STEP_VALUES), [pick(['install', 'verify'])]: pick(STEP_VALUES) }) }),
    COMMISSION_DEVICE: () => ({ id: deviceId() }),
    SET_DEVICE_FIELD_DATA: () => ({ id: deviceId(), patch: maybeGarbage({ [pick(['serialNumber', 'notes', 'x'])]: pick(['SN', 4, null]) }) }),
    ADD_CABLE_TEST: () => ({ id: cableId(), record: maybeGarbage({ id: maybeGarbage(`t-${at}`), result: pick(['pass', 'fail', 'not_tested', 'ok']), target: target(), measurements: [{ label: ' a ', value: 1 }, null] }) }),
    VERIFY_CABLE: () => ({ id: cableId() }),
    ADD_ISSUE: () => ({ issue: maybeGarbage({ id: pick([`issue-${at}`, issueId()]), title: pick(ISSUE_FIELDS), status: pick(ISSUE_FIELDS), priority: pick(ISSUE_FIELDS), links: pick([[link(), link(), link()], 'x']) }) }),
    UPDATE_ISSUE: () => ({ id: issueId(), patch: maybeGarbage({ [pick(['title', 'description', 'status', 'priority', 'assignee', 'links'])]: pick([...ISSUE_FIELDS, [link()]]) }) }),
    ADD_ISSUE_COMMENT: () => ({ id: issueId(), comment: maybeGarbage({ id: `cmt-${at}`, text: pick(['nota', ' ', 3]) }) }),
    REMOVE_ISSUE: () => ({ id: issueId() }),
    ADD_ATTACHMENT: () => ({ attachment: maybeGarbage({ id: pick([`att-${at}`, attachmentId()]), blobId: pick(['b', 5]), parent: pick([{ type: 'issue', id: issueId() }, { type: 'device', id: deviceId() }, { type: 'connection', id: 'c0' }]) }) }),
    UPDATE_ATTACHMENT: () => ({ id: attachmentId(), patch: maybeGarbage({ caption: pick(['c', 4]), name: pick([' n ', '', 'n']) }) }),
    REMOVE_ATTACHMENT: () => ({ id: attachmentId() }),
  };
  return { type, ...payloads[type](), at, by };
}

const ladderRank = (status: unknown) => COMMISSIONING_STATUS_LADDER.indexOf(status as string);

function checkSiteStep(before: ProjectState, after: ProjectState, action: Record<string, unknown>, label: string): void {
  if (JSON.stringify(after) === JSON.stringify(before)) expect(after, `${label}: a change of nothing keeps the same state`).toBe(before);
  const previous = new Map(before.devices.map((d) => [d.id, d.commissioningStatus]));
  for (const d of after.devices) {
    expect(d.commissioningStatus === 'passed' && deviceSteps(d).verify === 'fail', `${label}: ${d.id} passed with a failed check`).toBe(false);
    const was = previous.get(d.id);
    if (d.commissioningStatus === was || d.commissioningStatus === 'issue') continue;
    if (was === 'issue') expect([action.type, d.commissioningStatus], `${label}: "issue" is left only by commissioning`).toEqual(['COMMISSION_DEVICE', 'passed']);
    else if (ladderRank(was) >= 0) expect(ladderRank(d.commissioningStatus), `${label}: ${d.id} is not lowered`).toBeGreaterThanOrEqual(ladderRank(was));
  }
  if (action.type === 'ADD_CABLE_TEST' && after !== before) {
    const cable = after.connections.find((c) => c.id === action.id)!;
    expect(cable.testStatus, `${label}: test status follows the tests`).toBe(testStatusOfSummary(cableTestSummary(cable).result));
  }
  const ids = after.issues.map((i) => i.id);
  expect(new Set(ids).size, `${label}: issue ids are unique`).toBe(ids.length);
}

describe('random site work', () => {
  it('never throws, never lowers a status or passes a failed device, keeps tests and issue ids sound, and undoes to the start', () => {
    for (let seed = 1; seed <= 60; seed += 1) {
      const rand = seededRandom(seed);
      let clock = 0;
      const core = new ProjectStoreCore(randomSiteProject(rand), { now: () => (clock += 700) });
      const start = core.getState();
      for (let i = 0; i < 60; i += 1) {
        const before = core.getState();
        const action = randomSiteAction(before, rand, new Date(Date.UTC(2024, 0, 1) + i * 1000).toISOString());
        const label = `seed ${seed}, step ${i}: ${JSON.stringify(action)}`;
        try {
          core.dispatch(action as { type: string });
        } catch (error) {
          throw new Error(`${label} threw ${String(error)}`);
        }
        checkSiteStep(before, core.getState(), action, label);
      }
      while (core.getHistory().past.length > 0) core.dispatch({ type: 'UNDO' });
      expect(saved(core.getState()), `seed ${seed} undoes back to the start`).toEqual(saved(start));
    }
  }, 60_000);
});
