import { afterAll, describe, expect, it } from 'vitest';
import type { RealtimeChannel, SupabaseClient } from '@supabase/supabase-js';
import { newClient, signedInClient } from './support';

const clients: SupabaseClient[] = [];

afterAll(async () => {
  await Promise.all(clients.map((c) => c.removeAllChannels()));
});

async function user(label: string) {
  const signedIn = await signedInClient(label);
  clients.push(signedIn.client);
  return signedIn;
}

function subscribed(channel: RealtimeChannel): Promise<string> {
  return new Promise((resolve) => {
    channel.subscribe((status) => {
      if (status !== 'CLOSED') resolve(status);
    });
  });
}

/** Resolves with the first value `accept` takes, or rejects after a while. */
function waitFor<T>(register: (accept: (value: T) => void) => void, what: string, ms = 5000): Promise<T> {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms);
    register((value) => {
      clearTimeout(timer);
      resolve(value);
    });
  });
}

describe('database changes', () => {
  it('reach a subscriber who may read the row and no one else', async () => {
    const alice = await user('rt-alice');
    const bob = await user('rt-bob');
    const seenBy = { alice: [] as string[], bob: [] as string[] };
    const listen = (client: SupabaseClient, seen: string[]) =>
      client
        .channel(`items-${seen === seenBy.alice ? 'a' : 'b'}`)
        .on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'contract_items' }, (payload) => {
          seen.push((payload.new as { name: string }).name);
        });
    expect(await subscribed(listen(alice.client, seenBy.alice))).toBe('SUBSCRIBED');
    expect(await subscribed(listen(bob.client, seenBy.bob))).toBe('SUBSCRIBED');

    await alice.client.from('contract_items').insert({ name: 'rt private' });
    await alice.client.from('contract_items').insert({ name: 'rt public', is_public: true });
    // Changes arrive in commit order: once bob has the public row, he would have had the private one.
    await waitFor<void>((done) => {
      const timer = setInterval(() => {
        if (seenBy.bob.includes('rt public') && seenBy.alice.includes('rt public')) {
          clearInterval(timer);
          done();
        }
      }, 20);
    }, 'both inserts');
    expect(seenBy.alice.filter((n) => n.startsWith('rt '))).toEqual(['rt private', 'rt public']);
    expect(seenBy.bob.filter((n) => n.startsWith('rt '))).toEqual(['rt public']);
  });

  it('applies the subscription filter and gives typed values', async () => {
    const alice = await user('rt-filter');
    const rows: Record<string, unknown>[] = [];
    const channel = alice.client
      .channel('filtered')
      .on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'contract_items', filter: 'name=eq.wanted' }, (p) =>
        rows.push(p.new),
      );
    expect(await subscribed(channel)).toBe('SUBSCRIBED');
    await alice.client.from('contract_items').insert([{ name: 'unwanted' }, { name: 'wanted', price: 4.5, data: { k: 1 } }]);
    const row = await waitFor<Record<string, unknown>>((done) => {
      const timer = setInterval(() => rows.length && (clearInterval(timer), done(rows[0])), 20);
    }, 'the filtered insert');
    expect(row).toMatchObject({ name: 'wanted', data: { k: 1 }, owner: alice.user.id });
    expect(typeof row.id).toBe('number');
    expect(rows).toHaveLength(1);
  });
});

describe('presence and broadcast', () => {
  it('shows joins and prompt leaves', async () => {
    const a = await user('presence-a');
    const b = await user('presence-b');
    const topic = `room-${Date.now()}`;
    const watcher = b.client.channel(topic, { config: { presence: { key: 'b' } } });
    const joins: string[] = [];
    const leaves: string[] = [];
    watcher
      .on('presence', { event: 'join' }, ({ key }) => joins.push(key))
      .on('presence', { event: 'leave' }, ({ key }) => leaves.push(key));
    expect(await subscribed(watcher)).toBe('SUBSCRIBED');

    const tracked = a.client.channel(topic, { config: { presence: { key: 'a' } } });
    expect(await subscribed(tracked)).toBe('SUBSCRIBED');
    expect(await tracked.track({ view: 'plan' })).toBe('ok');
    await waitFor<void>((done) => {
      const timer = setInterval(() => joins.includes('a') && (clearInterval(timer), done()), 20);
    }, 'the join');
    expect(watcher.presenceState().a[0]).toMatchObject({ view: 'plan' });

    await a.client.removeChannel(tracked);
    await waitFor<void>((done) => {
      const timer = setInterval(() => leaves.includes('a') && (clearInterval(timer), done()), 20);
    }, 'the leave');
    expect(watcher.presenceState().a).toBeUndefined();
  });

  it('relays a broadcast to the other clients only', async () => {
    const a = await user('bc-a');
    const b = await user('bc-b');
    const topic = `bc-${Date.now()}`;
    const heardByA: unknown[] = [];
    const sender = a.client.channel(topic).on('broadcast', { event: 'edit' }, (m) => heardByA.push(m.payload));
    const receiver = b.client.channel(topic);
    const received = waitFor<unknown>((done) => receiver.on('broadcast', { event: 'edit' }, (m) => done(m.payload)), 'the broadcast');
    expect(await subscribed(sender)).toBe('SUBSCRIBED');
    expect(await subscribed(receiver)).toBe('SUBSCRIBED');
    expect(await sender.send({ type: 'broadcast', event: 'edit', payload: { entityId: 'd1' } })).toBe('ok');
    expect(await received).toEqual({ entityId: 'd1' });
    expect(heardByA).toEqual([]);
  });

  it('admits to a private channel only whom its policies allow', async () => {
    const owner = await user('private-owner');
    const other = await user('private-other');
    const topic = `contract-private:${owner.user.id}`;
    expect(await subscribed(owner.client.channel(topic, { config: { private: true } }))).toBe('SUBSCRIBED');
    expect(await subscribed(other.client.channel(topic, { config: { private: true } }))).toBe('CHANNEL_ERROR');
    const anonymous = newClient();
    clients.push(anonymous);
    expect(await subscribed(anonymous.channel(topic, { config: { private: true } }))).toBe('CHANNEL_ERROR');
  });
});
