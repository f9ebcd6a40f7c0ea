// Swapping the type of one placed device: a pure plan (refusals, blockers, per-port rows, a
// summary) that the dialog shows, then the same plan applied as one undoable step.

import { getDeviceType, getLiveDeviceType } from '../library/deviceTypes';
import type { DeviceType, Port } from '../library/types';
import { isCompositeType } from './kits';
import { neighbours } from './neighbours';
import { isNetworkPortType, isEmptySwitchPort, switchPortId } from './network/records';
import { rackOccupancyFindings } from './rackRules';
import type { Connection, Device, ProjectState } from './records';
import { branchKey } from './cables/segments';
import { getRacks } from './catalogue/stores';

export const REPLACEMENT_OVERRIDE_GROUPS = [
  { group: 'identity', fields: ['customManufacturer', 'customModel', 'customPartNumber', 'customDescription', 'source'] },
  { group: 'power', fields: ['customWattsMax', 'customPoeSupplyWatts', 'customPoeDrawWatts'] },
  { group: 'physical', fields: ['customPhysicalWidthMm', 'customPhysicalHeightMm', 'customPhysicalDepthMm'] },
  { group: 'rack', fields: ['customRu'] },
  { group: 'schema', fields: ['customWidth', 'customHeight', 'customDrawing', 'customDrawingTop', 'customRear'] },
] as const;

export interface ReplacementRequest {
  deviceId: string;
  newTypeId: string;
  fromTypeId?: string;
  fingerprint?: string;
  portMap?: Record<string, string>;
  detachInterfaces?: string[];
  confirmedPorts?: string[];
  overrides?: Record<string, string>;
}

export interface ReplacementOptions {
  resolveType?: (id: string) => DeviceType | null;
  racks?: ReadonlyArray<{ id: string; totalU?: number }>;
}

export interface PlanRow {
  oldPortId: string;
  oldLabel: string;
  oldMissing: boolean;
  uses: { cable: number; interface: number; switchPort: boolean };
  networkOnly: boolean;
  target: string | null;
  warnings: string[];
  confirmed: boolean;
  sameId: boolean;
}

export interface ReplacementBlocker {
  code: string;
  portId?: string;
  target?: string;
  group?: string;
  connectionId?: string;
}

/** How the replacement changes one PoE source's budget (0 where the source is absent from a run). */
export interface PoeBudgetChange {
  sourceId: string;
  label: string;
  budgetBefore: number;
  allocatedBefore: number;
  budgetAfter: number;
  allocatedAfter: number;
  overAfter: boolean;
}

export interface ReplacementSummary {
  fromTypeId: string;
  toTypeId: string;
  cablesRemapped: number;
  endpointsRemapped: number;
  branchIdsAssigned: number;
  interfacesRemapped: number;
  interfacesDetached: number;
  switchPortsRemapped: number;
  switchPortsDropped: number;
  overridesReset: string[];
  measuresRealigned: string[];
  dinWidthKept: boolean;
  poe: PoeBudgetChange[];
}

export interface DeviceReplacementPlan {
  ok: boolean;
  refusal: string | null;
  blockers: ReplacementBlocker[];
  rows: PlanRow[];
  overrideGroups: Array<{ group: string; fields: string[]; choice: string | null }>;
  fingerprint: string | null;
  summary: ReplacementSummary | null;
  state: Pick<ProjectState, 'devices' | 'connections' | 'networkInterfaces' | 'switchPorts' | 'detachedCables'> | null;
}

function refused(refusal: string, fingerprint: string | null = null): DeviceReplacementPlan {
  return { ok: false, refusal, blockers: [], rows: [], overrideGroups: [], fingerprint, summary: null, state: null };
}

const hasPortElement = (drawing: unknown) =>
  !!drawing && typeof drawing === 'object' && Array.isArray((drawing as { elements?: unknown[] }).elements) &&
  (drawing as { elements: Array<{ kind?: string }> }).elements.some((e) => e && e.kind === 'port');

export function deviceReplacementRefusal(device: Device | null | undefined): string | null {
  if (!device) return 'device_missing';
  if (device.kitInstanceId) return 'kit_member';
  if (device.containerId) return 'contained';
  if (Array.isArray(device.customPorts)) return 'custom_ports';
  if (hasPortElement(device.customDrawing) || hasPortElement(device.customDrawingTop) || hasPortElement(device.customRear)) return 'custom_drawing_ports';
  if (getDeviceType(device.typeId).unresolved) return 'old_type_unresolved';
  if (isCompositeType(getDeviceType(device.typeId))) return 'composite_type';
  return null;
}

function djb2(text: string): string {
  let h = 5381;
  for (let i = 0; i < text.length; i += 1) h = (Math.imul(h, 33) + text.charCodeAt(i)) | 0;
  return (h >>> 0).toString(36);
}

