// The page events the library listens to: back online or into view (sync, at most once per
// interval), another window's writes (reload), and the library cache's persistence status.
import type { LibraryCache } from '../../storage/libraryCache';
import { LIBRARY_STORAGE_PREFIX } from './localRecords';
import { librarySync } from './librarySync';

export function installLibraryPageHooks(win: Window, cache: LibraryCache | null): () => void {
  const onOnline = () => librarySync.syncFromPageEvent();
  const onVisibility = () => {
    if (win.document.visibilityState === 'visible') librarySync.syncFromPageEvent();
  };
  // An empty key means the whole storage was cleared.
  const onStorage = (event: StorageEvent) => {
    if (!event.key || event.key.startsWith(LIBRARY_STORAGE_PREFIX)) librarySync.reloadFromStorage();
  };
  win.addEventListener('online', onOnline);
  win.document.addEventListener('visibilitychange', onVisibility);
  win.addEventListener('storage', onStorage);
  const stopExternal = cache?.subscribeExternal(() => librarySync.reloadFromStorage());
  const stopStatus = cache?.onStatus((error) => librarySync.setPersistStatus(error));
  return () => {
    win.removeEventListener('online', onOnline);
    win.document.removeEventListener('visibilitychange', onVisibility);
    win.removeEventListener('storage', onStorage);
    stopExternal?.();
    stopStatus?.();
  };
}
