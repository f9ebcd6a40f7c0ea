// The displacement of a group drag in progress. It lives outside React state so that its moves
// wake only the layers that draw the moved devices, not the canvas around them.
import { useSyncExternalStore } from 'react';
import type { DragDisplacement } from '../viewModel';

export interface DragOffsetStore {
  get(): DragDisplacement | null;
  set(next: DragDisplacement | null): void;
  subscribe(listener: () => void): () => void;
}

export function createDragOffsetStore(): DragOffsetStore {
  let current: DragDisplacement | null = null;
  const listeners = new Set<() => void>();
  return {
    get: () => current,
    set(next) {
      if (next === current) return;
      current = next;
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

export function useDragOffset(store: DragOffsetStore): DragDisplacement | null {
  return useSyncExternalStore(store.subscribe, store.get, store.get);
}