function typeSummary(type: DeviceType | null) {
  const n = (v: unknown) => (v === undefined ? null : v);
  return {
    ru: n(type?.ru),
    isSwitch: n(type?.isSwitch),
    wattsMax: n(type?.wattsMax),
    poeSupplyWatts: n(type?.poeSupplyWatts),
    poeDrawWatts: n(type?.poeDrawWatts),
    physicalWidthMm: n(type?.physicalWidthMm),
    physicalHeightMm: n(type?.physicalHeightMm),
    physicalDepthMm: n(type?.physicalDepthMm),
    width: n(type?.width),
    height: n(type?.height),
    composite: isCompositeType(type),
    ports: (type?.ports ?? []).map((p) => ({
      id: p.id,
      label: n(p.label),
      type: n(p.type),
      poeClass: n(p.poeClass),
      poeDirection: n(p.poeDirection),
      speed: n(p.speed),
    })),
  };
}

export const typeReplacementFingerprint = (oldType: DeviceType | null, newType: DeviceType | null): string =>
  djb2(JSON.stringify([typeSummary(oldType), typeSummary(newType)]));

export function identityPortMap(rows: ReadonlyArray<PlanRow>): Record<string, string> {
  const map: Record<string, string> = {};
  for (const row of rows) if (row.sameId) map[row.oldPortId] = row.oldPortId;
  return map;
}

/** Budget changes come from the PoE analysis, which the power planning installs. */
export function poeBudgetChanges(devicesBefore: Device[], cablesBefore: Connection[], devicesAfter: Device[], cablesAfter: Connection[], deviceId: string): PoeBudgetChange[] {
  return (neighbours.poeBudgetChanges?.(devicesBefore, cablesBefore, devicesAfter, cablesAfter, deviceId) ?? []) as PoeBudgetChange[];
}

