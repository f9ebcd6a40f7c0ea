// Agent access in the real desktop host, tried as a new user would: sign up, turn agent access on
// in the preferences, create an authorisation, and let an MCP client connect with the JSON block.
// A throw-away backend runs on free ports, which the host hands its page.
import { mkdtempSync, rmSync, writeFileSync, chmodSync } from 'node:fs';
import { connect, createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { Session, startDriver, waitFor } from './webdriver.mjs';
import { button, click, css, element, labelled, menuItem, pageText, signUpAndStaySignedIn, startBackend, stopBackend, type, waitText } from './signed-in.mjs';

const binary = process.argv[2];
const home = mkdtempSync(join(tmpdir(), 'quorl-agent-e2e-'));
chmodSync(home, 0o711);
const env = { ...process.env, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'), MESA_SHADER_CACHE_DISABLE: 'true' };
const PASSWORD = 'agent-e2e-secret-1';
const EMAIL = `agent-${Date.now()}@quorl.test`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function openPreferences(session) {
  await click(session, await css(session, '.account-button'));
  await click(session, await menuItem(session, 'Preferenze'));
  await css(session, '[data-role="agent-access-section"]');
}

// The "Progetti" entry: a section of the start page, or the way back to it from a project.
const projectsEntry = (session) => element(session, 'xpath', '//button[normalize-space()="Progetti" or @title="Progetti"]');

const agentSwitch = (session) => css(session, '[data-role="agent-access-section"] input[role="switch"]');

// The two boxes that let an authorisation propose changes besides reading.
const PROPOSAL_BOXES = ['Può proporre modifiche ai progetti scelti', 'Può proporre nuovi progetti'];

async function createAuthorisation(session, name, boxes = []) {
  await click(session, await button(session, 'Nuova autorizzazione'));
  await type(session, await css(session, '[data-role="agent-consent-form"] input[type="text"]'), name);
  await waitFor(async () => !(await pageText(session)).includes('Caricamento…'), 'the project choices');
  // Future projects can be included once every project of the account is chosen.
  if ((await pageText(session)).includes('Seleziona tutto')) await click(session, await button(session, 'Seleziona tutto'));
  await click(session, await labelled(session, 'Includi anche i progetti creati in futuro'));
  for (const box of boxes) await click(session, await labelled(session, box));
  await click(session, await button(session, 'Crea autorizzazione'));
  await css(session, '[data-role="agent-issued-token"]');
  const json = await session.run(`
    const blocks = [...document.querySelectorAll('[data-role="agent-issued-token"] pre')].map((p) => p.textContent);
    return blocks.find((text) => text.trim().startsWith('{'));
  `);
  const config = JSON.parse(json).mcpServers.quorl;
  await click(session, await button(session, 'Fatto'));
  const token = config.headers.Authorization.slice('Bearer '.length);
  const stillShown = await session.run('return document.documentElement.outerHTML.includes(arguments[0]);', token);
  assert.equal(stillShown, false, 'the token is still in the page after "Fatto"');
  return { url: config.url, authorization: config.headers.Authorization, token };
}

async function agentClient(config) {
  const client = new Client({ name: 'e2e-agent', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(config.url), { requestInit: { headers: { Authorization: config.authorization } } }));
  return client;
}

async function execute(client, code) {
  const result = await client.callTool({ name: 'execute', arguments: { code } });
  return JSON.parse(result.content[0].text);
}

// The HTTP status of a request with this configuration; 0 while nothing listens.
async function statusWith(config) {
  try {
    const response = await fetch(config.url, {
      method: 'POST',
      headers: { authorization: config.authorization, 'content-type': 'application/json', accept: 'application/json, text/event-stream' },
      body: '{"jsonrpc":"2.0","id":1,"method":"tools/list","params":{}}',
    });
    return response.status;
  } catch {
    return 0;
  }
}

// True once nothing listens on the port any more (the closed app has really gone).
const portIsFree = (port) =>
  new Promise((resolve) => {
    const socket = connect(port, '127.0.0.1');
    socket.once('connect', () => {
      socket.destroy();
      resolve(false);
    });
    socket.once('error', () => resolve(true));
  });

// A proposal shown in a list, told apart by a text of its own (the project's name or the agent's note).
const PROPOSAL = (scope, text) => `//*[@data-role="${scope}"]//li[@data-role="agent-proposal"][contains(normalize-space(), "${text}")]`;
const proposalButton = (session, scope, text, label) => element(session, 'xpath', `${PROPOSAL(scope, text)}//button[normalize-space()="${label}"]`);
const proposalLook = (session, scope, text) =>
  session.run(
    `const item = document.evaluate(arguments[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
     return item && { state: item.dataset.state, shown: item.querySelector('[data-role="proposal-state"]').textContent.trim(), buttons: [...item.querySelectorAll('button')].map((b) => b.textContent.trim()) };`,
    PROPOSAL(scope, text),
  );
async function waitForProposal(session, scope, text, state) {
  return waitFor(async () => {
    const look = await proposalLook(session, scope, text);
    return look?.state === state ? look : null;
  }, `the proposal "${text}" to be ${state}`, 30_000);
}

const tests = [];
const test = (name, body) => tests.push({ name, body });
let session;
let driver;
let first;

test('a new user turns agent access on and an MCP client lists, searches and runs a script with the JSON block', async () => {
  await signUpAndStaySignedIn(session, { email: EMAIL, password: PASSWORD });
  await openPreferences(session);
  await click(session, await agentSwitch(session));
  await waitText(session, 'Server attivo su 127.0.0.1:47821');
  first = await createAuthorisation(session, 'Claude Code');
  assert.equal(first.url, 'http://127.0.0.1:47821/mcp');
  await waitFor(async () => (await statusWith(first)) === 200, 'the relay to accept the new token');
  const client = await agentClient(first);
  const { tools } = await client.listTools();
  assert.deepEqual(tools.map((t) => t.name), ['search', 'execute']);
  const docs = await client.callTool({ name: 'search', arguments: { query: 'projects' } });
  assert.match(docs.content[0].text, /^## projects\.list/);
  assert.deepEqual((await execute(client, 'return 1 + 1')).result, 2);
  await client.close();
  assert.equal(await statusWith({ ...first, authorization: `Bearer qrl_${'0'.repeat(64)}` }), 401);
});

test('a new project opens on its overview, and a script reads it with its state', async () => {
  await click(session, await projectsEntry(session));
  await click(session, await button(session, '+ Nuovo progetto'));
  await type(session, await css(session, 'input[placeholder="Nome progetto..."]'), 'Sala riunioni');
  await click(session, await button(session, 'Crea'));
  await waitFor(async () => !(await session.run('return !!document.querySelector(\'[data-view="dashboard"]\');')), 'the project to open');
  // A project opened on a computer lands on its overview, with its checks and title block.
  await css(session, 'main[data-view="overview"] [data-role="project-overview"] [data-role="stat-card"]');
  const client = await agentClient(first);
  const read = await waitFor(async () => {
    const answer = await execute(client, 'const p = await projects.list(); const s = await projects.summary(); return { projects: p.items.map((x) => [x.name, x.source]), state: s.state };');
    return answer.result?.projects?.[0]?.[1] === 'open' ? answer.result : null;
  }, 'the open project to be readable');
  assert.deepEqual(read.projects, [['Sala riunioni', 'open']]);
  assert.equal(typeof read.state.unsavedChanges, 'boolean');
  await client.close();
});

test('a restart keeps the relay and the token', async () => {
  await session.close();
  await waitFor(() => portIsFree(47821), 'the closed app to release its port');
  session = await Session.open(driver, binary);
  await css(session, '[data-testid="app-root"]');
  await waitFor(async () => (await statusWith(first)) === 200, 'the relay to come back with the token', 30_000);
  const client = await agentClient(first);
  assert.equal((await execute(client, 'return 40 + 2')).result, 42);
  await client.close();
});

test('a revoked token gets 401, and turning access off and on again invalidates every token', async () => {
  await click(session, await projectsEntry(session));
  await css(session, '[data-view="dashboard"]');
  await openPreferences(session);
  const second = await createAuthorisation(session, 'Secondo');
  await waitFor(async () => (await statusWith(second)) === 200, 'the second token');
  const revoke = await element(session, 'xpath', '//li[@data-role="agent-consent"][.//strong[normalize-space()="Secondo"]]//button[normalize-space()="Revoca"]');
  await click(session, revoke);
  await waitFor(async () => (await statusWith(second)) === 401, 'the revoked token to be refused');
  assert.equal(await statusWith(first), 200);
  await click(session, await agentSwitch(session));
  await waitFor(async () => !(await session.run('return document.querySelector(\'[data-role="agent-access-section"] input[role="switch"]\').checked;')), 'access off');
  await click(session, await agentSwitch(session));
  await waitText(session, 'Server attivo su 127.0.0.1:47821');
  assert.equal(await statusWith(first), 401);
});

test('an agent allowed to propose sends a new project, a change and a malformed batch; approved, the change is undone and access off suspends the rest', async () => {
  await click(session, await projectsEntry(session));
  await css(session, '[data-view="dashboard"]');
  await openPreferences(session);
  const config = await createAuthorisation(session, 'Proponente', PROPOSAL_BOXES);
  await waitFor(async () => (await statusWith(config)) === 200, 'the proposing token');
  const client = await agentClient(config);
  const sent = await execute(client, `
    const room = (await projects.list()).items.find((p) => p.name === 'Sala riunioni');
    const type = (await library.listTypes({ limit: 100 })).items.find((t) => t.portCount > 0);
    const device = (ref, x) => ({ op: 'addDevice', ref, typeId: type.id, x, y: 0 });
    const propose = (key, target, ops, note) => proposals.propose({ idempotencyKey: key, target, ops, note });
    return {
      created: await propose('e2e-new-project', { newProject: { name: 'Impianto proposto' } }, [device('a', 0)]),
      change: await propose('e2e-change-one', { project: room.ref }, [device('b', 100)], 'Primo dispositivo'),
      malformed: await propose('e2e-malformed', { project: room.ref }, [{ op: 'explode' }], 'Mai salvata'),
      rest: await propose('e2e-change-two', { project: room.ref }, [device('c', 200)], 'Secondo dispositivo'),
    };
  `);
  const { created, change, malformed, rest } = sent.result ?? {};
  assert.deepEqual([created?.ok, change?.ok, rest?.ok], [true, true, true], JSON.stringify(sent));
  assert.equal(malformed.ok, false);
  assert.match(malformed.error.code, /^[a-z_]+$/);

  // The preferences list the three proposals; the malformed batch left nothing.
  await waitFor(async () => (await session.run('return document.querySelectorAll(\'[data-role="agent-proposals"] [data-role="agent-proposal"]\').length;')) === 3, 'three proposals in the preferences');
  assert.equal((await pageText(session)).includes('Mai salvata'), false);
  await click(session, await proposalButton(session, 'agent-proposals', 'Impianto proposto', 'Esamina'));
  await click(session, await proposalButton(session, 'agent-proposals', 'Impianto proposto', 'Approva'));
  assert.equal((await waitForProposal(session, 'agent-proposals', 'Impianto proposto', 'applied')).shown, 'Applicata');

  // The new project is listed without a reload; the change waits in the notice of its open project.
  await click(session, await projectsEntry(session));
  await element(session, 'xpath', '//li[contains(@class, "project-row")]//button[normalize-space()="Impianto proposto"]');
  await click(session, await button(session, 'Sala riunioni'));
  await css(session, 'main[data-view="overview"]');
  await click(session, await css(session, '[data-role="agent-proposals-notice"] button[aria-expanded]'));
  await click(session, await proposalButton(session, 'agent-proposals-notice', 'Primo dispositivo', 'Esamina'));
  await click(session, await proposalButton(session, 'agent-proposals-notice', 'Primo dispositivo', 'Approva'));
  await waitForProposal(session, 'agent-proposals-notice', 'Primo dispositivo', 'applied');
  const devices = async () => (await execute(client, `return (await projects.summary({ ref: (await projects.list()).items.find((p) => p.name === 'Sala riunioni').ref })).counts.devices;`)).result;
  await waitFor(async () => (await devices()) === 1, 'the approved device in the open project');

  // Undo takes the change back in one step; the proposal stays applied.
  await click(session, await css(session, 'button[title="Annulla (Ctrl/Cmd+Z)"]'));
  await waitFor(async () => (await devices()) === 0, 'Undo to remove the approved device');
  assert.equal((await waitForProposal(session, 'agent-proposals-notice', 'Primo dispositivo', 'applied')).shown, 'Applicata');
  await client.close();

  // Access off suspends what is still pending, which can then only be rejected; on again, it stays so.
  await click(session, await projectsEntry(session));
  await css(session, '[data-view="dashboard"]');
  await openPreferences(session);
  await click(session, await agentSwitch(session));
  await waitFor(async () => !(await pageText(session)).includes('Server attivo'), 'access off');
  const suspended = await waitForProposal(session, 'agent-proposals', 'Secondo dispositivo', 'revoked');
  assert.deepEqual([suspended.shown, suspended.buttons], ['Sospesa', ['Rifiuta']]);
  await click(session, await agentSwitch(session));
  await waitText(session, 'Server attivo su 127.0.0.1:47821');
  assert.equal((await waitForProposal(session, 'agent-proposals', 'Secondo dispositivo', 'revoked')).shown, 'Sospesa');
});

test('with port 47821 held by another program, turning access on shows the port message', async () => {
  await click(session, await agentSwitch(session));
  await waitFor(async () => !(await pageText(session)).includes('Server attivo'), 'access off');
  const holder = createServer();
  await new Promise((resolve) => holder.listen(47821, '127.0.0.1', resolve));
  try {
    await click(session, await agentSwitch(session));
    await waitText(session, 'La porta 47821 è occupata da un altro programma. Chiudilo e riattiva l’opzione.');
  } finally {
    await new Promise((resolve) => holder.close(resolve));
  }
});

let passed = 0;
let failed = 0;
let backend;
try {
  backend = await startBackend(join(home, 'backend'));
  driver = await startDriver({ ...env, ...backend.pageEnv });
  session = await Session.open(driver, binary);
  for (const { name, body } of tests) {
    try {
      await body();
      passed += 1;
      console.log(`  ✓ ${name}`);
    } catch (error) {
      failed += 1;
      console.log(`  ✗ ${name}\n      ${String(error?.stack ?? error).split('\n').join('\n      ')}`);
    }
  }
} catch (error) {
  failed += 1;
  console.log(`  ✗ agent access could not be driven: ${error?.stack ?? error}\n${driver?.stderr() ?? ''}`);
} finally {
  await session?.close().catch(() => {});
  if (driver) {
    const exited = new Promise((resolve) => (driver.child.exitCode !== null ? resolve() : driver.child.once('exit', resolve)));
    driver.child.kill();
    await Promise.race([exited, sleep(5000)]);
  }
  await stopBackend(backend);
  try {
    rmSync(home, { recursive: true, force: true, maxRetries: 50, retryDelay: 200 });
  } catch (error) {
    console.log(`  (could not remove ${home}: ${error.code ?? error})`);
  }
}
console.log(`${passed} passed, ${failed} failed`);
if (process.env.QUORL_TEST_REPORTS)
  writeFileSync(join(process.env.QUORL_TEST_REPORTS, 'agent-host-e2e.json'), JSON.stringify({ numPassedTests: passed, numFailedTests: failed }));
process.exit(failed === 0 ? 0 : 1);
