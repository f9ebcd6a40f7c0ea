import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { HELP_AREAS } from '../../src/help/catalogue';

// The area table, and the whole catalogue a user must find in the index: a fixed figure, so a map
// that stops loading or loses features fails here rather than lowering the expectation with it.
const HELP_AREA_IDS = HELP_AREAS.map((area) => area.id);
const CATALOGUE_FEATURES = 323;

// The first-use guides as a new user meets them in `./run web`: the start page's and a project
// view's card, its steps, the session and device memory of closing and dismissing, the review in
// Preferences, and a card that waits for the search palette to close. The page's clock is faked
// only where the walk must show that nothing appears, so every check has run before the walk
// looks; a card that should not be there then has seconds to load its steps and be seen.
describe.skipIf(inject('backendUrl') === null)('the first-use guides in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const card = (page: Page) => page.getByRole('region', { name: 'Guida di primo utilizzo' });
  const stepLine = (page: Page, text: string) => card(page).getByText(text, { exact: true });
  const view = (page: Page, name: string) => page.locator('nav, aside').getByRole('button', { name, exact: true });
  const storedChoice = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('quorl-help-guides') ?? 'null'));

  /** Stops the page's timers, does what is asked, runs the clock on by `ms` and lets time flow again. */
  async function withStoppedClock(page: Page, ms: number, during: () => Promise<void>) {
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 50);
    await during();
    await page.clock.runFor(ms);
  }

  /** After the clock has run past every check, a card would be on its way: give its steps time to load. */
  async function expectNoCard(page: Page) {
    await expect(card(page).waitFor({ timeout: 3_000 })).rejects.toThrow();
  }

  async function openProject(page: Page, name: string) {
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name, exact: true }).click();
    await view(page, 'System Schematic').waitFor();
  }

  async function closeCard(page: Page) {
    await card(page).getByRole('button', { name: 'Chiudi' }).click();
    await card(page).waitFor({ state: 'detached' });
  }

  it('greets each screen once a session, until dismissed or reviewed, and waits for the palette', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 }, firstUseGuides: true });
    await page.clock.install();
    await page.reload();
    await signUp(page, uniqueEmail('guides'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();

    // The start page's own guide, then the project's first view.
    await stepLine(page, 'Passo 1 di 4').waitFor();
    await closeCard(page);
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Sala guide');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await stepLine(page, 'Passo 1 di 5').waitFor();
    await closeCard(page);

    // The schematic's five steps, forward and back, then done.
    await view(page, 'System Schematic').click();
    await stepLine(page, 'Passo 1 di 5').waitFor();
    expect(await card(page).textContent()).toContain('Aggiungere un dispositivo dalla libreria');
    for (let step = 2; step <= 5; step++) {
      await card(page).getByRole('button', { name: 'Avanti' }).click();
      await stepLine(page, `Passo ${step} di 5`).waitFor();
    }
    await card(page).getByRole('button', { name: 'Indietro' }).click();
    await stepLine(page, 'Passo 4 di 5').waitFor();
    await card(page).getByRole('button', { name: 'Avanti' }).click();
    await card(page).getByRole('button', { name: 'Fine' }).click();
    await card(page).waitFor({ state: 'detached' });

    // Back on the view in the same session: nothing, however long the user stays.
    await view(page, 'Project Overview').click();
    await withStoppedClock(page, 10_000, () => view(page, 'System Schematic').click());
    await expectNoCard(page);
    await page.clock.resume();

    // A new session greets again; "Non mostrare più" is remembered on the device.
    await page.reload();
    await stepLine(page, 'Passo 1 di 4').waitFor();
    await closeCard(page);
    await openProject(page, 'Sala guide');
    await stepLine(page, 'Passo 1 di 5').waitFor();
    await closeCard(page);
    await view(page, 'System Schematic').click();
    await stepLine(page, 'Passo 1 di 5').waitFor();
    await card(page).getByRole('button', { name: 'Non mostrare più' }).click();
    await card(page).waitFor({ state: 'detached' });
    expect(await storedChoice(page)).toEqual({ v: 1, enabled: true, dismissed: ['schematic'] });

    await page.reload();
    await stepLine(page, 'Passo 1 di 4').waitFor();
    await closeCard(page);
    await openProject(page, 'Sala guide');
    await stepLine(page, 'Passo 1 di 5').waitFor();
    await closeCard(page);
    await withStoppedClock(page, 10_000, () => view(page, 'System Schematic').click());
    await expectNoCard(page);
    await page.clock.resume();

    // Preferences bring every guide back at once, in this very session.
    await page.getByRole('button', { name: 'Progetti', exact: true }).first().click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: /^Account: / }).click();
    await page.getByRole('menuitem', { name: 'Preferenze' }).click();
    await page.getByRole('heading', { name: 'Guide di primo utilizzo' }).waitFor();
    await page.getByRole('button', { name: 'Rivedi tutte le guide' }).click();
    await page.getByText('Le guide ricompariranno la prossima volta che apri ogni parte di Quorl.').waitFor();
    expect(await storedChoice(page)).toEqual({ v: 1, enabled: true, dismissed: [] });
    await page.getByRole('button', { name: 'Progetti', exact: true }).first().click();
    await stepLine(page, 'Passo 1 di 4').waitFor();
    await closeCard(page);
    await openProject(page, 'Sala guide');
    await stepLine(page, 'Passo 1 di 5').waitFor();
    await closeCard(page);
    await view(page, 'System Schematic').click();
    await stepLine(page, 'Passo 1 di 5').waitFor();
    await closeCard(page);

    // Arriving with the search palette open: the card waits until it closes.
    await withStoppedClock(page, 10_000, async () => {
      await view(page, 'Cable Schedule').click();
      await page.keyboard.press('Control+k');
      await page.getByRole('dialog', { name: 'Cerca e comandi' }).waitFor();
    });
    await expectNoCard(page);
    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: 'Cerca e comandi' }).waitFor({ state: 'detached' });
    await page.clock.runFor(1_000);
    await stepLine(page, 'Passo 1 di 4').waitFor();
    expect(await card(page).textContent()).toContain('Consultare la tabella dei cavi');
    await page.clock.resume();
    await context.close();
  });

  it('reaches the help index from the support page, by the start page and by About', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('support'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();

    await view(page, 'Supporto').click();
    await page.getByRole('heading', { name: 'Supporto', level: 1 }).waitFor();
    await page.getByRole('tab', { name: 'Documentazione' }).click();
    const index = page.getByRole('region', { name: 'Funzioni di Quorl' });
    await index.locator('[data-role="help-area"]').first().waitFor();
    // Every area in the catalogue's order, each with every feature its map lists.
    const areas = await index.locator('[data-role="help-area"]').evaluateAll((groups) => groups.map((group) => (group as HTMLElement).dataset.area));
    expect(areas).toEqual(HELP_AREA_IDS);
    expect(await index.locator('[data-role="help-feature"]').count()).toBe(CATALOGUE_FEATURES);
    expect(await index.locator('[data-area="proposals"] summary').textContent()).toContain('Solo progetti cloud');
    const firstArea = index.locator('[data-role="help-area"]').first();
    await firstArea.locator('summary').click();
    await firstArea.locator('[data-role="help-feature"]').first().waitFor();

    // About leads back to the page, and the page to About.
    await page.getByRole('button', { name: 'Informazioni su Quorl' }).click();
    await page.getByRole('heading', { name: 'Quorl', level: 1 }).waitFor();
    await page.getByRole('navigation', { name: 'Collegamenti' }).getByRole('button', { name: 'Supporto' }).click();
    await page.getByRole('heading', { name: 'Supporto', level: 1 }).waitFor();
    await context.close();
  });

  it('answers "Ask Quorl" from the search palette and from the support page, and takes the user to a screen', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('assistant'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const assistant = page.getByRole('dialog', { name: 'Chiedi a Quorl' });
    const rootInert = () => page.evaluate(() => document.getElementById('root')!.inert);

    await page.keyboard.press('Control+k');
    const palette = page.getByRole('dialog', { name: 'Cerca e comandi' });
    await palette.getByRole('searchbox', { name: 'Cerca' }).fill('esportare un pdf');
    await palette.locator('[data-group="assistant"] [data-result="assistant:ask"] button', { hasText: 'Chiedi a Quorl' }).click();
    await assistant.waitFor();
    expect(await assistant.getByRole('textbox').inputValue()).toBe('esportare un pdf');
    expect(await rootInert()).toBe(true);
    // The palette's own shortcut does nothing while the assistant is open.
    await page.keyboard.press('Control+k');
    expect(await palette.count()).toBe(0);
    await assistant.getByRole('button', { name: 'Cerca' }).click();
    await assistant.locator('[data-role="assistant-result"]').first().waitFor();
    expect(await assistant.textContent()).toContain('Apri prima un progetto: questa funzione si trova dentro un progetto.');

    // Closed and asked again with the same question, the dialog starts afresh: no earlier results.
    await page.keyboard.press('Escape');
    await assistant.waitFor({ state: 'detached' });
    await page.keyboard.press('Control+k');
    await palette.getByRole('searchbox', { name: 'Cerca' }).fill('esportare un pdf');
    await palette.locator('[data-group="assistant"] [data-result="assistant:ask"] button', { hasText: 'Chiedi a Quorl' }).click();
    await assistant.waitFor();
    expect(await assistant.getByRole('textbox').inputValue()).toBe('esportare un pdf');
    expect(await assistant.locator('[data-role="assistant-result"]').count()).toBe(0);

    // A start-page feature opens its screen, and the page is usable again.
    await assistant.getByRole('textbox').fill('cambiare la lingua');
    await assistant.getByRole('textbox').press('Enter');
    const language = assistant.locator('[data-feature="preferences.language"]');
    await language.getByRole('button', { name: 'Vai alla schermata' }).click();
    await assistant.waitFor({ state: 'detached' });
    await page.getByRole('heading', { name: 'Guide di primo utilizzo' }).waitFor();
    expect(await rootInert()).toBe(false);

    // From the support page the assistant opens with no question; Escape gives the page back.
    await view(page, 'Supporto').click();
    await page.getByRole('tab', { name: 'Documentazione' }).click();
    await page.getByRole('button', { name: 'Chiedi a Quorl' }).click();
    await assistant.waitFor();
    expect(await assistant.getByRole('textbox').inputValue()).toBe('');
    expect(await assistant.getByRole('button', { name: 'Cerca' }).isDisabled()).toBe(true);
    await page.keyboard.press('Escape');
    await assistant.waitFor({ state: 'detached' });
    expect(await rootInert()).toBe(false);

    // "Chiedi aiuto" copies the question, unsent, into the help form.
    await page.keyboard.press('Control+k');
    await palette.getByRole('searchbox', { name: 'Cerca' }).fill('esportare un pdf');
    await palette.locator('[data-group="assistant"] [data-result="assistant:ask"] button', { hasText: 'Chiedi a Quorl' }).click();
    await assistant.getByRole('button', { name: 'Cerca' }).click();
    await assistant.getByRole('button', { name: 'Chiedi aiuto' }).click();
    await assistant.waitFor({ state: 'detached' });
    const helpPanel = page.getByRole('tabpanel', { name: 'Chiedi aiuto' });
    await helpPanel.getByText('Domanda copiata dall’assistente: controlla il testo prima di inviare. Non è stato inviato nulla e la diagnostica è disattivata.').waitFor();
    expect(await helpPanel.getByLabel('Di cosa hai bisogno?').inputValue()).toBe('esportare un pdf');

    // Inside a project the palette offers it too; a project view opens, a start-page feature is explained.
    await view(page, 'Progetti').click();
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Sala assistente');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.locator('main[data-view]').waitFor();
    await page.keyboard.press('Control+k');
    await palette.getByRole('searchbox', { name: 'Cerca' }).fill('tabella dei cavi');
    await palette.locator('[data-group="assistant"] [data-result="assistant:ask"] button', { hasText: 'Chiedi a Quorl' }).click();
    await assistant.getByRole('button', { name: 'Cerca' }).click();
    await assistant.locator('[data-feature="cableList.table"]').getByRole('button', { name: 'Vai alla schermata' }).click();
    await assistant.waitFor({ state: 'detached' });
    await page.locator('main[data-view="cableList"]').waitFor();
    await page.keyboard.press('Control+k');
    await palette.getByRole('searchbox', { name: 'Cerca' }).fill('cambiare la lingua');
    await palette.locator('[data-group="assistant"] [data-result="assistant:ask"] button', { hasText: 'Chiedi a Quorl' }).click();
    await assistant.getByRole('button', { name: 'Cerca' }).click();
    await assistant.locator('[data-feature="preferences.language"]').getByText('Da qui non si può aprire direttamente: segui le indicazioni sopra.').waitFor();
    await context.close();
  });

  it('keeps a help request that the server did not confirm, across a reload, and sends it again under one reference', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('request'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await view(page, 'Supporto').click();
    await page.getByRole('tab', { name: 'Chiedi aiuto' }).click();
    const panel = page.getByRole('tabpanel', { name: 'Chiedi aiuto' });
    await panel.getByRole('button', { name: 'Invia' }).click();
    await panel.getByText('Scrivi un titolo.').waitFor();
    await panel.getByLabel('Di cosa hai bisogno?').fill('Come si divide un cavo?');
    await panel.getByLabel('Descrivi la tua domanda').fill('Su tre destinazioni.');
    // The connection drops while the request is on its way.
    const procedure = '**/rest/v1/rpc/submit_support_report';
    await page.route(procedure, (route) => route.abort('connectionreset'));
    await panel.getByRole('button', { name: 'Invia' }).click();
    const status = panel.locator('[data-role="support-status"]');
    await status.waitFor();
    expect(await status.textContent()).toMatch(/^Non inviata — .+ La richiesta non risulta inviata; il testo è conservato su questo dispositivo\.$/);

    await page.reload();
    await view(page, 'Supporto').click();
    await page.getByRole('tab', { name: 'Chiedi aiuto' }).click();
    await panel.getByRole('button', { name: 'Riprova l’invio' }).waitFor();
    expect(await panel.getByLabel('Di cosa hai bisogno?').inputValue()).toBe('Come si divide un cavo?');

    await page.unroute(procedure);
    await panel.getByRole('button', { name: 'Riprova l’invio' }).click();
    const reference = panel.locator('[data-role="support-reference"]');
    await reference.waitFor();
    expect(await reference.textContent()).toMatch(/^QS-\d{8}-[0-9A-F]{8}$/);
    // The draft is gone once the server confirmed it: the form starts empty again.
    await panel.getByRole('button', { name: 'Nuova richiesta' }).click();
    expect(await panel.getByLabel('Di cosa hai bisogno?').inputValue()).toBe('');
    await context.close();
  });

  it('sends a problem report with the diagnostics it previewed, error messages cleaned', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('diagnostics'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    // An uncaught error that names a private path lands in the app's error ring.
    await page.evaluate(() => setTimeout(() => { throw new TypeError('cannot open /home/ada/plans/site.dwg'); }));
    await view(page, 'Supporto').click();
    await page.getByRole('tab', { name: 'Segnala un problema' }).click();
    const panel = page.getByRole('tabpanel', { name: 'Segnala un problema' });
    await panel.getByLabel('Titolo').fill('La stampa si blocca');
    await panel.getByLabel('Descrizione').fill('Con due rack.');
    await panel.getByLabel('Allega la diagnostica tecnica mostrata nell’anteprima').check();
    const preview = panel.locator('[data-role="support-diagnostics-preview"]');
    const errors = preview.locator('[data-key="recentErrors"] dd');
    await errors.waitFor();
    expect(await errors.textContent()).toMatch(/^\S+Z TypeError: cannot open ‹path›$/);
    expect(await preview.locator('[data-key="runtime"] dd').textContent()).toBe('web');
    expect(await panel.locator('[data-role="support-diagnostics-state"]').textContent()).toBe('Con diagnostica');

    const sent = page.waitForRequest('**/rest/v1/rpc/submit_support_report');
    await panel.getByRole('button', { name: 'Invia' }).click();
    const body = (await sent).postDataJSON() as { p_body: Record<string, string>; p_diagnostics: { runtime: string; recentErrors: Array<{ message: string }> } };
    expect(body.p_body).toEqual({ description: 'Con due rack.', steps: '', expected: '', actual: '' });
    expect(body.p_diagnostics.runtime).toBe('web');
    expect(body.p_diagnostics.recentErrors.map((e) => e.message)).toEqual(['cannot open ‹path›']);
    expect(JSON.stringify(body.p_diagnostics)).not.toContain('ada');
    expect(await panel.locator('[data-role="support-reference"]').textContent()).toMatch(/^QS-\d{8}-[0-9A-F]{8}$/);
    await context.close();
  });
});
