// Starts `./run web` on free ports with its own data folder, signs a new user up in the page,
// gives them an organization with 5,000 clients, then alternates the two measurements and prints
// medians, the summary line last.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium, type Page } from 'playwright-core';
import { contextForBackend, signUp, uniqueEmail } from '../../tests/e2e/support/accounts';
import { CHROMIUM_ARGS, CHROMIUM_PATH } from '../../tests/e2e/support/browser';
import { startRunWeb } from '../../tests/e2e/support/run-web';

const CLIENTS = Number(process.env.QUORL_BENCH_CLIENTS ?? 5000);
const ROUNDS = Number(process.env.QUORL_BENCH_RUNS ?? 9);

type Measured = { ms: number; count: number };
/** The page helpers below, as the measuring functions reach them. */
type BenchWindow = Window & { __bench: { call: (path: string, init?: RequestInit) => Promise<Response> }; __benchKey: string };

// Runs in the page: the run's backend address, the publishable key and the signed-in session's
// token, as the page's own client sends them.
const pageHelpers = (backend: string) => `
  window.__bench = {
    backend: ${JSON.stringify(backend)},
    session() {
      for (const store of [sessionStorage, localStorage]) {
        for (let i = 0; i < store.length; i++) {
          const key = store.key(i);
          if (key.startsWith('sb-') && key.endsWith('-auth-token')) return JSON.parse(store.getItem(key));
        }
      }
      throw new Error('not signed in');
    },
    async call(path, init = {}) {
      const { access_token } = this.session();
      const key = window.__benchKey;
      const response = await fetch(this.backend + path, {
        ...init,
        headers: { apikey: key, Authorization: 'Bearer ' + access_token, 'Content-Type': 'application/json', ...(init.headers ?? {}) },
      });
      if (!response.ok) throw new Error(path + ': ' + response.status + ' ' + (await response.text()));
      return response;
    },
  };
`;

async function publishableKey(page: Page, backend: string): Promise<string> {
  // The page's client sends the key with every request; catch one to reuse it.
  const request = page.waitForRequest((sent) => sent.url().startsWith(backend) && Boolean(sent.headers().apikey));
  await page.reload();
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  return (await request).headers().apikey;
}

async function seed(page: Page, count: number): Promise<string> {
  return page.evaluate(async (count) => {
    const bench = (window as unknown as BenchWindow).__bench;
    const created = await (await bench.call('/rest/v1/rpc/create_organization', { method: 'POST', body: JSON.stringify({ p_name: 'Bench Clienti' }) })).json();
    const organizationId = (Array.isArray(created) ? created[0] : created).id;
    for (let from = 0; from < count; from += 1000) {
      const rows: Array<Record<string, string>> = [];
      for (let i = from; i < Math.min(count, from + 1000); i++) {
        rows.push({ organization_id: organizationId, display_name: 'Cliente ' + String(i).padStart(4, '0'), city: 'Città ' + (i % 97), vat_number: 'IT' + String(10000000000 + i) });
      }
      await bench.call('/rest/v1/clients', { method: 'POST', body: JSON.stringify(rows), headers: { Prefer: 'return=minimal' } });
    }
    return organizationId;
  }, count);
}

/**
 * From the click on the organization to its list drawn and scrolled to its last client. Changes of
 * the page are watched as they happen, so the figure holds no wait for a frame of its own: the
 * list is scrolled the moment it is drawn, and the clock stops when the last client's row is in.
 */
function measureList(page: Page, lastName: string): Promise<Measured> {
  return page.evaluate(
    (lastName) =>
      new Promise<Measured>((resolve) => {
        const root = document.querySelector<HTMLElement>('.dashboard-content')!;
        let list: HTMLElement | null = null;
        const lastShown = () => [...list!.querySelectorAll('.project-row__name')].some((b) => b.textContent === lastName);
        const check = () => {
          if (!list) {
            list = root.querySelector<HTMLElement>('.client-list');
            if (!list) return;
          }
          if (lastShown()) {
            observer.disconnect();
            resolve({ ms: performance.now() - start, count: Number(list.dataset.count) });
          } else {
            // Each change of the list's height moves its end; follow it.
            root.scrollTop = root.scrollHeight;
          }
        };
        const observer = new MutationObserver(check);
        observer.observe(root, { childList: true, subtree: true, attributes: true, attributeFilter: ['style'] });
        const button = [...root.querySelectorAll<HTMLElement>('.project-row__name')].find((b) => b.textContent === 'Bench Clienti')!;
        const start = performance.now();
        button.click();
      }),
    lastName,
  );
}

