// Which cable reaches which port, and what an interface's port is therefore linked to.
import { translate } from '../../i18n';
import { portKey } from '../portUse';
import type { Connection } from '../records';

export interface PortRemote {
  deviceId: string;
  portId: string;
  /** The remote end is a branch end of the cable. */
  branch: boolean;
}

export interface PortUse {
  connection: Connection;
  role: 'source' | 'destination' | 'branch';
  remotes: readonly PortRemote[];
}

/** Port key (device and port) → the cable ends on that port. */
export interface PortUseIndex extends ReadonlyMap<string, readonly PortUse[]> {
  /** The same lookup without building the port key. */
  usesOf(deviceId: string, portId: string): readonly PortUse[] | undefined;
}

const SEPARATOR = portKey('', '');

/**
 * Kept by device, then port: a recompute looks up every port of the plan, and a nested lookup
 * hashes the ids the records already hold instead of a new key string per port. Entries come
 * device by device.
 */
class PortUses implements PortUseIndex {
  private readonly byDevice = new Map<string, Map<string, PortUse[]>>();
  size = 0;

  add(deviceId: string, portId: string, use: PortUse): void {
    let ports = this.byDevice.get(deviceId);
    if (!ports) {
      ports = new Map();
      this.byDevice.set(deviceId, ports);
    }
    const uses = ports.get(portId);
    if (uses) uses.push(use);
    else {
      ports.set(portId, [use]);
      this.size += 1;
    }
  }

  usesOf(deviceId: string, portId: string): readonly PortUse[] | undefined {
    return this.byDevice.get(deviceId)?.get(portId);
  }

  get(key: string): readonly PortUse[] | undefined {
    const at = key.indexOf(SEPARATOR);
    return at < 0 ? undefined : this.usesOf(key.slice(0, at), key.slice(at + SEPARATOR.length));
  }

  has(key: string): boolean {
    return this.get(key) !== undefined;
  }

  *entries(): MapIterator<[string, readonly PortUse[]]> {
    for (const [deviceId, ports] of this.byDevice) for (const [portId, uses] of ports) yield [portKey(deviceId, portId), uses];
  }

  *keys(): MapIterator<string> {
    for (const [key] of this.entries()) yield key;
  }

  *values(): MapIterator<readonly PortUse[]> {
    for (const ports of this.byDevice.values()) yield* ports.values();
  }

  [Symbol.iterator](): MapIterator<[string, readonly PortUse[]]> {
    return this.entries();
  }

  forEach(callback: (uses: readonly PortUse[], key: string, map: ReadonlyMap<string, readonly PortUse[]>) => void, thisArg?: unknown): void {
    for (const [key, uses] of this.entries()) callback.call(thisArg, uses, key, this);
  }
}

export type PortLink =
  | { kind: 'none' }
  | { kind: 'ambiguous'; reason: string; connection?: Connection }
  | { kind: 'linked'; connection: Connection; peer: { deviceId: string; portId: string } };

const isText = (v: unknown): v is string => typeof v === 'string' && v !== '';

const NO_REMOTES: readonly PortRemote[] = Object.freeze([]);

export function buildPortUseIndex(connections: ReadonlyArray<Connection>): PortUseIndex {
  const index = new PortUses();
  const add = (deviceId: unknown, portId: unknown, use: PortUse) => {
    if (isText(deviceId) && isText(portId)) index.add(deviceId, portId, use);
  };
  for (const connection of connections) {
    const branches = Array.isArray(connection.toEndpoints) && connection.toEndpoints.length > 0 ? connection.toEndpoints.filter((b) => b && typeof b === 'object') : null;
    const hasSource = isText(connection.fromDeviceId) && isText(connection.fromPortId);
    // The far ends of a plain cable are one list, so most cables cost no more than their two uses.
    const ends: PortRemote[] = [];
    if (isText(connection.toDeviceId) && isText(connection.toPortId)) ends.push({ deviceId: connection.toDeviceId, portId: connection.toPortId, branch: false });
    if (branches) for (const b of branches) if (isText(b.deviceId) && isText(b.portId)) ends.push({ deviceId: b.deviceId, portId: b.portId, branch: true });
    add(connection.fromDeviceId, connection.fromPortId, { connection, role: 'source', remotes: ends });
    const towardsSource: readonly PortRemote[] = hasSource ? [{ deviceId: connection.fromDeviceId as string, portId: connection.fromPortId as string, branch: false }] : NO_REMOTES;
    add(connection.toDeviceId, connection.toPortId, { connection, role: 'destination', remotes: towardsSource });
    if (branches) for (const b of branches) add(b.deviceId, b.portId, { connection, role: 'branch', remotes: towardsSource });
  }
  return index;
}

export function resolvePortLink(index: PortUseIndex, deviceId: string, portId: string | null | undefined): PortLink {
  if (!isText(portId)) return { kind: 'none' };
  const uses = index.usesOf(deviceId, portId) ?? [];
  if (uses.length === 0) return { kind: 'none' };
  if (uses.length > 1) return { kind: 'ambiguous', reason: translate('Porta usata da più cavi') };
  const [use] = uses;
  if (use.remotes.length > 1) return { kind: 'ambiguous', reason: translate('Cavo diramato: più destinazioni'), connection: use.connection };
  // A cable whose far end names no device leads nowhere.
  if (use.remotes.length === 0) return { kind: 'none' };
  const [peer] = use.remotes;
  return { kind: 'linked', connection: use.connection, peer: { deviceId: peer.deviceId, portId: peer.portId } };
}
