// The operations the project store offers the views: each builds one action and dispatches it.

import { PLAIN_OPERATIONS, type PlainOperations } from './actionTypes';
import { resultingPortType } from '../library/portTypes';
import { getDeviceType, getLiveDeviceType } from '../library/deviceTypes';
import { getPhysicalCableTypes, getRacks, getZones, physicalCableTypeForSignal, physicalCableTypeIdForSignal, type PhysicalCableType } from './catalogue/stores';
import { CableCodeIndex } from './cables/codeIndex';
import { newCableCodeIn, type NewCableCodeResult } from './cables/codes';
import { spareQuantity } from './reducer/cables';
import { isCompositeType, kitInstanceIssues, validateCompositeTypeForInsertion } from './kits';
import { isLifecycleState, neighbours, type AnyAction } from './neighbours';
import { isPortConnectionSource, isPortOccupied } from './portUse';
import { nextEntityId, randomId } from './ids';
import type { Connection, ProjectState } from './records';
import type { ProjectStoreCore } from './storeCore';
import { replacementVerdict, type ReplacementRequest } from './typeReplacement';
import { connectionCodeVerdict, connectionPatchVerdict, rackSlotVerdict, repatchVerdict, type EditVerdict } from './verdicts';
import { buildCableContext, newCableEndpointZones } from './zones';


type Result = { ok: true; [key: string]: unknown } | { ok: false; [key: string]: unknown };

/** Every operation of the store; plain ones dispatch one action built from their arguments. */
export type ProjectOperations = PlainOperations & {
  undo(): void;
  redo(): void;
  setDeviceCommissioning(id: string, patch: object, by?: unknown): void;
  setDeviceFieldData(id: string, patch: object, by?: unknown): void;
  updateIssue(id: string, patch: object, by?: unknown): void;
  updateNetworkInterface(id: string, patch: object, by?: unknown): void;
  assignNextIpv4(id: string, subnetId?: string | null, by?: unknown): void;
  addIssue(issue: object, by?: unknown): string | null;
  addAttachment(attachment: object, by?: unknown): string | null;
  addNetworkInterface(iface: object, by?: unknown): string | null;
  addCableTest(connectionId: string, record: object, by?: unknown): string | null;
  addIssueComment(id: string, text: string, by?: unknown): void;
  addSubnet(subnet: object): string | null;
  setCableNumberingMode(mode: string, options?: { regenerateExisting?: boolean }): void;
  setCodeFormat(codeFormat: unknown, options?: { regenerateExisting?: boolean }): void;
  setTricicloBlockSize(size: number, options?: { regenerateExisting?: boolean }): void;
  setManualPoints(id: string, points: unknown, zone?: string | null): void;
  applyZoneWiringCopy(copy: { creatable?: unknown[] }): void;
  restoreRevision(record: { revision: unknown; snapshot: unknown; preRestore?: unknown; auditSeed?: string }): void;
  setLifecycle(to: string, note?: string, auditSeed?: string): void;
  recordProjectAuditEvent(draft: object): void;
  isPortOccupied(deviceId: string, portId: string): boolean;
  isPortConnectionSource(deviceId: string, portId: string): boolean;
  computeTemplateCodes(cables: Connection[], cableTypes?: ReadonlyArray<PhysicalCableType>): TemplateCodes;
  addConnection(fromDeviceId: string, fromPortId: string, toDeviceId: string, toPortId: string, fromPortType: string, toPortType?: string): Result;
  addSpareConnection(fromZone: string, toZone: string, signalType: string, fromZoneId?: string | null, toZoneId?: string | null, quantity?: number): Result;
  addKitInstance(typeId: string, x: number, y: number, zone?: string, zoneId?: string | null): Result;
  addDevice(typeId: string, x: number, y: number, zone?: string, zoneId?: string | null): Result;
  duplicateKitInstance(kitInstanceId: string): Result;
  applyCadTransaction(transaction: object): string[];
  commissionDevice(id: string, by?: unknown): Result;
  verifyCable(id: string, by?: unknown): Result;
  setDeviceRackSlot(id: string, rackId: string | null, rackPosition: number | null, rackColumn?: string | null): EditVerdict;
  replaceDeviceType(request: ReplacementRequest): EditVerdict;
  repatchConnection(id: string, end: 'from' | 'to', deviceId: string, portId: string, signalType?: string): EditVerdict;
  setConnectionFields(id: string, patch: Record<string, unknown>): EditVerdict;
  /** Refused with `code_taken` when another cable already has that code. */
  setConnectionCode(id: string, code: string): EditVerdict;
};

