// Undo and redo of imported entity deletions, for one geometry file at a time. They live beside
// the project's history, not in it: a deletion is a change of the plan's source, not of the project.

import { useSyncExternalStore } from 'react';

export interface DeletionHistory {
  setTarget(geometryFileId: string | null): void;
  push(indexes: number[]): void;
  /** The indexes to restore, or null when there is nothing to undo. */
  undo(): number[] | null;
  /** The indexes to delete again, or null when there is nothing to redo. */
  redo(): number[] | null;
  canUndo(): boolean;
  canRedo(): boolean;
  subscribe(listener: () => void): () => void;
}

export function createDeletionHistory(): DeletionHistory {
  let target: string | null = null;
  let undoList: number[][] = [];
  let redoList: number[][] = [];
  const listeners = new Set<() => void>();
  const notify = () => listeners.forEach((l) => l());
  return {
    setTarget(id) {
      if (id === target) return;
      target = id;
      undoList = [];
      redoList = [];
      notify();
    },
    push(indexes) {
      if (indexes.length === 0) return;
      undoList = [...undoList, [...indexes]];
      redoList = [];
      notify();
    },
    undo() {
      const last = undoList[undoList.length - 1];
      if (!last) return null;
      undoList = undoList.slice(0, -1);
      redoList = [last, ...redoList];
      notify();
      return last;
    },
    redo() {
      const first = redoList[0];
      if (!first) return null;
      redoList = redoList.slice(1);
      undoList = [...undoList, first];
      notify();
      return first;
    },
    canUndo: () => undoList.length > 0,
    canRedo: () => redoList.length > 0,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/** Whether undo and redo are possible, re-rendering when either changes. */
export function useCadDeletionHistory(history: DeletionHistory): { canUndo: boolean; canRedo: boolean } {
  const canUndo = useSyncExternalStore(history.subscribe, history.canUndo, history.canUndo);
  const canRedo = useSyncExternalStore(history.subscribe, history.canRedo, history.canRedo);
  return { canUndo, canRedo };
}
