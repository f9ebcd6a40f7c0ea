// Realtime over a scripted client: which change events lead to a merge, presence as the list of
// sessions, and the revision read again on every reconnect.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setActiveCloudClient } from './activeClient';
import { getClientId } from './installation';

const backend = vi.hoisted(() => ({ revision: vi.fn(), save: vi.fn() }));
const merge = vi.hoisted(() => ({ onRemoteRevision: vi.fn() }));
vi.mock('./cloudProjects', async (original) => ({ ...(await original<typeof import('./cloudProjects')>()), readCloudRevision: backend.revision, saveCloudProject: backend.save }));
vi.mock('./merge/mergeController', async (original) => ({ ...(await original<typeof import('./merge/mergeController')>()), onRemoteRevision: merge.onRemoteRevision }));

const { getRealtimeStatus, startProjectRealtime, stopProjectRealtime } = await import('./realtime');
const { getSyncState, resumeAfterConflictResolved, runSync, startSession, stopSession } = await import('./cloudSync');
const { CloudError } = await import('./cloudError');

type Callback = (...args: never[]) => void;

/** A client whose channels keep their callbacks, so the test plays the server. */
function scriptedClient() {
  const channels = new Map<string, { handlers: Array<[string, Record<string, unknown>, Callback]>; status?: (state: string) => void; tracked: unknown[]; presence: Record<string, unknown[]> }>();
  const client = {
    channel(name: string) {
      const entry = { handlers: [] as Array<[string, Record<string, unknown>, Callback]>, tracked: [] as unknown[], presence: {} as Record<string, unknown[]>, status: undefined as ((state: string) => void) | undefined };
      channels.set(name, entry);
      const channel = {
        on(type: string, filter: Record<string, unknown>, callback: Callback) {
          entry.handlers.push([type, filter, callback]);
          return channel;
        },
        subscribe(status: (state: string) => void) {
          entry.status = status;
          return channel;
        },
        track: async (record: unknown) => {
          entry.tracked.push(record);
          return 'ok';
        },
        untrack: async () => 'ok',
        send: async () => 'ok',
        presenceState: () => entry.presence,
      };
      return channel;
    },
    removeChannel: async () => 'ok',
  };
  const handler = (name: string, type: string, event?: string) =>
    channels.get(name)?.handlers.find(([t, filter]) => t === type && (event === undefined || filter.event === event))?.[2] as ((payload: unknown) => void) | undefined;
  return { client, channels, handler };
}

const PROJECT = 'cloud-1';
let script: ReturnType<typeof scriptedClient>;

async function settle(): Promise<void> {
  for (let i = 0; i < 10; i += 1) await new Promise((resolve) => setTimeout(resolve, 0));
}

beforeEach(async () => {
  script = scriptedClient();
  setActiveCloudClient(script.client as never);
  backend.revision.mockReset().mockResolvedValue(5);
  merge.onRemoteRevision.mockReset();
  startSession({ localId: 'p', cloudProjectId: PROJECT, cloudRevision: 5, cloudOwnerId: 'u1', cloudLinkedUserId: 'u1', userId: 'u1', accessRole: 'owner', canEdit: true, getBundle: () => ({ devices: [] }), getName: () => 'P' });
  await startProjectRealtime({ localId: 'p', cloudProjectId: PROJECT, userId: 'u1', accessRole: 'owner', canEdit: true });
});

afterEach(() => {
  stopProjectRealtime();
  stopSession();
  setActiveCloudClient(null);
});

