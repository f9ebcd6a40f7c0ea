import type { Locator } from 'playwright-core';

/**
 * Whether the user sees the element at its centre, not covered by anything painted over it.
 * A modal dialog turns pointer events off on everything behind it, which hides a covering layer
 * from hit tests (and from Playwright's clicks); the check turns them back on for its one look.
 */
export function shownOnTop(target: Locator): Promise<boolean> {
  return target.evaluate((el) => {
    const body = document.body;
    const kept = body.style.pointerEvents;
    body.style.pointerEvents = 'auto';
    try {
      const box = el.getBoundingClientRect();
      const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
      return hit !== null && el.contains(hit);
    } finally {
      body.style.pointerEvents = kept;
    }
  });
}
