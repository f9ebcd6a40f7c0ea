// Edit intents: who is editing which record right now, told to the other sessions of the project
// over its presence channel. Own intents end 7 s after their last edit and are repeated every 9 s;
// another session's intents are dropped 27 s after they were last heard, or when it leaves.
import { useSyncExternalStore } from 'react';
import { entityKey } from './patches';

export const EDIT_INTENT_TIMINGS = Object.freeze({ heartbeatMs: 9_000, idleMs: 7_000, expireMs: 27_000, sweepMs: 5_000 });

export type EditIntentEvent = 'edit_intent_start' | 'edit_intent_heartbeat' | 'edit_intent_end';

export interface EditIntentPayload {
  entityType: string;
  entityId: string;
  sessionInstanceId: string;
  clientId: string;
  clientType: string;
  timestamp: number;
}

export interface IntentIdentity {
  userId: string;
  clientId: string;
  sessionInstanceId: string;
  clientType: string;
  canEdit: boolean;
}

/** The part of a realtime channel that edit intents use. */
export interface IntentChannel {
  send(message: { type: 'broadcast'; event: string; payload: unknown }): Promise<unknown>;
  on(type: 'broadcast', filter: { event: string }, callback: (message: { payload?: unknown }) => void): unknown;
}

export interface RemoteEditor {
  sessionInstanceId: string;
  clientId: string;
  clientType: string;
  lastSeenAt: number;
}

export interface EntityTarget {
  type: string;
  id: string;
}

let channel: IntentChannel | null = null;
let identity: IntentIdentity | null = null;
const own = new Map<string, { target: EntityTarget; idle: ReturnType<typeof setTimeout> }>();
let remote = new Map<string, Map<string, RemoteEditor>>();
let heartbeat: ReturnType<typeof setInterval> | null = null;
let sweep: ReturnType<typeof setInterval> | null = null;
let version = 0;
const listeners = new Set<() => void>();
const endedListeners = new Set<() => void>();

/** Told when this session stops editing anything: an update that waited for it can come in. */
export function onOwnIntentsEnded(listener: () => void): () => void {
  endedListeners.add(listener);
  return () => endedListeners.delete(listener);
}

function changed(): void {
  version += 1;
  for (const listener of [...listeners]) listener();
}

function send(event: EditIntentEvent, target: EntityTarget): void {
  if (!channel || !identity) return;
  const payload: EditIntentPayload = {
    entityType: target.type,
    entityId: target.id,
    sessionInstanceId: identity.sessionInstanceId,
    clientId: identity.clientId,
    clientType: identity.clientType,
    timestamp: Date.now(),
  };
  try {
    void channel.send({ type: 'broadcast', event, payload }).catch(() => undefined);
  } catch {
    // A lost intent only delays another session's banner.
  }
}

function receive(event: EditIntentEvent, payload: unknown): void {
  if (!payload || typeof payload !== 'object') return;
  const intent = payload as Partial<EditIntentPayload>;
  if (typeof intent.entityType !== 'string' || intent.entityType === '' || typeof intent.entityId !== 'string' || intent.entityId === '') return;
  if (typeof intent.sessionInstanceId !== 'string' || intent.sessionInstanceId === '' || intent.sessionInstanceId === identity?.sessionInstanceId) return;
  const key = entityKey(intent.entityType, intent.entityId);
  const sessions = remote.get(key);
  if (event === 'edit_intent_end') {
    if (sessions?.delete(intent.sessionInstanceId)) {
      if (sessions.size === 0) remote.delete(key);
      changed();
    }
    return;
  }
  const next = sessions ?? new Map<string, RemoteEditor>();
  next.set(intent.sessionInstanceId, {
    sessionInstanceId: intent.sessionInstanceId,
    clientId: typeof intent.clientId === 'string' ? intent.clientId : '',
    clientType: typeof intent.clientType === 'string' ? intent.clientType : 'unknown',
    lastSeenAt: Date.now(),
  });
  remote.set(key, next);
  changed();
}

