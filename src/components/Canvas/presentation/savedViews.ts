// Saved views of the schematic, per project on this computer: the framing, zones, hidden signal
// types, dimmed categories, filters and layers under a name. Other windows' saves are followed.
import { useSyncExternalStore } from 'react';
import { normalizeFilters, type PresentationFilters } from './presentationFilters';
import { normalizeLayers, type PresentationLayers } from './layers';

export const SAVED_VIEWS_PREFIX = 'quorl-saved-views:';
export const MAX_SAVED_VIEWS = 50;
export const MAX_VIEW_NAME = 80;

export interface SavedView {
  v: 2;
  id: string;
  name: string;
  view: string;
  viewport: { x: number; y: number; scale: number };
  zoneFilter: string[];
  hiddenCableTypes: string[];
  dimmedCategories: string[];
  filters: PresentationFilters;
  layers: PresentationLayers;
  savedAt: number;
}

export type SavedViewDraft = Omit<SavedView, 'v' | 'id' | 'name' | 'view' | 'savedAt'>;

const texts = (value: unknown): string[] => (Array.isArray(value) ? [...new Set(value.filter((v): v is string => typeof v === 'string'))] : []);
const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** The stored list, keeping only sound entries: first of each id, a usable viewport, a name. */
export function parseSavedViews(text: string | null): SavedView[] {
  let raw: unknown;
  try {
    raw = text === null ? [] : JSON.parse(text);
  } catch {
    return [];
  }
  if (!Array.isArray(raw)) return [];
  const seen = new Set<string>();
  const views: SavedView[] = [];
  for (const entry of raw) {
    if (!entry || typeof entry !== 'object') continue;
    const e = entry as Record<string, unknown>;
    const viewport = e.viewport as Record<string, unknown> | undefined;
    if (typeof e.id !== 'string' || seen.has(e.id)) continue;
    if (!viewport || !finite(viewport.x) || !finite(viewport.y) || !finite(viewport.scale) || viewport.scale <= 0) continue;
    if (typeof e.name !== 'string' || e.name.trim() === '') continue;
    seen.add(e.id);
    views.push({
      v: 2,
      id: e.id,
      name: e.name.trim().slice(0, MAX_VIEW_NAME),
      view: typeof e.view === 'string' ? e.view : 'schematic',
      viewport: { x: viewport.x, y: viewport.y, scale: viewport.scale },
      zoneFilter: texts(e.zoneFilter),
      hiddenCableTypes: texts(e.hiddenCableTypes),
      dimmedCategories: texts(e.dimmedCategories),
      filters: normalizeFilters(e.filters),
      layers: normalizeLayers(e.layers),
      savedAt: finite(e.savedAt) ? e.savedAt : 0,
    });
    if (views.length === MAX_SAVED_VIEWS) break;
  }
  return views;
}

let counter = 0;
export const newSavedViewId = (now: number): string => `sv-${now.toString(36)}-${(counter += 1)}`;

/** The list with the view at its end (replacing one of the same id), the newest 50 kept. */
export function withSavedView(list: ReadonlyArray<SavedView>, view: SavedView): SavedView[] {
  const next = [...list.filter((v) => v.id !== view.id), view];
  return next.slice(Math.max(0, next.length - MAX_SAVED_VIEWS));
}

export function buildSavedView(name: string, draft: SavedViewDraft, now: number, id = newSavedViewId(now)): SavedView | null {
  const trimmed = name.trim();
  if (trimmed === '') return null;
  return { v: 2, id, name: trimmed.slice(0, MAX_VIEW_NAME), view: 'schematic', ...draft, zoneFilter: texts(draft.zoneFilter), hiddenCableTypes: texts(draft.hiddenCableTypes), dimmedCategories: texts(draft.dimmedCategories), savedAt: now };
}

// One parsed list per project, emptied when another window changes the storage.
const cache = new Map<string, SavedView[]>();
const listeners = new Set<() => void>();
const notify = () => listeners.forEach((l) => l());

function readStored(projectId: string): SavedView[] {
  const hit = cache.get(projectId);
  if (hit) return hit;
  let text: string | null = null;
  try {
    text = localStorage.getItem(SAVED_VIEWS_PREFIX + projectId);
  } catch {
    text = null;
  }
  const list = parseSavedViews(text);
  cache.set(projectId, list);
  return list;
}

function write(projectId: string, list: SavedView[]): void {
  cache.set(projectId, list);
  try {
    localStorage.setItem(SAVED_VIEWS_PREFIX + projectId, JSON.stringify(list));
  } catch {
    // A full or blocked storage keeps the list for this page only.
  }
  notify();
}

export const readSavedViews = (projectId: string): SavedView[] => readStored(projectId);

export function saveView(projectId: string | null, name: string, draft: SavedViewDraft, now = Date.now()): SavedView | null {
  if (!projectId) return null;
  const view = buildSavedView(name, draft, now);
  if (!view) return null;
  write(projectId, withSavedView(readStored(projectId), view));
  return view;
}

export function deleteSavedView(projectId: string, id: string): void {
  write(projectId, readStored(projectId).filter((v) => v.id !== id));
}

function onStorage(event: StorageEvent): void {
  if (event.key !== null && !event.key.startsWith(SAVED_VIEWS_PREFIX)) return;
  cache.clear();
  notify();
}

function subscribe(listener: () => void): () => void {
  if (listeners.size === 0) window.addEventListener('storage', onStorage);
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
    if (listeners.size === 0) window.removeEventListener('storage', onStorage);
  };
}

export function useSavedViews(projectId: string | null): SavedView[] {
  return useSyncExternalStore(subscribe, () => (projectId ? readStored(projectId) : NO_VIEWS));
}
const NO_VIEWS: SavedView[] = [];
