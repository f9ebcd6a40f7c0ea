import fs from 'node:fs';
import path from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import { backend, newClient, PASSWORD, signedInClient, uniqueEmail } from '../contract/support';
import { apiHeaders, backendDir, head, healthWatch, nested, rawRequest } from './support';

const url = backend.url;
const TERMS_REQUIRED = 'UNSUPPORTED_SCHEMA: TERMS_REQUIRED — ';

interface Answer {
  status: number;
  body: string;
}

async function send(method: string, target: string, body?: string, headers: Record<string, string> = {}): Promise<Answer> {
  const response = await fetch(`${url}${target}`, { method, body, headers: { ...apiHeaders, ...headers } });
  return { status: response.status, body: await response.text() };
}

let withTerms: string; // access token of a user who accepted the current terms
let withoutTerms: string; // access token of a user who did not

beforeAll(async () => {
  const { data: terms } = await newClient().rpc('get_current_terms');
  const version = (terms as { version: string }[])[0].version;
  const accepted = await signedInClient('probe-accepted', { accepted_terms_version: version });
  const pending = await signedInClient('probe-pending');
  withTerms = (await accepted.client.auth.getSession()).data.session!.access_token;
  withoutTerms = (await pending.client.auth.getSession()).data.session!.access_token;
});

const gatewayPid = () => fs.readFileSync(path.join(backendDir, 'gateway.pid'), 'utf8').trim();

