// The upload queue against a scripted backend and a fake clock: offline revisions go up oldest
// first once the connection returns, events go in batches, and a refusal blocks until asked.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStorageEnvironment } from '../testing/storageTestEnv';
import { putRevisionSnapshot } from '../revisionSnapshots';
import { setActiveCloudClient } from './activeClient';

import { selectAuditEventsToUpload } from './governance';

const FAKE_USER_ID = 'u-ada';
import {
  bindUploadContext,
  flushRevisionUploads,
  getRevisionUploadState,
  installRevisionUploadOnlineListener,
  resetRevisionUploadQueue,
  retryRevisionUploadsNow,
  type UploadContext,
} from './revisionUploadQueue';

interface Backend {
  /** Called as the events already on the server are read: what happens while the round waits. */
  whileReadingEvents?: () => void;
  online: boolean;
  refuse: null | { status: number; body: unknown };
  revisions: Array<{ revision_id: string; display_number: number }>;
}

interface Call {
  path: string;
  body: unknown;
}

/** A backend client answering at once (no timers of its own): tables by name, procedures as rpc/name. */
function scriptedBackend(backend: Backend) {
  const requests: Call[] = [];
  const answer = (call: Call): { data: unknown; error: unknown } => {
    requests.push(call);
    if (!backend.online) throw new TypeError('Failed to fetch');
    if (backend.refuse) return { data: null, error: backend.refuse.body };
    if (call.path === 'project_revision_snapshots') return { data: [...backend.revisions], error: null };
    if (call.path === 'project_audit_events') {
      const during = backend.whileReadingEvents;
      backend.whileReadingEvents = undefined;
      during?.();
      return { data: [], error: null };
    }
    if (call.path === 'rpc/create_revision_snapshot') {
      const id = (call.body as { p_revision: { id: string } }).p_revision.id;
      const display_number = backend.revisions.length + 10;
      backend.revisions.push({ revision_id: id, display_number });
      return { data: { display_number }, error: null };
    }
    if (call.path === 'rpc/append_project_audit_events') return { data: [], error: null };
    return { data: null, error: { message: `no route ${call.path}` } };
  };
  const query = (path: string): unknown =>
    new Proxy(
      {},
      {
        get: (_target, key) =>
          key === 'then'
            ? (resolve: (value: unknown) => void, reject: (error: unknown) => void) => {
                try {
                  resolve(answer({ path, body: null }));
                } catch (error) {
                  reject(error);
                }
              }
            : () => query(path),
      },
    );
  const client = {
    from: (table: string) => query(table),
    rpc: async (name: string, args: unknown) => answer({ path: `rpc/${name}`, body: args }),
  };
  return { client, requests, to: (path: string) => requests.filter((r) => r.path === path) };
}

const revision = (id: string, createdAt: string) => ({ id, number: 1, createdAt });

function context(fields: Partial<UploadContext>): UploadContext {
  return { localProjectId: 'p1', cloudProjectId: 'c1', userId: FAKE_USER_ID, canWrite: true, revisions: [], auditEvents: [], adoptRevisionNumbers: () => {}, ...fields };
}

beforeEach(() => {
  freshStorageEnvironment();
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
});
afterEach(() => {
  bindUploadContext(null);
  resetRevisionUploadQueue();
  setActiveCloudClient(null);
  vi.useRealTimers();
});

