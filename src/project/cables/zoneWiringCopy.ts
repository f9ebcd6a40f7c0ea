// Zone wiring copy: the internal cabling of one zone replicated into another zone that holds the
// same kinds of devices. The plan says which cables would be created on which ports and which
// source cables cannot be copied; a blocking reason keeps the whole copy from being applied.

import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { getPortTypes } from '../../library/portTypes';
import type { Port } from '../../library/types';
import { hasConnectorVariant, resolveConnector } from '../../typeEditor/connectors';
import { occupiedPortKeys, portKey } from '../portUse';
import type { Connection, Device } from '../records';
import { buildCableContext, deviceZoneKey, newCableEndpointZones, portDisplayNames, resolveZoneRef, type CableTypeRecord, type ZoneRecord } from '../zones';
import { CableCodeIndex } from './codeIndex';
import { newCableCodeIn, type CodeSettings } from './codes';

export interface PlannedCable {
  fromDeviceId: string;
  fromPortId: string;
  toDeviceId: string;
  toPortId: string;
  type: string;
  physicalCableTypeId: string | null;
  fromZone: string;
  toZone: string;
  fromZoneId: string | null;
  toZoneId: string | null;
  sourceConnectionId: string;
  externalFrom: boolean;
  externalTo: boolean;
  fromPortMoved: boolean;
  toPortMoved: boolean;
  code?: string;
}

export interface SkippedCable {
  connection: Connection;
  reason: string;
  blocking: boolean;
}

export interface ZoneWiringCopyPlan {
  creatable: PlannedCable[];
  skipped: SkippedCable[];
  blocked: SkippedCable[];
  ok: boolean;
}

/** A port's number: its label when that is all digits, else the trailing digits of its display name. */
export function portNumberOf(port: Pick<Port, 'label'>, displayName: string): number | null {
  const label = String(port.label ?? '').trim();
  if (/^\d+$/.test(label)) return Number(label);
  const trailing = /(\d+)\s*$/.exec(displayName);
  return trailing ? Number(trailing[1]) : null;
}

/** Same port type and direction, and the same connector when either port names one its type offers. */
export function copyPortCompatible(source: Port, candidate: Port): boolean {
  if (source.type !== candidate.type) return false;
  if ((source.poeDirection ?? '') !== (candidate.poeDirection ?? '')) return false;
  if (hasConnectorVariant(source) || hasConnectorVariant(candidate)) {
    const types = getPortTypes();
    const a = resolveConnector(types.get(source.type), source);
    const b = resolveConnector(types.get(candidate.type), candidate);
    return !!a && !!b && a.family === b.family && a.variant === b.variant;
  }
  return true;
}

/**
 * The port of the target device that a copied end lands on: the source port's own id when it
 * qualifies, else the qualifying port whose number is nearest (lower number, then display order
 * on ties), else the first qualifying port; null when none qualifies.
 */
export function pickCopyTargetPort(sourcePort: Port, sourceDisplayName: string, targetPorts: ReadonlyArray<Port>, isFree: (portId: string) => boolean): Port | null {
  const candidates = portDisplayNames(targetPorts).filter((entry) => isFree(entry.id) && copyPortCompatible(sourcePort, entry.port));
  if (candidates.length === 0) return null;
  const same = candidates.find((entry) => entry.id === sourcePort.id);
  if (same) return same.port;
  const wanted = portNumberOf(sourcePort, sourceDisplayName);
  if (wanted === null) return candidates[0].port;
  let best: { port: Port; distance: number; number: number } | null = null;
  for (const entry of candidates) {
    const number = portNumberOf(entry.port, entry.display);
    if (number === null) continue;
    const distance = Math.abs(number - wanted);
    if (!best || distance < best.distance || (distance === best.distance && number < best.number)) best = { port: entry.port, distance, number };
  }
  return best ? best.port : candidates[0].port;
}

const portsOf = (device: Device): Port[] => getEffectiveDeviceTypeCached(device).ports;

function deviceName(device: Device): string {
  const type = getEffectiveDeviceTypeCached(device);
  const pick = [device.uniqueCode, device.label, type.name].find((t) => typeof t === 'string' && t.trim() !== '');
  return pick ?? translate('dispositivo');
}

const CREATE_PREFIX = () => translate('Impossibile creare il cavo:');
const COPY_PREFIX = () => translate('Impossibile copiare il cavo:');

