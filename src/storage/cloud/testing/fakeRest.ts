// The real backend client against a scripted query gateway, for tests: every request is recorded
// as the gateway would receive it, and a handler decides the answer.
import { createCloudClient, type CloudClient } from '../createCloudClient';

export interface RecordedRequest {
  method: string;
  /** The path below /rest/v1/, for example "organizations" or "rpc/create_organization". */
  path: string;
  params: URLSearchParams;
  headers: Headers;
  body: unknown;
}

export interface FakeAnswer {
  status?: number;
  body?: unknown;
  /** For reads that asked for an exact count: the total, sent as the gateway's content range. */
  total?: number;
}

export type FakeHandler = (request: RecordedRequest) => FakeAnswer | undefined;

const KEY = 'sb_publishable_0123456789abcdefghijklmnopqrstu';
export const FAKE_USER_ID = '11111111-1111-4111-8111-111111111111';

// Each fake gets a host of its own, so the clients' session storage keys never meet.
let instances = 0;

export interface FakeRest {
  client: CloudClient;
  requests: RecordedRequest[];
  /** The requests to one table or procedure path. */
  to(path: string): RecordedRequest[];
}

/** A signed-in client whose gateway answers with `handle`; unhandled requests answer 404. */
export function fakeRest(handle: FakeHandler, options: { signedIn?: boolean } = {}): FakeRest {
  const requests: RecordedRequest[] = [];
  const host = `backend${++instances}`;
  const fetchImpl: typeof fetch = async (input, init) => {
    const request = new Request(input, init);
    const url = new URL(request.url);
    if (url.pathname === '/auth/v1/user') {
      return options.signedIn === false
        ? json(401, { code: 'no_authorization', msg: 'This endpoint requires a valid Bearer token' })
        : json(200, { id: FAKE_USER_ID, email: 'ada@b.it', aud: 'authenticated', app_metadata: {}, user_metadata: {}, created_at: '2026-01-01T00:00:00Z' });
    }
    const text = request.method === 'GET' || request.method === 'HEAD' ? '' : await request.text();
    const recorded: RecordedRequest = {
      method: request.method,
      path: url.pathname.replace(/^\/rest\/v1\//, ''),
      params: url.searchParams,
      headers: request.headers,
      body: text ? JSON.parse(text) : null,
    };
    requests.push(recorded);
    const answer = handle(recorded);
    if (!answer) return json(404, { code: 'PGRST205', message: `no route ${recorded.method} ${recorded.path}` });
    const headers: Record<string, string> = {};
    if (answer.total !== undefined && Array.isArray(answer.body)) {
      const offset = Number(url.searchParams.get('offset') ?? 0);
      const last = offset + answer.body.length - 1;
      headers['content-range'] = answer.body.length ? `${offset}-${last}/${answer.total}` : `*/${answer.total}`;
    }
    return json(answer.status ?? 200, answer.body ?? null, headers);
  };
  const storage = new Map<string, string>();
  if (options.signedIn !== false) storage.set(`sb-${host}-auth-token`, JSON.stringify(storedSession()));
  const client = createCloudClient(
    { url: `http://${host}.test`, publishableKey: KEY },
    { getItem: (k) => storage.get(k) ?? null, setItem: (k, v) => void storage.set(k, v), removeItem: (k) => void storage.delete(k) },
    fetchImpl,
  );
  return { client, requests, to: (path) => requests.filter((r) => r.path === path) };
}

function json(status: number, body: unknown, headers: Record<string, string> = {}): Response {
  return new Response(status === 204 ? null : JSON.stringify(body), { status, headers: { 'content-type': 'application/json', ...headers } });
}

function storedSession() {
  const base64url = (value: object) => Buffer.from(JSON.stringify(value)).toString('base64url');
  const exp = Math.floor(Date.now() / 1000) + 3600;
  const accessToken = `${base64url({ alg: 'HS256', typ: 'JWT' })}.${base64url({ sub: FAKE_USER_ID, exp, role: 'authenticated' })}.signature`;
  return {
    access_token: accessToken,
    token_type: 'bearer',
    expires_in: 3600,
    expires_at: exp,
    refresh_token: 'refresh',
    user: { id: FAKE_USER_ID, email: 'ada@b.it', aud: 'authenticated', app_metadata: {}, user_metadata: {}, created_at: '2026-01-01T00:00:00Z' },
  };
}

/** The page of `rows` that a range request asks for, as a gateway with row cap `cap` answers it. */
export function pageOf<T>(rows: readonly T[], params: URLSearchParams, cap = Infinity): T[] {
  const offset = Number(params.get('offset') ?? 0);
  const limit = Math.min(Number(params.get('limit') ?? Infinity), cap);
  return rows.slice(offset, offset + limit);
}
