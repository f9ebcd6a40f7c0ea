// Lets card photos wait until their card comes near the visible part of the list, so that a page
// of cards does not start a download for every photo at once. One observer serves every card of
// a list.
import { createContext, useCallback, useContext, useRef, useState } from 'react';

export interface NearViewWatcher {
  /** Calls `onNear` once, when the element comes within the margin of the view; returns a cancel. */
  watch(element: Element, onNear: () => void): () => void;
  /**
   * Starts watching within `root` (the scrolling list, or null for the window). Elements given
   * before are watched from then on: a list's items are mounted before the list itself is.
   */
  connect(root: Element | null): void;
  disconnect(): void;
}

export function createNearViewWatcher(marginPx: number): NearViewWatcher {
  const waiting = new Map<Element, () => void>();
  let observer: IntersectionObserver | null = null;

  const reached = (entries: IntersectionObserverEntry[]) => {
    for (const entry of entries) {
      if (!entry.isIntersecting) continue;
      const onNear = waiting.get(entry.target);
      waiting.delete(entry.target);
      observer?.unobserve(entry.target);
      onNear?.();
    }
  };

  return {
    watch(element, onNear) {
      waiting.set(element, onNear);
      observer?.observe(element);
      return () => {
        waiting.delete(element);
        observer?.unobserve(element);
      };
    },
    connect(root) {
      observer?.disconnect();
      observer = new IntersectionObserver(reached, { root, rootMargin: `${marginPx}px` });
      for (const element of waiting.keys()) observer.observe(element);
    },
    // The elements stay listed, so that connecting again (a list mounted anew) watches them.
    disconnect() {
      observer?.disconnect();
      observer = null;
    },
  };
}

export const NearViewContext = createContext<NearViewWatcher | null>(null);

/**
 * Whether the element given to the returned ref has come near the view; it stays true. Without
 * a watcher around, or without intersection observers (older engines, tests), the element counts
 * as near at once.
 */
export function useNearView<T extends Element>(): [boolean, (element: T | null) => void] {
  const watcher = useContext(NearViewContext);
  const [near, setNear] = useState(watcher === null || typeof IntersectionObserver === 'undefined');
  const cancel = useRef<(() => void) | null>(null);
  const ref = useCallback(
    (element: T | null) => {
      // Called with null when the element goes away: its watch ends with it.
      cancel.current?.();
      cancel.current = null;
      if (element && watcher) cancel.current = watcher.watch(element, () => setNear(true));
    },
    [watcher],
  );
  return [near, ref];
}
