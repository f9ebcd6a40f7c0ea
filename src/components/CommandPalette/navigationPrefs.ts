// Recent and favourite projects and objects of one account, as pure changes on a plain record.
// Every change returns the very same record when nothing changed, so the store can skip writes.

export const NAVIGATION_OBJECT_TYPES = ['device', 'connection', 'rack', 'zone', 'issue', 'subnet', 'vlan'] as const;
export type NavigationObjectType = (typeof NAVIGATION_OBJECT_TYPES)[number];

export interface NavigationObject {
  type: NavigationObjectType;
  id: string;
  title: string;
}

export interface NavigationPrefs {
  v: 1;
  recentProjects: ReadonlyArray<{ id: string; at: number }>;
  recentObjects: Readonly<Record<string, readonly NavigationObject[]>>;
  favoriteProjects: readonly string[];
  favoriteObjects: Readonly<Record<string, readonly NavigationObject[]>>;
}

const LIMITS = { recentProjects: 10, recentObjectsPerProject: 15, recentObjectProjects: 20, favoriteProjects: 50, favoriteObjectsPerProject: 50 };

export const emptyNavigationPrefs = (): NavigationPrefs => ({
  v: 1,
  recentProjects: [],
  recentObjects: {},
  favoriteProjects: [],
  favoriteObjects: {},
});

const isValidId = (id: unknown): id is string => typeof id === 'string' && id.length >= 1 && id.length <= 200;
const sameObject = (a: { type: string; id: string }, b: { type: string; id: string }) => a.type === b.type && a.id === b.id;

function sanitizeObject(value: unknown): NavigationObject | null {
  if (!value || typeof value !== 'object') return null;
  const { type, id, title } = value as Record<string, unknown>;
  if (!(NAVIGATION_OBJECT_TYPES as readonly unknown[]).includes(type) || !isValidId(id)) return null;
  return { type: type as NavigationObjectType, id, title: typeof title === 'string' ? title.slice(0, 120) : '' };
}

function uniqueObjects(list: readonly NavigationObject[], limit: number): NavigationObject[] {
  const out: NavigationObject[] = [];
  for (const item of list) if (!out.some((o) => sameObject(o, item))) out.push(item);
  return out.slice(0, limit);
}

function parseObjectMap(value: unknown, perProject: number, maxProjects: number): Record<string, NavigationObject[]> {
  if (!value || typeof value !== 'object' || Array.isArray(value)) return {};
  const out: Record<string, NavigationObject[]> = {};
  for (const [projectId, list] of Object.entries(value).slice(0, maxProjects)) {
    if (!isValidId(projectId) || !Array.isArray(list)) continue;
    const objects = uniqueObjects(list.map(sanitizeObject).filter((o): o is NavigationObject => o !== null), perProject);
    if (objects.length > 0) out[projectId] = objects;
  }
  return out;
}

/** Accepts stored JSON text or a parsed value; anything unreadable gives empty prefs. */
export function parseNavigationPrefs(input: unknown): NavigationPrefs {
  let value = input;
  if (typeof input === 'string') {
    try {
      value = JSON.parse(input);
    } catch {
      return emptyNavigationPrefs();
    }
  }
  if (!value || typeof value !== 'object' || (value as { v?: unknown }).v !== 1) return emptyNavigationPrefs();
  const raw = value as Record<string, unknown>;
  const recentProjects: Array<{ id: string; at: number }> = [];
  for (const entry of Array.isArray(raw.recentProjects) ? raw.recentProjects : []) {
    const id = (entry as { id?: unknown })?.id;
    if (!isValidId(id) || recentProjects.some((p) => p.id === id)) continue;
    const at = Number((entry as { at?: unknown }).at);
    recentProjects.push({ id, at: Number.isFinite(at) ? at : 0 });
  }
  const favoriteProjects = [...new Set((Array.isArray(raw.favoriteProjects) ? raw.favoriteProjects : []).filter(isValidId))];
  return {
    v: 1,
    recentProjects: recentProjects.slice(0, LIMITS.recentProjects),
    recentObjects: parseObjectMap(raw.recentObjects, LIMITS.recentObjectsPerProject, LIMITS.recentObjectProjects),
    favoriteProjects: favoriteProjects.slice(0, LIMITS.favoriteProjects),
    favoriteObjects: parseObjectMap(raw.favoriteObjects, LIMITS.favoriteObjectsPerProject, Number.POSITIVE_INFINITY),
  };
}

