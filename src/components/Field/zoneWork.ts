// The work of one zone (or of the whole project without one): its devices, the cables that reach
// them and what is still to do on both, worst first.
import { connectionsTouchingDevices } from '../Commissioning/objectRefs';
import { commissioningTodoList, type TodoItem } from '../Commissioning/progress';
import type { Connection, Device } from '../../project/records';
import type { FieldContext } from './fieldContext';

export const ZONE_WORK_LIMIT = 200;

export interface ZoneWork {
  devices: Device[];
  connections: Connection[];
  items: TodoItem[];
  total: number;
}

export function zoneWork(context: Pick<FieldContext, 'devices' | 'connections' | 'devicesByZone' | 'progress'>, zoneKey: string | null): ZoneWork {
  const devices = zoneKey === null ? [...context.devices] : (context.devicesByZone.get(zoneKey) ?? []);
  const connections = zoneKey === null ? [...context.connections] : connectionsTouchingDevices(context.connections, devices.map((d) => d.id));
  const { items, total } = commissioningTodoList(context.progress, { devices, connections }, ZONE_WORK_LIMIT);
  return { devices, connections, items, total };
}

const workByContext = new WeakMap<object, Map<string | null, ZoneWork>>();

/** The zone work, computed once per view context and zone: every screen of one project state shares it. */
export function sharedZoneWork(context: Pick<FieldContext, 'devices' | 'connections' | 'devicesByZone' | 'progress'>, zoneKey: string | null): ZoneWork {
  let byZone = workByContext.get(context);
  if (!byZone) workByContext.set(context, (byZone = new Map()));
  let work = byZone.get(zoneKey);
  if (!work) byZone.set(zoneKey, (work = zoneWork(context, zoneKey)));
  return work;
}
