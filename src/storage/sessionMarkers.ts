// Session markers: one heartbeat entry per tab with an open project, so that the next start can
// tell a session that ended with edits it never saved.
import { getLocalDataOwner } from './localDataOwner';
import { randomBase36 } from '../utils/randomIds';
import { pageLocalStorage, pageSessionStorage } from './webStorage';

export const SESSION_MARKERS_KEY = 'quorl-session-markers';
export const TAB_ID_KEY = 'quorl-tab-id';
export const HEARTBEAT_MS = 10_000;
export const LIVE_MARKER_MS = 30_000;
export const MARKER_EXPIRY_MS = 604_800_000;

export interface SessionMarker {
  projectId: string;
  ownerUserId: string | null;
  name: string;
  openedAt: number;
  editedAt: number | null;
  savedAt: number | null;
  beatAt: number;
  dead?: boolean;
}

export interface UncleanSession extends SessionMarker {
  id: string;
}

let pageTabId: string | null = null;

/** This tab's id, kept in session storage so a reload of the same tab finds its own marker. */
export function currentTabId(): string {
  if (pageTabId) return pageTabId;
  const session = pageSessionStorage();
  try {
    const stored = session?.getItem(TAB_ID_KEY);
    if (stored) return (pageTabId = stored);
    const created = `tab-${randomBase36(8)}`;
    session?.setItem(TAB_ID_KEY, created);
    if (!session) throw new Error('no session storage');
    return (pageTabId = created);
  } catch {
    // Without session storage every page load is a tab of its own.
    return (pageTabId = `tab-${randomBase36(8)}`);
  }
}

function readMarkers(): Record<string, SessionMarker> {
  try {
    const parsed: unknown = JSON.parse(pageLocalStorage()?.getItem(SESSION_MARKERS_KEY) ?? '{}');
    return typeof parsed === 'object' && parsed !== null && !Array.isArray(parsed)
      ? (parsed as Record<string, SessionMarker>)
      : {};
  } catch {
    return {};
  }
}

function writeMarkers(markers: Record<string, SessionMarker>): void {
  try {
    pageLocalStorage()?.setItem(SESSION_MARKERS_KEY, JSON.stringify(markers));
  } catch {
    /* a marker is advice only: a full or refused storage must not stop anything */
  }
}

/**
 * The key under which a tab's ended session is kept. Two sessions of one tab can end within the
 * same millisecond, so a taken key gets a counter rather than overwriting the earlier session.
 */
function deadMarkerKey(markers: Record<string, SessionMarker>, tab: string, beatAt: number): string {
  const base = `${tab}:prev-${beatAt}`;
  let key = base;
  for (let n = 2; key in markers; n++) key = `${base}-${n}`;
  return key;
}

let heartbeat: ReturnType<typeof setInterval> | null = null;
let remembered: { projectId: string; name: string } | null = null;

/** Stops this tab's heartbeat; its marker stays and ages like that of a closed tab. */
export function stopSessionHeartbeat(): void {
  stopHeartbeat();
}

function stopHeartbeat(): void {
  if (heartbeat !== null) clearInterval(heartbeat);
  heartbeat = null;
}

export function updateSessionMarker(tab: string, fields: Partial<SessionMarker>): void {
  const markers = readMarkers();
  const existing = markers[tab];
  if (!existing && !fields.projectId) return;
  markers[tab] = { ...(existing as SessionMarker), ...fields };
  writeMarkers(markers);
}

export function startSessionMarker(
  projectId: string,
  name = '',
  options: { tab?: string; now?: number } = {},
): void {
  const tab = options.tab ?? currentTabId();
  const now = options.now ?? Date.now();
  const markers = readMarkers();
  const previous = markers[tab];
  // A session of this tab that ended with unsaved edits must not be overwritten by the next one.
  if (previous && !isClean(previous)) {
    markers[deadMarkerKey(markers, tab, previous.beatAt)] = { ...previous, dead: true };
  }
  markers[tab] = {
    projectId,
    ownerUserId: getLocalDataOwner(),
    name,
    openedAt: now,
    editedAt: null,
    savedAt: null,
    beatAt: now,
  };
  writeMarkers(markers);
  if (tab === currentTabId()) {
    remembered = { projectId, name };
    stopHeartbeat();
    heartbeat = setInterval(() => updateSessionMarker(tab, { beatAt: Date.now() }), HEARTBEAT_MS);
  }
}

