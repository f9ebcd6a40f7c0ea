// Which views can show which object. A jump offers only the views where the object exists.
import { translate } from '../../i18n';

export type GoToTargetType = 'device' | 'connection' | 'rack' | 'zone' | 'issue' | 'subnet' | 'vlan' | 'revision' | 'lifecycle';
export interface GoToTarget {
  type: GoToTargetType;
  id: string;
}

export type GoToView = 'schematic' | 'deviceLayout' | 'rack' | 'cableList' | 'network' | 'field' | 'history';

export const GOTO_VIEW_LABELS: Readonly<Record<GoToView, string>> = Object.freeze({
  schematic: 'System Schematic',
  deviceLayout: 'Device Layout',
  rack: 'Rack Layout',
  cableList: 'Cable Schedule',
  network: 'Network / IP Plan',
  field: translate('Scheda'),
  history: translate('Cronologia'),
});

/** The parts of a device that decide where it can be shown. */
export interface GoToDevice {
  id: string;
  rackId?: string | null;
  containerId?: string | null;
  hideFromSchematic?: boolean;
  /** Placed on a floor-plan drawing. */
  layoutDrawingId?: string | null;
}

export interface GoToLists {
  devices?: readonly GoToDevice[];
  connections?: ReadonlyArray<{ id: string }>;
  racks?: ReadonlyArray<{ id: string }>;
  zoneKeys?: readonly string[];
  issues?: ReadonlyArray<{ id: string }>;
  subnets?: ReadonlyArray<{ id: string }>;
  vlans?: ReadonlyArray<{ id: string }>;
  revisions?: ReadonlyArray<{ id: string }>;
  /** Network interfaces, by the device they belong to. */
  networkInterfaces?: ReadonlyArray<{ deviceId: string }>;
}

export interface GoToIndex {
  devicesById: ReadonlyMap<string, GoToDevice>;
  connections: ReadonlySet<string>;
  racks: ReadonlySet<string>;
  zoneKeys: ReadonlySet<string>;
  issues: ReadonlySet<string>;
  subnets: ReadonlySet<string>;
  vlans: ReadonlySet<string>;
  revisions: ReadonlySet<string>;
  devicesWithInterfaces: ReadonlySet<string>;
}

const ids = (list?: ReadonlyArray<{ id: string }>) => new Set((list ?? []).map((item) => item.id));

const GO_TO_LIST_KEYS: ReadonlyArray<keyof GoToLists> = ['devices', 'connections', 'racks', 'zoneKeys', 'issues', 'subnets', 'vlans', 'revisions', 'networkInterfaces'];

/** Whether two readings of the project's lists hold the very same lists, so one index serves both. */
export function sameGoToLists(a: GoToLists, b: GoToLists): boolean {
  return GO_TO_LIST_KEYS.every((key) => a[key] === b[key]);
}

export function buildGoToIndex(lists: GoToLists = {}): GoToIndex {
  return {
    devicesById: new Map((lists.devices ?? []).map((d) => [d.id, d])),
    connections: ids(lists.connections),
    racks: ids(lists.racks),
    zoneKeys: new Set(lists.zoneKeys ?? []),
    issues: ids(lists.issues),
    subnets: ids(lists.subnets),
    vlans: ids(lists.vlans),
    revisions: ids(lists.revisions),
    devicesWithInterfaces: new Set((lists.networkInterfaces ?? []).map((i) => i.deviceId)),
  };
}

/** The device's own rack, else the rack of the device that contains it. */
export function rackIdOfDevice(device: GoToDevice, devicesById: ReadonlyMap<string, GoToDevice>): string | null {
  if (device.rackId) return device.rackId;
  const container = device.containerId ? devicesById.get(device.containerId) : undefined;
  return container?.rackId || null;
}

export function goToDestinations(target: Partial<GoToTarget> | null | undefined, index: GoToIndex | null | undefined): GoToView[] {
  if (!target?.type || !target.id || !index) return [];
  const { id } = target;
  switch (target.type) {
    case 'device': {
      const device = index.devicesById.get(id);
      if (!device) return [];
      const views: GoToView[] = [];
      if (!device.hideFromSchematic) views.push('schematic');
      if (rackIdOfDevice(device, index.devicesById)) views.push('rack');
      if (device.layoutDrawingId) views.push('deviceLayout');
      if (index.devicesWithInterfaces.has(id)) views.push('network');
      views.push('field');
      return views;
    }
    case 'connection':
      return index.connections.has(id) ? ['cableList', 'schematic', 'field'] : [];
    case 'rack':
      return index.racks.has(id) ? ['rack', 'field'] : [];
    case 'zone':
      return index.zoneKeys.has(id) ? ['schematic', 'field'] : [];
    case 'issue':
      return index.issues.has(id) ? ['field'] : [];
    case 'subnet':
      return index.subnets.has(id) ? ['network', 'field'] : [];
    case 'vlan':
      return index.vlans.has(id) ? ['network', 'field'] : [];
    case 'revision':
      return index.revisions.has(id) ? ['history'] : [];
    case 'lifecycle':
      return ['history'];
    default:
      return [];
  }
}