describe('the requests that once crashed, froze or misled the gateway', () => {
  it('each gets its answer while health keeps answering and the gateway keeps running', async () => {
    const deep = nested(200_000);
    const emptyRows = JSON.stringify(Array.from({ length: 1500 }, () => ({})));
    const cases: [string, () => Promise<Answer>, number, string?][] = [
      ['sign-up data nested 200,000 deep', () => send('POST', 'auth/v1/signup', `{"email":"${uniqueEmail('deep')}","password":"${PASSWORD}","data":{"x":${deep}}}`), 400],
      ['a procedure body nested 200,000 deep', () => send('POST', 'rest/v1/rpc/accept_current_terms', deep, { authorization: `Bearer ${withTerms}` }), 400, 'JSON nested too deeply'],
      ['an anonymous call of a procedure for users only, whatever its body', () => send('POST', 'rest/v1/rpc/accept_current_terms', deep), 401, 'permission denied'],
      ['an anonymous call of a procedure for users only, announcing 48 MB', () => rawRequest(url, head('POST', '/rest/v1/rpc/accept_current_terms', { ...apiHeaders, 'content-length': 48 * 1024 * 1024 })), 401, 'permission denied'],
      ['a call of a procedure that does not exist, announcing 48 MB', () => rawRequest(url, head('POST', '/rest/v1/rpc/no_such_procedure', { ...apiHeaders, 'content-length': 48 * 1024 * 1024 })), 404, 'PGRST202'],
      ['a request head of 64 KB', () => rawRequest(url, head('GET', '/rest/v1/contract_items', { ...apiHeaders, 'x-padding': 'p'.repeat(64 * 1024) })), 431],
      ['a NUL in a refresh token', () => send('POST', 'auth/v1/token?grant_type=refresh_token', JSON.stringify({ refresh_token: 'abc\u0000def' })), 400, 'validation_failed'],
      ['a NUL in a mailed link\'s token', () => send('GET', 'auth/v1/verify?type=signup&token=abc%00def'), 400, 'validation_failed'],
      ['a NUL in a mailed link\'s type', () => send('GET', 'auth/v1/verify?type=sign%00up&token=abcdef'), 400, 'validation_failed'],
      ['a NUL in the logout scope', () => send('POST', 'auth/v1/logout?scope=lo%00cal', undefined, { authorization: `Bearer ${withTerms}` }), 400, 'validation_failed'],
      ['a table insert nested 200,000 deep', () => send('POST', 'rest/v1/contract_items', deep), 400, 'JSON nested too deeply'],
      ['a broadcast nested 200,000 deep', () => send('POST', 'realtime/v1/api/broadcast', `{"messages":${deep}}`), 400],
      ['a sign-in announcing 150 MB', () => rawRequest(url, head('POST', '/auth/v1/token?grant_type=password', { ...apiHeaders, 'content-length': 150 * 1024 * 1024 })), 413],
      ['a sign-in of 2 MiB without a length', () => rawRequest(url, chunked('/auth/v1/token?grant_type=password', 2 * 1024 * 1024)), 413],
      ['an insert announcing more than the REST limit', () => rawRequest(url, head('POST', '/rest/v1/contract_items', { ...apiHeaders, 'content-length': 52 * 1024 * 1024 })), 413],
      ['an anonymous insert of 1,500 empty rows into acceptances', () => send('POST', 'rest/v1/legal_acceptances', emptyRows), 401, 'permission denied'],
      ['an anonymous insert of 1,500 empty rows into a table with a policy', () => send('POST', 'rest/v1/contract_items', emptyRows), 401],
      ['an insert of more rows than one request may carry', () => send('POST', 'rest/v1/contract_items', JSON.stringify(Array.from({ length: 10_001 }, () => ({ name: 'x' }))), { authorization: `Bearer ${withTerms}` }), 413],
      ['sign-up metadata of 8 KB', () => send('POST', 'auth/v1/signup', JSON.stringify({ email: uniqueEmail('meta'), password: PASSWORD, data: { note: 'x'.repeat(8192) } })), 400, 'validation_failed'],
      ['a 1 MB e-mail address', () => send('POST', 'auth/v1/signup', JSON.stringify({ email: `${'a'.repeat(1_000_000)}@x.test`, password: PASSWORD })), 400, 'validation_failed'],
      ['invalid UTF-8 in select', () => send('GET', 'rest/v1/contract_items?select=%FF%FE'), 400],
      ['invalid UTF-8 in a column filter', () => send('GET', 'rest/v1/contract_items?%FF=eq.1'), 400],
      ['a password with a NUL', () => send('POST', 'auth/v1/token?grant_type=password', JSON.stringify({ email: uniqueEmail('nul'), password: 'abcdefgh\u0000zzz' })), 400, 'validation_failed'],
      ['the terms check called anonymously', () => send('POST', 'rest/v1/rpc/assert_terms_accepted', '{}'), 401],
      ['the terms check by a user without the terms', () => send('POST', 'rest/v1/rpc/assert_terms_accepted', '{}', { authorization: `Bearer ${withoutTerms}` }), 400, TERMS_REQUIRED],
      ['the terms check by a user with the terms', () => send('POST', 'rest/v1/rpc/assert_terms_accepted', '{}', { authorization: `Bearer ${withTerms}` }), 204],
    ];
    const pidBefore = gatewayPid();
    const health = healthWatch(url);
    for (const [name, request, status, bodyPart] of cases) {
      const answer = await request();
      expect(answer.status, name).toBe(status);
      if (bodyPart) expect(answer.body, name).toContain(bodyPart);
    }
    const { slowestMs, failures } = await health.stop();
    expect(failures).toBe(0);
    expect(slowestMs).toBeLessThan(1000);
    expect(gatewayPid()).toBe(pidBefore);
  });

  it('a password with a NUL does not sign in with the part before it', async () => {
    const email = uniqueEmail('nul-prefix');
    expect((await newClient().auth.signUp({ email, password: 'abcdefgh' })).error).toBeNull();
    const { data, error } = await newClient().auth.signInWithPassword({ email, password: 'abcdefgh\u0000zzz' });
    expect(data.session).toBeNull();
    expect(error?.status).toBe(400);
  });

  it('a heartbeat nested 100,000 deep is ignored and the socket keeps working', async () => {
    const socket = new WebSocket(`${url.replace('http', 'ws')}realtime/v1/websocket?apikey=${backend.publishableKey}&vsn=2.0.0`);
    await new Promise((resolve, reject) => socket.once('open', resolve).once('error', reject));
    const replies: unknown[][] = [];
    socket.on('message', (data) => replies.push(JSON.parse(String(data))));
    socket.send(`[null,"1","phoenix","heartbeat",${nested(100_000)}]`);
    socket.send('[null,"2","phoenix","heartbeat",{}]');
    await expect.poll(() => replies.map((r) => r[1])).toContain('2');
    expect(replies.map((r) => r[1])).not.toContain('1');
    socket.close();
  });
});

/** A chunked request body of `size` bytes: its length shows only while it is read. */
function chunked(target: string, size: number): Buffer {
  const chunk = Buffer.alloc(64 * 1024, 'a');
  const parts = [Buffer.from(head('POST', target, { ...apiHeaders, 'transfer-encoding': 'chunked' }))];
  for (let sent = 0; sent < size; sent += chunk.length) {
    parts.push(Buffer.from(`${chunk.length.toString(16)}\r\n`), chunk, Buffer.from('\r\n'));
  }
  parts.push(Buffer.from('0\r\n\r\n'));
  return Buffer.concat(parts);
}
