import { afterEach, describe, expect, it } from 'vitest';
import { isGuideBlocked, shouldShowGuide } from './blocked';

function screenOf(compact: boolean) {
  window.matchMedia = ((query: string) => ({ matches: compact, media: query, addEventListener() {}, removeEventListener() {} })) as unknown as typeof window.matchMedia;
}
const add = (html: string) => document.body.insertAdjacentHTML('beforeend', html);

describe('what holds a guide back', () => {
  afterEach(() => {
    document.body.innerHTML = '';
  });

  it.each([
    ['nothing on the page', '', false, false],
    ['an open dialog', '<div role="dialog"></div>', false, true],
    ['an alert dialog', '<div role="alertdialog"></div>', false, true],
    ['a modal marked only by aria-modal', '<div aria-modal="true"></div>', false, true],
    ['a full-screen overlay', '<div class="fixed inset-0"></div>', false, true],
    ['a full-screen overlay that lets clicks through', '<div class="fixed inset-0 pointer-events-none"></div>', false, false],
    ['a lifted panel on a wide screen', '<div class="phone-lift"></div>', false, false],
    ['a lifted panel on a phone', '<div class="phone-lift"></div>', true, true],
    ['the guide card itself on a phone', '<section class="phone-lift help-guide"></section>', true, false],
  ])('%s', (_, html, compact, blocked) => {
    screenOf(compact);
    add(html);
    expect(isGuideBlocked()).toBe(blocked);
  });

  it('shows a guide only when set, enabled, not dismissed and not seen', () => {
    const prefs = { v: 1 as const, enabled: true, dismissed: ['rack'] };
    expect(shouldShowGuide('network', prefs, new Set())).toBe(true);
    expect(shouldShowGuide('', prefs, new Set())).toBe(false);
    expect(shouldShowGuide('rack', prefs, new Set())).toBe(false);
    expect(shouldShowGuide('network', prefs, new Set(['network']))).toBe(false);
    expect(shouldShowGuide('network', { ...prefs, enabled: false }, new Set())).toBe(false);
  });
});
