// Whether an item waits for a tap on a free unit, kept beside the page's own state. Each rack's
// schema reads it alone: arming and placing mark the schemas without rendering any card again, and
// the browser restyles only the schemas instead of every drawing on the page.
import { useSyncExternalStore } from 'react';

export interface TapArming {
  isArmed(): boolean;
  setArmed(flag: boolean): void;
  subscribe(listener: () => void): () => void;
}

export function createTapArming(): TapArming {
  let armed = false;
  const listeners = new Set<() => void>();
  return {
    isArmed: () => armed,
    setArmed(flag) {
      if (flag === armed) return;
      armed = flag;
      listeners.forEach((listener) => listener());
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

const NEVER: TapArming['subscribe'] = () => () => {};
const UNARMED = () => false;

/** False without a store, as for a card shown outside the page. */
export const useTapArmed = (arming: TapArming | undefined): boolean => useSyncExternalStore(arming?.subscribe ?? NEVER, arming?.isArmed ?? UNARMED, arming?.isArmed ?? UNARMED);
