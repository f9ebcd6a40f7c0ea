// The desktop host updates itself end to end: an installed 1.2.3 finds 1.2.4 on the local update
// feed, downloads, verifies and installs it, restarts into it with its agent relay's port free
// again; a package signed with another key is refused and the old version keeps running; and a
// signed-in user who updates from the header notice sees what is new in 1.2.4 once.
import { spawn } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readlinkSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { Session, freePort, startDriver, waitFor } from './webdriver.mjs';
import { click, css, pageText, signUpAndStaySignedIn, startBackend, stopBackend } from './signed-in.mjs';

const [buildDir, feedState, feedPort] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'quorl-update-e2e-'));
const env = { ...process.env, XDG_DATA_HOME: join(work, 'data'), XDG_CACHE_HOME: join(work, 'cache'), MESA_SHADER_CACHE_DISABLE: 'true' };
const feedTool = join(buildDir, 'shell/quorl-update-feed');
const newPackage = join(buildDir, 'packages/test/quorl-1.2.4-linux-x86_64.tar.gz');
const NOTES = '## Novità\n- Aggiornamento di prova';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function run(command, args) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (chunk) => (stderr += chunk));
    child.on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`${command} ${args.join(' ')}: ${stderr}`))));
  });
}

// An install folder holding the 1.2.3 test build as its current version.
function installPrevious(name) {
  const root = join(work, name);
  mkdirSync(join(root, 'versions/1.2.3'), { recursive: true });
  cpSync(join(buildDir, 'shell/quorl-test-previous'), join(root, 'versions/1.2.3/quorl'));
  symlinkSync('versions/1.2.3', join(root, 'current'));
  return root;
}

// The feed on the address the build carries, serving one folder of releases.
async function serveFeed(state, packages) {
  const feed = spawn(feedTool, ['serve', state, feedPort, packages], { stdio: 'ignore' });
  await waitFor(async () => {
    try {
      return (await fetch(`http://127.0.0.1:${feedPort}/latest.json`)).ok;
    } catch {
      return false;
    }
  }, 'the update feed to listen');
  return feed;
}

const INVOKE = `
  const [name, args] = arguments;
  try { return { ok: await window.__QUORL_IPC__.invoke(name, args) }; } catch (error) { return { rejected: error }; }`;
const invoke = (session, name, args = {}) => session.run(INVOKE, name, args);

const INSTALL = `
  const { invoke, Channel } = window.__QUORL_IPC__;
  const events = [];
  const found = await invoke('plugin:updater|check', {});
  if (!found) return { found };
  try {
    await invoke('plugin:updater|download_and_install', { rid: found.rid, onEvent: new Channel((e) => events.push(e)) });
    await new Promise((r) => setTimeout(r, 200));
    return { found, events, installed: true };
  } catch (error) {
    return { found, events, rejected: error };
  }`;

const tests = [];
const test = (name, body) => tests.push({ name, body });

test('1.2.3 finds 1.2.4, installs it and restarts into it with the relay port free again', async () => {
  const root = installPrevious('install');
  const packages = join(work, 'packages');
  writeFileSync(join(work, 'notes.md'), NOTES);
  await run(feedTool, ['publish', feedState, newPackage, '1.2.4', join(work, 'notes.md'), packages]);
  const feed = await serveFeed(feedState, packages);
  const driver = await startDriver(env);
  let session;
  let second;
  let attached;
  try {
    session = await Session.open(driver, join(root, 'current/quorl'));
    assert.deepEqual(await invoke(session, 'plugin:app|version'), { ok: '1.2.3' });
    const port = await freePort();
    const started = await session.run(`
      const { invoke, Channel } = window.__QUORL_IPC__;
      const limits = { maxBodyBytes: 1024, maxResponseBytes: 1024, requestTimeoutMs: 1000, maxInflight: 1 };
      return invoke('mcp_relay_start', { port: arguments[0], limits, onRequest: new Channel() });`, port);
    assert.equal(started, port);

    const result = await session.run(INSTALL);
    assert.equal(result.installed, true, JSON.stringify(result));
    assert.equal(result.found.currentVersion, '1.2.3');
    assert.equal(result.found.version, '1.2.4');
    assert.equal(result.found.body, NOTES);
    assert.equal(result.events[0].event, 'Started');
    assert.equal(result.events.at(-1).event, 'Finished');
    const total = result.events.filter((e) => e.event === 'Progress').reduce((sum, e) => sum + e.data.chunkLength, 0);
    assert.equal(total, result.events[0].data.contentLength);

    // The restart never answers: the page goes away with the process, which starts the new version.
    const hostPid = Number(readFileSync(`/proc/${driver.child.pid}/task/${driver.child.pid}/children`, 'utf8').trim().split(/\s+/)[0]);
    // The driver may lose the page before its script returns: the process is already restarting.
    await session.call('POST', 'execute/sync', { script: "window.__QUORL_IPC__.invoke('plugin:process|restart', {}); return true;", args: [] }).catch(() => {});
    // A second driver attaches to the restarted process (the same process, a new image).
    ({ second, attached } = await attachAfterRestart(driver, hostPid, '1.2.4'));
    await waitFor(async () => (await invoke(attached, 'plugin:app|version')).ok === '1.2.4', 'the new version to run');
    const again = await attached.run(`
      const { invoke, Channel } = window.__QUORL_IPC__;
      const limits = { maxBodyBytes: 1024, maxResponseBytes: 1024, requestTimeoutMs: 1000, maxInflight: 1 };
      try { return await invoke('mcp_relay_start', { port: arguments[0], limits, onRequest: new Channel() }); } catch (e) { return e; }`, port);
    assert.equal(again, port, 'the old process image left no listener behind');
    await invoke(attached, 'mcp_relay_stop');
  } finally {
    await attached?.close().catch(() => {});
    await session?.close().catch(() => {});
    second?.child.kill();
    driver.child.kill();
    feed.kill();
  }
});