describe('change events', () => {
  it('bring in only new revisions saved by other installations', () => {
    const deliver = (row: Record<string, unknown>) => script.handler(`project-events:${PROJECT}`, 'postgres_changes')!({ new: row });
    const rows: Array<[string, Record<string, unknown>]> = [
      ['a checkpoint', { event_type: 'checkpoint_created', project_revision: 9 }],
      ['our own save', { event_type: 'project_saved', client_id: getClientId(), project_revision: 9 }],
      ['a revision that is not a number', { event_type: 'project_saved', project_revision: '9' }],
      ['a revision already known', { event_type: 'project_saved', project_revision: 5 }],
    ];
    for (const [name, row] of rows) {
      deliver(row);
      expect(merge.onRemoteRevision, name).not.toHaveBeenCalled();
    }
    deliver({ event_type: 'project_restored', client_id: 'another', project_revision: 7 });
    expect(merge.onRemoteRevision).toHaveBeenCalledWith(7);
    expect(getRealtimeStatus()).toMatchObject({ remoteKnownRevision: 7, lastRemoteEvent: { project_revision: 7 } });
  });

  it('subscribe to the project\'s rows only, and read the revision again after a reconnect', async () => {
    const subscription = script.channels.get(`project-events:${PROJECT}`)!.handlers[0][1];
    expect(subscription).toEqual({ event: 'INSERT', schema: 'public', table: 'project_change_events', filter: `project_id=eq.${PROJECT}` });
    const events = script.channels.get(`project-events:${PROJECT}`)!;
    events.status!('SUBSCRIBED');
    events.status!('CHANNEL_ERROR');
    expect(getRealtimeStatus().transportStatus).toBe('error');
    backend.revision.mockResolvedValue(8);
    events.status!('SUBSCRIBED');
    await settle();
    expect(backend.revision).toHaveBeenCalledTimes(3);
    expect(merge.onRemoteRevision).toHaveBeenCalledWith(8);
  });
});

describe('a revision heard while the session could not take it', () => {
  const deliver = (revision: number) => script.handler(`project-events:${PROJECT}`, 'postgres_changes')!({ new: { event_type: 'project_saved', client_id: 'another', project_revision: revision } });
  const saved = (revision: number) => ({ id: PROJECT, cloudRevision: revision, updatedAt: 'now', eventId: null });
  const conflict = () => new CloudError('Il progetto è stato modificato da un altro client.', 'conflict', { currentRevision: 7 });

  it.each([
    ['a save on the way that ends below it', saved(6), null, [7]],
    ['a save on the way that ends at a later revision', saved(8), null, []],
    ['a conflict resolved with an older cloud copy', conflict(), 6, [7]],
    ['a conflict resolved with the heard revision', conflict(), 7, []],
  ] as const)('after %s, is brought in only while still newer than the session', async (_name, answer, resolvedAt, expected) => {
    let reply!: () => void;
    backend.save.mockReset().mockImplementation(
      () => new Promise((resolve, reject) => (reply = () => (answer instanceof Error ? reject(answer) : resolve(answer)))),
    );
    const sending = runSync('manual_save');
    expect(getSyncState().status).toBe('syncing');
    deliver(7);
    merge.onRemoteRevision.mockReset();
    reply();
    await sending;
    if (resolvedAt !== null) {
      expect(getSyncState().status).toBe('conflict');
      resumeAfterConflictResolved(resolvedAt, 0);
    }
    await settle();
    expect(merge.onRemoteRevision.mock.calls.map(([revision]) => revision)).toEqual(expected);
  });
});

describe('presence', () => {
  it('tracks this session once subscribed and lists every session once, with its latest record', () => {
    const presence = script.channels.get(`project-presence:${PROJECT}`)!;
    presence.status!('SUBSCRIBED');
    expect(presence.tracked[0]).toMatchObject({ userId: 'u1', accessRole: 'owner', clientId: getClientId() });
    presence.presence = {
      a: [{ sessionInstanceId: 'a', activeView: 'overview' }, { sessionInstanceId: 'a', activeView: 'cables' }],
      b: [{ sessionInstanceId: 'b' }, { sessionInstanceId: 'b2' }],
    };
    script.handler(`project-presence:${PROJECT}`, 'presence', 'sync')!(undefined);
    expect(getRealtimeStatus().presenceSessions.map((s) => [s.sessionInstanceId, s.activeView])).toEqual([
      ['a', 'cables'],
      ['b', undefined],
      ['b2', undefined],
    ]);
  });
});
