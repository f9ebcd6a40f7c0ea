import { inject } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { contextForRun, type ContextOptions } from './accounts';

export { backendLinkOf, PASSWORD, signIn, signUp, uniqueEmail } from './accounts';

/** A new profile for the page of this run, whose backend line a test can cut. */
export function newRunContext(browser: Browser, options: ContextOptions = {}): Promise<BrowserContext> {
  return contextForRun(browser, { backendUrl: inject('backendUrl'), filesUrl: inject('filesUrl') }, options);
}

/** A new profile on the page of this run. */
export async function freshPage(browser: Browser, options: ContextOptions = {}): Promise<{ context: BrowserContext; page: Page }> {
  const context = await newRunContext(browser, options);
  const page = await context.newPage();
  await page.goto(inject('webUrl'));
  return { context, page };
}
