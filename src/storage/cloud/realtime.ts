// The open cloud project's realtime channels: change events of other devices (which lead to a
// fast-forward or a merge), and presence with edit intents. A revision missed while disconnected
// is read again whenever the events channel reconnects.
import { useSyncExternalStore } from 'react';
import type { RealtimeChannel } from '@supabase/supabase-js';
import { cloudClient } from './activeClient';
import { readCloudRevision } from './cloudProjects';
import { getSessionBaseRevision, getSyncState, setRemoteNewer, subscribeSyncState, type SyncStatus } from './cloudSync';
import { bindEditIntents, dropRemoteSessions, onOwnIntentsEnded, unbindEditIntents, type IntentChannel } from './editIntents';
import { getClientId, getClientType, SESSION_INSTANCE_ID } from './installation';
import { onRemoteRevision, setAfterMergeRun } from './merge/mergeController';

export type TransportStatus = 'disconnected' | 'connecting' | 'connected' | 'error';

export interface PresenceRecord {
  userId: string;
  clientId: string;
  sessionInstanceId: string;
  clientType: string;
  accessRole: string;
  joinedAt: string;
  activeView: string | null;
}

export interface ChangeEventRow {
  id?: string;
  project_id?: string;
  event_type?: string;
  client_id?: string | null;
  project_revision?: unknown;
  metadata?: unknown;
  [column: string]: unknown;
}

export interface RealtimeStatus {
  transportStatus: TransportStatus;
  remoteKnownRevision: number | null;
  lastRemoteEvent: ChangeEventRow | null;
  presenceSessions: PresenceRecord[];
}

export interface RealtimeBinding {
  localId: string;
  cloudProjectId: string;
  userId: string;
  accessRole: string;
  canEdit: boolean;
}

const NEW_REVISION_EVENTS: ReadonlySet<string> = new Set(['project_saved', 'project_restored']);

const IDLE: RealtimeStatus = Object.freeze({ transportStatus: 'disconnected', remoteKnownRevision: null, lastRemoteEvent: null, presenceSessions: [] });

let status: RealtimeStatus = IDLE;
let binding: (RealtimeBinding & { token: number }) | null = null;
let tokenCounter = 0;
let eventsChannel: RealtimeChannel | null = null;
let presenceChannel: RealtimeChannel | null = null;
let channelStatus: { events: TransportStatus; presence: TransportStatus } = { events: 'disconnected', presence: 'disconnected' };
let activeView: string | null = null;
let joinedAt: string | null = null;
let stopFollowingIntents: (() => void) | null = null;
let stopFollowingSession: (() => void) | null = null;
const listeners = new Set<() => void>();

function setStatus(patch: Partial<RealtimeStatus>): void {
  status = { ...status, ...patch };
  for (const listener of [...listeners]) listener();
}

export const getRealtimeStatus = (): RealtimeStatus => status;

