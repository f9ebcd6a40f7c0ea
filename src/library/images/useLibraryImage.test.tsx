import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../libraryEntries';
import { setLibraryScope } from '../sync/librarySync';
import type { LibraryImageStore } from './libraryImageStore';
import { setLibraryImageStoreForTests } from './pageImageStore';
import { useLibraryImage, waitForLibraryImages } from './useLibraryImage';

const PHOTO = 'abcdef00-0000-4000-8000-000000000001';

function fakeStore(overrides: Partial<LibraryImageStore>): LibraryImageStore {
  return { getBlob: async () => null, lease: async () => null, dataUri: async () => null, upload: vi.fn(), copy: vi.fn(), unloadAll: () => undefined, ...overrides };
}

beforeEach(() => {
  resetLibraryEntries();
  setLibraryScope('acct:u1');
});
afterEach(() => setLibraryImageStoreForTests(null));

describe('photos in views', () => {
  it('leases a URL for the screen and settles it when the view goes away', async () => {
    const settle = vi.fn();
    setLibraryImageStoreForTests(fakeStore({ lease: async () => ({ url: 'blob:1', settle }) }));
    const { result, unmount } = renderHook(() => useLibraryImage(PHOTO));
    expect(result.current.status).toBe('loading');
    await waitFor(() => expect(result.current).toMatchObject({ status: 'ready', url: 'blob:1' }));
    unmount();
    expect(settle).toHaveBeenCalled();
  });

  it('is none without an asset, unavailable when the photo cannot be had, and asks again in another library', async () => {
    const lease = vi.fn(async () => null);
    setLibraryImageStoreForTests(fakeStore({ lease }));
    expect(renderHook(() => useLibraryImage(null)).result.current.status).toBe('none');
    const { result } = renderHook(() => useLibraryImage(PHOTO));
    await waitFor(() => expect(result.current.status).toBe('unavailable'));
    act(() => setLibraryScope('org:22222222-2222-4222-8222-222222222222'));
    await waitFor(() => expect(lease).toHaveBeenLastCalledWith({ scope: 'org:22222222-2222-4222-8222-222222222222', assetId: PHOTO }));
  });

  it('lets a print capture wait for the data URIs being loaded, at most the given time', async () => {
    let finish!: (uri: string) => void;
    setLibraryImageStoreForTests(fakeStore({ dataUri: () => new Promise((resolve) => (finish = resolve)) }));
    const { result } = renderHook(() => useLibraryImage(PHOTO, { medium: 'print' }));
    let waited = false;
    const waiting = waitForLibraryImages().then(() => (waited = true));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(waited).toBe(false);
    await act(async () => finish('data:image/jpeg;base64,AA=='));
    await waiting;
    expect(result.current).toMatchObject({ status: 'ready', url: 'data:image/jpeg;base64,AA==' });
    renderHook(() => useLibraryImage('abcdef00-0000-4000-8000-000000000002', { medium: 'print' }));
    const started = Date.now();
    await waitForLibraryImages({ timeout: 50 });
    expect(Date.now() - started).toBeLessThan(1000);
  });
});
