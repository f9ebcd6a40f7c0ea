// Where a device sits in its rack: its own units, or those of the drawer or shelf that holds it.
import type { RackAccessory } from '../../project/records';
import { translate } from '../../i18n';

export interface RackPositionInput {
  rackId: string | null;
  rackPosition: number | null;
  containerId: string | null;
}

export interface RackPosition {
  rackId: string;
  /** First and last unit; null when the device has no position or no height. */
  units: { first: number; last: number } | null;
  container: RackAccessory | null;
}

const positive = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null);

/** "U5", or "U5–U7" for more than one unit. */
export function unitsText(units: { first: number; last: number }): string {
  return units.last > units.first ? `U${units.first}–U${units.last}` : `U${units.first}`;
}

export function rackPosition(
  device: RackPositionInput,
  heightU: number,
  rackExists: (rackId: string) => boolean,
  accessoryById: (id: string) => RackAccessory | undefined,
): RackPosition | null {
  if (!device.rackId || !rackExists(device.rackId)) return null;
  const container = device.containerId ? (accessoryById(device.containerId) ?? null) : null;
  if (container) {
    const first = positive(container.rackPosition);
    const height = positive(container.ru) ?? 1;
    return { rackId: device.rackId, units: first === null ? null : { first, last: first + height - 1 }, container };
  }
  const first = positive(device.rackPosition);
  const height = positive(heightU);
  return { rackId: device.rackId, units: first === null || height === null ? null : { first, last: first + height - 1 }, container: null };
}

/** The rack's name and the position, and " · in" the container for a device in a drawer. */
export function rackPositionText(position: RackPosition, rackName: string): string {
  const parts = [rackName];
  if (position.units) parts.push(unitsText(position.units));
  let text = parts.join(' · ');
  if (position.container) text += ` ${translate('· in {0}', [position.container.label || translate('contenitore')])}`;
  return text;
}