describe('the revision upload queue', () => {
  it('uploads revisions made offline oldest first once the connection returns, and adopts the server numbers', async () => {
    const backend: Backend = { online: false, refuse: null, revisions: [] };
    const rest = scriptedBackend(backend);
    setActiveCloudClient(rest.client as never);
    const revisions = [revision('r-b', '2026-01-02'), revision('r-a', '2026-01-01'), revision('r-c', '2026-01-03'), revision('r-elsewhere', '2026-01-00')];
    for (const r of revisions.slice(0, 3)) await putRevisionSnapshot({ revisionId: r.id, projectId: 'p1', schemaVersion: 1, snapshot: { devices: [] } });
    const adopted: Array<Record<string, number>> = [];
    bindUploadContext(context({ revisions, adoptRevisionNumbers: (numbers) => adopted.push(numbers) }));

    await flushRevisionUploads();
    expect(getRevisionUploadState()).toMatchObject({ status: 'waiting', lastErrorKind: 'network', pendingRevisions: 3 });

    const target = new EventTarget();
    const remove = installRevisionUploadOnlineListener(target as never);
    backend.online = true;
    target.dispatchEvent(new Event('online'));
    await vi.advanceTimersByTimeAsync(799);
    expect(rest.to('rpc/create_revision_snapshot')).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    await vi.waitFor(() => expect(getRevisionUploadState().status).toBe('idle'));
    remove();

    expect(rest.to('rpc/create_revision_snapshot').map((r) => (r.body as { p_revision: { id: string } }).p_revision.id)).toEqual(['r-a', 'r-b', 'r-c']);
    expect(adopted).toEqual([{ 'r-a': 10 }, { 'r-b': 11 }, { 'r-c': 12 }]);
    expect(getRevisionUploadState()).toMatchObject({ pendingRevisions: 0, lastError: '', nextRetryAt: null });
  });

  it('sends 450 own events as batches of 200, 200 and 50, and no one else\'s', async () => {
    const backend: Backend = { online: true, refuse: null, revisions: [] };
    const rest = scriptedBackend(backend);
    setActiveCloudClient(rest.client as never);
    localStorage.setItem('quorl-audit-epoch:c1', '2026-01-01T00:00:00.000Z');
    const own = Array.from({ length: 450 }, (_, i) => ({ id: `e${i}`, at: '2026-02-01T00:00:00.000Z', actor: { kind: 'user', id: FAKE_USER_ID }, type: 'device_moved', domain: 'device' }));
    const others = [
      { id: 'x1', at: '2026-02-01T00:00:00.000Z', actor: { kind: 'user', id: 'someone-else' }, type: 'device_moved', domain: 'device' },
      { id: 'x2', at: '2026-02-01T00:00:00.000Z', actor: { kind: 'user', id: FAKE_USER_ID }, type: 'lifecycle_changed', domain: 'lifecycle' },
      { id: 'x3', at: '2025-12-01T00:00:00.000Z', actor: { kind: 'user', id: FAKE_USER_ID }, type: 'device_moved', domain: 'device' },
    ];
    bindUploadContext(context({ auditEvents: [...others, ...own] }));
    await flushRevisionUploads();
    expect(rest.to('rpc/append_project_audit_events').map((r) => (r.body as { p_events: unknown[] }).p_events.length)).toEqual([200, 200, 50]);
    expect(getRevisionUploadState().status).toBe('idle');
    expect(localStorage.getItem('quorl-audit-epoch:c1')! > '2026-01-01T00:00:00.000Z').toBe(true);
  });

  it('an event made while a round was under way goes with the next round', async () => {
    const backend: Backend = { online: true, refuse: null, revisions: [] };
    const rest = scriptedBackend(backend);
    setActiveCloudClient(rest.client as never);
    const at = (msAgo: number) => new Date(Date.now() - msAgo).toISOString();
    const own = (id: string, time: string) => ({ id, at: time, actor: { kind: 'user', id: FAKE_USER_ID }, type: 'project_renamed', domain: 'project' });
    localStorage.setItem('quorl-audit-epoch:c1', at(60_000));
    const first = own('e1', at(2_000));
    // The round's copy of the events was taken before e2 was made, and the round ends after it.
    const second = own('e2', at(1_000));
    bindUploadContext(context({ auditEvents: [first] }));
    await flushRevisionUploads();
    bindUploadContext(context({ auditEvents: [first, second] }));
    await flushRevisionUploads();
    const sent = rest.to('rpc/append_project_audit_events').flatMap((r) => (r.body as { p_events: Array<{ id: string }> }).p_events.map((e) => e.id));
    expect(sent).toContain('e2');
  });

  it('the first round leaves older events behind, and sends an event made while it waited on the server', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'], now: Date.parse('2026-03-01T10:00:00.000Z') });
    const own = (id: string) => ({ id, at: new Date().toISOString(), actor: { kind: 'user', id: FAKE_USER_ID }, type: 'project_renamed', domain: 'project' });
    const beforeCloud = own('e-before');
    vi.setSystemTime(Date.now() + 1_000);
    let duringWait: ReturnType<typeof own> | null = null;
    const backend: Backend = {
      online: true,
      refuse: null,
      revisions: [],
      whileReadingEvents: () => {
        duringWait = own('e-during');
        vi.setSystemTime(Date.now() + 500);
      },
    };
    const rest = scriptedBackend(backend);
    setActiveCloudClient(rest.client as never);
    bindUploadContext(context({ auditEvents: [beforeCloud] }));
    await flushRevisionUploads();
    bindUploadContext(context({ auditEvents: [beforeCloud, duringWait!] }));
    await flushRevisionUploads();
    const sent = rest.to('rpc/append_project_audit_events').flatMap((r) => (r.body as { p_events: Array<{ id: string }> }).p_events.map((e) => e.id));
    expect(sent).toEqual(['e-during']);
  });

  it('blocks on a refusal with no timer until asked again', async () => {
    const backend: Backend = { online: true, refuse: { status: 403, body: { code: '42501', message: 'denied' } }, revisions: [] };
    const rest = scriptedBackend(backend);
    setActiveCloudClient(rest.client as never);
    bindUploadContext(context({}));
    await flushRevisionUploads();
    expect(getRevisionUploadState()).toMatchObject({ status: 'blocked', lastErrorKind: 'rls', nextRetryAt: null });
    expect(vi.getTimerCount()).toBe(0);
    const calls = rest.requests.length;
    await vi.advanceTimersByTimeAsync(600_000);
    expect(rest.requests.length).toBe(calls);

    backend.refuse = null;
    await retryRevisionUploadsNow();
    expect(getRevisionUploadState().status).toBe('idle');
    expect(rest.requests.length).toBeGreaterThan(calls);
  });

  it('climbs the retry ladder on failures that may pass', async () => {
    const backend: Backend = { online: false, refuse: null, revisions: [] };
    setActiveCloudClient(scriptedBackend(backend).client as never);
    bindUploadContext(context({}));
    const delays: number[] = [];
    for (let i = 0; i < 5; i += 1) {
      const before = Date.now();
      if (i === 0) await flushRevisionUploads();
      else await vi.runOnlyPendingTimersAsync();
      await vi.waitFor(() => expect(getRevisionUploadState().status).toBe('waiting'));
      delays.push(Date.parse(getRevisionUploadState().nextRetryAt!) - before);
    }
    expect(delays.map((d) => Math.round(d / 1000))).toEqual([5, 15, 60, 300, 300]);
  });
});

