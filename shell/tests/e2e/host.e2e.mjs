// The desktop host end to end: the real binary with the real front-end build.
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { createServer } from 'node:net';
import { Session, startDriver, waitFor } from './webdriver.mjs';
import { missingGlyphs } from '../../../tests/e2e/support/missingGlyphs.mjs';

const binary = process.argv[2];
const home = mkdtempSync(join(tmpdir(), 'quorl-host-e2e-'));
// The web view's storage goes to this run's own folders.
// Mesa's shader cache is left off: web processes finishing late would still be writing into the
// folder while it is removed.
const env = { ...process.env, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'), MESA_SHADER_CACHE_DISABLE: 'true' };

// Calls the bridge in the page; byte answers come back as arrays of numbers.
const INVOKE = `
  const [name, args, headers, rawLength] = arguments;
  const body = rawLength === null ? args : new Uint8Array(rawLength).fill(7);
  try {
    const value = await window.__QUORL_IPC__.invoke(name, body, { headers });
    if (value instanceof ArrayBuffer) return { bytes: Array.from(new Uint8Array(value)) };
    return { ok: value };
  } catch (error) {
    return { rejected: error };
  }`;

function invoke(session, name, args = {}, { headers = {}, rawLength = null } = {}) {
  return session.run(INVOKE, name, args, headers, rawLength);
}

function readFrame(bytes) {
  assert.ok(bytes.length >= 4, 'short frame');
  const n = ((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]) >>> 0;
  const header = Buffer.from(bytes.slice(4, 4 + n)).toString('utf8');
  return { header, payload: bytes.slice(4 + n) };
}

async function pageIsReady(session) {
  await waitFor(
    () => session.run('return document.querySelector("#root")?.childElementCount > 0;'),
    'the front end to render into #root',
  );
}

const tests = [];
const test = (name, body) => tests.push({ name, body });
let session;

test('the host loads the front end from its own origin and renders it', async () => {
  assert.equal(session.capabilities.browserName, 'Quorl');
  await pageIsReady(session);
  assert.match(await session.url(), /^quorl:\/\/localhost\//);
  const flags = await session.run(
    'return { desktop: window.__QUORL_DESKTOP__, invoke: typeof window.__QUORL_IPC__?.invoke, channel: typeof window.__QUORL_IPC__?.Channel };',
  );
  assert.deepEqual(flags, { desktop: true, invoke: 'function', channel: 'function' });
});

// The language picker's names, each in its own script, as the registry of languages lists them.
function languageNames() {
  const source = readFileSync(new URL('../../../src/i18n/languages.ts', import.meta.url), 'utf8');
  return [...source.matchAll(/^\s*lang\('[^']+', '([^']+)'/gm)].map((match) => match[1]);
}

test('the system fonts draw the language names and the marks of labels in the page\'s typeface', async () => {
  await pageIsReady(session);
  const names = languageNames();
  assert.ok(names.includes('日本語') && names.includes('हिन्दी'), names.join(' '));
  const labels = ['🖨 Esporta / Stampa', '🎨 Regole colore', '📥 Scarica modello', '☁ Salva nel cloud', '⚙ Tabella ▾'];
  const result = await session.run(
    `return (${missingGlyphs})({ texts: arguments[0], font: getComputedStyle(document.body).font });`,
    [...names, ...labels],
  );
  assert.equal(result.boxesAgree, true);
  assert.deepEqual(result.missing, []);
});

test('the host serves every script of the build, also those the page loads only when opened', async () => {
  await pageIsReady(session);
  const dist = new URL('../../../dist/', import.meta.url);
  const scripts = readdirSync(dist, { recursive: true })
    .filter((file) => file.endsWith('.js'))
    .map((file) => ({ path: `/${file}`, size: readFileSync(new URL(file, dist)).length }));
  // The first screen loads a few of them; the workspace, editors and exports are among the rest.
  const loaded = await session.run('return performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname);');
  assert.ok(scripts.filter((script) => !loaded.includes(script.path)).length > 10, `only ${scripts.length} scripts in dist`);
  const served = await session.run(
    `return Promise.all(arguments[0].map(async (path) => { const r = await fetch(path); return { path, status: r.status, size: (await r.arrayBuffer()).byteLength }; }));`,
    scripts.map((script) => script.path),
  );
  assert.deepEqual(served, scripts.map(({ path, size }) => ({ path, status: 200, size })));
});

test('granted commands answer', async () => {
  assert.deepEqual(await invoke(session, 'plugin:app|version'), { ok: '1.2.4' });
  assert.deepEqual(await invoke(session, 'plugin:app|name'), { ok: 'Quorl' });
  assert.deepEqual(await invoke(session, 'dwg_import_cancel', { job: 'not a valid id!' }), { ok: null });
  assert.deepEqual(await invoke(session, 'plugin:window|title'), { ok: 'Quorl' });
  assert.deepEqual(await invoke(session, 'plugin:window|inner_size'), { ok: { width: 1440, height: 900 } });
});

test('refused commands reject with the exact text', async () => {
  assert.deepEqual(await invoke(session, 'plugin:dialog|message', { message: 'x' }), {
    rejected: 'Command plugin:dialog|message not allowed by ACL',
  });
  assert.deepEqual(await invoke(session, 'plugin:tray|new'), { rejected: 'plugin tray not found' });
  assert.deepEqual(await invoke(session, 'plugin:fs|read_file', { path: '/etc/hostname' }), {
    rejected: 'forbidden path: the file was not picked by the user',
  });
});

test('a channel passed to a native command receives its messages in order', async () => {
  const received = await session.run(`
    const { invoke, Channel } = window.__QUORL_IPC__;
    const seen = [];
    const channel = new Channel((message) => seen.push(message.payload));
    await invoke('plugin:event|listen', { event: 'e2e:ping', handler: channel });
    for (let i = 0; i < 20; i += 1) await invoke('plugin:event|emit', { event: 'e2e:ping', payload: { i, text: 'quote " and \\u2028' } });
    const deadline = Date.now() + 5000;
    while (seen.length < 20 && Date.now() < deadline) await new Promise((r) => setTimeout(r, 20));
    return seen;
  `);
  assert.deepEqual(
    received.map((m) => m.i),
    Array.from({ length: 20 }, (_, i) => i),
  );
  assert.equal(received[0].text, 'quote " and \u2028');
});

test('the page holds early channel messages until their predecessors arrive, then ends', async () => {
  const seen = await session.run(`
    const { Channel, __deliver: deliver } = window.__QUORL_IPC__;
    const seen = [];
    const channel = new Channel((message) => seen.push(message));
    deliver(channel.id, 2, false, '"c"');
    deliver(channel.id, 3, true, 'null');
    deliver(channel.id, 1, false, '"b"');
    seen.push('before a');
    deliver(channel.id, 0, false, '"a"');
    deliver(channel.id, 4, false, '"after the end"');
    return seen;
  `);
  assert.deepEqual(seen, ['before a', 'a', 'b', 'c']);
});

test('a menu the page builds becomes the window menu bar', async () => {
  const answer = await session.run(`
    const { invoke, Channel } = window.__QUORL_IPC__;
    const [item] = await invoke('plugin:menu|new', { kind: 'MenuItem', options: { id: 'e2e-open', text: 'Apri' } });
    const [file] = await invoke('plugin:menu|new', { kind: 'Submenu', options: { text: 'File', items: [[item, 'MenuItem']] } });
    const [bar] = await invoke('plugin:menu|new', { kind: 'Menu', options: { items: [[file, 'Submenu']] }, handler: new Channel() });
    await invoke('plugin:menu|set_as_window_menu', { rid: bar });
    return { items: (await invoke('plugin:menu|items', { rid: file, kind: 'Submenu' })).map((r) => r[2]) };
  `);
  assert.deepEqual(answer, { items: ['e2e-open'] });
});

test('an image sent as bytes is decoded and held by id', async () => {
  const answer = await session.run(`
    const canvas = new OffscreenCanvas(3, 2);
    canvas.getContext('2d').fillRect(0, 0, 3, 2);
    const png = await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer();
    const { invoke } = window.__QUORL_IPC__;
    const rid = await invoke('plugin:image|from_bytes', png);
    const size = await invoke('plugin:image|size', { rid });
    const rgba = new Uint8Array(await invoke('plugin:image|rgba', { rid }));
    await invoke('plugin:resources|close', { rid });
    return { size, length: rgba.length, alpha: rgba[3] };
  `);
  assert.deepEqual(answer, { size: { width: 3, height: 2 }, length: 24, alpha: 255 });
});

test('a click on a link to a new browsing context goes to the opener, not to a navigation', async () => {
  const outcome = await session.run(`
    const seen = [];
    const note = (event) => seen.push(event.defaultPrevented);
    window.addEventListener('click', note);
    const make = (href, target) => {
      const a = document.createElement('a');
      a.href = href;
      if (target) a.target = target;
      a.textContent = 'link';
      document.body.append(a);
      return a;
    };
    make('https://elsewhere.test/page', '_blank').click();
    make('/local-route', '_blank').click();
    make('https://elsewhere.test/same-tab').click();
    window.removeEventListener('click', note);
    return { seen, url: location.href };
  `);
  // Only the external _blank link is taken over; the same-tab one is left to the navigation
  // rule, which keeps the view on its own origin.
  assert.deepEqual(outcome.seen, [true, false, false]);
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.match(await session.url(), /^quorl:\/\/localhost\//);
});

test('a raw DWG body round-trips to a reply frame', async () => {
  const answer = await invoke(session, 'dwg_import_local', null, {
    headers: { 'x-quorl-job': 'dwg-0f8fad5b-d9cb-469f-a165-70867728950e' },
    rawLength: 1024,
  });
  assert.ok(answer.bytes, JSON.stringify(answer));
  const frame = readFrame(answer.bytes);
  assert.equal(
    frame.header,
    '{"status":"error","code":"unavailable","message":"the local converter is not installed","report":null}',
  );
  assert.equal(frame.payload.length, 0);
  assert.deepEqual(await invoke(session, 'dwg_import_local', null, { headers: {}, rawLength: 4 }), {
    rejected: 'missing job id',
  });
});

test('a drawing one byte over 128 MiB gets a limit_input frame while the page keeps running', async () => {
  const result = await session.run(`
    let ticks = 0;
    const timer = setInterval(() => { ticks += 1; }, 10);
    const body = new Uint8Array(134217728 + 1);
    const started = performance.now();
    const value = await window.__QUORL_IPC__.invoke('dwg_import_local', body, { headers: { 'x-quorl-job': 'dwg-big' } });
    clearInterval(timer);
    const bytes = new Uint8Array(value);
    const n = new DataView(value).getUint32(0);
    return { header: new TextDecoder().decode(bytes.slice(4, 4 + n)), ticks, ms: performance.now() - started };
  `);
  assert.equal(
    result.header,
    '{"status":"error","code":"limit_input","message":"the drawing is larger than the local import limit","report":null}',
  );
  // The page's own timer kept firing during the transfer: it was not frozen.
  assert.ok(result.ticks >= Math.min(20, result.ms / 50), JSON.stringify(result));
});

// A port that was free a moment ago, for the relay to bind.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

test('an agent request reaches the page through the relay and gets the page\'s reply', async () => {
  const port = await freePort();
  const token = `qrl_${'ab12'.repeat(16)}`;
  const digest = createHash('sha256').update(token).digest('hex');
  const started = await session.run(`
    const [port, digest] = arguments;
    const { invoke, Channel } = window.__QUORL_IPC__;
    // The page answers every forwarded request with the body it was sent, upper-cased.
    const channel = new Channel((event) => {
      if (event.type === 'request')
        void invoke('mcp_relay_respond', { id: event.id, status: 200, headers: [['content-type', 'application/json']], body: event.body.toUpperCase() });
    });
    const limits = { maxBodyBytes: 524288, maxResponseBytes: 2097152, requestTimeoutMs: 100000, maxInflight: 8 };
    const bound = await invoke('mcp_relay_start', { port, limits, onRequest: channel });
    await invoke('mcp_relay_set_tokens', { digests: [digest] });
    return bound;
  `, port, digest);
  assert.equal(started, port);
  try {
    const url = `http://127.0.0.1:${port}/mcp`;
    const headers = { 'content-type': 'application/json', accept: 'application/json, text/event-stream' };
    const refused = await fetch(url, { method: 'POST', headers, body: '{}' });
    assert.equal(refused.status, 401);
    const answered = await fetch(url, { method: 'POST', headers: { ...headers, authorization: `Bearer ${token}` }, body: '{"ping":"pong"}' });
    assert.equal(answered.status, 200);
    assert.equal(await answered.text(), '{"PING":"PONG"}');
    const stats = await invoke(session, 'mcp_relay_stats');
    assert.equal(stats.ok.forwarded, 1);
    assert.equal(stats.ok.rejectedToken, 1);
  } finally {
    assert.deepEqual(await invoke(session, 'mcp_relay_stop'), { ok: null });
  }
  assert.deepEqual(await invoke(session, 'mcp_relay_stats'), { rejected: 'not_running' });
});

test('the raw path refuses a request without the bridge marker', async () => {
  const status = await session.run(`
    const response = await fetch('/__ipc__/dwg_import_local', { method: 'POST', body: new Uint8Array(4), headers: { 'x-quorl-job': 'dwg-1' } });
    return { kind: response.headers.get('x-quorl-answer'), text: await response.text() };
  `);
  assert.deepEqual(status, { kind: 'rejection', text: 'Command dwg_import_local not allowed by ACL' });
});

test('local storage survives a restart of the host', async () => {
  const stamp = `kept-${Date.now()}`;
  await session.run(`localStorage.setItem('quorl-e2e-stamp', arguments[0]); return true;`, stamp);
  await session.close();
  session = await Session.open(driver, binary);
  await pageIsReady(session);
  assert.equal(await session.run(`return localStorage.getItem('quorl-e2e-stamp');`), stamp);
});

const driver = await startDriver(env);
let passed = 0;
let failed = 0;
try {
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
  console.log(`  ✗ the host could not be driven: ${error?.stack ?? error}\n${driver.stderr()}`);
} finally {
  await session?.close().catch(() => {});
  const driverExited = new Promise((resolve) => (driver.child.exitCode !== null ? resolve() : driver.child.once('exit', resolve)));
  driver.child.kill();
  await Promise.race([driverExited, new Promise((resolve) => setTimeout(resolve, 5000))]);
  // The host's web processes can outlive the driver for a moment; a leftover temporary folder is
  // reported, not counted as a failed test.
  try {
    rmSync(home, { recursive: true, force: true, maxRetries: 50, retryDelay: 200 });
  } catch (error) {
    console.log(`  (could not remove ${home}: ${error.code ?? error})`);
  }
}
console.log(`${passed} passed, ${failed} failed`);
// ./test adds every suite's counts up from its reports folder.
if (process.env.QUORL_TEST_REPORTS)
  writeFileSync(join(process.env.QUORL_TEST_REPORTS, 'host-e2e.json'), JSON.stringify({ numPassedTests: passed, numFailedTests: failed }));
process.exit(failed === 0 ? 0 : 1);
