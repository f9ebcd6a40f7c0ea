// A small W3C WebDriver client for WebKitWebDriver driving the desktop host.
import { spawn } from 'node:child_process';
import http from 'node:http';
import net from 'node:net';

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `extra` may name a running host to attach to (`--target=host:port`).
export async function startDriver(env, extra = []) {
  const port = await freePort();
  const child = spawn('WebKitWebDriver', [`--port=${port}`, '--host=local', ...extra], {
    env,
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; i += 1) {
    try {
      const response = await fetch(`${base}/status`);
      if (response.ok) return { base, child, stderr: () => stderr };
    } catch {
      // not listening yet
    }
    await sleep(100);
  }
  child.kill();
  throw new Error(`WebKitWebDriver did not start: ${stderr}`);
}

// Each command on a connection of its own and without a reply deadline: the driver closes idle
// connections as it likes (a reused one can fail a POST that is never retried), and on a loaded
// machine starting a host may take longer than a client's default wait.
function request(base, method, path, body) {
  const payload = body === undefined ? undefined : JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const req = http.request(base + path, {
      method,
      agent: false,
      headers: payload === undefined ? {} : { 'content-type': 'application/json', 'content-length': Buffer.byteLength(payload) },
    });
    req.on('response', (response) => {
      let text = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => (text += chunk));
      response.on('end', () => resolve({ ok: response.statusCode >= 200 && response.statusCode < 300, text }));
      response.on('error', reject);
    });
    req.on('error', (error) => reject(new Error(`${method} ${path}: ${error.message}`)));
    req.end(payload);
  });
}

async function command(base, method, path, body) {
  const response = await request(base, method, path, body);
  const payload = JSON.parse(response.text);
  if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(payload.value)}`);
  return payload.value;
}

export class Session {
  static async open(driver, binary) {
    const value = await command(driver.base, 'POST', '/session', {
      capabilities: {
        alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } },
      },
    });
    const session = new Session(driver.base, value.sessionId, value.capabilities);
    await session.call('POST', 'timeouts', { script: 120_000 });
    return session;
  }

  // A session on a host the driver was started to attach to.
  static async attach(driver) {
    const value = await command(driver.base, 'POST', '/session', { capabilities: {} });
    const session = new Session(driver.base, value.sessionId, value.capabilities);
    await session.call('POST', 'timeouts', { script: 120_000 });
    return session;
  }

  constructor(base, id, capabilities) {
    this.base = base;
    this.id = id;
    this.capabilities = capabilities;
  }

  call(method, path, body) {
    return command(this.base, method, `/session/${this.id}/${path}`, body);
  }

  // Runs an async function body in the page; `done` is its callback.
  run(body, ...args) {
    const script = `const done = arguments[arguments.length - 1]; (async () => { ${body} })().then(done, (e) => done({ thrown: String(e) }));`;
    return this.call('POST', 'execute/async', { script, args });
  }

  async url() {
    return this.call('GET', 'url');
  }

  close() {
    return command(this.base, 'DELETE', `/session/${this.id}`);
  }
}

export async function waitFor(probe, what, timeoutMs = 20_000) {
  const deadline = Date.now() + timeoutMs;
  let last;
  while (Date.now() < deadline) {
    last = await probe();
    if (last) return last;
    await sleep(200);
  }
  throw new Error(`timed out waiting for ${what}`);
}
