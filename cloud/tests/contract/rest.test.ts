import { beforeAll, describe, expect, it } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import { backend, newClient, signedInClient } from './support';

interface Item {
  id: number;
  owner: string;
  name: string;
  category: string | null;
  price: number | null;
  is_public: boolean;
  tags: string[];
  data: Record<string, unknown> | null;
  created_at: string;
}

let alice: SupabaseClient;
let aliceId: string;
let bob: SupabaseClient;

const seed = [
  { name: 'alpha', category: 'cable', price: 1.5, is_public: true, tags: ['a'], data: { size: 'S', n: 1 } },
  { name: 'beta', category: 'cable', price: 2.5, is_public: false, tags: ['b'], data: { size: 'M', n: 2 } },
  { name: 'gamma, the third', category: 'rack', price: null, is_public: true, tags: [], data: { size: 'L', n: 3 } },
  { name: 'delta', category: null, price: 10, is_public: false, tags: ['a', 'b'], data: null },
];

beforeAll(async () => {
  ({ client: alice, user: { id: aliceId } } = await signedInClient('alice'));
  ({ client: bob } = await signedInClient('bob'));
  const { error } = await alice.from('contract_items').insert(seed);
  if (error) throw new Error(error.message);
});

const names = (rows: Pick<Item, 'name'>[] | null) => (rows ?? []).map((r) => r.name);

describe('reads', () => {
  it('applies each filter operator', async () => {
    const items = () => alice.from('contract_items').select('name').eq('owner', aliceId).order('name');
    const cases: [string, PromiseLike<{ data: Pick<Item, 'name'>[] | null; error: unknown }>, string[]][] = [
      ['eq', items().eq('category', 'cable'), ['alpha', 'beta']],
      ['neq', items().neq('category', 'cable'), ['gamma, the third']],
      ['gt', items().gt('price', 2.5), ['delta']],
      ['gte', items().gte('price', 2.5), ['beta', 'delta']],
      ['lt', items().lt('price', 2.5), ['alpha']],
      ['lte', items().lte('price', 2.5), ['alpha', 'beta']],
      ['in with a quoted value', items().in('name', ['gamma, the third', 'delta']), ['delta', 'gamma, the third']],
      ['is null', items().is('category', null), ['delta']],
      ['like', items().like('name', '%ta'), ['beta', 'delta']],
      ['ilike', items().ilike('name', 'ALP%'), ['alpha']],
      ['not', items().not('category', 'is', null), ['alpha', 'beta', 'gamma, the third']],
      ['json path', items().eq('data->>size', 'M'), ['beta']],
      ['or with a nested and', items().or('price.gt.5,and(category.eq.cable,price.lt.2)'), ['alpha', 'delta']],
    ];
    for (const [label, query, expected] of cases) {
      const { data, error } = await query;
      expect(error, label).toBeNull();
      expect(names(data), label).toEqual(expected);
    }
  });

  it('selects columns, aliases and JSON paths, ordered and paged', async () => {
    const { data, error } = await alice
      .from('contract_items')
      .select('name, size:data->>size, n:data->n, raw:data->size')
      .eq('owner', aliceId)
      .order('price', { ascending: false, nullsFirst: true })
      .order('name')
      .range(1, 2);
    expect(error).toBeNull();
    expect(data).toEqual([
      { name: 'delta', size: null, n: null, raw: null },
      { name: 'beta', size: 'M', n: 2, raw: 'M' },
    ]);
  });

  it('counts exactly and reads only the head when asked', async () => {
    const { count, data, error } = await alice
      .from('contract_items')
      .select('*', { count: 'exact', head: true })
      .eq('owner', aliceId);
    expect(error).toBeNull();
    expect(count).toBe(4);
    expect(data).toBeNull();
    const limited = await alice.from('contract_items').select('id', { count: 'exact' }).eq('owner', aliceId).limit(1);
    expect(limited.count).toBe(4);
    expect(limited.data).toHaveLength(1);
  });

  it('answers single and maybeSingle by the number of rows', async () => {
    const one = await alice.from('contract_items').select('name').eq('name', 'alpha').eq('owner', aliceId).single();
    expect(one.data).toEqual({ name: 'alpha' });
    const none = await alice.from('contract_items').select('name').eq('name', 'nothing').single();
    expect(none.error?.code).toBe('PGRST116');
    expect(none.status).toBe(406);
    const maybeNone = await alice.from('contract_items').select('name').eq('name', 'nothing').maybeSingle();
    expect(maybeNone.error).toBeNull();
    expect(maybeNone.data).toBeNull();
    const maybeMany = await alice.from('contract_items').select('name').eq('owner', aliceId).maybeSingle();
    expect(maybeMany.error?.code).toBe('PGRST116');
  });

  it('caps a read at the row limit', async () => {
    const { client } = await signedInClient('many');
    const rows = Array.from({ length: backend.rowCap + 5 }, (_, i) => ({ name: `row ${i}` }));
    expect((await client.from('contract_items').insert(rows)).error).toBeNull();
    const { data, count } = await client.from('contract_items').select('id', { count: 'exact' }).like('name', 'row %');
    expect(data).toHaveLength(backend.rowCap);
    expect(count).toBe(backend.rowCap + 5);
  });
});

