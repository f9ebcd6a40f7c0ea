// Starts `./run web` on free ports with its own data folder, signs a new user up in the page,
// gives them an organization with 5,000 clients, then alternates the two measurements and prints
// medians, the summary line last.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { fillSignUpForm } from '../../tests/e2e/support/signUpForm.mjs';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const CLIENTS = Number(process.env.QUORL_BENCH_CLIENTS ?? 5000);
const ROUNDS = Number(process.env.QUORL_BENCH_RUNS ?? 9);
const BUILT_BACKEND = new URL(process.env.VITE_QUORL_CLOUD_URL ?? 'http://127.0.0.1:54321').origin;
const CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const PASSWORD = 'bench-secret-1';

function startRunWeb(dataDir) {
  const child = spawn(path.join(repoRoot, 'run'), ['web', '--no-build'], {
    cwd: repoRoot,
    env: { ...process.env, QUORL_DATA_DIR: dataDir, QUORL_BACKEND_PORT: '0', QUORL_WEB_PORT: '0' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  const stop = () => new Promise((done) => (child.exitCode !== null ? done() : (child.once('exit', done), child.kill('SIGINT'))));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`./run web printed no address:\n${output}`)), 120_000);
    const onData = (chunk) => {
      output += chunk;
      const web = /^Quorl: (http:\/\/127\.0\.0\.1:\d+\/)$/m.exec(output);
      const backend = /^Backend: (http:\/\/127\.0\.0\.1:\d+)\/$/m.exec(output);
      if (!web || !backend) return;
      clearTimeout(timer);
      resolve({ url: web[1], backend: backend[1], stop });
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => reject(new Error(`./run web exited with ${code}:\n${output}`)));
  });
}

async function signUp(page, email) {
  await fillSignUpForm(page, email, PASSWORD);
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
}

// Runs in the page: the backend address the page was built with, the publishable key and the
// signed-in session's token, as the page's own client sends them.
const PAGE_HELPERS = `
  window.__bench = {
    backend: ${JSON.stringify(BUILT_BACKEND)},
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

async function publishableKey(page) {
  // The page's client sends the key with every request; catch one to reuse it.
  const request = page.waitForRequest((r) => r.url().startsWith(BUILT_BACKEND) && r.headers().apikey);
  await page.reload();
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  return (await request).headers().apikey;
}

async function seed(page, count) {
  return page.evaluate(async (count) => {
    const bench = window.__bench;
    const created = await (await bench.call('/rest/v1/rpc/create_organization', { method: 'POST', body: JSON.stringify({ p_name: 'Bench Clienti' }) })).json();
    const organizationId = (Array.isArray(created) ? created[0] : created).id;
    for (let from = 0; from < count; from += 1000) {
      const rows = [];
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
function measureList(page, lastName) {
  return page.evaluate(
    (lastName) =>
      new Promise((resolve) => {
        const root = document.querySelector('.dashboard-content');
        let list = null;
        const lastShown = () => [...list.querySelectorAll('.project-row__name')].some((b) => b.textContent === lastName);
        const check = () => {
          if (!list) {
            list = root.querySelector('.client-list');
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
        const button = [...root.querySelectorAll('.project-row__name')].find((b) => b.textContent === 'Bench Clienti');
        const start = performance.now();
        button.click();
      }),
    lastName,
  );
}

/** The same reads alone: every page of the organization's clients, as the list asks for them. */
function measureReads(page, organizationId) {
  return page.evaluate(async (organizationId) => {
    const select = 'id,organization_id,display_name,legal_name,logo_asset_id,vat_number,tax_code,address_line1,address_line2,postal_code,city,province_or_region,country,email,phone,website,contact_name,contact_email,contact_phone,notes,archived_at,created_by,created_at,updated_at';
    const start = performance.now();
    let rows = 0;
    for (;;) {
      const query = `select=${select}&organization_id=eq.${organizationId}&order=archived_at.asc.nullsfirst,display_name.asc,id.asc&offset=${rows}&limit=1000`;
      const response = await window.__bench.call('/rest/v1/clients?' + query, { headers: { Prefer: 'count=exact' } });
      const page = await response.json();
      rows += page.length;
      const total = Number(response.headers.get('content-range')?.split('/')[1]);
      if (page.length === 0 || rows >= total) break;
    }
    return { ms: performance.now() - start, count: rows };
  }, organizationId);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-bench-clients-'));
fs.chmodSync(dataDir, 0o711);
const web = await startRunWeb(dataDir);
const browser = await chromium.launch({ executablePath: process.env.QUORL_CHROMIUM ?? '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS });
try {
  const context = await browser.newContext({ viewport: { width: 1300, height: 900 } });
  if (web.backend !== BUILT_BACKEND) {
    await context.route(`${BUILT_BACKEND}/**`, (route) => route.continue({ url: web.backend + route.request().url().slice(BUILT_BACKEND.length) }));
  }
  const page = await context.newPage();
  await page.addInitScript(PAGE_HELPERS);
  await page.goto(web.url);
  await signUp(page, `bench-${Date.now()}@quorl.test`);
  const key = await publishableKey(page);
  await page.evaluate((key) => (window.__benchKey = key), key);
  console.log(`Seeding an organization with ${CLIENTS} clients`);
  const organizationId = await seed(page, CLIENTS);
  await page.reload();
  await page.evaluate((key) => (window.__benchKey = key), key);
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
