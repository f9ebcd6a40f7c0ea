import { afterEach, describe, expect, it } from 'vitest';
import {
  emptyNavigationPrefs,
  forgetNavigationObject,
  isFavoriteObject,
  parseNavigationPrefs,
  pruneNavigationPrefs,
  recordRecentObject,
  recordRecentProject,
  toggleFavoriteObject,
  toggleFavoriteProject,
  type NavigationObject,
} from './navigationPrefs';
import { getNavigationPrefs, installNavigationPrefsSync, setNavigationPrefsOwner, updateNavigationPrefs } from './navigationPrefsStore';

const device = (i: number): NavigationObject => ({ type: 'device', id: `d${i}`, title: `Device ${i}` });

describe('navigation preference changes', () => {
  it('keeps ten recent projects, newest first, without duplicates', () => {
    let prefs = emptyNavigationPrefs();
    for (let i = 1; i <= 11; i++) prefs = recordRecentProject(prefs, `p${i}`, i);
    expect(prefs.recentProjects.map((p) => p.id)).toEqual(['p11', 'p10', 'p9', 'p8', 'p7', 'p6', 'p5', 'p4', 'p3', 'p2']);
    prefs = recordRecentProject(prefs, 'p5', 99);
    expect(prefs.recentProjects.map((p) => p.id).slice(0, 2)).toEqual(['p5', 'p11']);
    expect(prefs.recentProjects).toHaveLength(10);
    expect(recordRecentProject(prefs, '', 1)).toBe(prefs);
  });

  it('drops the oldest favourite object past fifty, and toggles back off', () => {
    let prefs = emptyNavigationPrefs();
    for (let i = 1; i <= 51; i++) prefs = toggleFavoriteObject(prefs, 'p', device(i));
    expect(prefs.favoriteObjects.p).toHaveLength(50);
    expect(isFavoriteObject(prefs, 'p', device(1))).toBe(false);
    expect(isFavoriteObject(prefs, 'p', device(51))).toBe(true);
    let single = toggleFavoriteObject(emptyNavigationPrefs(), 'q', device(1));
    single = toggleFavoriteObject(single, 'q', device(1));
    expect(single.favoriteObjects).toEqual({});
  });

  it('keeps recent objects per project and moves the project used last to the front', () => {
    let prefs = emptyNavigationPrefs();
    for (let p = 1; p <= 21; p++) prefs = recordRecentObject(prefs, `p${p}`, device(1));
    expect(Object.keys(prefs.recentObjects)).toHaveLength(20);
    expect(Object.keys(prefs.recentObjects)[0]).toBe('p21');
    prefs = recordRecentObject(prefs, 'p5', { ...device(2), title: 'x'.repeat(200) });
    expect(Object.keys(prefs.recentObjects)[0]).toBe('p5');
    expect(prefs.recentObjects.p5[0].title).toHaveLength(120);
  });

  it('forgets an object everywhere and prunes projects that are gone', () => {
    let prefs = recordRecentObject(emptyNavigationPrefs(), 'p1', device(1));
    prefs = toggleFavoriteObject(prefs, 'p1', device(1));
    prefs = toggleFavoriteProject(recordRecentProject(prefs, 'p2', 1), 'p2');
    const forgotten = forgetNavigationObject(prefs, 'p1', device(1));
    expect(forgotten.recentObjects).toEqual({});
    expect(forgotten.favoriteObjects).toEqual({});
    expect(pruneNavigationPrefs(prefs, ['p1', 'p2'])).toBe(prefs);
    const pruned = pruneNavigationPrefs(prefs, new Set(['p1']));
    expect(pruned.recentProjects).toEqual([]);
    expect(pruned.favoriteProjects).toEqual([]);
    expect(pruned.recentObjects.p1).toHaveLength(1);
  });

  it.each([
    ['not json', emptyNavigationPrefs()],
    [JSON.stringify({ v: 2, favoriteProjects: ['p'] }), emptyNavigationPrefs()],
    [
      { v: 1, recentProjects: [{ id: 'a', at: 'x' }, { id: 'a', at: 5 }, { id: '' }], favoriteProjects: ['f', 'f', 3], recentObjects: { p: [{ type: 'planet', id: 'x' }, device(1)] } },
      { v: 1, recentProjects: [{ id: 'a', at: 0 }], recentObjects: { p: [device(1)] }, favoriteProjects: ['f'], favoriteObjects: {} },
    ],
  ])('parses %j', (input, expected) => {
    expect(parseNavigationPrefs(input)).toEqual(expected);
  });
});

describe('navigation preference store', () => {
  afterEach(() => {
    setNavigationPrefsOwner(null);
    localStorage.clear();
  });

  it('does nothing signed out, and keeps each account apart', () => {
    updateNavigationPrefs((p) => toggleFavoriteProject(p, 'p1'));
    expect(getNavigationPrefs().favoriteProjects).toEqual([]);
    expect(localStorage.length).toBe(0);
    setNavigationPrefsOwner('user-a');
    updateNavigationPrefs((p) => toggleFavoriteProject(p, 'p1'));
    expect(JSON.parse(localStorage.getItem('quorl-navigation-prefs:user-a')!).favoriteProjects).toEqual(['p1']);
    setNavigationPrefsOwner('user-b');
    expect(getNavigationPrefs().favoriteProjects).toEqual([]);
  });

  it('reads again when another window changes the stored prefs', () => {
    const remove = installNavigationPrefsSync(window);
    setNavigationPrefsOwner('user-a');
    expect(getNavigationPrefs().favoriteProjects).toEqual([]);
    localStorage.setItem('quorl-navigation-prefs:user-a', JSON.stringify({ v: 1, favoriteProjects: ['p9'] }));
    window.dispatchEvent(new StorageEvent('storage', { key: 'quorl-navigation-prefs:user-a' }));
    expect(getNavigationPrefs().favoriteProjects).toEqual(['p9']);
    remove();
  });
});