export function planZoneWiringCopy(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  sourceZoneKey: string,
  targetZoneKey: string,
  zonesCatalog: ReadonlyArray<ZoneRecord>,
  settings: CodeSettings,
  cableTypes: ReadonlyArray<CableTypeRecord>,
): ZoneWiringCopyPlan {
  const byId = new Map(devices.map((d) => [d.id, d]));
  const byType = (key: string) => {
    const map = new Map<string, Device[]>();
    for (const d of devices) if (deviceZoneKey(d) === key) map.set(d.typeId, [...(map.get(d.typeId) ?? []), d]);
    return map;
  };
  const sourceTypes = byType(sourceZoneKey);
  const targetTypes = byType(targetZoneKey);
  const inSource = (id: string | null) => !!id && byId.has(id) && deviceZoneKey(byId.get(id)!) === sourceZoneKey;
  const sourceLabel = resolveZoneRef(sourceZoneKey, zonesCatalog).label;
  const targetLabel = resolveZoneRef(targetZoneKey, zonesCatalog).label;
  const portTypes = getPortTypes();

  const used = occupiedPortKeys(connections);
  const template = settings.cableCodeTemplate ?? null;
  const codes = template ? new CableCodeIndex(connections.map((c) => c.code).filter((c) => typeof c === 'string' && c !== '')) : null;
  const codeContext = template ? buildCableContext(devices, zonesCatalog, cableTypes) : null;

  const creatable: PlannedCable[] = [];
  const skipped: SkippedCable[] = [];
  const skip = (connection: Connection, reason: string, blocking: boolean) => skipped.push({ connection, reason, blocking });

  type Mapped = { device: Device; sourcePort: Port; sourceDisplay: string; external: boolean };
  /** The device an end lands on, or the reason the cable cannot be copied. */
  const mapEnd = (deviceId: string | null, portId: string | null): Mapped | { reason: string; blocking: boolean } => {
    const device = deviceId ? byId.get(deviceId) : undefined;
    if (!device) return { reason: translate('il dispositivo di origine non esiste più'), blocking: false };
    const named = portDisplayNames(portsOf(device)).find((entry) => entry.id === portId);
    if (!named) return { reason: translate('la porta di origine non esiste più: impossibile trovare una porta compatibile'), blocking: true };
    if (!inSource(device.id)) return { device, sourcePort: named.port, sourceDisplay: named.display, external: true };
    const sourceCount = sourceTypes.get(device.typeId)?.length ?? 0;
    const targets = targetTypes.get(device.typeId) ?? [];
    if (sourceCount !== 1) return { reason: translate('più di un dispositivo dello stesso tipo in "{0}" — non è chiaro quale replicare', [sourceLabel]), blocking: false };
    if (targets.length !== 1) return { reason: translate('"{0}" non ha esattamente un dispositivo corrispondente per questo cavo', [targetLabel]), blocking: false };
    return { device: targets[0], sourcePort: named.port, sourceDisplay: named.display, external: false };
  };

  const sourceCables = connections.filter(
    (c) => inSource(c.fromDeviceId) || inSource(c.toDeviceId) || (c.toEndpoints ?? []).some((b) => b && inSource(b.deviceId)),
  );
  for (const cable of sourceCables) {
    // A split cable is not copied whatever its ends look like.
    if (Array.isArray(cable.toEndpoints) && cable.toEndpoints.length > 0) {
      skip(cable, translate('cavo diviso (con diramazioni): non viene copiato, ricrealo a mano'), false);
      continue;
    }
    const from = mapEnd(cable.fromDeviceId, cable.fromPortId);
    if (!('device' in from)) {
      skip(cable, from.reason, from.blocking);
      continue;
    }
    const to = mapEnd(cable.toDeviceId, cable.toPortId);
    if (!('device' in to)) {
      skip(cable, to.reason, to.blocking);
      continue;
    }
    if (from.device.id === to.device.id) {
      skip(cable, translate('lo stesso dispositivo di destinazione corrisponde a entrambi i capi'), false);
      continue;
    }
    const pick = (end: Mapped) => pickCopyTargetPort(end.sourcePort, end.sourceDisplay, portsOf(end.device), (id) => !used.has(portKey(end.device.id, id)));
    const fromPort = pick(from);
    const toPort = fromPort ? pick(to) : null;
    if (!fromPort || !toPort) {
      const end = fromPort ? to : from;
      const typeLabel = portTypes.get(end.sourcePort.type).label;
      skip(cable, translate('nessuna porta libera di tipo "{0}" su "{1}": il cavo non può essere copiato', [typeLabel, deviceName(end.device)]), true);
      continue;
    }
    const zones = newCableEndpointZones(null, zonesCatalog, from.device, to.device);
    const planned: PlannedCable = {
      fromDeviceId: from.device.id,
      fromPortId: fromPort.id,
      toDeviceId: to.device.id,
      toPortId: toPort.id,
      type: cable.type,
      physicalCableTypeId: cable.physicalCableTypeId ?? null,
      ...zones,
      sourceConnectionId: cable.id,
      externalFrom: from.external,
      externalTo: to.external,
      fromPortMoved: fromPort.id !== cable.fromPortId,
      toPortMoved: toPort.id !== cable.toPortId,
    };
    if (template && codes && codeContext) {
      const result = newCableCodeIn(codes, template, planned as unknown as Connection, codeContext);
      if (!result.ok) {
        const message = result.message ? result.message.replace(CREATE_PREFIX(), COPY_PREFIX()) : translate('impossibile generare la sigla per questo cavo');
        skip(cable, message, true);
        continue;
      }
      planned.code = result.code;
      codes.add(result.code);
    }
    used.add(portKey(planned.fromDeviceId, planned.fromPortId));
    used.add(portKey(planned.toDeviceId, planned.toPortId));
    creatable.push(planned);
  }
  const blocked = skipped.filter((s) => s.blocking);
  return { creatable, skipped, blocked, ok: blocked.length === 0 };
}