export function subscribeRealtime(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useRealtimeStatus(): RealtimeStatus {
  return useSyncExternalStore(subscribeRealtime, getRealtimeStatus, getRealtimeStatus);
}

function combinedTransport(): TransportStatus {
  const { events, presence } = channelStatus;
  if (events === 'error' || presence === 'error') return 'error';
  if (events === 'connected' && presence === 'connected') return 'connected';
  if (events === 'disconnected' && presence === 'disconnected') return 'disconnected';
  return 'connecting';
}

const transportOf = (channelState: string): TransportStatus => {
  switch (channelState) {
    case 'SUBSCRIBED':
      return 'connected';
    case 'CLOSED':
      return 'disconnected';
    case 'CHANNEL_ERROR':
    case 'TIMED_OUT':
      return 'error';
    default:
      return 'connecting';
  }
};

/** A known revision above the one the session builds on is brought in; otherwise nothing is newer. */
export function checkNewerRevision(): void {
  const known = status.remoteKnownRevision;
  const base = getSessionBaseRevision();
  if (known !== null && base !== null && known > base) onRemoteRevision(known);
  else setRemoteNewer(false);
}

function learnRevision(revision: number): void {
  if (status.remoteKnownRevision === null || revision > status.remoteKnownRevision) {
    setStatus({ remoteKnownRevision: revision });
    checkNewerRevision();
  }
}

async function readRevision(token: number): Promise<void> {
  const current = binding;
  if (!current || current.token !== token) return;
  try {
    const revision = await readCloudRevision(current.cloudProjectId);
    if (binding?.token !== token || revision === null) return;
    if (status.remoteKnownRevision === null || revision > status.remoteKnownRevision) setStatus({ remoteKnownRevision: revision });
    // Checked on every read, not only for a higher revision: an update that had to wait (an edit
    // in progress, a dropped event) is brought in when the channel is back.
    checkNewerRevision();
  } catch {
    // A failed read changes nothing; the next reconnect or event tells again.
  }
}

/** A new row of the project's change events. */
export function handleChangeEvent(row: ChangeEventRow): void {
  if (!binding) return;
  setStatus({ lastRemoteEvent: row });
  if (!NEW_REVISION_EVENTS.has(String(row.event_type))) return;
  if (row.client_id && row.client_id === getClientId()) return;
  const revision = row.project_revision;
  if (typeof revision !== 'number' || !Number.isFinite(revision)) return;
  learnRevision(revision);
}

function presenceRecord(of: RealtimeBinding): PresenceRecord {
  return {
    userId: of.userId,
    clientId: getClientId(),
    sessionInstanceId: SESSION_INSTANCE_ID,
    clientType: getClientType(),
    accessRole: of.accessRole,
    joinedAt: joinedAt ?? new Date().toISOString(),
    activeView,
  };
}

/** One record per session: a session that tracked again (a new view) counts once, with its latest record. */
function flattenPresence(state: Record<string, unknown[]>): PresenceRecord[] {
  const sessions = new Map<string, PresenceRecord>();
  for (const metas of Object.values(state)) {
    if (!Array.isArray(metas)) continue;
    for (const meta of metas as PresenceRecord[]) {
      if (meta && typeof meta === 'object') sessions.set(typeof meta.sessionInstanceId === 'string' ? meta.sessionInstanceId : `#${sessions.size}`, meta);
    }
  }
  return [...sessions.values()];
}

/**
 * A revision heard while a save was on the way or a conflict was open only set the remote-newer
 * flag; once the session is free again (the save ended, the conflict was resolved) it is brought
 * in, instead of waiting for an event that may never come.
 */
function followSessionStatus(token: number): () => void {
  let last: SyncStatus = getSyncState().status;
  return subscribeSyncState(() => {
    const from = last;
    last = getSyncState().status;
    if (from === last) return;
    if (last === 'synced' || (last === 'dirty' && (from === 'syncing' || from === 'conflict'))) {
      queueMicrotask(() => {
        if (binding?.token === token) checkNewerRevision();
      });
    }
  });
}

export async function startProjectRealtime(next: RealtimeBinding): Promise<void> {
  stopProjectRealtime();
  tokenCounter += 1;
  const token = tokenCounter;
  binding = { ...next, token };
  channelStatus = { events: 'connecting', presence: 'connecting' };
  setStatus({ ...IDLE, transportStatus: 'connecting' });
  setAfterMergeRun(checkNewerRevision);
  // A fast-forward waits while this session edits a record; it comes in once the editing ends.
  stopFollowingIntents = onOwnIntentsEnded(() => {
    if (binding?.token === token) checkNewerRevision();
  });
  stopFollowingSession = followSessionStatus(token);
  await readRevision(token);
  if (binding?.token !== token) return;

  const client = cloudClient();
  const events = client.channel(`project-events:${next.cloudProjectId}`);
  eventsChannel = events;
  let eventsConnected = false;
  events
    .on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'project_change_events', filter: `project_id=eq.${next.cloudProjectId}` }, (payload) => {
      if (binding?.token === token) handleChangeEvent((payload.new ?? {}) as ChangeEventRow);
    })
    .subscribe((state) => {
      if (binding?.token !== token) return;
      channelStatus = { ...channelStatus, events: transportOf(state) };
      setStatus({ transportStatus: combinedTransport() });
      const connected = channelStatus.events === 'connected';
      // Revisions saved while this channel was away arrive as no event: ask for the latest.
      if (connected && !eventsConnected) void readRevision(token);
      eventsConnected = connected;
    });

  const presence = client.channel(`project-presence:${next.cloudProjectId}`, { config: { private: true, presence: { key: SESSION_INSTANCE_ID } } });
  presenceChannel = presence;
  bindEditIntents(presence as unknown as IntentChannel, {
    userId: next.userId,
    clientId: getClientId(),
    sessionInstanceId: SESSION_INSTANCE_ID,
    clientType: getClientType(),
    canEdit: next.canEdit,
  });
  presence
    .on('presence', { event: 'sync' }, () => {
      if (binding?.token === token) setStatus({ presenceSessions: flattenPresence(presence.presenceState() as Record<string, unknown[]>) });
    })
    .on('presence', { event: 'leave' }, ({ leftPresences }) => {
      if (binding?.token !== token) return;
      const ids = (leftPresences as unknown as PresenceRecord[]).map((record) => record?.sessionInstanceId).filter((id): id is string => typeof id === 'string');
      dropRemoteSessions(ids);
    })
    .subscribe((state) => {
      if (binding?.token !== token) return;
      channelStatus = { ...channelStatus, presence: transportOf(state) };
      setStatus({ transportStatus: combinedTransport() });
      if (state === 'SUBSCRIBED') {
        joinedAt ??= new Date().toISOString();
        void presence.track(presenceRecord(next)).catch(() => undefined);
      }
    });
}

export function setPresenceView(view: string | null): void {
  activeView = view;
  if (binding && presenceChannel && channelStatus.presence === 'connected') {
    void presenceChannel.track(presenceRecord(binding)).catch(() => undefined);
  }
}

export function stopProjectRealtime(): void {
  const events = eventsChannel;
  const presence = presenceChannel;
  binding = null;
  eventsChannel = null;
  presenceChannel = null;
  joinedAt = null;
  channelStatus = { events: 'disconnected', presence: 'disconnected' };
  setAfterMergeRun(null);
  stopFollowingIntents?.();
  stopFollowingIntents = null;
  stopFollowingSession?.();
  stopFollowingSession = null;
  unbindEditIntents();
  setRemoteNewer(false);
  setStatus(IDLE);
  const client = cloudClient();
  if (presence) {
    void presence.untrack().catch(() => undefined);
    void client.removeChannel(presence).catch(() => undefined);
  }
  if (events) void client.removeChannel(events).catch(() => undefined);
}
