// Three-way merge of a type's port list: the ports the draft started from, the draft's and the
// library's live ones. Cables in every project name ports by id, so a port added on either side
// must survive and a port deleted on either side must not come back.
import { canonicalEqual } from '../storage/canonicalJson';
import type { Port } from '../library/types';

export type PortMergeResult = { ports: Port[] } | { conflict: string };

/** Ports by id, in list order; null when an id is missing or repeated (the merge cannot pair them). */
function indexById(list: unknown): Map<string, Port> | null {
  const byId = new Map<string, Port>();
  if (!Array.isArray(list)) return byId;
  for (const port of list) {
    const id = port && typeof port === 'object' ? (port as { id?: unknown }).id : undefined;
    if (typeof id !== 'string' || id === '' || byId.has(id)) return null;
    byId.set(id, port as Port);
  }
  return byId;
}

const same = (a: Port | undefined, b: Port | undefined): boolean =>
  a === undefined || b === undefined ? a === b : canonicalEqual(a, b);

export function mergePortsThreeWay(base: unknown, draft: unknown, live: unknown): PortMergeResult {
  const b = indexById(base);
  const d = indexById(draft);
  const l = indexById(live);
  if (!b || !d || !l) return { conflict: '?' };
  const order = [...l.keys(), ...[...d.keys()].filter((id) => !l.has(id))];
  const ports: Port[] = [];
  for (const id of order) {
    const [inBase, inDraft, inLive] = [b.get(id), d.get(id), l.get(id)];
    let result: Port | undefined;
    if (same(inDraft, inBase)) result = inLive;
    else if (same(inLive, inBase) || same(inLive, inDraft)) result = inDraft;
    else return { conflict: id };
    if (result !== undefined) ports.push(result);
  }
  return { ports };
}
