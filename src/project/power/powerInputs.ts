// Whether an edit of the device list leaves every figure of the PoE analysis as it was: moving,
// renaming or recolouring devices changes none of them, so a drag need not redo the analysis.
import type { Device } from '../records';

const POWER_FIELDS = ['id', 'typeId', 'customWattsMax', 'customPoeSupplyWatts', 'customPoeDrawWatts', 'customPorts'] as const;

export function samePowerInputs(before: ReadonlyArray<Device>, after: ReadonlyArray<Device>): boolean {
  if (before === after) return true;
  if (before.length !== after.length) return false;
  for (let i = 0; i < before.length; i += 1) {
    const a = before[i];
    const b = after[i];
    if (a === b) continue;
    if (!a || !b || POWER_FIELDS.some((field) => a[field] !== b[field])) return false;
  }
  return true;
}
