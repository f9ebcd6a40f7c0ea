// What releasing a port drag on another port does: move the end of the cable the origin already
// has, bring back a cable taken off one of the two ports earlier, or make a new cable; and the
// text shown when the store refuses.
import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { arePortTypesCompatible, resultingPortType } from '../../library/portTypes';
import { planDetachedCableReattach } from '../../project/detachedCables';
import { isPortOccupied } from '../../project/portUse';
import type { Connection, DetachedCable, Device } from '../../project/records';

export interface DragPort {
  deviceId: string;
  portId: string;
  type: string;
}

export type DropPlan =
  | { kind: 'repatch'; cableId: string; end: 'from' | 'to'; signalType: string }
  | { kind: 'reattach'; connection: Connection }
  | { kind: 'refused'; message: string }
  | { kind: 'create' }
  | { kind: 'none' };

export const samePort = (a: Pick<DragPort, 'deviceId' | 'portId'>, b: Pick<DragPort, 'deviceId' | 'portId'>): boolean => a.deviceId === b.deviceId && a.portId === b.portId;

/** A drop target: another port, free, of a type the origin can be cabled to. */
export function isValidTarget(origin: DragPort, target: DragPort, isOccupied: (deviceId: string, portId: string) => boolean): boolean {
  return !samePort(origin, target) && !isOccupied(target.deviceId, target.portId) && arePortTypesCompatible(origin.type, target.type);
}

function portTypeOf(devices: ReadonlyArray<Device>, deviceId: string | null, portId: string | null): string {
  const device = devices.find((d) => d.id === deviceId);
  const port = device ? getEffectiveDeviceTypeCached(device).ports.find((p) => p.id === portId) : undefined;
  return port?.type ?? 'any';
}

export function planPortDrop(
  origin: DragPort,
  target: DragPort,
  connections: ReadonlyArray<Connection>,
  devices: ReadonlyArray<Device>,
  detachedCables: ReadonlyArray<DetachedCable>,
): DropPlan {
  if (!isValidTarget(origin, target, (deviceId, portId) => isPortOccupied(connections, deviceId, portId))) return { kind: 'none' };
  const cable = connections.find(
    (c) => (c.fromDeviceId === origin.deviceId && c.fromPortId === origin.portId) || (c.toDeviceId === origin.deviceId && c.toPortId === origin.portId),
  );
  if (cable) {
    const end = cable.fromDeviceId === origin.deviceId && cable.fromPortId === origin.portId ? 'from' : 'to';
    const other = end === 'from' ? portTypeOf(devices, cable.toDeviceId, cable.toPortId) : portTypeOf(devices, cable.fromDeviceId, cable.fromPortId);
    return { kind: 'repatch', cableId: cable.id, end, signalType: resultingPortType(target.type, other) };
  }
  // A port still holding a branch end is occupied: nothing moves it from here.
  if (isPortOccupied(connections, origin.deviceId, origin.portId)) return { kind: 'none' };
  const plan = planDetachedCableReattach(detachedCables, connections, origin, target);
  if (plan && 'refused' in plan) return { kind: 'refused', message: translate('Impossibile creare il cavo: la sigla "{0}" è già utilizzata.', [plan.code]) };
  if (plan) return { kind: 'reattach', connection: plan.connection };
  return { kind: 'create' };
}

/** The text of a refused cable operation: its own message, else what its reason means. */
export function cableFailureText(result: { ok: boolean; [key: string]: unknown }): string {
  if (typeof result.message === 'string' && result.message !== '') return result.message;
  if (result.reason === 'not_editable') return translate('Il progetto è in sola lettura: la modifica non è stata applicata.');
  if (result.reason === 'port_occupied') return translate('La porta è già usata da un altro cavo.');
  return translate('Operazione non riuscita.');
}
