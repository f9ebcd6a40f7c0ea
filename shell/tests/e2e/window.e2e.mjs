// The main window's settings, seen by their effect: the minimum size holds when the window is
// made smaller, a file dropped on the window reaches the page, and a hidden window's page keeps its
// timers at full rate.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import assert from 'node:assert/strict';
import { Session, startDriver, waitFor } from './webdriver.mjs';

const binary = process.argv[2];
const dropTool = join(dirname(binary), 'quorl-xdnd-drop');
const home = mkdtempSync(join(tmpdir(), 'quorl-window-e2e-'));
const env = { ...process.env, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'), MESA_SHADER_CACHE_DISABLE: 'true' };

const tests = [];
const test = (name, body) => tests.push({ name, body });
let session;
let driver;

const innerSize = () => session.run(`return window.__QUORL_IPC__.invoke('plugin:window|inner_size', {});`);

test('the window cannot be made smaller than 1024 × 700', async () => {
  const resize = async (width, height) => {
    await session.call('POST', 'window/rect', { width, height });
    await new Promise((resolve) => setTimeout(resolve, 500));
    return innerSize();
  };
  // A size above the minimum is taken as asked, so the driver really resizes the window.
  const larger = await resize(1300, 820);
  assert.ok(Math.abs(larger.width - 1300) <= 40 && Math.abs(larger.height - 820) <= 60, JSON.stringify(larger));
  const smaller = await resize(600, 400);
  assert.ok(smaller.width >= 1024 && smaller.height >= 700, JSON.stringify(smaller));
});

// The host runs as the driver's child process.
const hostPid = (driver) => Number(readFileSync(`/proc/${driver.child.pid}/task/${driver.child.pid}/children`, 'utf8').trim().split(/\s+/)[0]);

// Drags the files onto the middle of the host's window through the X display, as a file manager
// does; resolves with the tool's exit code and what it printed.
function dropOnWindow(pid, files) {
  return new Promise((resolve) => {
    const child = spawn(dropTool, [String(pid), ...files], { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    child.stdout.on('data', (chunk) => (output += chunk));
    child.stderr.on('data', (chunk) => (output += chunk));
    child.on('exit', (code) => resolve({ code, output: output.trim() }));
  });
}

// Records what the page receives of a drag. While `accept` is on, the page takes the drop (as a
// drop zone does); otherwise only the application's own handlers see the drag.
const WATCH_DRAGS = `
  window.__drags = { accept: arguments[0], seen: [], dropped: null };
  if (!window.__dragWatch) {
    window.__dragWatch = true;
    for (const type of ['dragenter', 'dragover', 'drop']) {
      window.addEventListener(type, (event) => {
        const drags = window.__drags;
        if (drags.seen.at(-1) !== type) drags.seen.push(type);
        if (type === 'drop') drags.dropped = { types: [...event.dataTransfer.types], files: [...event.dataTransfer.files].map((file) => file.name) };
        if (!drags.accept) return;
        event.preventDefault();
        event.stopImmediatePropagation();
        if (type !== 'drop') event.dataTransfer.dropEffect = 'copy';
      }, true);
    }
  }
  return location.href;`;

// The web engine hands the page the drag's data types; whether it also hands over the files'
// contents is the engine's security policy (this WebKitGTK withholds them), so only the list of
// names, when there is one, is checked.
test('a file dropped on the window reaches the page as drag and drop events', async () => {
  const file = join(home, 'schema impianto.txt');
  writeFileSync(file, 'Rack A: 2 switch, 1 patch panel\n');
  const before = await session.run(WATCH_DRAGS, true);
  const result = await dropOnWindow(hostPid(driver), [file]);
  assert.deepEqual(result, { code: 0, output: 'dropped' });
  const drags = await waitFor(() => session.run('return window.__drags.dropped && window.__drags;'), 'the drop in the page');
  assert.deepEqual(drags.seen, ['dragenter', 'dragover', 'drop']);
  assert.ok(drags.dropped.types.includes('Files') || drags.dropped.types.includes('text/uri-list'), JSON.stringify(drags.dropped));
  assert.ok(drags.dropped.files.every((name) => name === 'schema impianto.txt'), JSON.stringify(drags.dropped));
  assert.equal(await session.run('return location.href;'), before);
});

// The page is given only the drag's types; the host reads the drop's list itself and lets the
// page read exactly the regular files dropped, telling it their paths.
test('the page may read the files dropped on the window, and no others', async () => {
  const dropped = join(home, 'pianta piano terra.dxf');
  const beside = join(home, 'accanto.dxf');
  writeFileSync(dropped, '0\nEOF\n');
  writeFileSync(beside, 'not dropped\n');
  const read = (path) => session.run(`
    return window.__QUORL_IPC__.invoke('plugin:fs|read_file', { path: arguments[0] })
      .then((bytes) => ({ text: new TextDecoder().decode(bytes) }), (error) => ({ error: String(error) }));`, path);
  await session.run(`
    window.__fileDrops = [];
    const channel = new window.__QUORL_IPC__.Channel();
    channel.onmessage = (message) => window.__fileDrops.push(message.payload.paths);
    return window.__QUORL_IPC__.invoke('plugin:event|listen', { event: 'file-drop', handler: channel });`);
  assert.ok('error' in (await read(dropped)), 'nothing is readable before the drop');
  await session.run(WATCH_DRAGS, true);
  const result = await dropOnWindow(hostPid(driver), [dropped]);
  assert.deepEqual(result, { code: 0, output: 'dropped' });
  const lists = await waitFor(() => session.run('return window.__fileDrops.length > 0 && window.__fileDrops;'), 'the host\'s list of the drop');
  assert.deepEqual(lists, [[dropped]]);
  assert.deepEqual(await read(dropped), { text: '0\nEOF\n' });
  assert.ok('error' in (await read(beside)), 'a file beside the dropped one stays refused');
});

test('a file dropped where the page takes no files leaves the page as it was', async () => {
  const file = join(home, 'altro.txt');
  writeFileSync(file, 'testo\n');
  const before = await session.run(WATCH_DRAGS, false);
  const result = await dropOnWindow(hostPid(driver), [file]);
  assert.ok(result.code === 0 || result.code === 3, JSON.stringify(result));
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const after = await session.run('return { seen: window.__drags.seen, href: location.href, root: document.getElementById("root")?.childElementCount ?? 0 };');
  assert.deepEqual(after.seen.slice(0, 2), ['dragenter', 'dragover']);
  assert.equal(after.href, before, 'the web view did not open the file');
  assert.ok(after.root > 0, 'the application is still shown');
});

test('a hidden window keeps its page timers at full rate', async () => {
  await session.call('POST', 'window/minimize', {}).catch(() => {});
  const ticks = await session.run(`
    let ticks = 0;
    const timer = setInterval(() => { ticks += 1; }, 10);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    clearInterval(timer);
    return { ticks, hidden: document.visibilityState };`);
  // Throttled timers fire about once a second; unthrottled ones close to 200 times in 2 s.
  assert.equal(ticks.hidden, 'hidden', 'the window was hidden');
  assert.ok(ticks.ticks >= 100, JSON.stringify(ticks));
});

driver = await startDriver(env);
let passed = 0;
let failed = 0;
try {
  session = await Session.open(driver, binary);
  await waitFor(() => session.run('return document.readyState === "complete";'), 'the page to load');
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
  console.log(`  ✗ the host could not be driven: ${error?.stack ?? error}`);
} finally {
  await session?.close().catch(() => {});
  driver.child.kill();
  try {
    rmSync(home, { recursive: true, force: true, maxRetries: 50, retryDelay: 200 });
  } catch (error) {
    console.log(`  (could not remove ${home}: ${error.code ?? error})`);
  }
}
console.log(`${passed} passed, ${failed} failed`);
if (process.env.QUORL_TEST_REPORTS)
  writeFileSync(join(process.env.QUORL_TEST_REPORTS, 'host-window-e2e.json'), JSON.stringify({ numPassedTests: passed, numFailedTests: failed }));
process.exit(failed === 0 ? 0 : 1);
