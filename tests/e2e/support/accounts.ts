import WebSocket from 'ws';
import type { Browser, BrowserContext, BrowserContextOptions, Page, WebSocketRoute } from 'playwright-core';

// What a page of a run needs without the test runner (benchmarks use it too): a profile whose
// backend requests pass a line the test can cut, and signing up or in as a user does. The page
// learns its backend and file service from the run that serves it.

export const PASSWORD = 'e2e-secret-1';
export const uniqueEmail = (label: string) => `${label}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}@quorl.test`;

export type ContextOptions = {
  viewport?: { width: number; height: number };
  acceptDownloads?: boolean;
  hasTouch?: boolean;
  /** A phone's browser: touch as the primary pointer and the mobile viewport rules. */
  isMobile?: boolean;
  /** The first-use guides, off unless a walk is about them: a card in the corner is not what other walks test. */
  firstUseGuides?: boolean;
  /** Another profile's saved cookies, storage and databases: the same user on another device. */
  storageState?: BrowserContextOptions['storageState'];
};

/** The addresses a run printed; null when it started no backend. */
export type RunEndpoints = { backendUrl: string | null; filesUrl?: string | null };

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

/** Passes the backend's requests and realtime sockets through a line the test can cut. */
async function linkBackend(context: BrowserContext, backendUrl: string | null) {
  if (!backendUrl) return;
  const backend = new URL(backendUrl).origin;
  const link = new BackendLink();
  links.set(context, link);
  await context.route(`${backend}/**`, (route) => (link.isCut ? route.abort('connectionrefused') : route.continue()));
  // Realtime channels too: routes do not carry sockets, so each one is bridged to the backend.
  const sockets = backend.replace(/^http/, 'ws');
  await context.routeWebSocket(
    (url) => url.href.startsWith(`${sockets}/`),
    (socket) => {
      if (link.isCut) return void socket.close().catch(() => undefined);
      link.track(socket);
      bridgeSocket(socket, socket.url());
    },
  );
}

/** A new profile on a run's page whose backend line a test can cut (see backendLinkOf). */
export async function contextForRun(browser: Browser, run: RunEndpoints, options: ContextOptions = {}): Promise<BrowserContext> {
  const { firstUseGuides = false, ...contextOptions } = options;
  const context = await browser.newContext(contextOptions);
  if (!firstUseGuides) {
    await context.addInitScript(() => {
      if (localStorage.getItem('quorl-help-guides') === null) localStorage.setItem('quorl-help-guides', JSON.stringify({ v: 1, enabled: false, dismissed: [] }));
    });
  }
  await linkBackend(context, run.backendUrl);
  return context;
}

/** A new profile on the page of the run of this backend. */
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
  // The run's backend always publishes terms, and their box appears once they load: a form sent
  // before that would be refused for terms its user never saw.
  await page.locator('[data-role="terms-accept"]').check();
  await page.locator('form[data-mode="signup"] button[type="submit"]').click();
}

export async function signIn(page: Page, email: string, password: string) {
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password', { exact: true }).fill(password);
  await page.locator('form[data-mode="login"] button[type="submit"]').click();
}
