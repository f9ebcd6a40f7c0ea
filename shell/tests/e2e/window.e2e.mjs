// The main window's settings, seen by their effect: the minimum size holds when the window is
// made smaller, and a hidden window's page keeps its timers at full rate.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { Session, startDriver, waitFor } from './webdriver.mjs';

const binary = process.argv[2];
const home = mkdtempSync(join(tmpdir(), 'quorl-window-e2e-'));
const env = { ...process.env, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'), MESA_SHADER_CACHE_DISABLE: 'true' };

const tests = [];
const test = (name, body) => tests.push({ name, body });
let session;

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

const driver = await startDriver(env);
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
