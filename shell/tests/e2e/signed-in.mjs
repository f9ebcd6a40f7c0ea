// The signed-in desktop host, driven as a person would: a throw-away backend on free ports, whose
// addresses the host hands its page as ./run does, real clicks and typing through the driver, and
// a new account that stays signed in across a restart of the app.
import { spawn } from 'node:child_process';
import { waitFor } from './webdriver.mjs';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

/**
 * Starts cloud/bin/backend on free ports; `pageEnv` is what the host's environment needs for its
 * page to talk to this backend (the variables ./run sets).
 */
export function startBackend(dataDir) {
  const child = spawn('cloud/bin/backend', [], {
    env: { ...process.env, QUORL_DATA_DIR: dataDir, QUORL_BACKEND_PORT: '0' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  const said = (label) => new RegExp(`^${label}: (\\S+)$`, 'm').exec(output)?.[1];
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the backend did not start:\n${output}`)), 90_000);
    const onData = (chunk) => {
      output += chunk;
      if (said('Backend') && said('Publishable key')) {
        clearTimeout(timer);
        const pageEnv = {
          QUORL_PAGE_BACKEND_URL: said('Backend'),
          QUORL_PAGE_PUBLISHABLE_KEY: said('Publishable key'),
          QUORL_PAGE_FILES_URL: said('Files'),
          QUORL_PAGE_OBJECTS_URL: said('Objects'),
        };
        resolve({ child, pageEnv, output: () => output });
      }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => reject(new Error(`the backend exited with ${code}:\n${output}`)));
  });
}

export function stopBackend(backend) {
  if (!backend || backend.child.exitCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const killer = setTimeout(() => backend.child.kill('SIGKILL'), 15_000);
    backend.child.once('exit', () => {
      clearTimeout(killer);
      resolve();
    });
    backend.child.kill('SIGINT');
  });
}

// Real clicks and typing through the driver, the way a person's input arrives.
export async function element(session, using, value) {
  return waitFor(async () => {
    try {
      return (await session.call('POST', 'element', { using, value }))[ELEMENT];
    } catch {
      return null;
    }
  }, `${value} to appear`);
}
export const css = (session, selector) => element(session, 'css selector', selector);
export const button = (session, text) => element(session, 'xpath', `//button[normalize-space()="${text}"]`);
export const menuItem = (session, text) => element(session, 'xpath', `//*[@role="menuitem"][normalize-space()="${text}"]`);
export const labelled = (session, text) => element(session, 'xpath', `//label[normalize-space()="${text}"]/input`);
export const click = async (session, id) => session.call('POST', `element/${id}/click`, {});
export const type = async (session, id, text) => session.call('POST', `element/${id}/value`, { text });
export const pageText = (session) => session.run('return document.body.innerText;');
export const waitText = (session, text) => waitFor(async () => (await pageText(session)).includes(text), `"${text}" on the page`, 30_000);

export async function signUpAndStaySignedIn(session, { email, password }) {
  await css(session, '[data-role="auth-screen"]');
  await click(session, await button(session, 'Crea account'));
  await type(session, await css(session, 'form[data-mode="signup"] input[type="email"]'), email);
  await type(session, await css(session, 'form[data-mode="signup"] input[name="password"]'), password);
  await type(session, await css(session, 'form[data-mode="signup"] input[name="confirm-password"]'), password);
  await click(session, await css(session, '[data-role="signup-age"]'));
  // The terms' box appears once they have loaded from the backend, which always publishes them.
  await click(session, await css(session, '[data-role="terms-accept"]'));
  await click(session, await css(session, 'form[data-mode="signup"] button[type="submit"]'));
  await css(session, '[data-testid="app-root"]');
  // Signed in again with "Resta connesso", the session outlives a restart of the app.
  await click(session, await css(session, '.account-button'));
  await click(session, await menuItem(session, 'Esci'));
  await type(session, await css(session, 'form[data-mode="login"] input[type="email"]'), email);
  await type(session, await css(session, 'form[data-mode="login"] input[name="password"]'), password);
  await click(session, await labelled(session, 'Resta connesso'));
  await click(session, await css(session, 'form[data-mode="login"] button[type="submit"]'));
  await css(session, '[data-testid="app-root"]');
}
