// The cables that reach each device and the issues linked to each object, built in one pass over
// the project's list the first time a screen asks and kept for as long as that list is the
// current one: opening a device then reads its own few cables and issues instead of every one.
import { connectionEndpoints } from '../../project/portUse';
import type { Connection } from '../../project/records';
import { issueLinks } from '../Commissioning/issues';
import { objectKey } from '../Commissioning/types';

const NONE: ReadonlyArray<never> = Object.freeze([]);

const cablesByList = new WeakMap<ReadonlyArray<Connection>, Map<string, Connection[]>>();

function groupCables(connections: ReadonlyArray<Connection>): Map<string, Connection[]> {
  const byDevice = new Map<string, Connection[]>();
  for (const connection of connections) {
    // A cable with both ends (or a branch) on one device is listed for it once.
    const devices = new Set<unknown>(connectionEndpoints(connection).map((end) => end.deviceId));
    for (const deviceId of devices) {
      if (typeof deviceId !== 'string') continue;
      const list = byDevice.get(deviceId);
      if (list) list.push(connection);
      else byDevice.set(deviceId, [connection]);
    }
  }
  return byDevice;
}

/** The cables with an end or a branch end on the device, in the project's order. */
export function cablesOfDevice(connections: ReadonlyArray<Connection>, deviceId: string): ReadonlyArray<Connection> {
  let byDevice = cablesByList.get(connections);
  if (!byDevice) cablesByList.set(connections, (byDevice = groupCables(connections)));
  return byDevice.get(deviceId) ?? NONE;
}

const issuesByList = new WeakMap<ReadonlyArray<unknown>, Map<string, unknown[]>>();

function groupIssues<T>(issues: ReadonlyArray<T>): Map<string, T[]> {
  const byKey = new Map<string, T[]>();
  for (const issue of issues) {
    for (const key of new Set(issueLinks(issue).map(objectKey))) {
      const list = byKey.get(key);
      if (list) list.push(issue);
      else byKey.set(key, [issue]);
    }
  }
  return byKey;
}

/** The issues linked to the object of `key`, in the project's order. */
export function issuesOfObject<T>(issues: ReadonlyArray<T>, key: string): ReadonlyArray<T> {
  let byKey = issuesByList.get(issues) as Map<string, T[]> | undefined;
  if (!byKey) issuesByList.set(issues, (byKey = groupIssues(issues)));
  return byKey.get(key) ?? NONE;
}
