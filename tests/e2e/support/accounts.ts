import WebSocket from 'ws';
import type { Browser, BrowserContext, Page, WebSocketRoute } from 'playwright-core';

// What a page of a run needs without the test runner (benchmarks use it too): a profile whose
// backend and file service requests reach the run's own, and signing up or in as a user does.

/** The endpoints the web build was made with; requests to them go to the backend of the run. */
export const BUILT_BACKEND = new URL(process.env.VITE_QUORL_CLOUD_URL ?? 'http://127.0.0.1:54321').origin;
const BUILT_FILES = new URL(process.env.VITE_QUORL_FILE_SERVICE_URL ?? 'http://127.0.0.1:54331').origin;

export const PASSWORD = 'e2e-secret-1';
export const uniqueEmail = (label: string) => `${label}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}@quorl.test`;

export type ContextOptions = { viewport?: { width: number; height: number }; acceptDownloads?: boolean; hasTouch?: boolean };

/** The addresses a run printed; null keeps the built one. */
export type RunEndpoints = { backendUrl: string | null; filesUrl?: string | null };

/** Sends the context's requests for `built` to `actualUrl` instead. */
async function reroute(context: BrowserContext, built: string, actualUrl: string | null | undefined) {
  const actual = actualUrl ? new URL(actualUrl).origin : built;
  if (actual === built) return;
  await context.route(`${built}/**`, (route) => route.continue({ url: actual + route.request().url().slice(built.length) }));
}

/** The line between one profile and the backend, which a test can cut and restore. */
export class BackendLink {
  private down = false;
  private readonly sockets = new Set<WebSocketRoute>();

  get isCut(): boolean {
    return this.down;
  }

  /** Open sockets close, new requests and sockets are refused. */
  cut(): void {
    this.down = true;
    for (const socket of this.sockets) void socket.close().catch(() => undefined);
    this.sockets.clear();
  }

  restore(): void {
    this.down = false;
  }

  track(socket: WebSocketRoute): void {
    this.sockets.add(socket);
    socket.onClose(() => this.sockets.delete(socket));
  }
}

const links = new WeakMap<BrowserContext, BackendLink>();

/** The line of a profile made by `contextForRun` or `contextForBackend`. */
export function backendLinkOf(context: BrowserContext): BackendLink {
  const link = links.get(context);
  if (!link) throw new Error('this profile does not reach the backend through a link');
  return link;
}

/** Sends the backend's requests and realtime sockets through a line the test can cut. */
async function linkBackend(context: BrowserContext, backendUrl: string | null) {
  const actual = backendUrl ? new URL(backendUrl).origin : BUILT_BACKEND;
  if (actual === BUILT_BACKEND) return;
  const link = new BackendLink();
  links.set(context, link);
  await context.route(`${BUILT_BACKEND}/**`, (route) =>
    link.isCut ? route.abort('connectionrefused') : route.continue({ url: actual + route.request().url().slice(BUILT_BACKEND.length) }),
  );
  // Realtime channels too: routes do not carry sockets, so each one is bridged to the backend.
  const builtSockets = BUILT_BACKEND.replace(/^http/, 'ws');
  const actualSockets = actual.replace(/^http/, 'ws');
  await context.routeWebSocket(
    (url) => url.href.startsWith(`${builtSockets}/`),
    (socket) => {
      if (link.isCut) return void socket.close().catch(() => undefined);
      link.track(socket);
      bridgeSocket(socket, actualSockets + socket.url().slice(builtSockets.length));
    },
  );
}

/**
 * A new profile whose backend and file service requests go to the run's own, wherever the build
 * points. The file service hands out object storage addresses of the run itself.
 */
export async function contextForRun(browser: Browser, run: RunEndpoints, options: ContextOptions = {}): Promise<BrowserContext> {
  const context = await browser.newContext(options);
  await linkBackend(context, run.backendUrl);
  await reroute(context, BUILT_FILES, run.filesUrl);
  return context;
}

/** A new profile whose backend requests go to the given backend, wherever the build points. */
export function contextForBackend(browser: Browser, backendUrl: string | null, options: ContextOptions = {}): Promise<BrowserContext> {
  return contextForRun(browser, { backendUrl }, options);
}

/** Forwards a page's socket to another address, frame by frame, and closes each side with the other. */
function bridgeSocket(page: WebSocketRoute, target: string) {
  const upstream = new WebSocket(target);
  const waiting: Array<string | Buffer> = [];
  upstream.on('open', () => waiting.splice(0).forEach((frame) => upstream.send(frame)));
  page.onMessage((frame) => (upstream.readyState === WebSocket.OPEN ? upstream.send(frame) : waiting.push(frame)));
  upstream.on('message', (data, binary) => page.send(binary ? (data as Buffer) : data.toString()));
  upstream.on('close', () => void page.close().catch(() => undefined));
  upstream.on('error', () => void page.close().catch(() => undefined));
  page.onClose(() => upstream.close());
}

export async function signUp(page: Page, email: string) {
  await page.getByRole('button', { name: 'Crea account' }).click();
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password', { exact: true }).fill(PASSWORD);
  await page.getByLabel('Conferma password').fill(PASSWORD);
  await page.locator('[data-role="signup-age"]').check();
  const terms = page.locator('[data-role="terms-accept"]');
  if (await terms.count()) await terms.check();
  await page.locator('form[data-mode="signup"] button[type="submit"]').click();
}

export async function signIn(page: Page, email: string, password: string) {
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password', { exact: true }).fill(password);
  await page.locator('form[data-mode="login"] button[type="submit"]').click();
}
