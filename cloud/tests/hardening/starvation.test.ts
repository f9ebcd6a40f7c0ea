import net from 'node:net';
import { describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import { backend, newClient, PASSWORD, uniqueEmail } from '../contract/support';
import { apiHeaders, head, healthCheck, limitsGateway, rawRequest, timed } from './support';

const url = limitsGateway.url;

async function signedInToken(): Promise<string> {
  const { data, error } = await newClient(backend.publishableKey, url).auth.signUp({ email: uniqueEmail('starve'), password: PASSWORD });
  if (error || !data.session) throw new Error(`sign-up failed: ${error?.message}`);
  return data.session.access_token;
}

const emptyRows = JSON.stringify(Array.from({ length: 1500 }, () => ({})));
// What anonymous clients keep sending: inserts refused before the database, inserts the database
// refuses, and procedure calls that hold a connection for most of a second.
const anonymousRequests: [string, string][] = [
  ['rest/v1/legal_acceptances', emptyRows],
  ['rest/v1/contract_items', emptyRows],
  ['rest/v1/rpc/contract_slow', JSON.stringify({ p_ms: 800 })],
];

describe('slow anonymous requests', () => {
  it('leave health and a signed-in read answering within a second', async () => {
    const token = await signedInToken();
    let running = true;
    const answers: { target: string; status: number; code?: string; ms: number }[] = [];
    const anonymous = Array.from({ length: 20 }, async (_, worker) => {
      for (let n = worker; running; ++n) {
        const [target, body] = anonymousRequests[n % anonymousRequests.length];
        const { value, ms } = await timed(async () => {
          const response = await fetch(`${url}${target}`, { method: 'POST', headers: apiHeaders, body });
          const text = await response.text();
          return { status: response.status, code: /"code":"([^"]*)"/.exec(text)?.[1] };
        });
        answers.push({ target, ...value, ms });
      }
    });

    const slowest = { health: 0, read: 0 };
    const readStatuses = new Set<number>();
    const until = performance.now() + 3000;
    while (performance.now() < until) {
      const health = await healthCheck(url);
      expect(health.status).toBe(200);
      slowest.health = Math.max(slowest.health, health.ms);
      const read = await timed(() =>
        fetch(`${url}rest/v1/contract_items?select=id&limit=1`, { headers: { ...apiHeaders, authorization: `Bearer ${token}` } }),
      );
      readStatuses.add(read.value.status);
      slowest.read = Math.max(slowest.read, read.ms);
      await new Promise((r) => setTimeout(r, 100));
    }
    running = false;
    await Promise.all(anonymous);

    expect(slowest.health).toBeLessThan(1000);
    expect(slowest.read).toBeLessThan(1000);
    expect([...readStatuses]).toEqual([200]);
    // Anonymous callers get their share of the pool, and past the deadline a clear 503 instead of
    // an endless wait.
    const slowCalls = answers.filter((a) => a.target.endsWith('contract_slow'));
    expect(slowCalls.some((a) => a.status === 204)).toBe(true);
    expect(slowCalls.some((a) => a.status === 503 && a.code === 'PGRST003')).toBe(true);
    expect(Math.max(...answers.map((a) => a.ms))).toBeLessThan(limitsGateway.poolWaitMs + 2000);
    // Refused by privilege before any connection is needed, however busy the pool.
    expect(new Set(answers.filter((a) => a.target.endsWith('legal_acceptances')).map((a) => a.status))).toEqual(new Set([401]));
  });
});

