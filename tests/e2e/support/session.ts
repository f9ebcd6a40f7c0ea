import { inject } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { fillSignUpForm } from './signUpForm.mjs';

// The endpoints the web build was made with; requests to them go to the backend of this run.
const BUILT_BACKEND = new URL(process.env.VITE_QUORL_CLOUD_URL ?? 'http://127.0.0.1:54321').origin;
const BUILT_FILES = new URL(process.env.VITE_QUORL_FILE_SERVICE_URL ?? 'http://127.0.0.1:54331').origin;

export const PASSWORD = 'e2e-secret-1';
export const uniqueEmail = (label: string) => `${label}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}@quorl.test`;

type ContextOptions = { viewport?: { width: number; height: number }; acceptDownloads?: boolean };

/** Sends the context's requests for `built` to `actual` instead. */
async function reroute(context: BrowserContext, built: string, actualUrl: string | null) {
  const actual = actualUrl ? new URL(actualUrl).origin : built;
  if (actual === built) return;
  await context.route(`${built}/**`, (route) => route.continue({ url: actual + route.request().url().slice(built.length) }));
}

/**
 * A new profile whose backend and file service requests go to this run's backend, wherever the
 * build points. The file service hands out object storage addresses of this run itself.
 */
export async function newRunContext(browser: Browser, options: ContextOptions = {}): Promise<BrowserContext> {
  const context = await browser.newContext(options);
  await reroute(context, BUILT_BACKEND, inject('backendUrl'));
  await reroute(context, BUILT_FILES, inject('filesUrl'));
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
  await fillSignUpForm(page, email, PASSWORD);
}

export async function signIn(page: Page, email: string, password: string) {
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password', { exact: true }).fill(password);
  await page.locator('form[data-mode="login"] button[type="submit"]').click();
}