/** The same reads alone: every page of the organization's clients, as the list asks for them. */
function measureReads(page: Page, organizationId: string): Promise<Measured> {
  return page.evaluate(async (organizationId) => {
    const select = 'id,organization_id,display_name,legal_name,logo_asset_id,vat_number,tax_code,address_line1,address_line2,postal_code,city,province_or_region,country,email,phone,website,contact_name,contact_email,contact_phone,notes,archived_at,created_by,created_at,updated_at';
    const start = performance.now();
    let rows = 0;
    for (;;) {
      const query = `select=${select}&organization_id=eq.${organizationId}&order=archived_at.asc.nullsfirst,display_name.asc,id.asc&offset=${rows}&limit=1000`;
      const response = await (window as unknown as BenchWindow).__bench.call('/rest/v1/clients?' + query, { headers: { Prefer: 'count=exact' } });
      const page = await response.json();
      rows += page.length;
      const total = Number(response.headers.get('content-range')?.split('/')[1]);
      if (page.length === 0 || rows >= total) break;
    }
    return { ms: performance.now() - start, count: rows };
  }, organizationId);
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-bench-clients-'));
fs.chmodSync(dataDir, 0o711);
const web = await startRunWeb({ QUORL_DATA_DIR: dataDir, QUORL_BACKEND_PORT: '0' });
const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_ARGS, headless: true });
const backend = new URL(web.backendUrl!).origin;
try {
  const context = await contextForBackend(browser, web.backendUrl, { viewport: { width: 1300, height: 900 } });
  const page = await context.newPage();
  await page.addInitScript(pageHelpers(backend));
  await page.goto(web.url);
  await signUp(page, uniqueEmail('bench-clients'));
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  const key = await publishableKey(page, backend);
  await page.evaluate((key) => ((window as unknown as BenchWindow).__benchKey = key), key);
  console.log(`Seeding an organization with ${CLIENTS} clients`);
  const organizationId = await seed(page, CLIENTS);
  await page.reload();
  await page.evaluate((key) => ((window as unknown as BenchWindow).__benchKey = key), key);
  await page.getByRole('navigation', { name: 'Navigazione' }).getByRole('button', { name: 'Clienti', exact: true }).click();
  await page.getByRole('button', { name: 'Bench Clienti', exact: true }).waitFor();

  const lastName = `Cliente ${String(CLIENTS - 1).padStart(4, '0')}`;
  const list = [];
  const reads = [];
  for (let round = 0; round < ROUNDS; round++) {
    const shown = await measureList(page, lastName);
    if (shown.count !== CLIENTS) throw new Error(`the list shows ${shown.count} clients, not ${CLIENTS}`);
    list.push(shown.ms);
    await page.getByRole('button', { name: '← Organizzazioni' }).click();
    await page.getByRole('button', { name: 'Bench Clienti', exact: true }).waitFor();
    const read = await measureReads(page, organizationId);
    if (read.count !== CLIENTS) throw new Error(`the reads brought ${read.count} clients, not ${CLIENTS}`);
    reads.push(read.ms);
  }
  const listMs = median(list);
  const readsMs = median(reads);
  const ratio = listMs / readsMs;
  console.log(`engine: headless Chromium against ./run web; ${CLIENTS} synthetic clients; medians of ${ROUNDS} alternating rounds`);
  console.log(`organization chosen until the list is drawn and scrolled to its last client: ${listMs.toFixed(1)} ms; the paged reads alone: ${readsMs.toFixed(1)} ms; ratio ${ratio.toFixed(2)} (goal at most 1.3)`);
  console.log(`clients-list: clients=${CLIENTS} list_ms=${listMs.toFixed(1)} reads_ms=${readsMs.toFixed(1)} ratio=${ratio.toFixed(2)} goal=1.3`);
} finally {
  await browser.close();
  await web.stop();
  fs.rmSync(dataDir, { recursive: true, force: true });
}
