import fs from 'node:fs';
import path from 'node:path';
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

  it('forms answer with their own texts, and a password longer than 72 bytes is refused on the page', async () => {
    const { context, page } = await freshPage();
    await page.locator('form[data-mode="login"] button[type="submit"]').click();
    expect(await page.getByRole('alert').textContent()).toBe('Indirizzo email non valido.');
    await page.getByRole('button', { name: 'Crea account' }).click();
    await page.getByLabel('Email').fill(uniqueEmail('long'));
    await page.getByLabel('Password', { exact: true }).fill('x'.repeat(5000));
    await page.getByLabel('Conferma password').fill('x'.repeat(5000));
    await page.locator('[data-role="signup-age"]').check();
    await page.locator('[data-role="terms-accept"]').check();
    await page.locator('form[data-mode="signup"] button[type="submit"]').click();
    await page.getByText('Password troppo lunga — al massimo 72 caratteri (le lettere accentate contano doppio).').waitFor();
    expect(await page.getByTestId('app-root').count()).toBe(0);
    await context.close();
  });

  it('a reset link followed a second time says on the page that it was used', async () => {
    const first = await freshPage();
    const email = uniqueEmail('reset');
    await signUp(first.page, email);
    await first.page.getByTestId('app-root').waitFor();
    await first.context.close();

    const { context, page } = await freshPage();
    await page.getByRole('button', { name: 'Password dimenticata?' }).click();
    await page.getByLabel('Email').fill(email);
    await page.locator('form[data-mode="forgot"] button[type="submit"]').click();
    await page.getByText('Se l’indirizzo è registrato, riceverai un’email con le istruzioni per reimpostare la password.').waitFor();
    const link = mailedLink(email);
    await page.goto(link);
    await page.locator('form[data-mode="new-password"]').waitFor();
    await context.close();

    const again = await freshPage();
    await again.page.goto(link);
    const alert = again.page.getByRole('alert');
    await alert.waitFor();
    expect(await alert.textContent()).toBe('Il link dell’email non è più valido: è già stato usato o è scaduto. Chiedine uno nuovo.');
    expect(new URL(again.page.url()).hash).toBe('');
    await again.context.close();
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

/** The link of the newest reset mail to an address, from the outbox of this run's backend. */
function mailedLink(email: string): string {
  const outbox = path.join(inject('dataDir'), 'backend', 'outbox');
  const mails = fs
    .readdirSync(outbox)
    .filter((name) => name.endsWith('.json'))
    .sort()
    .map((name) => JSON.parse(fs.readFileSync(path.join(outbox, name), 'utf8')) as { to: string; kind: string; link: string })
    .filter((mail) => mail.to === email && mail.kind === 'recovery');
  if (mails.length === 0) throw new Error(`no reset mail to ${email} in ${outbox}`);
  return mails.at(-1)!.link;
}
