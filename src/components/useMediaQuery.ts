import { useSyncExternalStore } from 'react';

export const PHONE_LAYOUT_QUERY = '(max-width: 640px), (max-height: 500px) and (pointer: coarse)';
export const TABLET_LAYOUT_QUERY = '(max-width: 1180px)';

export function matchesMedia(query: string): boolean {
  return typeof window !== 'undefined' && typeof window.matchMedia === 'function' && window.matchMedia(query).matches;
}

export function useMediaQuery(query: string): boolean {
  return useSyncExternalStore(
    (onChange) => {
      if (typeof window.matchMedia !== 'function') return () => {};
      const list = window.matchMedia(query);
      list.addEventListener('change', onChange);
      return () => list.removeEventListener('change', onChange);
    },
    () => matchesMedia(query),
  );
}

/** Narrow windows of any kind, and short ones with a coarse pointer (a phone held sideways). */
export const isPhoneLayout = (): boolean => matchesMedia(PHONE_LAYOUT_QUERY);

/** The phone layout as a live value that follows the window. */
export const usePhoneLayout = (): boolean => useMediaQuery(PHONE_LAYOUT_QUERY);
