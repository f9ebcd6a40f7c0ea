// Product photos in views: the screen leases an object URL for as long as it shows the photo;
// print asks for a data URI and registers the load, so that a PDF capture can wait for it.
import { useEffect, useState, useSyncExternalStore } from 'react';
import { useLibraryVersion } from '../libraryEntries';
import { librarySync } from '../sync/librarySync';
import { getLibraryImageStore } from './pageImageStore';

const MAX_PRINT_WAIT_MS = 30_000;
const pendingPrintLoads = new Set<Promise<unknown>>();

/** Resolves once the photo loads for print in progress have settled, at most `timeout` (30 s) later. */
export async function waitForLibraryImages({ timeout = MAX_PRINT_WAIT_MS }: { timeout?: number } = {}): Promise<void> {
  const limit = Math.min(timeout, MAX_PRINT_WAIT_MS);
  let timer: ReturnType<typeof setTimeout> | undefined;
  const expired = new Promise<void>((resolve) => (timer = setTimeout(resolve, limit)));
  const settled = (async () => {
    // Loads that start while earlier ones finish are waited for too.
    while (pendingPrintLoads.size > 0) await Promise.allSettled([...pendingPrintLoads]);
  })();
  await Promise.race([settled, expired]);
  clearTimeout(timer);
}

/** The library scope in use, for views: re-rendered when it changes. */
export const useLibraryScope = (): string | null => useSyncExternalStore(librarySync.subscribe, librarySync.getScope, librarySync.getScope);

export type LibraryImageStatus = 'none' | 'loading' | 'ready' | 'unavailable';

export interface LibraryImageView {
  status: LibraryImageStatus;
  url: string | null;
  /** Views call it once the image loaded or failed: the URL's lease ends. */
  settle: () => void;
}

const noop = () => undefined;

export function useLibraryImage(assetId: string | null | undefined, { medium = 'screen' }: { medium?: 'screen' | 'print' } = {}): LibraryImageView {
  const version = useLibraryVersion();
  // The scope is watched on its own: switching libraries may leave the entry lists unchanged.
  const scope = useLibraryScope();
  // A photo to fetch starts as loading, so that a view does not draw "no photo" for one frame.
  const [view, setView] = useState<LibraryImageView>(() => ({ status: assetId && scope ? 'loading' : 'none', url: null, settle: noop }));

  useEffect(() => {
    if (!assetId || !scope) {
      setView({ status: 'none', url: null, settle: noop });
      return;
    }
    let active = true;
    let settle: () => void = noop;
    setView({ status: 'loading', url: null, settle: noop });
    const store = getLibraryImageStore();
    const ref = { scope, assetId };
    if (medium === 'print') {
      const load = store.dataUri(ref).then((uri) => {
        if (active) setView({ status: uri ? 'ready' : 'unavailable', url: uri, settle: noop });
      });
      pendingPrintLoads.add(load);
      void load.finally(() => pendingPrintLoads.delete(load));
    } else {
      void store.lease(ref).then((lease) => {
        if (!active) {
          lease?.settle();
          return;
        }
        settle = lease?.settle ?? noop;
        setView({ status: lease ? 'ready' : 'unavailable', url: lease?.url ?? null, settle });
      });
    }
    return () => {
      active = false;
      settle();
    };
  }, [assetId, scope, medium, version]);

  return view;
}
