// Catalogue restore: a project keeps its own copy of the types and of the ports its cables use.
// When the library it now opens with lacks one of those types or ports, or defines a used port
// differently, the project can put back what it remembers (only adding) or adopt the library's
// new definition. Cables are never changed here.
import { connectionEndpoints } from '../../project/portUse';
import type { Connection, Device, DeviceTypeFallback } from '../../project/records';
import { deepEqualValues, fallbackPortDefinition } from '../../project/typeFallbacks';
import type { DeviceType, Port } from '../types';

export interface PortLabel {
  label: string | null;
  type: string | null;
}

export interface DivergedPort {
  typeId: string;
  typeName: string;
  portId: string;
  cables: number;
  deviceIds: string[];
  reference: PortLabel;
  current: PortLabel;
  currentDefinition: Port;
}

export interface MissingPort {
  typeId: string;
  typeName: string;
  portId: string;
  cables: number;
  deviceIds: string[];
  definition: Port;
  labelClash: boolean;
}

export interface MissingType {
  typeId: string;
  name: string;
  cables: number;
  data: DeviceType;
}

export interface CatalogRestorePlan {
  diverged: DivergedPort[];
  missingPorts: MissingPort[];
  missingTypes: MissingType[];
}

export const isEmptyCatalogRestorePlan = (plan: CatalogRestorePlan): boolean =>
  plan.diverged.length === 0 && plan.missingPorts.length === 0 && plan.missingTypes.length === 0;

export interface CatalogRestoreInputs {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  fallbacks: ReadonlyArray<DeviceTypeFallback>;
  getLive: (typeId: string) => DeviceType | null;
  isBaseType: (typeId: string) => boolean;
}

const labelOf = (port: Port): PortLabel => ({ label: typeof port.label === 'string' ? port.label : null, type: typeof port.type === 'string' ? port.type : null });
const nameOf = (value: object, fallback: string) => {
  const name = (value as { name?: unknown }).name;
  return typeof name === 'string' && name !== '' ? name : fallback;
};

interface PortUse {
  cables: Set<string>;
  devices: Set<string>;
}

export function planCatalogRestore({ devices, connections, fallbacks, getLive, isBaseType }: CatalogRestoreInputs): CatalogRestorePlan {
  const plan: CatalogRestorePlan = { diverged: [], missingPorts: [], missingTypes: [] };
  // Devices with their own port list do not use their type's ports.
  const typeOfDevice = new Map<string, string>();
  for (const device of devices) if (device && typeof device.typeId === 'string' && device.typeId && !Array.isArray(device.customPorts)) typeOfDevice.set(device.id, device.typeId);
  const used = new Map<string, Map<string, PortUse>>();
  for (const cable of connections) {
    for (const end of connectionEndpoints(cable)) {
      const typeId = end.deviceId ? typeOfDevice.get(end.deviceId) : undefined;
      if (!typeId || typeof end.portId !== 'string' || end.portId === '') continue;
      const ports = used.get(typeId) ?? new Map<string, PortUse>();
      const use = ports.get(end.portId) ?? { cables: new Set(), devices: new Set() };
      use.cables.add(cable.id);
      use.devices.add(end.deviceId!);
      ports.set(end.portId, use);
      used.set(typeId, ports);
    }
  }
  const fallbackById = new Map(fallbacks.filter((f) => f && typeof f.id === 'string').map((f) => [f.id, f]));

  for (const typeId of [...used.keys()].sort()) {
    const fallback = fallbackById.get(typeId);
    if (!fallback) continue;
    const ports = used.get(typeId)!;
    const usedIds = [...ports.keys()].sort();
    const live = getLive(typeId);
    if (!live) {
      if (isBaseType(typeId)) continue;
      const { retiredPorts: _retired, divergedPorts: _diverged, ...rest } = fallback;
      const ownPorts = Array.isArray(fallback.ports) ? fallback.ports : [];
      const ownIds = new Set(ownPorts.map((port) => port.id));
      const restoredPorts = ownPorts.map((port) => (ports.has(port.id) ? (fallbackPortDefinition(fallback, port.id) ?? port) : port));
      const remembered = usedIds.filter((id) => !ownIds.has(id)).flatMap((id) => fallbackPortDefinition(fallback, id) ?? []);
      const cables = new Set([...ports.values()].flatMap((use) => [...use.cables]));
      plan.missingTypes.push({ typeId, name: nameOf(fallback, typeId), cables: cables.size, data: { ...rest, ports: [...restoredPorts, ...remembered] } as DeviceType });
      continue;
    }
    const livePorts = Array.isArray(live.ports) ? live.ports : [];
    for (const portId of usedIds) {
      const definition = fallbackPortDefinition(fallback, portId);
      if (!definition) continue;
      const use = ports.get(portId)!;
      const common = { typeId, typeName: nameOf(live, typeId), portId, cables: use.cables.size, deviceIds: [...use.devices] };
      const current = livePorts.find((port) => port.id === portId);
      if (!current) plan.missingPorts.push({ ...common, definition, labelClash: livePorts.some((port) => port.label === definition.label) });
      else if (!deepEqualValues(current, definition)) plan.diverged.push({ ...common, reference: labelOf(definition), current: labelOf(current), currentDefinition: current });
    }
  }
  return plan;
}