export function recordRecentProject(prefs: NavigationPrefs, projectId: string, now: number): NavigationPrefs {
  if (!isValidId(projectId)) return prefs;
  const rest = prefs.recentProjects.filter((p) => p.id !== projectId);
  return { ...prefs, recentProjects: [{ id: projectId, at: now }, ...rest].slice(0, LIMITS.recentProjects) };
}

export function recordRecentObject(prefs: NavigationPrefs, projectId: string, object: NavigationObject): NavigationPrefs {
  const clean = sanitizeObject(object);
  if (!isValidId(projectId) || !clean) return prefs;
  const list = uniqueObjects([clean, ...(prefs.recentObjects[projectId] ?? [])], LIMITS.recentObjectsPerProject);
  const others = Object.entries(prefs.recentObjects).filter(([id]) => id !== projectId);
  const recentObjects = Object.fromEntries([[projectId, list], ...others].slice(0, LIMITS.recentObjectProjects));
  return { ...prefs, recentObjects };
}

export function toggleFavoriteProject(prefs: NavigationPrefs, projectId: string): NavigationPrefs {
  if (!isValidId(projectId)) return prefs;
  const favoriteProjects = prefs.favoriteProjects.includes(projectId)
    ? prefs.favoriteProjects.filter((id) => id !== projectId)
    : [projectId, ...prefs.favoriteProjects].slice(0, LIMITS.favoriteProjects);
  return { ...prefs, favoriteProjects };
}

function withList(map: NavigationPrefs['favoriteObjects'], projectId: string, list: NavigationObject[]) {
  const next = { ...map };
  if (list.length > 0) next[projectId] = list;
  else delete next[projectId];
  return next;
}

export function toggleFavoriteObject(prefs: NavigationPrefs, projectId: string, object: NavigationObject): NavigationPrefs {
  const clean = sanitizeObject(object);
  if (!isValidId(projectId) || !clean) return prefs;
  const current = prefs.favoriteObjects[projectId] ?? [];
  const list = current.some((o) => sameObject(o, clean))
    ? current.filter((o) => !sameObject(o, clean))
    : [clean, ...current].slice(0, LIMITS.favoriteObjectsPerProject);
  return { ...prefs, favoriteObjects: withList(prefs.favoriteObjects, projectId, list) };
}

export function forgetNavigationObject(prefs: NavigationPrefs, projectId: string, object: { type: string; id: string }): NavigationPrefs {
  const recents = (prefs.recentObjects[projectId] ?? []).filter((o) => !sameObject(o, object));
  const favourites = (prefs.favoriteObjects[projectId] ?? []).filter((o) => !sameObject(o, object));
  return {
    ...prefs,
    recentObjects: withList(prefs.recentObjects, projectId, recents),
    favoriteObjects: withList(prefs.favoriteObjects, projectId, favourites),
  };
}

export function isFavoriteObject(prefs: NavigationPrefs, projectId: string, target: { type: string; id: string }): boolean {
  return (prefs.favoriteObjects[projectId] ?? []).some((o) => sameObject(o, target));
}

/** Drops every trace of projects that no longer exist on this device. */
export function pruneNavigationPrefs(prefs: NavigationPrefs, existingIds: ReadonlySet<string> | readonly string[]): NavigationPrefs {
  const exists = existingIds instanceof Set ? (id: string) => existingIds.has(id) : (id: string) => (existingIds as readonly string[]).includes(id);
  const keepMap = (map: NavigationPrefs['recentObjects']) => Object.fromEntries(Object.entries(map).filter(([id]) => exists(id)));
  const next: NavigationPrefs = {
    v: 1,
    recentProjects: prefs.recentProjects.filter((p) => exists(p.id)),
    recentObjects: keepMap(prefs.recentObjects),
    favoriteProjects: prefs.favoriteProjects.filter(exists),
    favoriteObjects: keepMap(prefs.favoriteObjects),
  };
  const unchanged =
    next.recentProjects.length === prefs.recentProjects.length &&
    next.favoriteProjects.length === prefs.favoriteProjects.length &&
    Object.keys(next.recentObjects).length === Object.keys(prefs.recentObjects).length &&
    Object.keys(next.favoriteObjects).length === Object.keys(prefs.favoriteObjects).length;
  return unchanged ? prefs : next;
}
