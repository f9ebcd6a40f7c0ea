// What removing a port of a list means for the cables that end on it: removed at once when none
// does, else the impact window with the ports its cable ends can move to.
import type { Port } from '../library/types';
import { isPortOccupied } from '../project/portUse';
import type { Connection, Device } from '../project/records';
import { portDisplayNames } from '../project/zones';

/** Whose ports the list is: one placed device, or a library type shared by its devices. */
export type PortImpactScope = { kind: 'instance'; deviceId: string } | { kind: 'type'; typeId: string };

/**
 * The ports the cable ends of a removed port can move to: the other ports of the list that are
 * free on every affected device, because the project keeps one cable end per port and refuses a
 * move onto a used one.
 */
export function replacementChoices(ports: ReadonlyArray<Port>, removedId: string, affectedDeviceIds: ReadonlyArray<string>, connections: ReadonlyArray<Connection>): Array<{ id: string; display: string }> {
  return portDisplayNames(ports.filter((p) => p.id !== removedId))
    .filter((entry) => affectedDeviceIds.every((deviceId) => !isPortOccupied(connections, deviceId, entry.id)))
    .map(({ id, display }) => ({ id, display }));
}
