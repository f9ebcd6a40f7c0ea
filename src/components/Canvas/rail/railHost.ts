// The rail host: the slot element at the bottom of the command rail into which the view rail is
// rendered. The command rail publishes its slot; the view rail subscribes and portals into it, so
// the two rails read as one column while each stays its own component.
import { useSyncExternalStore } from 'react';

let host: HTMLElement | null = null;
const listeners = new Set<() => void>();

function notify() {
  for (const listener of listeners) listener();
}

/** Installs `element` as the rail host; the returned function removes it only while it is still the one installed. */
export function publishRailHost(element: HTMLElement): () => void {
  host = element;
  notify();
  return () => {
    if (host !== element) return;
    host = null;
    notify();
  };
}

export function subscribeRailHost(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function currentRailHost(): HTMLElement | null {
  return host;
}

/** The published rail host, or null while no command rail offers one. */
export function useRailHost(): HTMLElement | null {
  return useSyncExternalStore(subscribeRailHost, currentRailHost, currentRailHost);
}
