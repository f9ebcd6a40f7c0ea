import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  bindEditIntents,
  dropRemoteSessions,
  endEditIntent,
  hasOwnEditIntents,
  isEditedByOthers,
  noteEditIntent,
  remoteEditorsOf,
  unbindEditIntents,
  type IntentChannel,
} from './editIntents';

/** A channel that records what was sent and lets the test deliver broadcasts. */
function fakeChannel() {
  const sent: Array<{ event: string; payload: Record<string, unknown> }> = [];
  const handlers = new Map<string, (message: { payload?: unknown }) => void>();
  const channel: IntentChannel = {
    send: async (message) => {
      sent.push({ event: message.event, payload: message.payload as Record<string, unknown> });
      return 'ok';
    },
    on: (_type, filter, callback) => handlers.set(filter.event, callback),
  };
  const deliver = (event: string, payload: unknown) => handlers.get(event)?.({ payload });
  return { channel, sent, deliver };
}

const me = { userId: 'u1', clientId: 'install-1', sessionInstanceId: 'session-me', clientType: 'web', canEdit: true };
const device = { type: 'device', id: 'd1' };
const from = (sessionInstanceId: string, extra: Record<string, unknown> = {}) => ({ entityType: 'device', entityId: 'd1', sessionInstanceId, clientId: 'c', clientType: 'desktop', timestamp: 0, ...extra });

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  unbindEditIntents();
  vi.useRealTimers();
});

describe('own edit intents', () => {
  it('start once, repeat every 9 s while edited, and end 7 s after the last edit', () => {
    const { channel, sent } = fakeChannel();
    bindEditIntents(channel, me);
    noteEditIntent(device);
    noteEditIntent(device);
    expect(sent.map((m) => m.event)).toEqual(['edit_intent_start']);
    vi.advanceTimersByTime(6_000);
    noteEditIntent(device);
    vi.advanceTimersByTime(3_000);
    expect(sent.map((m) => m.event)).toEqual(['edit_intent_start', 'edit_intent_heartbeat']);
    expect(hasOwnEditIntents()).toBe(true);
    vi.advanceTimersByTime(4_000);
    expect(sent.map((m) => m.event)).toEqual(['edit_intent_start', 'edit_intent_heartbeat', 'edit_intent_end']);
    expect(hasOwnEditIntents()).toBe(false);
    vi.advanceTimersByTime(30_000);
    expect(sent).toHaveLength(3);
  });

  it('are never sent by a session that may not edit, nor while unbound', () => {
    const { channel, sent } = fakeChannel();
    noteEditIntent(device);
    bindEditIntents(channel, { ...me, canEdit: false });
    noteEditIntent(device);
    expect(sent).toEqual([]);
  });

  it('end for every record when unbinding', () => {
    const { channel, sent } = fakeChannel();
    bindEditIntents(channel, me);
    noteEditIntent(device);
    noteEditIntent({ type: 'connection', id: 'c1' });
    unbindEditIntents();
    expect(sent.filter((m) => m.event === 'edit_intent_end').map((m) => m.payload.entityType)).toEqual(['device', 'connection']);
  });
});

describe('other sessions\' intents', () => {
  it('ignore malformed payloads and our own messages', () => {
    const { channel, deliver } = fakeChannel();
    bindEditIntents(channel, me);
    for (const payload of [null, 'x', from(''), { ...from('s2'), entityId: '' }, { ...from('s2'), entityType: undefined }, from('session-me')]) {
      deliver('edit_intent_start', payload);
    }
    expect(isEditedByOthers(device)).toBe(false);
    deliver('edit_intent_start', from('s2'));
    expect(remoteEditorsOf(device).map((editor) => editor.sessionInstanceId)).toEqual(['s2']);
    deliver('edit_intent_end', from('s2'));
    expect(isEditedByOthers(device)).toBe(false);
  });

  it('expire 27 s after they were last heard once the sweep runs, or at once when the session leaves', () => {
    const { channel, deliver } = fakeChannel();
    bindEditIntents(channel, me);
    noteEditIntent({ type: 'zone', id: 'z' });
    deliver('edit_intent_start', from('s2'));
    deliver('edit_intent_start', from('s3', { entityId: 'd9' }));
    vi.advanceTimersByTime(20_000);
    deliver('edit_intent_heartbeat', from('s2'));
    vi.advanceTimersByTime(10_000);
    expect(isEditedByOthers({ type: 'device', id: 'd9' })).toBe(false);
    expect(isEditedByOthers(device)).toBe(true);
    dropRemoteSessions(['s2']);
    expect(isEditedByOthers(device)).toBe(false);
    endEditIntent({ type: 'zone', id: 'z' });
  });
});