export function markSessionEdited(): void {
  const now = Date.now();
  updateSessionMarker(currentTabId(), { editedAt: now, beatAt: now });
}

/** Which session a write belongs to: the tab and the opening of the project it was made in. */
export interface SessionRef {
  tab: string;
  projectId: string;
  openedAt: number;
}

export function currentSessionRef(): SessionRef | null {
  const tab = currentTabId();
  const marker = readMarkers()[tab];
  return marker ? { tab, projectId: marker.projectId, openedAt: marker.openedAt } : null;
}

/**
 * Marks the given session saved, wherever its marker is by now: a save that ends after the tab
 * moved on to another project marks the session that wrote it, never the one open now.
 */
export function markSessionSaved(session: SessionRef | null = currentSessionRef()): void {
  if (!session) return;
  const markers = readMarkers();
  const key = Object.keys(markers).find(
    (k) =>
      (k === session.tab || k.startsWith(`${session.tab}:prev-`)) &&
      markers[k].projectId === session.projectId &&
      markers[k].openedAt === session.openedAt,
  );
  if (key === undefined) return;
  const now = Date.now();
  markers[key] = { ...markers[key], savedAt: now, ...(key === session.tab ? { beatAt: now } : {}) };
  writeMarkers(markers);
}

export function removeSessionMarker(): void {
  remembered = null;
  deleteOwnMarker();
}

function deleteOwnMarker(): void {
  stopHeartbeat();
  const markers = readMarkers();
  const tab = currentTabId();
  if (!(tab in markers)) return;
  delete markers[tab];
  writeMarkers(markers);
}

function isClean(marker: SessionMarker): boolean {
  return (
    marker.editedAt === null ||
    marker.editedAt === undefined ||
    (marker.savedAt !== null && marker.savedAt !== undefined && marker.savedAt >= marker.editedAt)
  );
}

export function listUncleanSessions(options: { tab?: string; now?: number } = {}): UncleanSession[] {
  const tab = options.tab ?? currentTabId();
  const now = options.now ?? Date.now();
  const owner = getLocalDataOwner();
  const markers = readMarkers();
  const unclean: UncleanSession[] = [];
  let pruned = false;
  for (const [id, marker] of Object.entries(markers)) {
    if (id === tab || typeof marker !== 'object' || marker === null) continue;
    const beatAt = typeof marker.beatAt === 'number' ? marker.beatAt : 0;
    if (now - beatAt > MARKER_EXPIRY_MS) {
      delete markers[id];
      pruned = true;
    } else if (!marker.dead && now - beatAt <= LIVE_MARKER_MS) {
      continue;
    } else if (isClean(marker)) {
      delete markers[id];
      pruned = true;
    } else if (owner !== null && marker.ownerUserId === owner) {
      unclean.push({ ...marker, id });
    }
  }
  if (pruned) writeMarkers(markers);
  return unclean.sort((a, b) => b.beatAt - a.beatAt);
}

export function dismissUncleanSession(id: string): void {
  const markers = readMarkers();
  const owner = getLocalDataOwner();
  if (!markers[id] || owner === null || markers[id].ownerUserId !== owner) return;
  delete markers[id];
  writeMarkers(markers);
}

/** A marker left under this tab's id by the page before a reload becomes a dead predecessor. */
export function retirePreviousPageMarker(): void {
  const tab = currentTabId();
  const markers = readMarkers();
  const previous = markers[tab];
  if (!previous) return;
  delete markers[tab];
  markers[deadMarkerKey(markers, tab, previous.beatAt)] = { ...previous, dead: true };
  writeMarkers(markers);
}

/** Page hide: a clean session needs no marker; an unclean one stays for the next start. */
export function handleSessionPageHide(): void {
  const marker = readMarkers()[currentTabId()];
  // The remembered project stays: a page restored from the back-forward cache starts it again.
  if (marker && isClean(marker)) deleteOwnMarker();
}

/** Page show from the back-forward cache: the page lives again, and so does its marker. */
export function handleSessionPageShow(persisted: boolean): void {
  if (persisted && remembered) startSessionMarker(remembered.projectId, remembered.name);
}

/** For tests: forget the tab id and timers of this page. */
export function resetSessionMarkersForTests(): void {
  stopHeartbeat();
  remembered = null;
  pageTabId = null;
}
