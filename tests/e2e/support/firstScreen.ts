import type { Locator, Page } from 'playwright-core';

/** The first screen the page renders: the sign-in screen when signed out, else the application root. */
export function firstScreen(page: Page): Locator {
  return page.locator('[data-role="auth-screen"], [data-testid="app-root"]').first();
}
