// What library entries a project depends on: the device types its devices and kits use, and the
// port (signal) types its cables, own port lists and remembered ports use.

/** The parts of a saved project these collectors read; anything else may be missing or odd. */
export interface ProjectLibraryUse {
  devices?: ReadonlyArray<unknown>;
  connections?: ReadonlyArray<unknown>;
  kitInstances?: ReadonlyArray<unknown>;
  deviceTypeFallbacks?: ReadonlyArray<unknown>;
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null;
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

function collect(into: Set<string>, value: unknown): void {
  if (typeof value === 'string' && value !== '') into.add(value);
}

/** The distinct type ids of every device and the product type of every kit. */
export function typeIdsUsedByProjects(...bundles: ReadonlyArray<ProjectLibraryUse>): string[] {
  const ids = new Set<string>();
  for (const bundle of bundles) {
    for (const device of list(bundle.devices)) if (isRecord(device)) collect(ids, device.typeId);
    for (const kit of list(bundle.kitInstances)) if (isRecord(kit)) collect(ids, kit.productTypeId);
  }
  return [...ids];
}

/** The distinct port type ids used by cables, devices' own ports and the remembered ports of the type copies. */
export function signalTypeIdsUsed(...bundles: ReadonlyArray<ProjectLibraryUse>): string[] {
  const ids = new Set<string>();
  const ofPorts = (ports: unknown) => list(ports).forEach((port) => isRecord(port) && collect(ids, port.type));
  for (const bundle of bundles) {
    for (const cable of list(bundle.connections)) if (isRecord(cable)) collect(ids, cable.type);
    for (const device of list(bundle.devices)) if (isRecord(device)) ofPorts(device.customPorts);
    for (const fallback of list(bundle.deviceTypeFallbacks)) {
      if (!isRecord(fallback)) continue;
      ofPorts(fallback.ports);
      ofPorts(fallback.retiredPorts);
      ofPorts(fallback.divergedPorts);
    }
  }
  return [...ids];
}
