// Verdicts of guarded edits: whether an action would apply, change nothing, or be refused and why.

import { getEffectiveDeviceTypeCached } from '../library/deviceTypes';
import { cableUsesPort } from './portUse';
import { normalizeRackAssignment } from './rackRules';
import type { ProjectState, RackColumn } from './records';

export type EditVerdict = { ok: true; noop?: true } | { ok: false; reason: string };
const OK: EditVerdict = { ok: true };
const NOOP: EditVerdict = { ok: true, noop: true };
const refuse = (reason: string): EditVerdict => ({ ok: false, reason });

export interface RackSlotRequest {
  id: string;
  rackId?: string | null;
  rackPosition?: number | null;
  rackColumn?: RackColumn | null;
}

export function rackSlotVerdict(state: ProjectState, request: RackSlotRequest, racks: ReadonlyArray<{ id: string }>): EditVerdict {
  const device = state.devices.find((d) => d.id === request?.id);
  if (!device) return refuse('device_missing');
  const rackId = request.rackId ?? null;
  if (rackId && !racks.some((r) => r.id === rackId)) return refuse('rack_missing');
  const next = { ...device, rackId, rackPosition: rackId ? (request.rackPosition ?? null) : null, rackColumn: rackId && request.rackColumn ? request.rackColumn : 'full', containerId: null };
  if (rackId && normalizeRackAssignment(next).rackId === null) return refuse('not_mountable');
  const same =
    (device.rackId ?? null) === next.rackId &&
    (device.rackPosition ?? null) === next.rackPosition &&
    (device.rackColumn ?? 'full') === next.rackColumn &&
    (device.containerId ?? null) === null;
  return same ? NOOP : OK;
}

export interface RepatchRequest {
  id: string;
  end: 'from' | 'to';
  deviceId: string;
  portId: string;
  signalType?: string;
}

export function repatchVerdict(state: ProjectState, request: RepatchRequest): EditVerdict {
  const cable = state.connections.find((c) => c.id === request?.id);
  if (!cable || (request.end !== 'from' && request.end !== 'to')) return refuse('connection_missing');
  const device = state.devices.find((d) => d.id === request.deviceId);
  if (!device) return refuse('device_missing');
  const current = request.end === 'from' ? { d: cable.fromDeviceId, p: cable.fromPortId } : { d: cable.toDeviceId, p: cable.toPortId };
  const stays = current.d === request.deviceId && current.p === request.portId;
  if (stays && (request.signalType === undefined || request.signalType === cable.type)) return NOOP;
  const type = getEffectiveDeviceTypeCached(device);
  if (type.unresolved || !type.ports.some((p) => p.id === request.portId)) return refuse('port_missing');
  const usedElsewhere = state.connections.some((c) => {
    if (c !== cable) return cableUsesPort(c, request.deviceId, request.portId);
    // On its own cable the moving end does not count, the other ends do.
    const other = request.end === 'from' ? { d: c.toDeviceId, p: c.toPortId } : { d: c.fromDeviceId, p: c.fromPortId };
    if (other.d === request.deviceId && other.p === request.portId) return true;
    return (c.toEndpoints ?? []).some((b) => b && b.deviceId === request.deviceId && b.portId === request.portId);
  });
  return usedElsewhere ? refuse('port_occupied') : OK;
}

/**
 * A cable's code names it on drawings, labels and the schedule: one used by another cable is
 * refused (no code at all is allowed on any number of cables).
 */
export function connectionCodeVerdict(state: ProjectState, request: { id: string; code: string }): EditVerdict {
  const cable = state.connections.find((c) => c.id === request?.id);
  if (!cable || typeof request.code !== 'string') return refuse('connection_missing');
  if (cable.code === request.code) return NOOP;
  return codeTakenByAnother(state, cable, request.code) ? refuse('code_taken') : OK;
}

function codeTakenByAnother(state: ProjectState, cable: ProjectState['connections'][number], code: string): boolean {
  const wanted = code.trim();
  return wanted !== '' && state.connections.some((c) => c !== cable && typeof c.code === 'string' && c.code.trim() === wanted);
}

export function connectionPatchVerdict(state: ProjectState, request: { id: string; patch: Record<string, unknown> }): EditVerdict {
  const cable = state.connections.find((c) => c.id === request?.id);
  if (!cable) return refuse('connection_missing');
  const patch = request.patch && typeof request.patch === 'object' ? request.patch : {};
  const keys = Object.keys(patch);
  if (keys.length > 0 && keys.every((k) => Object.is(cable[k], patch[k]))) return NOOP;
  if (typeof patch.code === 'string' && patch.code !== cable.code && codeTakenByAnother(state, cable, patch.code)) return refuse('code_taken');
  return OK;
}
