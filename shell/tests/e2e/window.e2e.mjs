// The main window's settings, seen by their effect: the minimum size holds when the window is
// made smaller, a file dropped on the window reaches the page, and a hidden window's page keeps its
// timers at full rate. Signed in to a throw-away backend, plans dropped on "Device Layout" as a
// file manager drops them: a DXF becomes a drawing, a DWG offers the local conversion.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import assert from 'node:assert/strict';
import { Session, startDriver, waitFor } from './webdriver.mjs';
import { button, click, css, element, signUpAndStaySignedIn, startBackend, stopBackend, type } from './signed-in.mjs';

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

// A small plan as CAD programs write it: two layers, walls and a door arc.
const PLAN_DXF = [
  '0', 'SECTION', '2', 'TABLES', '0', 'TABLE', '2', 'LAYER', '70', '2',
  '0', 'LAYER', '2', 'MURI', '70', '0', '62', '1', '6', 'CONTINUOUS',
  '0', 'LAYER', '2', 'PORTE', '70', '0', '62', '3', '6', 'CONTINUOUS',
  '0', 'ENDTAB', '0', 'ENDSEC',
  '0', 'SECTION', '2', 'ENTITIES',
  '0', 'LINE', '8', 'MURI', '10', '0.0', '20', '0.0', '30', '0.0', '11', '8000.0', '21', '0.0', '31', '0.0',
  '0', 'LINE', '8', 'MURI', '10', '8000.0', '20', '0.0', '30', '0.0', '11', '8000.0', '21', '5000.0', '31', '0.0',
  '0', 'ARC', '8', 'PORTE', '10', '2000.0', '20', '0.0', '30', '0.0', '40', '900.0', '50', '0.0', '51', '90.0',
  '0', 'ENDSEC', '0', 'EOF', '',
].join('\r\n');

// A window busy drawing may let the tool's wait for an answer to a move run out; nothing was
// dropped then, and the same drag is tried again.
async function dropWhenAnswered(files) {
  for (let attempt = 1; ; attempt += 1) {
    const result = await dropOnWindow(hostPid(driver), files);
    if (attempt === 3 || !result.output.includes('never answered')) return result;
    await new Promise((resolve) => setTimeout(resolve, 1000));
  }
}

const drawingRows = () => session.run(`return [...document.querySelectorAll('[data-role="drawing-row"]')].map((row) => row.dataset.sourceType + ' ' + row.textContent.trim());`);

test('signed in, a DXF dropped on "Device Layout" becomes a drawing; a DWG dropped shows that the local converter is unavailable and adds nothing', async () => {
  // A window of a desktop's width, so that the drawings column is laid out beside the plan.
  await session.call('POST', 'window/rect', { width: 1600, height: 1000 });
  await signUpAndStaySignedIn(session, { email: `window-${Date.now()}@quorl.test`, password: 'window-e2e-secret-1' });
  await click(session, await element(session, 'xpath', '//button[normalize-space()="Progetti" or @title="Progetti"]'));
  await click(session, await button(session, '+ Nuovo progetto'));
  await type(session, await css(session, 'input[placeholder="Nome progetto..."]'), 'Piano terra');
  await click(session, await button(session, 'Crea'));
  await click(session, await css(session, 'button.nav-entry[data-view="deviceLayout"]'));
  await css(session, '[data-role="device-layout"]');
  // The page's own drop zone takes these drops: the watch only records.
  await session.run(WATCH_DRAGS, false);

  const plan = join(home, 'pianta terra.dxf');
  writeFileSync(plan, PLAN_DXF);
  assert.deepEqual(await dropWhenAnswered([plan]), { code: 0, output: 'dropped' });
  const rows = await waitFor(async () => {
    const shown = await drawingRows();
    return shown.length > 0 && shown;
  }, 'the dropped plan in the drawings list', 30_000);
  assert.equal(rows.length, 1, JSON.stringify(rows));
  assert.ok(rows[0].startsWith('dxf ') && rows[0].includes('pianta terra'), JSON.stringify(rows));
  await css(session, '[data-role="drawing-row"].is-active[data-source-type="dxf"]');
  // The plan's three entities are what the canvas draws.
  await css(session, '[data-role="drawing-canvas"][data-drawing-id][data-entity-count="3"]');
  await waitFor(() => session.run('const bitmap = document.querySelector(\'[data-role="drawing-bitmap"]\'); return !!bitmap && !bitmap.hidden;'), 'the plan drawn');
  assert.equal(await session.run('return document.querySelector(\'[data-role="import-error"]\')?.textContent ?? null;'), null);

  const dwg = join(home, 'plan.DWG');
  writeFileSync(dwg, Buffer.concat([Buffer.from('AC1032'), Buffer.alloc(250, 7)]));
  assert.deepEqual(await dropWhenAnswered([dwg]), { code: 0, output: 'dropped' });
  await css(session, '[data-role="dwg-dialog"]');
  assert.match(await session.run('return document.querySelector(\'[data-role="dwg-dialog"]\').textContent;'), /Importa DWG — plan\.DWG/);
  await click(session, await element(session, 'xpath', '//*[@data-role="dwg-dialog"]//button[starts-with(normalize-space(), "Converti in locale")]'));
  const error = await css(session, '[data-role="dwg-error"]');
  const text = await session.call('GET', `element/${error}/text`);
  assert.equal(text, 'Il convertitore locale non è disponibile in questa installazione. Il file non è stato inviato al cloud.');
  await click(session, await button(session, '✕ Chiudi'));
  await waitFor(async () => !(await session.run('return !!document.querySelector(\'[data-role="dwg-dialog"]\');')), 'the dialog to close');
  assert.deepEqual(await drawingRows(), rows, 'the DWG added no drawing');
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

let passed = 0;
let failed = 0;
let backend;
try {
  backend = await startBackend(join(home, 'backend'));
  driver = await startDriver({ ...env, ...backend.pageEnv });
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
  driver?.child.kill();
  await stopBackend(backend);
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
