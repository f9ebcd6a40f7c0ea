// What a reference to a project object shows: its title while the object exists, a placeholder
// once it was deleted (records that point to deleted objects are kept as they are). Also the
// object keys that belong to one zone.

import { translate } from '../../i18n';
import { connectionEndpoints } from '../../project/portUse';
import { isObject, isText } from '../../project/reducer/util';
import type { Connection, Device } from '../../project/records';
import type { ZoneRow } from '../../project/zones';
import { issueLabel, textField } from './issues';
import { objectKey } from './types';

export interface ObjectLists {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  racks: ReadonlyArray<{ id: string; name?: unknown }>;
  zoneRows: ReadonlyArray<Pick<ZoneRow, 'key' | 'label'>>;
  issues: ReadonlyArray<Readonly<Record<string, unknown>>>;
}

export interface ResolvedObject {
  exists: boolean;
  title: string;
  subtitle?: string;
}

type Resolver = (ref: unknown) => ResolvedObject;

const missing = (title: string): ResolvedObject => ({ exists: false, title });

/** A lookup of one kind of object by id, built on its first use. */
function lazyIndex<T>(list: ReadonlyArray<T>, keyOf: (item: T) => unknown): (id: string) => T | undefined {
  let index: Map<unknown, T> | null = null;
  return (id) => {
    if (index === null) {
      index = new Map();
      // The first of two records with one id wins, as a search through the list would find it.
      for (const item of list) if (isObject(item) && !index.has(keyOf(item))) index.set(keyOf(item), item);
    }
    return index.get(id);
  };
}

/** Resolves many references against the same lists, each kind indexed once. */
export function objectResolver(lists: ObjectLists): Resolver {
  const device = lazyIndex(lists.devices, (d) => d.id);
  const connection = lazyIndex(lists.connections, (c) => c.id);
  const rack = lazyIndex(lists.racks, (r) => r.id);
  const zone = lazyIndex(lists.zoneRows, (z) => z.key);
  const issue = lazyIndex(lists.issues, (i) => i.id);
  return (ref) => {
    const type = isObject(ref) ? ref.type : undefined;
    const id = isObject(ref) && isText(ref.id) ? ref.id : null;
    if (type === 'device') {
      const found = id === null ? undefined : device(id);
      if (!found) return missing(translate('(dispositivo eliminato)'));
      const code = textField(found, 'uniqueCode');
      return code === '' ? { exists: true, title: textField(found, 'label') } : { exists: true, title: textField(found, 'label'), subtitle: code };
    }
    if (type === 'connection') {
      const found = id === null ? undefined : connection(id);
      if (!found) return missing(translate('(cavo eliminato)'));
      const code = textField(found, 'code');
      return { exists: true, title: code === '' ? translate('(cavo senza codice)') : code };
    }
    if (type === 'rack') {
      const found = id === null ? undefined : rack(id);
      return found ? { exists: true, title: textField(found, 'name') } : missing(translate('(rack eliminato)'));
    }
    if (type === 'zone') {
      const found = id === null ? undefined : zone(id);
      return found ? { exists: true, title: found.label } : missing(translate('(zona non più presente)'));
    }
    if (type === 'issue') {
      const found = id === null ? undefined : issue(id);
      return found ? { exists: true, title: `${issueLabel(found)} ${textField(found, 'title')}` } : missing(translate('(issue eliminata)'));
    }
    return missing(translate('(oggetto sconosciuto)'));
  };
}

export const resolveObjectRef = (ref: unknown, lists: ObjectLists): ResolvedObject => objectResolver(lists)(ref);

/** The connections with any end, a branch end included, on one of the devices. */
export function connectionsTouchingDevices(connections: ReadonlyArray<Connection>, deviceIds: Iterable<string>): Connection[] {
  const ids = new Set<unknown>(deviceIds);
  return connections.filter((c) => connectionEndpoints(c).some((end) => ids.has(end.deviceId)));
}

/** The zone's own key, its devices' and racks' keys, and the keys of the cables that reach its devices. */
export function zoneObjectKeys(
  zoneKey: string,
  { zoneDevices, zoneRacks, connections }: { zoneDevices: ReadonlyArray<{ id: string }>; zoneRacks: ReadonlyArray<{ id: string }>; connections: ReadonlyArray<Connection> },
): Set<string> {
  const keys = new Set<string>([objectKey({ type: 'zone', id: zoneKey })]);
  for (const d of zoneDevices) keys.add(objectKey({ type: 'device', id: d.id }));
  for (const r of zoneRacks) keys.add(objectKey({ type: 'rack', id: r.id }));
  for (const c of connectionsTouchingDevices(connections, zoneDevices.map((d) => d.id))) keys.add(objectKey({ type: 'connection', id: c.id }));
  return keys;
}
