import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import WebSocket from 'ws';
import { createClient } from '@supabase/supabase-js';
import { createDeviceLibraryService } from '../../src/library/sync/deviceLibraryService';
import { LibrarySyncEngine } from '../../src/library/sync/engine';
import type { LibraryEntry } from '../../src/library/sync/entries';
import { MemoryLibraryStorage, recordKeys, scopeRecordText, storagePrefix } from '../../src/library/sync/localRecords';
import type { CloudClient } from '../../src/storage/cloud/client';
import { launchBrowser } from './support/browser';
import { freshPage, PASSWORD, signUp, uniqueEmail } from './support/session';

// The device library of one account on two devices: a laptop (the page of `./run web`) and a
// desktop (the same library engine under Node, through the same backend). Edits made on both
// while apart reach the laptop's conflicts panel in the open project, where the user chooses, and
// the choice reaches the desktop. A second window of the laptop follows the choice.
const backendUrl = inject('backendUrl');
const publishableKey = inject('publishableKey');

describe.skipIf(backendUrl === null || publishableKey === null)('the device library between two devices', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  /** The desktop: the library engine of the same account, through its own signed-in client. */
  async function desktopOf(email: string) {
    const client = createClient(backendUrl!, publishableKey!, {
      auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
      realtime: { transport: WebSocket as never },
    });
    const { data, error } = await client.auth.signInWithPassword({ email, password: PASSWORD });
    if (error || !data.user) throw new Error(`the desktop could not sign in: ${error?.message}`);
    const transport = createDeviceLibraryService(client as unknown as CloudClient);
    const engine = new LibrarySyncEngine({ owner: data.user.id, storage: new MemoryLibraryStorage(), transport, onChange: () => undefined });
    const scope = `acct:${data.user.id}`;
    engine.setScope(scope);
    const synced = async () => {
      const result = await engine.sync();
      expect(result).toMatchObject({ settled: true });
    };
    await synced();
    return { userId: data.user.id, scope, engine, transport, synced };
  }

  async function createProject(page: Page, name: string) {
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill(name);
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
  }

  const panelToggle = (page: Page) => page.locator('[data-role="library-conflicts"] > button');

  it('edits made apart on two devices wait for a choice in the panel, and the choice reaches the other device', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    const email = uniqueEmail('library');
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const desktop = await desktopOf(email);

    // Two custom devices made on the desktop; the laptop pulls them when a project opens.
    desktop.engine.put('custom_device', 'mixer-x', { id: 'mixer-x', name: 'Mixer X', category: 'audio' });
    desktop.engine.put('custom_device', 'stagebox-y', { id: 'stagebox-y', name: 'Stagebox Y', category: 'audio' });
    await desktop.synced();
    const first = {
      mixer: (await desktop.transport.fetchEntry(desktop.scope, 'custom_device', 'mixer-x'))!,
      stagebox: (await desktop.transport.fetchEntry(desktop.scope, 'custom_device', 'stagebox-y'))!,
    };
    await createProject(page, 'Palco');
    expect(await panelToggle(page).count()).toBe(0);

    // Meanwhile the desktop renames the mixer and deletes the stagebox, while the laptop, offline,
    // changed both. The laptop's changes are what its earlier session left in local storage.
    desktop.engine.put('custom_device', 'mixer-x', { id: 'mixer-x', name: 'Mixer X (sala)', category: 'audio' });
    desktop.engine.remove('custom_device', 'stagebox-y');
    await desktop.synced();
    const edited = (id: string, name: string, base: { data: Record<string, unknown>; token: string | null }): LibraryEntry => ({
      kind: 'custom_device',
      id,
      state: 'modified',
      data: { id, name, category: 'audio' },
      token: base.token,
      base,
      conflict: null,
      at: Date.now(),
      origin: 'edit',
    });
    const keys = recordKeys(storagePrefix(desktop.userId));
    const laptopRecord = scopeRecordText(desktop.scope, [edited('mixer-x', 'Mixer X (palco)', first.mixer), edited('stagebox-y', 'Stagebox Y (palco)', first.stagebox)], new Map());
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [keys.scope(desktop.scope), laptopRecord] as const);
    await page.reload();

    const projectButton = page.getByRole('button', { name: 'Palco', exact: true });
    if (await projectButton.isVisible().catch(() => false)) await projectButton.click();
    else if (!(await page.getByTitle('Cronologia', { exact: true }).isVisible().catch(() => false))) {
      await page.getByRole('heading', { name: 'Progetti' }).waitFor();
      await projectButton.click();
    }
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
    await expect.poll(() => panelToggle(page).textContent(), { timeout: 15_000 }).toBe('Libreria dispositivi: 2 elementi richiedono una scelta');

    // A second window of the laptop, in another project, shows the same choices.
    const second = await context.newPage();
    await second.goto(inject('webUrl'));
    await second.getByRole('heading', { name: 'Progetti' }).waitFor();
    await createProject(second, 'Uffici');
    await expect.poll(() => panelToggle(second).textContent(), { timeout: 15_000 }).toBe('Libreria dispositivi: 2 elementi richiedono una scelta');

    // The panel floats clear of the navigation: its "Libreria" and theme buttons stay reachable
    // with the menu reduced, the panel closed or open.
    const reduce = page.getByRole('button', { name: 'Riduci il menu' });
    if ((await reduce.count()) > 0) await reduce.click();
    await page.getByRole('button', { name: 'Espandi il menu' }).waitFor();
    const navButtons = [page.locator('nav').getByTitle('Libreria dispositivi'), page.locator('nav .theme-toggle')];
    const panel = page.locator('[data-role="library-conflicts"]');
    const overlapsNavigation = async () => {
      const area = (await panel.boundingBox())!;
      const hits = await Promise.all(
        navButtons.map(async (button) => {
          const box = (await button.boundingBox())!;
          return box.x < area.x + area.width && area.x < box.x + box.width && box.y < area.y + area.height && area.y < box.y + box.height;
        }),
      );
      return hits;
    };
    expect(await overlapsNavigation()).toEqual([false, false]);
    await panelToggle(page).click();
    await panel.getByRole('heading', { name: 'Conflitti con il cloud' }).waitFor();
    expect(await overlapsNavigation()).toEqual([false, false]);
    await navButtons[0].click();
    await page.getByRole('heading', { name: 'Libreria dispositivi' }).waitFor();
    await page.getByRole('button', { name: '✕ Chiudi' }).click();
    const row = (id: string) => panel.locator('li', { has: page.locator('code', { hasText: id }) });
    await expect.poll(() => row('mixer-x').textContent()).toContain('Modificato qui e, in modo diverso, nel cloud.');
    await expect
      .poll(() => row('stagebox-y').textContent())
      .toContain('Modificato qui, ma nel cloud è stato eliminato o ripristinato all’originale.');
    expect(await row('mixer-x').getByRole('button').allTextContents()).toEqual(['Tieni la mia', 'Usa quella del cloud']);
    expect(await row('stagebox-y').getByRole('button').allTextContents()).toEqual(['Ripristina la mia', 'Lascia eliminata']);

    await row('mixer-x').getByRole('button', { name: 'Tieni la mia' }).click();
    await expect.poll(() => panelToggle(page).textContent()).toBe('Libreria dispositivi: 1 elemento richiede una scelta');
    await expect.poll(() => panelToggle(second).textContent(), { timeout: 15_000 }).toBe('Libreria dispositivi: 1 elemento richiede una scelta');
    await row('stagebox-y').getByRole('button', { name: 'Ripristina la mia' }).click();
    await expect.poll(() => panelToggle(page).count()).toBe(0);
    await expect.poll(() => panelToggle(second).count(), { timeout: 15_000 }).toBe(0);

    // The desktop gets the kept edit and the restored stagebox, which the cloud re-created over its deletion.
    await expect
      .poll(
        async () => {
          await desktop.synced();
          return [desktop.engine.get('custom_device', 'mixer-x')?.name, desktop.engine.get('custom_device', 'stagebox-y')?.name];
        },
        { timeout: 20_000 },
      )
      .toEqual(['Mixer X (palco)', 'Stagebox Y (palco)']);
    await context.close();
  }, 150_000);
});
