// @vitest-environment node
import { beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from './testing/storageTestEnv';
import { setLocalDataOwner } from './localDataOwner';
import {
  currentTabId,
  dismissUncleanSession,
  listUncleanSessions,
  resetSessionMarkersForTests,
  retirePreviousPageMarker,
  SESSION_MARKERS_KEY,
  type SessionMarker,
  startSessionMarker,
} from './sessionMarkers';

const DAY = 86_400_000;
const NOW = 100 * DAY;

const marker = (fields: Partial<SessionMarker>): SessionMarker => ({
  projectId: 'proj-1',
  ownerUserId: 'user-a',
  name: '',
  openedAt: NOW - 3_600_000,
  editedAt: NOW - 120_000,
  savedAt: NOW - 180_000,
  beatAt: NOW - 60_000,
  ...fields,
});

describe('unclean sessions', () => {
  beforeEach(() => {
    freshStorageEnvironment();
    resetSessionMarkersForTests();
    setLocalDataOwner('user-a');
  });

  const store = (markers: Record<string, SessionMarker>) =>
    localStorage.setItem(SESSION_MARKERS_KEY, JSON.stringify(markers));
  const storedIds = () => Object.keys(JSON.parse(localStorage.getItem(SESSION_MARKERS_KEY) ?? '{}')).sort();

  it('lists closed tabs of this account with edits after their last save, and prunes the rest', () => {
    store({
      'tab-unsaved': marker({}),
      'tab-never-saved': marker({ savedAt: null, beatAt: NOW - 40_000 }),
      'tab-saved': marker({ savedAt: NOW - 100_000 }),
      'tab-untouched': marker({ editedAt: null }),
      'tab-live': marker({ beatAt: NOW - 20_000 }),
      'tab-other-account': marker({ ownerUserId: 'user-b' }),
      'tab-old': marker({ beatAt: NOW - 8 * DAY }),
      'tab-me': marker({}),
    });
    const unclean = listUncleanSessions({ tab: 'tab-me', now: NOW });
    expect(unclean.map((session) => session.id)).toEqual(['tab-never-saved', 'tab-unsaved']);
    expect(storedIds()).toEqual(['tab-live', 'tab-me', 'tab-never-saved', 'tab-other-account', 'tab-unsaved']);

    listUncleanSessions({ tab: 'tab-me', now: NOW + 7 * DAY });
    expect(storedIds()).toEqual(['tab-me']);
  });

  it('dismisses only markers of the signed-in account', () => {
    store({ 'tab-a': marker({}), 'tab-b': marker({ ownerUserId: 'user-b' }) });
    dismissUncleanSession('tab-a');
    dismissUncleanSession('tab-b');
    expect(storedIds()).toEqual(['tab-b']);
  });

  it('keeps every unsaved session of one tab, even when several end within the same millisecond', () => {
    const tab = currentTabId();
    const stored = () => JSON.parse(localStorage.getItem(SESSION_MARKERS_KEY) ?? '{}');
    const unsavedUnderTab = (projectId: string) =>
      store({ ...stored(), [tab]: marker({ projectId, savedAt: null, beatAt: NOW }) });

    unsavedUnderTab('proj-reloaded');
    retirePreviousPageMarker();
    unsavedUnderTab('proj-reloaded-again');
    retirePreviousPageMarker();
    unsavedUnderTab('proj-switched-from');
    startSessionMarker('proj-open', 'Open', { now: NOW });

    const unclean = listUncleanSessions({ now: NOW + 60_000 });
    expect(unclean.map((session) => session.projectId).sort()).toEqual([
      'proj-reloaded',
      'proj-reloaded-again',
      'proj-switched-from',
    ]);
  });

  it('reads unreadable marker text as no markers', () => {
    localStorage.setItem(SESSION_MARKERS_KEY, '{oops');
    expect(listUncleanSessions({ tab: 'tab-me', now: NOW })).toEqual([]);
  });
});
