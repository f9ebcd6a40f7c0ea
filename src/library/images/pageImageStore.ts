// The one product image client of the page: the file service of the build settings, the signed-in
// session's token, the device's image cache, the local data owner and the library scope in use.
import { supabase } from '../../storage/cloud/client';
import { cloudSettings } from '../../storage/cloud/settings';
import { getLocalDataOwner, subscribeLocalDataOwner } from '../../storage/localDataOwner';
import { librarySync } from '../sync/librarySync';
import { createPageImageCache } from './imageCache';
import { createLibraryImageService } from './libraryImageService';
import { createLibraryImageStore, type LibraryImageStore } from './libraryImageStore';

let store: LibraryImageStore | null = null;

export function getLibraryImageStore(): LibraryImageStore {
  if (store) return store;
  const created = createLibraryImageStore({
    service: createLibraryImageService({
      baseUrl: cloudSettings().fileServiceUrl,
      accessToken: async () => (await supabase.auth.getSession()).data.session?.access_token ?? null,
      fetch: (input, init) => fetch(input, init),
    }),
    cache: createPageImageCache(),
    owner: getLocalDataOwner,
    scope: () => librarySync.getScope(),
  });
  // Another account's photos must never show, nor land in its cache entries.
  subscribeLocalDataOwner(() => created.unloadAll());
  store = created;
  return created;
}

/** Tests: the page client replaced by one of their own. */
export function setLibraryImageStoreForTests(next: LibraryImageStore | null): void {
  store = next;
}
