// The power loads of a whole project bundle that a merge must not let two people overrun together:
// every PoE source beyond its budget, every rack switch beyond its supply and every rack short of
// outlets, each as identity → amount beyond what fits.
import { withProjectDeviceTypeFallbacks } from '../../library/deviceTypes';
import type { Connection, Device, RackAccessory } from '../records';
import { analyzePoeGraph } from './poeAnalysis';
import { effectivePowerType } from './powerTypes';
import { rackOutletNeeds, rackPoeBudgets } from './rackPower';

export interface PowerLoadMaps {
  graphPoe: ReadonlyMap<string, number>;
  rackPoe: ReadonlyMap<string, number>;
  outlets: ReadonlyMap<string, number>;
}

type Bundle = Readonly<Record<string, unknown>>;

const listOf = <T>(bundle: Bundle, key: string): T[] => (Array.isArray(bundle[key]) ? (bundle[key] as T[]).filter((item) => item && typeof item === 'object') : []);

export function powerLoadMaps(bundle: Bundle): PowerLoadMaps {
  const devices = listOf<Device>(bundle, 'devices');
  const connections = listOf<Connection>(bundle, 'connections');
  const accessories = listOf<RackAccessory>(bundle, 'rackAccessories');
  const racks = new Map(listOf<{ id: string; outletsPerStrip?: unknown }>(bundle, 'racks').map((rack) => [rack.id, rack]));
  const rackIds = new Set<string>();
  for (const item of [...devices, ...accessories]) if (typeof item.rackId === 'string' && item.rackId !== '') rackIds.add(item.rackId);
  const graphPoe = new Map<string, number>();
  const rackPoe = new Map<string, number>();
  const outlets = new Map<string, number>();
  // The bundle's own snapshots of library types stand in for those this library does not have.
  withProjectDeviceTypeFallbacks(listOf(bundle, 'deviceTypeFallbacks'), () => {
    for (const source of analyzePoeGraph(devices, connections, effectivePowerType).sources) {
      if (source.allocatedWatts > source.budgetWatts) graphPoe.set(source.deviceId, source.allocatedWatts - source.budgetWatts);
    }
    for (const rackId of rackIds) {
      for (const budget of rackPoeBudgets(devices, connections, rackId)) {
        if (budget.usedWatts > budget.supplyWatts) rackPoe.set(`${rackId}|${budget.deviceId}`, budget.usedWatts - budget.supplyWatts);
      }
      const { shortfall } = rackOutletNeeds(devices, connections, rackId, racks.get(rackId)?.outletsPerStrip, accessories);
      if (shortfall !== null && shortfall > 0) outlets.set(rackId, shortfall);
    }
  });
  return { graphPoe, rackPoe, outlets };
}
