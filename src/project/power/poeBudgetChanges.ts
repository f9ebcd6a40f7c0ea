// What replacing one device's product does to the PoE budgets around it: every source that is the
// device or feeds it, before and after the swap.
import type { Connection, Device } from '../records';
import { analyzePoeGraph, type PoeAnalysis } from './poeAnalysis';
import { effectivePowerType } from './powerTypes';
import type { PoeBudgetChange } from '../typeReplacement';


/** The device itself and the sources up its chain in one analysis. */
function feedersOf(analysis: PoeAnalysis, deviceId: string): string[] {
  const record = analysis.devices.get(deviceId);
  return [deviceId, record?.poweredByDeviceId, record?.rootSourceId].filter((id): id is string => typeof id === 'string');
}

export function poeBudgetChanges(devicesBefore: ReadonlyArray<Device>, cablesBefore: ReadonlyArray<Connection>, devicesAfter: ReadonlyArray<Device>, cablesAfter: ReadonlyArray<Connection>, deviceId: string): PoeBudgetChange[] {
  const before = analyzePoeGraph(devicesBefore, cablesBefore, effectivePowerType);
  const after = analyzePoeGraph(devicesAfter, cablesAfter, effectivePowerType);
  const wanted = new Set([...feedersOf(before, deviceId), ...feedersOf(after, deviceId)]);
  const beforeById = new Map(before.sources.map((source) => [source.deviceId, source]));
  const afterById = new Map(after.sources.map((source) => [source.deviceId, source]));
  const labels = new Map(devicesAfter.map((device) => [device.id, device.label]));
  const ids = [...new Set([...before.sources, ...after.sources].map((source) => source.deviceId))].filter((id) => wanted.has(id));
  return ids.map((sourceId) => {
    const was = beforeById.get(sourceId);
    const now = afterById.get(sourceId);
    return {
      sourceId,
      label: labels.get(sourceId) || sourceId,
      budgetBefore: was?.budgetWatts ?? 0,
      allocatedBefore: was?.allocatedWatts ?? 0,
      budgetAfter: now?.budgetWatts ?? 0,
      allocatedAfter: now?.allocatedWatts ?? 0,
      overAfter: now?.overBudget ?? false,
    };
  });
}