describe('writes', () => {
  it('inserts with defaults and returns the representation', async () => {
    const { data, error, status } = await alice
      .from('contract_items')
      .insert([{ name: 'epsilon' }, { name: 'zeta', category: 'din' }], { defaultToNull: false })
      .select('name, category, owner, tags');
    expect(error).toBeNull();
    expect(status).toBe(201);
    expect(data).toEqual([
      { name: 'epsilon', category: null, owner: aliceId, tags: [] },
      { name: 'zeta', category: 'din', owner: aliceId, tags: [] },
    ]);
  });

  it('upserts on a conflict target, merging or ignoring', async () => {
    const merged = await alice
      .from('contract_items')
      .upsert({ owner: aliceId, name: 'alpha', category: 'patch' }, { onConflict: 'owner,name' })
      .select('name, category, price');
    expect(merged.error).toBeNull();
    expect(merged.data).toEqual([{ name: 'alpha', category: 'patch', price: 1.5 }]);
    const ignored = await alice
      .from('contract_items')
      .upsert({ owner: aliceId, name: 'alpha', category: 'ignored' }, { onConflict: 'owner,name', ignoreDuplicates: true })
      .select('name');
    expect(ignored.data).toEqual([]);
  });

  it('updates and deletes only what row-level security lets the caller reach', async () => {
    const own = await alice.from('contract_items').update({ price: 3 }).eq('name', 'beta').select('name, price');
    expect(own.data).toEqual([{ name: 'beta', price: 3 }]);
    const foreign = await bob.from('contract_items').update({ price: 0 }).eq('owner', aliceId).select('id');
    expect(foreign.error).toBeNull();
    expect(foreign.data).toEqual([]);
    const foreignDelete = await bob.from('contract_items').delete().eq('owner', aliceId).select('id');
    expect(foreignDelete.data).toEqual([]);
    const removed = await alice.from('contract_items').delete().eq('name', 'zeta').select('name');
    expect(removed.data).toEqual([{ name: 'zeta' }]);
  });

  it('shows public rows to others and hides private ones', async () => {
    const { data } = await bob.from('contract_items').select('name').eq('owner', aliceId).order('name');
    expect(names(data)).toEqual(['alpha', 'gamma, the third']);
    const anon = await newClient().from('contract_items').select('name').eq('owner', aliceId);
    expect(names(anon.data).sort()).toEqual(['alpha', 'gamma, the third']);
  });
});

describe('errors', () => {
  it('reports PostgREST codes and statuses', async () => {
    const cases: [string, PromiseLike<{ error: { code: string } | null; status: number }>, string, number][] = [
      ['unknown table', alice.from('no_such_table').select('*'), 'PGRST205', 404],
      ['unknown column', alice.from('contract_items').select('nope'), '42703', 400],
      ['bad filter', alice.from('contract_items').select('id').filter('price', 'approx', '1'), 'PGRST100', 400],
      ['duplicate key', alice.from('contract_items').insert({ name: 'alpha' }), '23505', 409],
      ['insert as someone else', bob.from('contract_items').insert({ owner: aliceId, name: 'forged' }), '42501', 403],
      ['anonymous insert', newClient().from('contract_items').insert({ name: 'anon' }), '42501', 401],
      ['bad value', alice.from('contract_items').select('id').eq('price', 'cheap'), '22P02', 400],
      ['unknown body column', alice.from('contract_items').insert({ name: 'x', colour: 'red' }), 'PGRST204', 400],
    ];
    for (const [label, query, code, status] of cases) {
      const { error, status: actual } = await query;
      expect(error?.code, label).toBe(code);
      expect(actual, label).toBe(status);
    }
  });

  it('refuses a forged token and a request without the key', async () => {
    const response = await fetch(`${backend.url}rest/v1/contract_items?select=id`, {
      headers: { apikey: backend.publishableKey, Authorization: 'Bearer e30.eyJyb2xlIjoic2VydmljZV9yb2xlIn0.AAAA' },
    });
    expect(response.status).toBe(401);
    expect((await response.json()).code).toBe('PGRST301');
    const noKey = await fetch(`${backend.url}rest/v1/contract_items?select=id`);
    expect(noKey.status).toBe(401);
  });
});

describe('procedures', () => {
  it('calls with named arguments and shapes each kind of result', async () => {
    expect((await alice.rpc('contract_add', { a: 2 })).data).toBe(12);
    expect((await alice.rpc('contract_add', { a: 2, b: 3 })).data).toBe(5);
    const rows = await alice.rpc('contract_items_named', { p_name: 'delta' });
    expect(names(rows.data as Item[])).toEqual(['delta']);
    const single = await alice.rpc('contract_items_named', { p_name: 'delta' }).single();
    expect((single.data as Item).name).toBe('delta');
    const who = await alice.rpc('contract_whoami');
    expect(who.data).toEqual({ uid: aliceId, role: 'authenticated' });
    expect((await newClient().rpc('contract_whoami')).data).toEqual({ uid: null, role: 'anon' });
  });

  it('passes raised messages through and reports unknown procedures', async () => {
    const refused = await alice.rpc('contract_refuse', { p_message: 'CONFLICT: Già preso.' });
    expect(refused.error?.code).toBe('P0001');
    expect(refused.error?.message).toBe('CONFLICT: Già preso.');
    expect(refused.status).toBe(400);
    const missing = await alice.rpc('no_such_procedure');
    expect(missing.error?.code).toBe('PGRST202');
    expect(missing.status).toBe(404);
    const wrongArgument = await alice.rpc('contract_add', { c: 1 });
    expect(wrongArgument.error?.code).toBe('PGRST202');
  });

  it('runs reads read-only: a writing procedure called by GET is refused, by POST it writes', async () => {
    const byGet = await alice.rpc('contract_add_item', { p_name: 'via-get' }, { get: true });
    expect(byGet.error?.code).toBe('25006');
    const byPost = await alice.rpc('contract_add_item', { p_name: 'via-post' });
    expect(byPost.error).toBeNull();
    const written = await alice.from('contract_items').select('name').in('name', ['via-get', 'via-post']);
    expect(names(written.data as Item[])).toEqual(['via-post']);
    await alice.from('contract_items').delete().eq('name', 'via-post');
  });
});
