import type { Browser, BrowserContext, Page } from 'playwright-core';

// What a page of a run needs without the test runner (benchmarks use it too): a profile whose
// backend requests reach the run's backend, and signing up or in as a user does.

/** The endpoint the web build was made with; requests to it go to the backend of the run. */
const BUILT_BACKEND = new URL(process.env.VITE_QUORL_CLOUD_URL ?? 'http://127.0.0.1:54321').origin;

export const PASSWORD = 'e2e-secret-1';
export const uniqueEmail = (label: string) => `${label}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}@quorl.test`;

export type ContextOptions = { viewport?: { width: number; height: number }; acceptDownloads?: boolean; hasTouch?: boolean };

/** A new profile whose backend requests go to the given backend, wherever the build points. */
export async function contextForBackend(browser: Browser, backendUrl: string | null, options: ContextOptions = {}): Promise<BrowserContext> {
  const context = await browser.newContext(options);
  const actual = backendUrl ? new URL(backendUrl).origin : BUILT_BACKEND;
  if (actual !== BUILT_BACKEND) {
    await context.route(`${BUILT_BACKEND}/**`, (route) => route.continue({ url: actual + route.request().url().slice(BUILT_BACKEND.length) }));
  }
  return context;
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
