import { inject } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';

// The endpoint the web build was made with; requests to it go to the backend of this run.
const BUILT_BACKEND = new URL(process.env.VITE_QUORL_CLOUD_URL ?? 'http://127.0.0.1:54321').origin;

export const PASSWORD = 'e2e-secret-1';
export const uniqueEmail = (label: string) => `${label}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}@quorl.test`;

type ContextOptions = { viewport?: { width: number; height: number }; acceptDownloads?: boolean };

/** A new profile whose backend requests go to this run's backend, wherever the build points. */
export async function newRunContext(browser: Browser, options: ContextOptions = {}): Promise<BrowserContext> {
  const context = await browser.newContext(options);
  const backend = inject('backendUrl');
  const actual = backend ? new URL(backend).origin : BUILT_BACKEND;
  if (actual !== BUILT_BACKEND) {
    await context.route(`${BUILT_BACKEND}/**`, (route) => route.continue({ url: actual + route.request().url().slice(BUILT_BACKEND.length) }));
  }
  return context;
}

/** A new profile on the page of this run. */
export async function freshPage(browser: Browser, options: ContextOptions = {}): Promise<{ context: BrowserContext; page: Page }> {
  const context = await newRunContext(browser, options);
  const page = await context.newPage();
  await page.goto(inject('webUrl'));
  return { context, page };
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
