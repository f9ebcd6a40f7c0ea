// The traced zone, floor and junction selected on the plan page. The canvas's shapes, the tools
// panel, the guided setup and the drawings list's jump all read and set the same selection.
import { useSyncExternalStore } from 'react';

export interface TracingSelection {
  zoneId: string | null;
  floorId: string | null;
  junctionId: string | null;
}

const NONE: TracingSelection = Object.freeze({ zoneId: null, floorId: null, junctionId: null });
let current: TracingSelection = NONE;
const listeners = new Set<() => void>();

export const getTracingSelection = () => current;

export function setTracingSelection(patch: Partial<TracingSelection>) {
  const next = { ...current, ...patch };
  if (next.zoneId === current.zoneId && next.floorId === current.floorId && next.junctionId === current.junctionId) return;
  current = next;
  for (const listener of listeners) listener();
}

export const clearTracingSelection = () => setTracingSelection(NONE);

const subscribe = (listener: () => void) => {
  listeners.add(listener);
  return () => listeners.delete(listener);
};

export const useTracingSelection = (): TracingSelection => useSyncExternalStore(subscribe, getTracingSelection, getTracingSelection);
