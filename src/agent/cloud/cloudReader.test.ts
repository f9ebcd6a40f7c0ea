// @vitest-environment node
import http from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HostError } from '../hostError';
import { withLimits } from '../limits';
import { createCloudReader, type CloudProjectReader } from './cloudReader';

// A stand-in for the backend's REST interface that misbehaves in the ways the reader must survive.
let answer: (req: http.IncomingMessage, res: http.ServerResponse) => void = (_req, res) => res.end('[]');
const seen: Array<{ url: string; headers: http.IncomingHttpHeaders }> = [];
const server = http.createServer((req, res) => {
  seen.push({ url: req.url ?? '', headers: req.headers });
  answer(req, res);
});
let reader: CloudProjectReader;
// Only an answer that stalls meets the check's time limit: every other read gets a limit far
// beyond what it needs on a loaded machine, so that none is cut short by the machine's speed.
let impatient: CloudProjectReader;
let base: string;

beforeAll(async () => {
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  const readerWithin = (cloudCheckTimeoutMs: number) =>
    createCloudReader({
      fetchImpl: fetch,
      restUrl: `${base}/rest/v1`,
      getHeaders: async () => ({ apikey: 'publishable', Authorization: 'Bearer session-token' }),
      getUserId: async () => 'user-a',
      supportedSchemaVersion: 2,
      limits: withLimits({ cloudCheckTimeoutMs, cloudReadTimeoutMs: 60_000 }),
    });
  reader = readerWithin(60_000);
  impatient = readerWithin(300);
});
afterAll(() => {
  server.closeAllConnections();
  server.close();
});

const json = (value: unknown) => (_req: http.IncomingMessage, res: http.ServerResponse) => {
  res.setHeader('content-type', 'application/json');
  res.end(JSON.stringify(value));
};
const kindOf = (promise: Promise<unknown>) => promise.then(() => 'ok', (e: { kind?: string; code?: string }) => e.kind ?? e.code);

describe('the agents\' cloud reader', () => {
  it('checks projects with the session, and tells a newer schema apart', async () => {
    answer = json([
      { id: 'p1', name: 'One', cloud_revision: 4, schema_version: 2 },
      { id: 'p2', name: null, cloud_revision: -1, schema_version: 3 },
      { id: 'p1', name: 'duplicate', cloud_revision: 9, schema_version: 2 },
      { id: 'not-asked', name: 'x', cloud_revision: 1, schema_version: 2 },
    ]);
    const checks = await reader.checkMany(['p1', 'p2', 'p3']);
    expect([...checks]).toEqual([
      ['p1', { name: 'One', cloudRevision: 4, schemaSupported: true }],
      ['p2', { name: null, cloudRevision: null, schemaSupported: false }],
    ]);
    const request = seen.at(-1)!;
    expect(decodeURIComponent(request.url)).toBe('/rest/v1/projects?select=id,name,cloud_revision,schema_version&id=in.(p1,p2,p3)');
    expect(request.headers).toMatchObject({ apikey: 'publishable', authorization: 'Bearer session-token', accept: 'application/json' });
    expect(request.headers.cookie).toBeUndefined();
  });

  it.each<[string, () => Promise<unknown>, (req: http.IncomingMessage, res: http.ServerResponse) => void, string]>([
    ['a newer schema on read', () => reader.readBundle('p2'), json([{ project_bundle: {}, schema_version: 3, cloud_revision: 1 }]), 'unsupported_schema'],
    ['no row', () => reader.readBundle('p2'), json([]), 'not_found'],
    ['a row that is no object', () => reader.readBundle('p2'), json([7]), 'bad_response'],
    ['an id the reader refuses', () => reader.readBundle('../etc'), json([]), 'bad_response'],
    ['no ids to check', () => reader.checkMany([]), json([]), 'bad_response'],
    ['a 262,145-byte check answer', () => reader.checkMany(['p1']), (_q, r) => r.end(`[${' '.repeat(262_143)}]`), 'too_large'],
    ['an answer that is not UTF-8', () => reader.checkMany(['p1']), (_q, r) => r.end(Buffer.from([0x5b, 0x22, 0xff, 0x22, 0x5d])), 'bad_response'],
    ['an answer that is not JSON', () => reader.checkMany(['p1']), (_q, r) => r.end('<html>'), 'bad_response'],
    ['an answer that is no list', () => reader.checkMany(['p1']), json({ rows: [] }), 'bad_response'],
    ['a redirect', () => reader.checkMany(['p1']), (_q, r) => r.writeHead(302, { location: `${base}/elsewhere` }).end(), 'network'],
    ['an expired session', () => reader.checkMany(['p1']), (_q, r) => r.writeHead(401).end(), 'auth'],
    ['a server error', () => reader.checkMany(['p1']), (_q, r) => r.writeHead(500).end(), 'server'],
    ['a stalled answer', () => impatient.checkMany(['p1']), (_q, r) => r.writeHead(200).write('['), 'aborted'],
  ])('%s', async (_name, read, respond, kind) => {
    answer = respond;
    expect(await kindOf(read())).toBe(kind);
  });

  it('a listing of 501 rows is incomplete; 500 rows are all returned', async () => {
    answer = json(Array.from({ length: 501 }, (_, i) => ({ id: `p${i}` })));
    expect(await reader.listIds()).toEqual({ complete: false, ids: [] });
    expect(decodeURIComponent(seen.at(-1)!.url)).toBe('/rest/v1/projects?select=id&order=id.asc&limit=501');
    answer = json(Array.from({ length: 500 }, (_, i) => ({ id: `p${i}` })));
    const listing = await reader.listIds();
    expect(listing.complete).toBe(true);
    expect(listing.ids).toHaveLength(500);
  });

  it('tells the byte callback of every chunk, and lets it stop the read', async () => {
    answer = (_q, r) => {
      r.write('[');
      setTimeout(() => r.end(']'), 20);
    };
    const told: number[] = [];
    await reader.listIds({ onBytes: (n) => told.push(n) });
    expect(told.reduce((a, b) => a + b, 0)).toBe(2);
    const refusing = reader.listIds({
      onBytes: () => {
        throw new HostError('limit_exceeded');
      },
    });
    expect(await kindOf(refusing)).toBe('limit_exceeded');
  });

  it('the caller\'s abort ends a read', async () => {
    answer = (_q, r) => r.writeHead(200).write('[');
    const caller = new AbortController();
    const read = reader.readBundle('p1', { signal: caller.signal });
    setTimeout(() => caller.abort(), 20);
    expect(await kindOf(read)).toBe('aborted');
  });
});
