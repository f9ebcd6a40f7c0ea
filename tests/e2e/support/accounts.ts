import type { Browser, BrowserContext, Page } from 'playwright-core';

// What a page of a run needs without the test runner (benchmarks use it too): a profile whose
// backend and file service requests reach the run's own, and signing up or in as a user does.

/** The endpoints the web build was made with; requests to them go to the backend of the run. */
export const BUILT_BACKEND = new URL(process.env.VITE_QUORL_CLOUD_URL ?? 'http://127.0.0.1:54321').origin;
const BUILT_FILES = new URL(process.env.VITE_QUORL_FILE_SERVICE_URL ?? 'http://127.0.0.1:54331').origin;

export const PASSWORD = 'e2e-secret-1';
export const uniqueEmail = (label: string) => `${label}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}@quorl.test`;

export type ContextOptions = { viewport?: { width: number; height: number }; acceptDownloads?: boolean };

/** The addresses a run printed; null keeps the built one. */
export type RunEndpoints = { backendUrl: string | null; filesUrl?: string | null };

/** Sends the context's requests for `built` to `actualUrl` instead. */
async function reroute(context: BrowserContext, built: string, actualUrl: string | null | undefined) {
  const actual = actualUrl ? new URL(actualUrl).origin : built;
  if (actual === built) return;
  await context.route(`${built}/**`, (route) => route.continue({ url: actual + route.request().url().slice(built.length) }));
}

/**
 * A new profile whose backend and file service requests go to the run's own, wherever the build
 * points. The file service hands out object storage addresses of the run itself.
 */
export async function contextForRun(browser: Browser, run: RunEndpoints, options: ContextOptions = {}): Promise<BrowserContext> {
  const context = await browser.newContext(options);
  await reroute(context, BUILT_BACKEND, run.backendUrl);
  await reroute(context, BUILT_FILES, run.filesUrl);
  return context;
}

/** A new profile whose backend requests go to the given backend, wherever the build points. */
export function contextForBackend(browser: Browser, backendUrl: string | null, options: ContextOptions = {}): Promise<BrowserContext> {
  return contextForRun(browser, { backendUrl }, options);
}

export async function signUp(page: Page, email: string) {
  await page.getByRole('button', { name: 'Crea account' }).click();
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password', { exact: true }).fill(PASSWORD);
  await page.getByLabel('Conferma password').fill(PASSWORD);
  await page.locator('[data-role="signup-age"]').check();
  const terms = page.locator('[data-role="terms-accept"]');
  if (await terms.count()) await terms.check();
  await page.locator('form[data-mode="signup"] button[type="submit"]').click();
}

export async function signIn(page: Page, email: string, password: string) {
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password', { exact: true }).fill(password);
  await page.locator('form[data-mode="login"] button[type="submit"]').click();
}