function sweepExpired(): void {
  const cutoff = Date.now() - EDIT_INTENT_TIMINGS.expireMs;
  let removed = false;
  for (const [key, sessions] of remote) {
    for (const [sessionId, editor] of sessions) {
      if (editor.lastSeenAt < cutoff) {
        sessions.delete(sessionId);
        removed = true;
      }
    }
    if (sessions.size === 0) remote.delete(key);
  }
  if (removed) changed();
}

function stopHeartbeat(): void {
  if (heartbeat !== null) clearInterval(heartbeat);
  heartbeat = null;
}

export function bindEditIntents(next: IntentChannel, who: IntentIdentity): void {
  unbindEditIntents();
  channel = next;
  identity = who;
  for (const event of ['edit_intent_start', 'edit_intent_heartbeat', 'edit_intent_end'] as const) {
    next.on('broadcast', { event }, (message) => {
      if (channel === next) receive(event, message?.payload);
    });
  }
}

export function unbindEditIntents(): void {
  for (const { target, idle } of own.values()) {
    clearTimeout(idle);
    send('edit_intent_end', target);
  }
  own.clear();
  stopHeartbeat();
  if (sweep !== null) clearInterval(sweep);
  sweep = null;
  const hadRemote = remote.size > 0;
  remote = new Map();
  channel = null;
  identity = null;
  if (hadRemote) changed();
}

function startOwnIntent(target: EntityTarget): void {
  const key = entityKey(target.type, target.id);
  const existing = own.get(key);
  if (existing) clearTimeout(existing.idle);
  const idle = setTimeout(() => endEditIntent(target), EDIT_INTENT_TIMINGS.idleMs);
  own.set(key, { target, idle });
  if (existing) return;
  send('edit_intent_start', target);
  if (heartbeat === null) {
    heartbeat = setInterval(() => {
      for (const entry of own.values()) send('edit_intent_heartbeat', entry.target);
    }, EDIT_INTENT_TIMINGS.heartbeatMs);
  }
  if (sweep === null) sweep = setInterval(sweepExpired, EDIT_INTENT_TIMINGS.sweepMs);
  changed();
}

export function noteEditIntent(target: EntityTarget): void {
  if (!channel || !identity?.canEdit || !target || typeof target.type !== 'string' || typeof target.id !== 'string') return;
  startOwnIntent(target);
}

export function overrideEditIntent(target: EntityTarget): void {
  if (!channel || !identity) return;
  startOwnIntent(target);
}

export function endEditIntent(target: EntityTarget): void {
  const key = entityKey(target.type, target.id);
  const entry = own.get(key);
  if (!entry) return;
  clearTimeout(entry.idle);
  own.delete(key);
  send('edit_intent_end', target);
  changed();
  if (own.size === 0) {
    stopHeartbeat();
    for (const listener of [...endedListeners]) listener();
  }
}

/** Sessions that left the project take their intents with them. */
export function dropRemoteSessions(sessionInstanceIds: ReadonlyArray<string>): void {
  const leaving = new Set(sessionInstanceIds);
  let removed = false;
  for (const [key, sessions] of remote) {
    for (const id of leaving) if (sessions.delete(id)) removed = true;
    if (sessions.size === 0) remote.delete(key);
  }
  if (removed) changed();
}

export const hasOwnEditIntents = (): boolean => own.size > 0;

export function remoteEditorsOf(target: EntityTarget): RemoteEditor[] {
  const sessions = remote.get(entityKey(target.type, target.id));
  return sessions ? [...sessions.values()] : [];
}

export const isEditedByOthers = (target: EntityTarget): boolean => remoteEditorsOf(target).length > 0;

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

const currentVersion = () => version;

export function useRemoteEditors(target: EntityTarget | null): RemoteEditor[] {
  useSyncExternalStore(subscribe, currentVersion, currentVersion);
  return target ? remoteEditorsOf(target) : [];
}

export function useIsEditedByOthers(target: EntityTarget | null): boolean {
  useSyncExternalStore(subscribe, currentVersion, currentVersion);
  return !!target && isEditedByOthers(target);
}
