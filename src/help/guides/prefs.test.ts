import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { HELP_GUIDES_KEY, dismissGuide, getGuidePrefs, guideSaveFailed, parseGuidePrefs, resetGuidePrefsCache, resetGuides, setGuidesEnabled, subscribeGuidePrefs, updateGuidePrefs } from './prefs';
import { findGuide, FIRST_USE_GUIDES } from './guides';

const ids = (n: number, prefix = 'g') => Array.from({ length: n }, (_, i) => `${prefix}${i}`);

describe('reading the stored guide choices', () => {
  it.each([
    ['nothing stored', null, { v: 1, enabled: true, dismissed: [] }],
    ['text that is not JSON', '{oops', { v: 1, enabled: true, dismissed: [] }],
    ['a list', '[1]', { v: 1, enabled: true, dismissed: [] }],
    ['another version', JSON.stringify({ v: 2, enabled: false, dismissed: ['rack'] }), { v: 1, enabled: true, dismissed: [] }],
    ['enabled as anything but false', JSON.stringify({ v: 1, enabled: 0, dismissed: 'rack' }), { v: 1, enabled: true, dismissed: [] }],
    ['enabled false', JSON.stringify({ v: 1, enabled: false }), { v: 1, enabled: false, dismissed: [] }],
    ['repeats, empty, too long and non-text ids', JSON.stringify({ v: 1, dismissed: ['rack', '', 'x'.repeat(61), 'x'.repeat(60), 7, 'rack'] }), { v: 1, enabled: true, dismissed: ['rack', 'x'.repeat(60)] }],
    ['150 ids', JSON.stringify({ v: 1, dismissed: ids(150) }), { v: 1, enabled: true, dismissed: ids(100) }],
  ])('%s', (_, raw, expected) => expect(parseGuidePrefs(raw)).toEqual(expected));
});

describe('changing the guide choices', () => {
  beforeEach(() => {
    localStorage.clear();
    resetGuidePrefsCache();
  });
  afterEach(() => vi.restoreAllMocks());

  it('dismisses once, and a reset writes nothing when there is nothing to undo', () => {
    updateGuidePrefs(dismissGuide('rack'));
    updateGuidePrefs(dismissGuide('rack'));
    expect(JSON.parse(localStorage.getItem(HELP_GUIDES_KEY)!)).toEqual({ v: 1, enabled: true, dismissed: ['rack'] });
    updateGuidePrefs(resetGuides);
    expect(getGuidePrefs()).toEqual({ v: 1, enabled: true, dismissed: [] });
    const write = vi.spyOn(Storage.prototype, 'setItem');
    updateGuidePrefs(resetGuides);
    expect(write).not.toHaveBeenCalled();
  });

  it('keeps another window’s change when it writes its own', () => {
    updateGuidePrefs(dismissGuide('rack'));
    localStorage.setItem(HELP_GUIDES_KEY, JSON.stringify({ v: 1, enabled: true, dismissed: ['rack', 'network'] }));
    updateGuidePrefs(setGuidesEnabled(false));
    expect(parseGuidePrefs(localStorage.getItem(HELP_GUIDES_KEY))).toEqual({ v: 1, enabled: false, dismissed: ['rack', 'network'] });
  });

  it('follows a storage event of another window, and of all keys cleared', () => {
    const heard = vi.fn();
    const stop = subscribeGuidePrefs(heard);
    expect(getGuidePrefs().enabled).toBe(true);
    localStorage.setItem(HELP_GUIDES_KEY, JSON.stringify({ v: 1, enabled: false, dismissed: [] }));
    window.dispatchEvent(new StorageEvent('storage', { key: HELP_GUIDES_KEY }));
    expect(getGuidePrefs().enabled).toBe(false);
    localStorage.clear();
    window.dispatchEvent(new StorageEvent('storage', { key: null }));
    expect(getGuidePrefs().enabled).toBe(true);
    window.dispatchEvent(new StorageEvent('storage', { key: 'quorl-other' }));
    expect(heard).toHaveBeenCalledTimes(2);
    stop();
  });

  it('holds the choice for the session and flags a failed save until the next one succeeds', () => {
    const write = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    updateGuidePrefs(dismissGuide('rack'));
    expect(guideSaveFailed()).toBe(true);
    expect(getGuidePrefs().dismissed).toEqual(['rack']);
    write.mockRestore();
    updateGuidePrefs(dismissGuide('network'));
    expect(guideSaveFailed()).toBe(false);
  });
});

describe('the guide list', () => {
  it('has fourteen guides, found by their screen', () => {
    expect(FIRST_USE_GUIDES).toHaveLength(14);
    expect(findGuide('dashboard', 'library')?.id).toBe('library');
    expect(findGuide('project', 'rack')?.steps[0]).toBe('rack.create-rack');
    expect(findGuide('project', 'projects')).toBeNull();
    expect(findGuide('dashboard', 'preferences')).toBeNull();
  });
});
