// The power figures of one rack: total power and heat of its devices, the PoE budgets of the
// switches mounted in it, and the mains outlets (power strips) its other devices need.
import { getRackAccessoryType } from '../../library/accessories';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import type { Connection, Device, RackAccessory } from '../records';
import { btuPerWatt, heatLoadSummary, type HeatLoadSummary } from './heatLoad';
import { peerPoeDrawWatts } from './poeAnalysis';
import { wattsOrZero } from './powerTypes';

const DEFAULT_OUTLETS_PER_STRIP = 8;

/** The rack's devices, those inside its drawers and shelves included, from the lowest unit up. */
export function devicesInRack(devices: ReadonlyArray<Device>, rackId: string): Device[] {
  const position = (device: Device) => wattsOrZero(device.rackPosition);
  return devices.filter((device) => device && device.rackId === rackId).sort((a, b) => position(a) - position(b));
}

const effectiveWatts = (device: Device): number => wattsOrZero(getEffectiveDeviceTypeCached(device).wattsMax);

export function rackPowerTotals(devices: ReadonlyArray<Device>, rackId: string): { totalWatts: number; btuPerHour: number } {
  const totalWatts = devicesInRack(devices, rackId).reduce((sum, device) => sum + effectiveWatts(device), 0);
  return { totalWatts, btuPerHour: totalWatts * btuPerWatt };
}

export function rackHeatLoad(devices: ReadonlyArray<Device>, rackId: string): HeatLoadSummary {
  return heatLoadSummary(devicesInRack(devices, rackId));
}

export interface RackPoeBudget {
  deviceId: string;
  label: string;
  supplyWatts: number;
  usedWatts: number;
  remainingWatts: number;
  overBudget: boolean;
  draws: Array<{ deviceId: string; label: string; watts: number }>;
}

/**
 * Each PoE switch of the rack against what every device cabled to it draws. A plain sum over its
 * cables: unlike the project's PoE analysis, a device cabled to two switches counts on both.
 */
export function rackPoeBudgets(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, rackId: string): RackPoeBudget[] {
  const byId = new Map<string, Device>();
  for (const device of devices) if (device && !byId.has(device.id)) byId.set(device.id, device);
  const budgets: RackPoeBudget[] = [];
  for (const device of devicesInRack(devices, rackId)) {
    const supplyWatts = wattsOrZero(getEffectiveDeviceTypeCached(device).poeSupplyWatts);
    if (supplyWatts <= 0) continue;
    const draws: RackPoeBudget['draws'] = [];
    for (const cable of connections) {
      const atFrom = cable.fromDeviceId === device.id;
      if (!atFrom && cable.toDeviceId !== device.id) continue;
      const [peerId, peerPortId] = atFrom ? [cable.toDeviceId, cable.toPortId] : [cable.fromDeviceId, cable.fromPortId];
      const peer = peerId ? byId.get(peerId) : undefined;
      if (!peer) continue;
      const peerType = getEffectiveDeviceTypeCached(peer);
      const peerPort = peerType.ports.find((port) => port?.id === peerPortId);
      const watts = peerPoeDrawWatts(peerType, peerPort, peer.id, connections);
      if (watts > 0) draws.push({ deviceId: peer.id, label: peer.label, watts });
    }
    const usedWatts = draws.reduce((sum, draw) => sum + draw.watts, 0);
    budgets.push({ deviceId: device.id, label: device.label, supplyWatts, usedWatts, remainingWatts: supplyWatts - usedWatts, overBudget: usedWatts > supplyWatts, draws });
  }
  return budgets;
}

export interface RackOutletNeeds {
  outletCount: number;
  stripCount: number;
  /** The outlets of one estimated strip; null when the rack holds real strips. */
  outletsPerStrip: number | null;
  /** Outlets of the strips in the rack, and those still missing; null without strips. */
  capacity: number | null;
  shortfall: number | null;
  devices: Array<{ deviceId: string; label: string }>;
}

const isPowerStrip = (accessory: RackAccessory): boolean => !!getRackAccessoryType(accessory.typeId)?.isPowerStrip;

function stripOutlets(accessory: RackAccessory): number {
  const outlets = Number(accessory.outletCount);
  return Number.isFinite(outlets) && outlets > 0 ? outlets : DEFAULT_OUTLETS_PER_STRIP;
}

/** Devices with a maximum power need a mains outlet each, unless a switch of this rack powers them. */
export function rackOutletNeeds(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  rackId: string,
  outletsPerStrip: unknown = DEFAULT_OUTLETS_PER_STRIP,
  accessories: ReadonlyArray<RackAccessory> = [],
): RackOutletNeeds {
  const poweredHere = new Set(rackPoeBudgets(devices, connections, rackId).flatMap((budget) => budget.draws.map((draw) => draw.deviceId)));
  const needing = devicesInRack(devices, rackId).filter((device) => effectiveWatts(device) > 0 && !poweredHere.has(device.id));
  const outletCount = needing.length;
  const list = needing.map((device) => ({ deviceId: device.id, label: device.label }));
  const strips = accessories.filter((accessory) => accessory && accessory.rackId === rackId && isPowerStrip(accessory));
  if (strips.length > 0) {
    const capacity = strips.reduce((sum, strip) => sum + stripOutlets(strip), 0);
    return { outletCount, stripCount: strips.length, outletsPerStrip: null, capacity, shortfall: Math.max(0, outletCount - capacity), devices: list };
  }
  const stated = Math.round(Number(outletsPerStrip));
  const perStrip = Number.isFinite(stated) && stated !== 0 ? Math.max(1, stated) : DEFAULT_OUTLETS_PER_STRIP;
  return { outletCount, stripCount: outletCount === 0 ? 0 : Math.ceil(outletCount / perStrip), outletsPerStrip: perStrip, capacity: null, shortfall: null, devices: list };
}