export type RestoreStatus = 'restored' | 'already' | 'type-exists' | 'conflict' | 'type-missing' | 'scope-changed' | 'failed';

export interface RestoreItemResult {
  kind: 'type' | 'port';
  typeId: string;
  portId?: string;
  status: RestoreStatus;
  message?: string;
}

export interface RestoreLibraryAccess {
  getScope: () => string | null;
  getLive: (typeId: string) => DeviceType | null;
  isBaseType: (typeId: string) => boolean;
  getCustomType: (typeId: string) => DeviceType | null;
  writeCustomType: (type: DeviceType) => void;
  writeOverridePorts: (typeId: string, ports: Port[]) => void;
}

/** Restores types first, then ports; every item reports its own status and nothing throws. */
export function restoreIntoLibrary(
  library: RestoreLibraryAccess,
  { scope, ports = [], types = [] }: { scope: string | null; ports?: ReadonlyArray<MissingPort>; types?: ReadonlyArray<MissingType> },
): RestoreItemResult[] {
  const results: RestoreItemResult[] = [];
  let scopeChanged = false;
  const stillInScope = () => {
    if (!scopeChanged && library.getScope() !== scope) scopeChanged = true;
    return !scopeChanged;
  };
  const guarded = (base: Omit<RestoreItemResult, 'status'>, run: () => RestoreStatus) => {
    if (!stillInScope()) {
      results.push({ ...base, status: 'scope-changed' });
      return;
    }
    try {
      results.push({ ...base, status: run() });
    } catch (error) {
      results.push({ ...base, status: 'failed', message: error instanceof Error ? error.message : String(error) });
    }
  };

  for (const item of types) {
    guarded({ kind: 'type', typeId: item.typeId }, () => {
      if (library.getLive(item.typeId)) return 'type-exists';
      library.writeCustomType({ ...item.data, id: item.typeId });
      return library.getLive(item.typeId) ? 'restored' : 'failed';
    });
  }
  for (const item of ports) {
    guarded({ kind: 'port', typeId: item.typeId, portId: item.portId }, () => {
      const live = library.getLive(item.typeId);
      if (!live) return 'type-missing';
      const livePorts = Array.isArray(live.ports) ? live.ports : [];
      const existing = livePorts.find((port) => port.id === item.portId);
      if (existing) return deepEqualValues(existing, item.definition) ? 'already' : 'conflict';
      const next = [...livePorts, item.definition];
      if (library.isBaseType(item.typeId)) library.writeOverridePorts(item.typeId, next);
      else {
        const custom = library.getCustomType(item.typeId);
        if (!custom) return 'type-missing';
        library.writeCustomType({ ...custom, ports: next });
      }
      const after = library.getLive(item.typeId)?.ports?.find((port) => port.id === item.portId);
      return after && deepEqualValues(after, item.definition) ? 'restored' : 'failed';
    });
  }
  return results;
}

/** The library's definition to adopt for a diverged port, while the scope and that definition still hold. */
export function acceptLibraryPortDefinition(library: Pick<RestoreLibraryAccess, 'getScope' | 'getLive'>, { scope, item }: { scope: string | null; item: DivergedPort }): Port | null {
  if (library.getScope() !== scope) return null;
  const current = library.getLive(item.typeId)?.ports?.find((port) => port.id === item.portId);
  return current && deepEqualValues(current, item.currentDefinition) ? current : null;
}
