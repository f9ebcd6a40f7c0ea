// The findings are worked out again only when one of their lists is a new object, or when the
// device library or the project's remembered types changed: a render of the overview for any other
// reason reuses the last run.

import { getFallbackEpoch } from '../../library/deviceTypes';
import { getLibraryVersion } from '../../library/libraryEntries';
import { computeProjectHealth, type HealthInputs, type ProjectHealth } from './projectHealth';

const INPUT_KEYS: ReadonlyArray<keyof HealthInputs> = ['devices', 'connections', 'kitInstances', 'issues', 'attachments', 'racks', 'zones', 'deviceTypeFallbacks'];

export interface HealthMemo {
  (inputs: HealthInputs): ProjectHealth;
}

export function createHealthMemo(
  compute: (inputs: HealthInputs) => ProjectHealth = computeProjectHealth,
  versions: () => readonly [number, number] = () => [getLibraryVersion(), getFallbackEpoch()],
): HealthMemo {
  let last: { inputs: HealthInputs; versions: readonly [number, number]; health: ProjectHealth } | null = null;
  return (inputs) => {
    const now = versions();
    if (last && last.versions[0] === now[0] && last.versions[1] === now[1] && INPUT_KEYS.every((key) => last!.inputs[key] === inputs[key])) return last.health;
    const health = compute(inputs);
    last = { inputs, versions: now, health };
    return health;
  };
}
