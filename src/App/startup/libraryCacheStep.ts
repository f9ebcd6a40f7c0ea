// Opening the device library cache must never hold the start: IndexedDB can hang (a blocked
// upgrade in another tab). After the limit the opening is told to give up and the library
// works on local storage.

export const LIBRARY_CACHE_OPEN_LIMIT_MS = 8000;
export const LIBRARY_CACHE_TIMEOUT_MESSAGE = 'IndexedDB did not answer in time';

export type LibraryCacheOpener = (signal: AbortSignal) => Promise<unknown>;

/** Settles once the cache opened, failed or ran out of time; never rejects. */
export async function openLibraryCacheWithin(open: LibraryCacheOpener, limitMs = LIBRARY_CACHE_OPEN_LIMIT_MS): Promise<void> {
  const controller = new AbortController();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      controller.abort();
      reject(new Error(LIBRARY_CACHE_TIMEOUT_MESSAGE));
    }, limitMs);
  });
  try {
    await Promise.race([open(controller.signal), timeout]);
  } catch (error) {
    console.warn('[library] IndexedDB cache unavailable, using localStorage', error);
  } finally {
    clearTimeout(timer);
  }
}
