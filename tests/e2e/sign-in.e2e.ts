import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage as freshPageOf, PASSWORD, signIn, signUp, uniqueEmail } from './support/session';

// Sign-in, sign-up and the terms gate against the local backend that `./run web` starts.
const backendUrl = inject('backendUrl');
if (backendUrl === null) {
  console.warn('sign-in end-to-end tests skipped: ./run web started no backend (cloud/bin/backend is not built)');
}

describe.skipIf(backendUrl === null)('sign-in and the terms gate in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const freshPage = () => freshPageOf(browser);

  it('a new user who accepts the terms while signing up reaches the application root', async () => {
    const { context, page } = await freshPage();
    await signUp(page, uniqueEmail('signup'));
    await page.getByTestId('app-root').waitFor();
    expect(await page.locator('[data-role="terms-gate"]').count()).toBe(0);
    await context.close();
  });

  it('an account without the current terms is held at the gate, can sign out, and accepts to reach the application', async () => {
    const { context, page } = await freshPage();
    // An account made before these terms existed: its sign-up carried no accepted version.
    await context.route('**/auth/v1/signup**', async (route) => {
      const body = route.request().postDataJSON() as { data?: Record<string, unknown> };
      if (body.data) delete body.data.accepted_terms_version;
      await route.fallback({ postData: JSON.stringify(body) });
    });
    const email = uniqueEmail('gate');
    await signUp(page, email);

    const gate = page.locator('[data-role="terms-gate"][data-mode="required"]');
    await gate.waitFor();
    expect(await page.getByTestId('app-root').count()).toBe(0);

    await page.locator('[data-role="terms-gate-sign-out"]').click();
    await page.locator('form[data-mode="login"]').waitFor();

    await signIn(page, email, PASSWORD);
    await gate.waitFor();
    const submit = page.locator('[data-role="terms-gate-submit"]');
    expect(await submit.isDisabled()).toBe(true);
    await page.locator('[data-role="terms-gate-accept"]').check();
    await page.locator('[data-role="age-declaration"]').check();
    await submit.click();
    await page.getByTestId('app-root').waitFor();
    expect(await page.locator('[data-role="terms-gate"]').count()).toBe(0);

    // The acceptance is the backend's record now: a new page goes straight in.
    const again = await context.newPage();
    await again.goto(inject('webUrl'));
    await again.locator('form[data-mode="login"]').waitFor();
    await signIn(again, email, PASSWORD);
    await again.getByTestId('app-root').waitFor();
    await context.close();
  });

  it('a wrong password shows the sign-in error text', async () => {
    const { context, page } = await freshPage();
    const email = uniqueEmail('wrong');
    await signUp(page, email);
    await page.getByTestId('app-root').waitFor();
    await context.close();

    const second = await freshPage();
    await signIn(second.page, email, 'not-the-password');
    const alert = second.page.getByRole('alert');
    await alert.waitFor();
    expect(await alert.textContent()).toBe('Email o password non corretti.');
    expect(await second.page.getByTestId('app-root').count()).toBe(0);
    await second.context.close();
  });
});
