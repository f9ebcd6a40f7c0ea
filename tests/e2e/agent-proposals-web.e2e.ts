import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// Agents reach Quorl only through the desktop app: in `./run web` a user meets none of the agent
// proposal screens, wherever the desktop app shows them, and the page never loads their code or
// opens their inbox.

const nav = (page: Page, name: string) => page.locator('nav, aside').getByRole('button', { name, exact: true }).click();
// The code of the proposals screens and of agent access, as the build names its chunks.
const AGENT_CHUNK = /\/assets\/(AgentProposals|AgentAccessSection|agentProposals|agentAccessHost)[^/]*\.js$/;

async function expectNoAgentProposals(page: Page) {
  for (const role of ['agent-proposals', 'agent-proposals-notice', 'agent-proposals-inline']) expect(await page.locator(`[data-role="${role}"]`).count(), role).toBe(0);
  for (const text of ['Proposte degli agenti AI', 'Accesso per agenti AI (MCP)', /da esaminare/, 'Esamina']) expect(await page.getByText(text).count(), String(text)).toBe(0);
}

describe.skipIf(inject('backendUrl') === null)('agent proposals in the web build', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('shows none of the proposals screens on the dashboard, in Preferences, in a project or its pending proposals', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    const fetched: string[] = [];
    page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
    await signUp(page, uniqueEmail('agent-web'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await expectNoAgentProposals(page);

    await page.getByRole('button', { name: /^Account: / }).click();
    await page.getByRole('menuitem', { name: 'Preferenze' }).click();
    await page.getByRole('heading', { name: 'Guide di primo utilizzo' }).waitFor();
    await expectNoAgentProposals(page);

    // A cloud project, where the desktop app shows agents' proposals in its pending-proposals view.
    await nav(page, 'Progetti');
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Auditorium');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await expectNoAgentProposals(page);
    await nav(page, 'Progetti');
    const row = page.locator('li.project-row', { has: page.getByRole('button', { name: 'Auditorium', exact: true }) });
    await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();
    await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent(), { timeout: 20_000 }).toBe('Cloud aggiornato');
    await row.getByRole('button', { name: 'Auditorium', exact: true }).click();
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await nav(page, 'Proposte in attesa');
    await page.locator('[data-role="proposals-panel"]').waitFor();
    await expectNoAgentProposals(page);

    expect(fetched.filter((path) => AGENT_CHUNK.test(path))).toEqual([]);
    expect(fetched.some((path) => /\/assets\/.+\.js$/.test(path))).toBe(true);
    const databases = await page.evaluate(async () => (await indexedDB.databases()).map((database) => database.name));
    expect(databases).not.toContain('quorl-agent-proposals');
    await context.close();
  });
});