type Operation = (...args: never[]) => unknown;
export type TemplateCodes = { ok: true; codes: string[] | null } | Extract<NewCableCodeResult, { ok: false }>;

export function buildOperations(core: ProjectStoreCore): ProjectOperations {
  const ops: Record<string, Operation> = {};
  const dispatch = (action: AnyAction) => core.dispatch(action);
  for (const [name, type, fields] of PLAIN_OPERATIONS) {
    ops[name] = (...args: unknown[]) => {
      const action: AnyAction = { type };
      fields.forEach((f, i) => {
        if (args[i] !== undefined) action[f] = args[i];
      });
      dispatch(action);
    };
  }
  ops.undo = () => dispatch({ type: 'UNDO' });
  ops.redo = () => dispatch({ type: 'REDO' });
  const nowIso = () => new Date().toISOString();
  const stamped = (type: string, fields: string[]) => (...args: unknown[]) => {
    const action: AnyAction = { type, at: nowIso(), by: args[fields.length] ?? null };
    fields.forEach((f, i) => (action[f] = args[i]));
    dispatch(action);
  };
  ops.setDeviceCommissioning = stamped('SET_DEVICE_COMMISSIONING', ['id', 'patch']);
  ops.setDeviceFieldData = stamped('SET_DEVICE_FIELD_DATA', ['id', 'patch']);
  ops.updateIssue = stamped('UPDATE_ISSUE', ['id', 'patch']);
  ops.updateNetworkInterface = stamped('UPDATE_NETWORK_INTERFACE', ['id', 'patch']);
  ops.assignNextIpv4 = stamped('ASSIGN_NEXT_IPV4', ['id', 'subnetId']);
  const minted = (type: string, recordField: string, prefix: string) => (record: unknown, by?: unknown) => {
    const id = randomId(prefix);
    const payload = { ...(record && typeof record === 'object' ? record : {}), id };
    dispatch({ type, [recordField]: payload, at: nowIso(), by: by ?? null });
    return id;
  };
  // Site records answer their new id only once the project holds them: a read-only project or a
  // refused record must not look saved.
  const listHolds = (list: ReadonlyArray<{ id?: unknown }>, id: string) => list.some((r) => r.id === id);
  const mintedRecord = (type: string, recordField: string, prefix: string, listOf: (state: ProjectState) => ReadonlyArray<{ id?: unknown }>) => {
    const mint = minted(type, recordField, prefix);
    return (record: unknown, by?: unknown) => {
      const id = mint(record, by);
      return listHolds(listOf(core.getState()), id) ? id : null;
    };
  };
  ops.addIssue = mintedRecord('ADD_ISSUE', 'issue', 'issue', (s) => s.issues);
  ops.addAttachment = mintedRecord('ADD_ATTACHMENT', 'attachment', 'att', (s) => s.attachments);
  ops.addNetworkInterface = mintedRecord('ADD_NETWORK_INTERFACE', 'iface', 'nif', (s) => s.networkInterfaces);
  ops.addCableTest = (connectionId: unknown, record: unknown, by?: unknown) => {
    const id = randomId('test');
    dispatch({ type: 'ADD_CABLE_TEST', id: connectionId, record: { ...(record as object), id }, at: nowIso(), by: by ?? null });
    const cable = core.getState().connections.find((c) => c.id === connectionId);
    return cable && Array.isArray(cable.testRecords) && listHolds(cable.testRecords as Array<{ id?: unknown }>, id) ? id : null;
  };
  ops.addIssueComment = (id: unknown, text: unknown, by?: unknown) => {
    dispatch({ type: 'ADD_ISSUE_COMMENT', id, comment: { id: randomId('cmt'), text }, at: nowIso(), by: by ?? null });
  };
  ops.addSubnet = (subnet: unknown) => {
    const id = randomId('subnet');
    dispatch({ type: 'ADD_SUBNET', subnet: { ...(subnet as object), id } });
    return listHolds(core.getState().subnets, id) ? id : null;
  };
  const codeSetting = (type: string, field: string) => (value: unknown, options?: { regenerateExisting?: boolean }) =>
    dispatch({ type, [field]: value, regenerateExisting: options?.regenerateExisting ?? false });
  ops.setCableNumberingMode = codeSetting('SET_CABLE_NUMBERING_MODE', 'mode');
  ops.setCodeFormat = codeSetting('SET_CODE_FORMAT', 'codeFormat');
  ops.setTricicloBlockSize = codeSetting('SET_TRICICLO_BLOCK_SIZE', 'size');
  ops.setManualPoints = (id: unknown, points: unknown, zone: unknown = null) => dispatch({ type: 'SET_MANUAL_POINTS', id, points, zone });
  ops.applyZoneWiringCopy = (copy: unknown) => {
    const creatable = copy && typeof copy === 'object' ? (copy as { creatable?: unknown }).creatable : undefined;
    dispatch({ type: 'APPLY_ZONE_WIRING_COPY', connections: Array.isArray(creatable) ? creatable : [] });
  };
  ops.restoreRevision = (record: unknown) => dispatch({ type: 'RESTORE_REVISION', ...(record as object) });
  ops.setLifecycle = (to: unknown, note: unknown = '', auditSeed?: unknown) => {
    if (isLifecycleState(to)) dispatch({ type: 'SET_LIFECYCLE', to, note, auditSeed });
  };
  ops.recordProjectAuditEvent = (draft: unknown) => dispatch({ type: 'RECORD_AUDIT_EVENT', draft: { ...(draft as object), domain: 'project' } });

  // Queries
  ops.isPortOccupied = (deviceId: unknown, portId: unknown) => isPortOccupied(core.getState().connections, deviceId, portId);
  ops.isPortConnectionSource = (deviceId: unknown, portId: unknown) => isPortConnectionSource(core.getState().connections, deviceId as string, portId as string);

  // Template codes and cables
  const computeTemplateCodes = (cables: Connection[], cableTypes: ReadonlyArray<PhysicalCableType | { id: string | null; label: string; code: string }> = getPhysicalCableTypes()): TemplateCodes => {
    const state = core.getState();
    const template = state.cableCodeTemplate;
    if (!template) return { ok: true, codes: null };
    const used = new CableCodeIndex(state.connections.map((c) => c.code).filter((c) => typeof c === 'string' && c !== ''));
    const context = buildCableContext(state.devices, getZones(), cableTypes.filter((t): t is PhysicalCableType => !!t.id));
    const codes: string[] = [];
    for (const c of cables) {
      const result = newCableCodeIn(used, template, c, context);
      if (!result.ok) return result;
      codes.push(result.code);
      used.add(result.code);
    }
    return { ok: true, codes };
  };
  ops.computeTemplateCodes = computeTemplateCodes as Operation;
  ops.addConnection = (fromDeviceId: unknown, fromPortId: unknown, toDeviceId: unknown, toPortId: unknown, fromPortType: unknown, toPortType?: unknown) => {
    const a = String(fromPortType ?? 'any');
    const signalType = resultingPortType(a, String(toPortType ?? a));
    const state = core.getState();
    // What the reducer would refuse is answered before a code or a cable type record is made.
    if (!core.canEdit) return { ok: false, reason: 'not_editable' };
    if (!state.devices.some((d) => d.id === fromDeviceId) || !state.devices.some((d) => d.id === toDeviceId)) return { ok: false, reason: 'device_missing' };
    if (isPortOccupied(state.connections, fromDeviceId, fromPortId) || isPortOccupied(state.connections, toDeviceId, toPortId)) return { ok: false, reason: 'port_occupied' };
    const provisional = physicalCableTypeForSignal(signalType);
    const pct = provisional ? { ...provisional, id: provisional.id ?? 'pct-pending' } : null;
    let code: string | undefined;
    if (state.cableCodeTemplate) {
      const from = state.devices.find((d) => d.id === fromDeviceId);
      const to = state.devices.find((d) => d.id === toDeviceId);
      const zones = newCableEndpointZones(state.zoneFilter, getZones(), from, to);
      const draft = { fromDeviceId, fromPortId, toDeviceId, toPortId, type: signalType, physicalCableTypeId: pct?.id ?? null, ...zones } as unknown as Connection;
      const result = computeTemplateCodes([draft], pct ? [...getPhysicalCableTypes(), pct as PhysicalCableType] : getPhysicalCableTypes());
      if (!result.ok) return result;
      code = result.codes?.[0];
    }
    const physicalCableTypeId = physicalCableTypeIdForSignal(signalType);
    const action: AnyAction = { type: 'ADD_CONNECTION', fromDeviceId, fromPortId, toDeviceId, toPortId, signalType, physicalCableTypeId };
    if (code !== undefined) action.code = code;
    dispatch(action);
    const after = core.getState().connections;
    if (after === state.connections) return { ok: false, reason: 'not_applied' };
    return { ok: true, code: code ?? after.at(-1)?.code };
  };
  ops.addSpareConnection = (fromZone: unknown, toZone: unknown, signalType: unknown, fromZoneId: unknown, toZoneId: unknown, quantity: unknown = 1) => {
    const count = spareQuantity(quantity);
    const state = core.getState();
    let codes: string[] | null = null;
    if (state.cableCodeTemplate) {
      const pct = physicalCableTypeForSignal(String(signalType));
      const drafts = Array.from({ length: count }, () => ({ spare: true, fromZone, toZone, fromZoneId: fromZoneId ?? null, toZoneId: toZoneId ?? null, type: signalType, physicalCableTypeId: pct?.id ?? null }) as unknown as Connection);
      const result = computeTemplateCodes(drafts);
      if (!result.ok) return result;
      codes = result.codes;
    }
    dispatch({ type: 'ADD_SPARE_CONNECTION', fromZone, toZone, fromZoneId: fromZoneId ?? null, toZoneId: toZoneId ?? null, signalType, quantity: count, codes, physicalCableTypeId: physicalCableTypeIdForSignal(String(signalType)) });
    return { ok: true, codes };
  };

  // Devices and kits
  const insertKitInstance = (typeId: unknown, x: unknown, y: unknown, zone: unknown, zoneId: unknown) => {
    const type = getDeviceType(String(typeId));
    // Built-in (with overrides) and custom types: what the library knows, not project fallbacks.
    const lookup = { get: (id: string) => getLiveDeviceType(id) ?? undefined } as unknown as Map<string, ReturnType<typeof getDeviceType>>;
    const check = validateCompositeTypeForInsertion(type, lookup);
    if (!check.valid) return { ok: false, issues: check.issues };
    dispatch({
      type: 'ADD_KIT_INSTANCE',
      productTypeId: type.id,
      parentLabel: type.name || type.id,
      components: (type.compositeComponents ?? []).map((c) => ({ role: String(c.role ?? '').trim(), label: String(c.label ?? '').trim(), deviceTypeId: c.deviceTypeId })),
      x,
      y,
      zone,
      zoneId,
    });
    return { ok: true };
  };
  ops.addKitInstance = insertKitInstance;
  ops.addDevice = (typeId: unknown, x: unknown, y: unknown, zone: unknown, zoneId: unknown) => {
    const type = getDeviceType(String(typeId));
    if (isCompositeType(type)) return insertKitInstance(typeId, x, y, zone, zoneId);
    dispatch({ type: 'ADD_DEVICE', typeId, x, y, label: type.name || type.id, zone, zoneId });
    return { ok: true };
  };
  ops.duplicateKitInstance = (kitInstanceId: unknown) => {
    const state = core.getState();
    if (!state.kitInstances.some((k) => k.id === kitInstanceId)) return { ok: false, issues: [{ type: 'missing-kit-instance' }] };
    const issues = kitInstanceIssues(state, String(kitInstanceId));
    if (issues.length > 0) return { ok: false, issues };
    dispatch({ type: 'DUPLICATE_KIT_INSTANCE', kitInstanceId });
    return { ok: true };
  };
  ops.applyCadTransaction = (transaction: unknown) => {
    const t = (transaction ?? {}) as Record<string, unknown>;
    const copies = (Array.isArray(t.deviceCopies) ? t.deviceCopies : []).map((c: Record<string, unknown>) => ({ ...c, newId: c.newId ?? nextEntityId('dev') }));
    dispatch({ type: 'APPLY_CAD_TRANSACTION', ...t, deviceCopies: copies });
    return copies.map((c) => c.newId);
  };
  // Blockers are answered without a dispatch; a dispatch that changed nothing (a read-only project,
  // a refusal) is no success either.
  const guardedStep = (type: string, blockersOf: (state: ProjectState, id: string) => unknown[]) => (id: unknown, by?: unknown): Result => {
    const before = core.getState();
    const blockers = blockersOf(before, String(id));
    if (blockers.length > 0) return { ok: false, blockers };
    const after = dispatch({ type, id, at: nowIso(), by: by ?? null });
    return after !== before ? { ok: true } : { ok: false, blockers: [] };
  };
  ops.commissionDevice = guardedStep('COMMISSION_DEVICE', (state, id) => neighbours.deviceCommissionBlockers(state, id));
  ops.verifyCable = guardedStep('VERIFY_CABLE', (state, id) => neighbours.cableVerifyBlockers(state, id));

  // Guarded operations
  ops.setDeviceRackSlot = (id: unknown, rackId: unknown, rackPosition: unknown, rackColumn: unknown): EditVerdict => {
    const request = { id, rackId, rackPosition, rackColumn } as Parameters<typeof rackSlotVerdict>[1];
    return core.dispatchWithVerdict((s) => rackSlotVerdict(s, request, getRacks()), { type: 'SET_DEVICE_RACK_SLOT', ...request });
  };
  ops.replaceDeviceType = (request: unknown): EditVerdict => {
    const r = request as ReplacementRequest;
    return core.dispatchWithVerdict((s) => replacementVerdict(s, r, { racks: getRacks() }), { type: 'REPLACE_DEVICE_TYPE', request: r, deviceId: r?.deviceId });
  };
  ops.repatchConnection = (id: unknown, end: unknown, deviceId: unknown, portId: unknown, signalType?: unknown): EditVerdict => {
    const request = { id, end, deviceId, portId, signalType } as Parameters<typeof repatchVerdict>[1];
    return core.dispatchWithVerdict((s) => repatchVerdict(s, request), { type: 'REPATCH_CONNECTION', ...request });
  };
  ops.setConnectionFields = (id: unknown, patch: unknown): EditVerdict => {
    const request = { id: id as string, patch: patch as Record<string, unknown> };
    return core.dispatchWithVerdict((s: ProjectState) => connectionPatchVerdict(s, request), { type: 'SET_CONNECTION_FIELDS', ...request });
  };
  ops.setConnectionCode = (id: unknown, code: unknown): EditVerdict => {
    const request = { id: id as string, code: code as string };
    return core.dispatchWithVerdict((s: ProjectState) => connectionCodeVerdict(s, request), { type: 'SET_CONNECTION_CODE', ...request });
  };
  return ops as unknown as ProjectOperations;
}
