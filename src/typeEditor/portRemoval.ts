// What removing a port of a list means for the cables that end on it: removed at once when none
// does, else the impact window with the ports its cable ends can move to.
import { translate } from '../i18n';
import type { Port } from '../library/types';
import { isPortOccupied } from '../project/portUse';
import type { Connection, Device } from '../project/records';
import { portDisplayNames } from '../project/zones';
import { portDeletionPolicy, type PortUsage } from './portUsageScan';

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

export type TypePortRemovalStep =
  | { kind: 'remove' }
  | { kind: 'alert'; message: string }
  | { kind: 'impact'; impact: { affectedDeviceIds: string[]; affectedConnections: Array<{ code: string }>; connectionCount: number }; otherProjects: string[] };

/**
 * The step after the usage scan of a library type's port: removed when nothing refers to it; the
 * impact window when the open project has cables on it (naming the other projects); else why not.
 */
export function typePortRemovalStep(usage: PortUsage): TypePortRemovalStep {
  const verdict = portDeletionPolicy(usage);
  if (verdict.allowed) return { kind: 'remove' };
  if (verdict.reason === 'incomplete') return { kind: 'alert', message: verdict.message };
  const open = usage.projects.find((p) => p.open);
  const others = usage.projects.filter((p) => !p.open);
  if (open) return { kind: 'impact', impact: open, otherProjects: others.map((p) => p.name) };
  const listed = others.map((p) => `${p.name} (${p.connectionCount})`).join(', ');
  return { kind: 'alert', message: translate('{0} Progetti interessati: {1}. Aprili e ricollega quei cavi prima di eliminare la porta.', [verdict.message, listed]) };
}