describe('idle connections', () => {
  it('beyond the cap make room for a client with a request', async () => {
    const { hostname, port } = new URL(url);
    const idle: net.Socket[] = [];
    // How long each socket lived: those the gateway closed to make room go well before the idle
    // timeout, which in the end closes every other one too.
    const lifetimes: number[] = [];
    for (let i = 0; i < limitsGateway.maxConnections * 3; ++i) {
      const opened = performance.now();
      const socket = net.connect(Number(port), hostname);
      socket.on('error', () => undefined);
      socket.on('close', () => lifetimes.push(performance.now() - opened));
      idle.push(socket);
    }
    await Promise.all(idle.map((s) => new Promise((resolve) => s.once('connect', resolve).once('close', resolve))));
    // A new client: a pooled keep-alive socket from the tests before would be one of the idle
    // connections the gateway closes to make room, and the request would meet its close.
    const health = await rawRequest(url, head('GET', '/auth/v1/health', { apikey: apiHeaders.apikey }));
    expect(health.status).toBe(200);
    await expect.poll(() => lifetimes.length, { timeout: limitsGateway.idleTimeoutMs + 10_000 }).toBe(idle.length);
    const madeRoom = lifetimes.filter((ms) => ms < limitsGateway.idleTimeoutMs - 100).length;
    // Some may still wait in the listen queue while the cap is enforced (more on a loaded machine);
    // accepted later, they go with the idle timeout. Without the cap nothing would go before it.
    expect(madeRoom).toBeGreaterThanOrEqual(limitsGateway.maxConnections);
    for (const socket of idle) socket.destroy();
  });

  it('are closed once they wait longer than the idle timeout', async () => {
    const { hostname, port } = new URL(url);
    const socket = net.connect(Number(port), hostname);
    socket.on('error', () => undefined);
    const { ms } = await timed(() => new Promise((resolve) => socket.once('close', resolve)));
    expect(ms).toBeLessThan(limitsGateway.idleTimeoutMs + 3000);
  });
});

describe('anonymous WebSockets', () => {
  const socketUrl = `${url.replace('http', 'ws')}realtime/v1/websocket?apikey=${backend.publishableKey}&vsn=2.0.0`;
  const open = () =>
    new Promise<WebSocket | null>((resolve) => {
      const socket = new WebSocket(socketUrl);
      socket.once('open', () => resolve(socket));
      socket.once('error', () => resolve(null));
    });
  /** Sends a message and waits for its answer. */
  const ask = (socket: WebSocket, ref: string, topic: string, event: string, payload: object) =>
    new Promise<{ status: string }>((resolve) => {
      socket.on('message', (data, binary) => {
        const message = binary ? null : JSON.parse(String(data));
        if (message?.[1] === ref && message[3] === 'phx_reply') resolve(message[4]);
      });
      socket.send(JSON.stringify([ref, ref, topic, event, payload]));
    });

  it('kept open beyond their share make room for a signed-in user, who stays', async () => {
    // Signed up on the main gateway (same database and keys): this one's earlier connections were
    // closed to make room, and a request could meet one the client still keeps.
    const { data } = await newClient().auth.signUp({ email: uniqueEmail('anon-share'), password: PASSWORD });
    const token = data.session!.access_token;
    const anonymous: WebSocket[] = [];
    // More than the gateway's whole connection cap, each kept open: every one still gets in.
    for (let n = 0; n < limitsGateway.maxConnections + 8; ++n) {
      const socket = await open();
      expect(socket, `anonymous socket ${n}`).not.toBeNull();
      anonymous.push(socket!);
    }
    const stillOpen = () => anonymous.filter((s) => s.readyState === WebSocket.OPEN).length;
    await expect.poll(stillOpen).toBeLessThanOrEqual(limitsGateway.anonymousSocketsPerClient);

    const user = await open();
    expect(user).not.toBeNull();
    expect(await ask(user!, 'join', 'realtime:signed-in', 'phx_join', { config: {}, access_token: token })).toMatchObject({ status: 'ok' });
    // Signed in, it no longer counts among the anonymous ones, which keep closing one another.
    for (let n = 0; n < 2 * limitsGateway.anonymousSocketsPerClient; ++n) anonymous.push((await open())!);
    expect(await ask(user!, 'beat', 'phoenix', 'heartbeat', {})).toMatchObject({ status: 'ok' });
    expect(user!.readyState).toBe(WebSocket.OPEN);
    for (const socket of [...anonymous, user!]) socket.terminate();
  });
});