test('a package signed with another key is refused and 1.2.3 keeps running', async () => {
  const root = installPrevious('install-forged');
  const packages = join(work, 'forged');
  await run(feedTool, ['publish', join(work, 'forger'), newPackage, '1.2.4', '', packages]);
  const feed = await serveFeed(feedState, packages);
  const driver = await startDriver(env);
  let session;
  try {
    session = await Session.open(driver, join(root, 'current/quorl'));
    const result = await session.run(INSTALL);
    assert.equal(result.rejected, 'the update signature was made with another key');
    assert.equal(readFileSync(join(root, 'current/quorl')).equals(readFileSync(join(buildDir, 'shell/quorl-test-previous'))), true);
    assert.deepEqual(await invoke(session, 'plugin:app|version'), { ok: '1.2.3' });
  } finally {
    await session?.close().catch(() => {});
    driver.child.kill();
    feed.kill();
  }
});

// Attaches a second driver to the host once it has restarted into another program image.
async function attachAfterRestart(driver, hostPid, version) {
  const inspector = readFileSync(`/proc/${hostPid}/environ`, 'utf8').split('\0').find((v) => v.startsWith('WEBKIT_INSPECTOR_SERVER='));
  assert.ok(inspector, 'the host runs under the driver');
  await waitFor(() => readlinkSync(`/proc/${hostPid}/exe`).endsWith(`/versions/${version}/quorl`), 'the process to start the new version');
  const second = await startDriver(driver.env, ['--target=' + inspector.split('=')[1]]);
  let attached;
  await waitFor(async () => {
    try {
      attached = await Session.attach(second);
      return true;
    } catch {
      await sleep(300);
      return false;
    }
  }, 'the restarted host to accept a driver', 30_000);
  return { second, attached };
}

const whatsNewDialog = (session) =>
  session.run(`
    const dialog = document.querySelector('[role="dialog"][aria-labelledby="whats-new-title"]');
    return dialog ? { title: dialog.querySelector('h2').textContent, text: dialog.innerText } : null;`);

test('a signed-in user updates from the header notice and sees what is new in 1.2.4 once', async () => {
  const home = join(work, 'whats-new');
  const root = installPrevious('install-whats-new');
  const packages = join(work, 'packages-whats-new');
  writeFileSync(join(work, 'notes.md'), NOTES);
  await run(feedTool, ['publish', feedState, newPackage, '1.2.4', join(work, 'notes.md'), packages]);
  let backend;
  let feed;
  let driver;
  let session;
  let restarted;
  try {
    backend = await startBackend(join(home, 'backend'));
    const userEnv = { ...env, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'), ...backend.pageEnv };
    feed = await serveFeed(feedState, packages);
    driver = await startDriver(userEnv);
    driver.env = userEnv;
    session = await Session.open(driver, join(root, 'current/quorl'));
    await signUpAndStaySignedIn(session, { email: `whats-new-${Date.now()}@quorl.test`, password: 'whats-new-secret-1' });
    // The automatic check after start-up finds 1.2.4; the notice leads to the updates section.
    const notice = await css(session, '[data-role="update-notice"]');
    assert.equal(await session.run('return document.querySelector(\'[data-role="update-notice"]\').textContent;'), 'Aggiornamento 1.2.4 disponibile');
    await click(session, notice);
    await click(session, await css(session, '[data-role="update-install"]'));
    const restart = await css(session, '[data-role="update-restart"]');
    const hostPid = Number(readFileSync(`/proc/${driver.child.pid}/task/${driver.child.pid}/children`, 'utf8').trim().split(/\s+/)[0]);
    // The page goes away with the process image: the click may never be answered.
    await click(session, restart).catch(() => {});
    restarted = await attachAfterRestart(driver, hostPid, '1.2.4');
    const { attached } = restarted;
    await waitFor(async () => (await invoke(attached, 'plugin:app|version')).ok === '1.2.4', 'the new version to run');
    await css(attached, '[data-testid="app-root"]');
    const shown = await waitFor(() => whatsNewDialog(attached), 'what is new in 1.2.4');
    assert.equal(shown.title, 'Novità di Quorl 1.2.4');
    assert.match(shown.text, /Aggiornamento di prova/);
    await click(attached, await css(attached, '[role="dialog"][aria-labelledby="whats-new-title"] button'));
    await waitFor(async () => !(await whatsNewDialog(attached)), 'the dialog to close');

    // Shown once: the next start of the page, still signed in, goes straight to the dashboard.
    await attached.call('POST', 'refresh', {});
    await css(attached, '[data-testid="app-root"]');
    await sleep(3000);
    assert.equal(await whatsNewDialog(attached), null);
    assert.ok(!(await pageText(attached)).includes('Novità di Quorl'));
  } finally {
    await restarted?.attached.close().catch(() => {});
    await session?.close().catch(() => {});
    restarted?.second.child.kill();
    driver?.child.kill();
    feed?.kill();
    await stopBackend(backend);
  }
});

let passed = 0;
let failed = 0;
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
try {
  rmSync(work, { recursive: true, force: true, maxRetries: 50, retryDelay: 200 });
} catch (error) {
  console.log(`  (could not remove ${work}: ${error.code ?? error})`);
}
console.log(`${passed} passed, ${failed} failed`);
if (process.env.QUORL_TEST_REPORTS)
  writeFileSync(join(process.env.QUORL_TEST_REPORTS, 'host-update-e2e.json'), JSON.stringify({ numPassedTests: passed, numFailedTests: failed }));
process.exit(failed === 0 ? 0 : 1);
