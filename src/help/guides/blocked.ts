// A guide never covers a dialog, nor, on a phone, a panel lifted over the screen.
import type { HelpGuidePrefs } from './prefs';

const OPEN_DIALOG = '[role="dialog"], [role="alertdialog"], [aria-modal="true"], .fixed.inset-0:not(.pointer-events-none)';
export const COMPACT_SCREEN_QUERY = 'screen and (max-width: 640px), screen and (max-height: 500px) and (pointer: coarse)';
const LIFTED_PANEL = '.phone-lift:not(.help-guide)';

export function isCompactScreen(win: Window = window): boolean {
  return typeof win.matchMedia === 'function' && win.matchMedia(COMPACT_SCREEN_QUERY).matches;
}

export const isLiftedPanelShowing = (doc: Document = document): boolean => isCompactScreen(doc.defaultView ?? window) && doc.querySelector(LIFTED_PANEL) !== null;

export function isGuideBlocked(doc: Document = document): boolean {
  return doc.querySelector(OPEN_DIALOG) !== null || isLiftedPanelShowing(doc);
}

export function shouldShowGuide(id: string | null | undefined, prefs: HelpGuidePrefs, session: ReadonlySet<string>): boolean {
  return !!id && prefs.enabled && !prefs.dismissed.includes(id) && !session.has(id);
}