export function planDeviceTypeReplacement(state: ProjectState, request: ReplacementRequest, options: ReplacementOptions = {}): DeviceReplacementPlan {
  const resolveType = options.resolveType ?? getLiveDeviceType;
  const device = state.devices.find((d) => d.id === request?.deviceId);
  if (!device) return refused('device_missing');
  const fromTypeId = typeof request.fromTypeId === 'string' ? request.fromTypeId : device.typeId;
  const newType = typeof request.newTypeId === 'string' ? resolveType(request.newTypeId) : null;
  const deviceRefusal = deviceReplacementRefusal(device);
  if (deviceRefusal && deviceRefusal !== 'old_type_unresolved' && deviceRefusal !== 'composite_type') return refused(deviceRefusal);
  if (!newType || newType.unresolved || newType.id !== request.newTypeId) return refused('new_type_unresolved');
  const oldType = getDeviceType(device.typeId);
  if (oldType.unresolved) return refused('old_type_unresolved');
  if (isCompositeType(oldType) || isCompositeType(newType)) return refused('composite_type');
  if (fromTypeId === request.newTypeId) return refused('same_type');
  if (device.typeId !== fromTypeId) return refused('type_changed');
  const fingerprint = typeReplacementFingerprint(oldType, newType);
  if (typeof request.fingerprint === 'string' && request.fingerprint !== fingerprint) return refused('definition_changed', fingerprint);

  const portMap = request.portMap && typeof request.portMap === 'object' ? request.portMap : {};
  const detach = new Set(Array.isArray(request.detachInterfaces) ? request.detachInterfaces : []);
  const confirmed = new Set(Array.isArray(request.confirmedPorts) ? request.confirmedPorts : []);
  const choices = request.overrides && typeof request.overrides === 'object' ? request.overrides : {};

  // Port uses, each old port in the order first met.
  const order: string[] = [];
  const uses = new Map<string, PlanRow['uses']>();
  const use = (portId: string | null | undefined) => {
    if (typeof portId !== 'string') return null;
    if (!uses.has(portId)) {
      uses.set(portId, { cable: 0, interface: 0, switchPort: false });
      order.push(portId);
    }
    return uses.get(portId)!;
  };
  for (const c of state.connections) {
    if (c.fromDeviceId === device.id) use(c.fromPortId)!.cable += 1;
    if (c.toDeviceId === device.id) use(c.toPortId)!.cable += 1;
    for (const b of c.toEndpoints ?? []) if (b && b.deviceId === device.id) use(b.portId)!.cable += 1;
  }
  const interfaces = state.networkInterfaces.filter((i) => i.deviceId === device.id && i.portId);
  for (const i of interfaces) if (!detach.has(i.id)) use(i.portId)!.interface += 1;
  const switchRecords = state.switchPorts.filter((r) => r.deviceId === device.id);
  const liveSwitchRecords = switchRecords.filter((r) => !isEmptySwitchPort(r));
  for (const r of liveSwitchRecords) use(r.portId)!.switchPort = true;

  const oldPorts = new Map((oldType.ports ?? []).map((p) => [p.id, p]));
  const newPorts = new Map((newType.ports ?? []).map((p) => [p.id, p]));
  const blockers: ReplacementBlocker[] = [];
  const rows: PlanRow[] = [];
  const taken = new Set<string>();
  for (const oldPortId of order) {
    const u = uses.get(oldPortId)!;
    const oldPort = oldPorts.get(oldPortId);
    const target = typeof portMap[oldPortId] === 'string' ? portMap[oldPortId] : null;
    const targetPort = target ? newPorts.get(target) : undefined;
    const warnings: string[] = [];
    if (targetPort) {
      if (!oldPort) warnings.push('type');
      else for (const f of ['type', 'poeClass', 'poeDirection'] as const) if ((oldPort[f] ?? null) !== (targetPort[f] ?? null)) warnings.push(f);
    }
    const row: PlanRow = {
      oldPortId,
      oldLabel: oldPort?.label ? oldPort.label : oldPortId,
      oldMissing: !oldPort,
      uses: u,
      networkOnly: u.cable === 0,
      target,
      warnings,
      confirmed: confirmed.has(oldPortId),
      sameId: newPorts.has(oldPortId),
    };
    rows.push(row);
    if (!target) blockers.push({ code: 'port_unmapped', portId: oldPortId });
    else if (!targetPort) blockers.push({ code: 'target_missing', portId: oldPortId, target });
    else {
      if (taken.has(target)) blockers.push({ code: 'target_duplicate', portId: oldPortId, target });
      taken.add(target);
      if ((u.interface > 0 || u.switchPort) && !isNetworkPortType(targetPort.type)) blockers.push({ code: 'target_not_network', portId: oldPortId, target });
      if (warnings.length > 0 && !row.confirmed) blockers.push({ code: 'row_unconfirmed', portId: oldPortId, target });
    }
  }
  if (liveSwitchRecords.length > 0 && !newType.isSwitch) blockers.push({ code: 'switch_config_blocked' });

  const overrideGroups: DeviceReplacementPlan['overrideGroups'] = [];
  for (const { group, fields } of REPLACEMENT_OVERRIDE_GROUPS) {
    const set = fields.filter((f) => device[f] !== undefined && device[f] !== null);
    if (set.length === 0) continue;
    const choice = typeof choices[group] === 'string' ? choices[group] : null;
    overrideGroups.push({ group, fields: [...set], choice });
    if (choice !== 'keep' && choice !== 'reset') blockers.push({ code: 'override_choice', group });
  }

  // The replaced device.
  const replaced: Device = { ...device, typeId: newType.id };
  const overridesReset: string[] = [];
  for (const g of overrideGroups) {
    if (g.choice !== 'reset') continue;
    overridesReset.push(g.group);
    for (const f of g.fields) delete replaced[f];
  }
  const measuresRealigned: string[] = [];
  for (const f of ['layoutWidthMm', 'layoutHeightMm', 'layoutDepthMm'] as const) {
    if (device[f] !== undefined && device[f] !== null) {
      replaced[f] = null;
      measuresRealigned.push(f);
    }
  }
  let dinWidthKept = false;
  if (device.dinModuleWidth !== undefined) {
    if (device.dinPanelId) dinWidthKept = true;
    else {
      delete replaced.dinModuleWidth;
      measuresRealigned.push('dinModuleWidth');
    }
  }
  const devices = state.devices.map((d) => (d === device ? replaced : d));
  if (device.rackId) {
    const keepRu = replaced.customRu !== undefined && replaced.customRu !== null;
    const ru = Math.max(0, Number(keepRu ? replaced.customRu : newType.ru) || 0);
    if (!(ru > 0)) blockers.push({ code: 'rack_not_mountable' });
    else {
      const rack = options.racks?.find((r) => r.id === device.rackId);
      const totalU = typeof rack?.totalU === 'number' ? rack.totalU : 42;
      const sized = keepRu ? replaced : { ...replaced, customRu: ru };
      const before = rackOccupancyFindings(state.devices, state.rackAccessories, device.rackId, totalU);
      const after = rackOccupancyFindings(devices.map((d) => (d === replaced ? sized : d)), state.rackAccessories, device.rackId, totalU);
      const involves = (key: string) => key.includes(`device:${device.id}`);
      const worse = (b: Map<string, number>, a: Map<string, number>) => [...a].some(([k, v]) => involves(k) && v > (b.get(k) ?? 0));
      if (worse(before.capacity, after.capacity) || worse(before.overlap, after.overlap)) blockers.push({ code: 'rack_conflict' });
    }
  }

  // Cables follow the port map; unnamed branch ends take their legacy key as id.
  const mapped = (portId: string | null) => (portId !== null && typeof portMap[portId] === 'string' ? portMap[portId] : portId);
  let endpointsRemapped = 0;
  let cablesRemapped = 0;
  let branchIdsAssigned = 0;
  const connections = state.connections.map((c) => {
    let next = c;
    if (c.fromDeviceId === device.id && mapped(c.fromPortId) !== c.fromPortId) {
      next = { ...next, fromPortId: mapped(c.fromPortId) };
      endpointsRemapped += 1;
    }
    if (c.toDeviceId === device.id && mapped(c.toPortId) !== c.toPortId) {
      next = { ...next, toPortId: mapped(c.toPortId) };
      endpointsRemapped += 1;
    }
    if (Array.isArray(c.toEndpoints) && c.toEndpoints.some((b) => b && b.deviceId === device.id)) {
      const branches = c.toEndpoints.map((b) => {
        if (!b || b.deviceId !== device.id) return b;
        let nb = b;
        if (typeof b.id !== 'string' || b.id === '') {
          nb = { ...nb, id: branchKey(b) };
          branchIdsAssigned += 1;
        }
        const port = mapped(b.portId) as string;
        if (port !== b.portId) {
          nb = { ...nb, portId: port };
          endpointsRemapped += 1;
        }
        return nb;
      });
      if (branches.some((b, i) => b !== c.toEndpoints![i])) {
        next = { ...next, toEndpoints: branches };
        const keys = branches.map((b) => branchKey(b));
        if (new Set(keys).size !== keys.length) blockers.push({ code: 'branch_identity_collision', connectionId: c.id });
      }
    }
    if (next !== c) cablesRemapped += 1;
    return next;
  });

  let interfacesRemapped = 0;
  let interfacesDetached = 0;
  const networkInterfaces = state.networkInterfaces.map((i) => {
    if (i.deviceId !== device.id || !i.portId) return i;
    if (detach.has(i.id)) {
      interfacesDetached += 1;
      return { ...i, portId: null };
    }
    const port = mapped(i.portId);
    if (port === i.portId) return i;
    interfacesRemapped += 1;
    return { ...i, portId: port };
  });
  let switchPortsRemapped = 0;
  let switchPortsDropped = 0;
  const switchPorts = state.switchPorts.flatMap((r) => {
    if (r.deviceId !== device.id) return [r];
    if (isEmptySwitchPort(r)) {
      switchPortsDropped += 1;
      return [];
    }
    const port = mapped(r.portId) as string;
    if (port === r.portId) return [r];
    switchPortsRemapped += 1;
    return [{ ...r, portId: port, id: switchPortId(device.id, port) }];
  });
  const detachedCables = state.detachedCables.filter(
    (rec) => rec.deviceId !== device.id && ![rec.connection.fromDeviceId, rec.connection.toDeviceId].includes(device.id),
  );

  const ok = blockers.length === 0;
  return {
    ok,
    refusal: null,
    blockers,
    rows,
    overrideGroups,
    fingerprint,
    summary: {
      fromTypeId,
      toTypeId: newType.id,
      cablesRemapped,
      endpointsRemapped,
      branchIdsAssigned,
      interfacesRemapped,
      interfacesDetached,
      switchPortsRemapped,
      switchPortsDropped,
      overridesReset,
      measuresRealigned,
      dinWidthKept,
      poe: ok ? poeBudgetChanges(state.devices, state.connections, devices, connections, device.id) : [],
    },
    state: ok ? { devices, connections, networkInterfaces, switchPorts, detachedCables: detachedCables.length === state.detachedCables.length ? state.detachedCables : detachedCables } : null,
  };
}

export function replacementVerdict(state: ProjectState, request: ReplacementRequest, options: ReplacementOptions = {}) {
  const device = state.devices.find((d) => d.id === request?.deviceId);
  if (device && typeof request.fromTypeId === 'string' && request.fromTypeId !== request.newTypeId && device.typeId === request.newTypeId) {
    return { ok: true as const, noop: true as const };
  }
  const plan = planDeviceTypeReplacement(state, request, options);
  if (plan.ok) return { ok: true as const };
  return { ok: false as const, reason: plan.refusal ?? plan.blockers[0]?.code ?? 'not_applied' };
}

/** The reducer case of REPLACE_DEVICE_TYPE; the racks come from the racks store. */
export function applyDeviceTypeReplacement(state: ProjectState, request: ReplacementRequest, options: ReplacementOptions = {}): ProjectState {
  const plan = planDeviceTypeReplacement(state, request, { racks: replacementRacks(), ...options });
  if (!plan.ok || !plan.state) return state;
  return { ...state, ...plan.state };
}

const replacementRacks = () => getRacks();

export type { Port };
