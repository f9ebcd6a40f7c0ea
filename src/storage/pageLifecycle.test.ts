import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from './testing/storageTestEnv';
import { createProject, installMemoryProjectStore, loadProjectBundle } from './projectStore';
import { setLocalDataOwner } from './localDataOwner';
import { bindPersistence, notifyPersistentMutation, unbindPersistence } from './autosave';
import { installSessionMarkerListeners, installStoragePageLifecycle } from './pageLifecycle';
import { SESSION_MARKERS_KEY, resetSessionMarkersForTests } from './sessionMarkers';
import { emptyProjectBundle } from './emptyProjectBundle';

describe('page lifecycle listeners', () => {
  let uninstall: Array<() => void> = [];
  beforeEach(() => {
    freshStorageEnvironment();
    resetSessionMarkersForTests();
    installMemoryProjectStore();
    setLocalDataOwner('user-a');
  });
  afterEach(async () => {
    for (const remove of uninstall.splice(0)) remove();
    await unbindPersistence();
  });

  const markers = () => JSON.parse(localStorage.getItem(SESSION_MARKERS_KEY) ?? '{}');

  it('save at once when the page is hidden, without waiting for the debounce', async () => {
    uninstall = [installStoragePageLifecycle()];
    const id = await createProject('Open');
    const edited = { ...emptyProjectBundle(), devices: [{ id: 'edited' }] };
    bindPersistence(id, () => edited);
    notifyPersistentMutation();
    window.dispatchEvent(new Event('pagehide'));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect((await loadProjectBundle(id))?.devices).toEqual([{ id: 'edited' }]);
  });

  it('retire the marker a reloaded page left, and drop a clean marker on page hide', async () => {
    localStorage.setItem(
      SESSION_MARKERS_KEY,
      JSON.stringify({ 'tab-x': { projectId: 'p', beatAt: 5, editedAt: 4, savedAt: null } }),
    );
    sessionStorage.setItem('quorl-tab-id', 'tab-x');
    uninstall = [installSessionMarkerListeners()];
    expect(Object.keys(markers())).toEqual(['tab-x:prev-5']);
    const id = await createProject('Clean');
    bindPersistence(id, () => emptyProjectBundle());
    expect(Object.keys(markers())).toEqual(['tab-x:prev-5', 'tab-x']);
    window.dispatchEvent(new Event('pagehide'));
    expect(Object.keys(markers())).toEqual(['tab-x:prev-5']);
  });
});
