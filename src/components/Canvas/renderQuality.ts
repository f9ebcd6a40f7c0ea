// The schematic's screen quality: one page-wide value that every canvas of the page follows, and
// that follows a choice made in another window. Print and PDF always draw full detail.
import { useSyncExternalStore } from 'react';

export type RenderQuality = 'auto' | 'full' | 'performance';
export const RENDER_QUALITY_STORAGE_KEY = 'quorl-render-quality';
export const RENDER_QUALITIES: readonly RenderQuality[] = ['auto', 'full', 'performance'];

export const isRenderQuality = (value: unknown): value is RenderQuality => (RENDER_QUALITIES as readonly unknown[]).includes(value);

function readStored(): RenderQuality {
  try {
    const stored = localStorage.getItem(RENDER_QUALITY_STORAGE_KEY);
    return isRenderQuality(stored) ? stored : 'auto';
  } catch {
    return 'auto';
  }
}

let current: RenderQuality = readStored();
const listeners = new Set<() => void>();
const notify = () => listeners.forEach((listener) => listener());

export const getRenderQuality = (): RenderQuality => current;

export function setRenderQuality(quality: unknown): void {
  if (!isRenderQuality(quality) || quality === current) return;
  current = quality;
  try {
    localStorage.setItem(RENDER_QUALITY_STORAGE_KEY, quality);
  } catch {
    // The choice holds for this page.
  }
  notify();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useRenderQuality(): RenderQuality {
  return useSyncExternalStore(subscribe, getRenderQuality);
}

/** Follows a choice made in another window; a cleared storage counts as a change. */
export function installRenderQualitySync(target: Window): () => void {
  const onStorage = (event: StorageEvent) => {
    if (event.key !== null && event.key !== RENDER_QUALITY_STORAGE_KEY) return;
    const next = readStored();
    if (next === current) return;
    current = next;
    notify();
  };
  target.addEventListener('storage', onStorage);
  return () => target.removeEventListener('storage', onStorage);
}