describe('which events are sent', () => {
  const mine = { kind: 'user', id: 'u1' };
  const event = (fields: Record<string, unknown>) => ({ id: 'e', at: '2026-02-01', actor: mine, type: 'device_renamed', domain: 'device', ...fields });
  it.each<[string, Record<string, unknown>, Map<string, number>, boolean]>([
    ['an own new event', {}, new Map(), true],
    ['another member\'s', { actor: { kind: 'user', id: 'u2' } }, new Map(), false],
    ['one made signed out', { actor: { kind: 'local', id: null } }, new Map(), false],
    ['a revision event', { type: 'revision_created', domain: 'revision' }, new Map(), false],
    ['an older one than the epoch', { at: '2025-01-01' }, new Map(), false],
    ['a known one', {}, new Map([['e', 1]]), false],
    ['a known fold with a higher count', { coalesce: 'rename:d', count: 2 }, new Map([['e', 1]]), true],
    ['a known fold with the same count', { coalesce: 'rename:d', count: 2 }, new Map([['e', 2]]), false],
  ])('%s: %s', (_name, fields, server, sent) => {
    expect(selectAuditEventsToUpload([event(fields)], server, { userId: 'u1', epoch: '2026-01-01' })).toHaveLength(sent ? 1 : 0);
  });
});
