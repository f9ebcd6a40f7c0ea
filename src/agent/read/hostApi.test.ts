import { describe, expect, it } from 'vitest';
import { HostError } from '../hostError';
import { agentAccessLimits } from '../limits';
import type { ProjectRefEntry, RunContext } from '../runs/runContext';
import { createHostApi, parseHostArgs } from './hostApi';
import { buildProjectSnapshot } from './snapshot';

const api = createHostApi({ limits: agentAccessLimits });

function contextFor(bundles: Record<string, unknown>, extra: Partial<RunContext> = {}): RunContext & { loads: string[] } {
  const loads: string[] = [];
  const refs: ProjectRefEntry[] = Object.keys(bundles).map((ref) => ({ ref, name: `Project ${ref}`, source: 'local', available: ref !== 'gone' }));
  return {
    isCurrent: () => true,
    signal: new AbortController().signal,
    provider: {
      list: async () => refs,
      snapshot: async (ref) => {
        loads.push(ref);
        return buildProjectSnapshot({ bundle: bundles[ref], source: 'local' }, { limits: agentAccessLimits });
      },
    },
    pins: new Map(),
    refs: null,
    listInfo: null,
    loads,
    ...extra,
  };
}

const call = (ctx: RunContext, method: string, args?: unknown) => api(method, args === undefined ? '' : JSON.stringify(args), ctx).then(JSON.parse);
const failure = (ctx: RunContext, method: string, args?: unknown) =>
  call(ctx, method, args).then(
    () => 'no failure',
    (error: HostError) => error.code,
  );

const devices = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `d${i}`, label: `Device ${i}` }));

describe('paging', () => {
  const ctx = contextFor({ p1: { devices: devices(1200) } });

  it.each([
    [{ limit: 1000 }, 500, 500],
    [{}, 200, 200],
    [{ offset: 1100, limit: 500 }, 100, null],
    [{ offset: 5000 }, 0, null],
  ])('devices.list %o', async (args, items, nextOffset) => {
    const page = await call(ctx, 'devices.list', args);
    expect({ items: page.items.length, nextOffset: page.nextOffset, total: page.total }).toEqual({ items, nextOffset, total: 1200 });
  });

  it('puts one record larger than the payload budget on its page alone', async () => {
    const big = { devices: [{ id: 'big', label: 'x' }, { id: 'b2' }] };
    const huge = createHostApi({ limits: { ...agentAccessLimits, maxHostPayloadBytes: 100 } });
    const page = JSON.parse(await huge('devices.list', '', contextFor({ p: big })));
    expect(page.items.map((d: { id: string }) => d.id)).toEqual(['big']);
    expect(page.nextOffset).toBe(1);
  });
});

describe('choosing a project', () => {
  it('works without ref when exactly one project exists, and needs it with two', async () => {
    expect((await call(contextFor({ p1: { devices: devices(2) } }), 'projects.summary')).counts.devices).toBe(2);
    const two = contextFor({ p1: {}, p2: {} });
    expect(await failure(two, 'devices.list')).toBe('bad_request');
    expect((await call(two, 'devices.get', { ref: 'p2', id: 'nope' }))).toBeNull();
    expect(await failure(two, 'devices.list', { ref: 'p3' })).toBe('not_available');
  });

  it('an unavailable project is not_available, whatever the cause', async () => {
    expect(await failure(contextFor({ gone: {} }), 'projects.summary')).toBe('not_available');
  });

  it('pins up to eight projects per execute and loads each once', async () => {
    const bundles = Object.fromEntries(Array.from({ length: 9 }, (_, i) => [`p${i}`, { devices: devices(1) }]));
    const ctx = contextFor(bundles);
    for (let i = 0; i < 8; i += 1) await call(ctx, 'devices.list', { ref: `p${i}` });
    await call(ctx, 'devices.get', { ref: 'p0', id: 'd0' });
    expect(await failure(ctx, 'devices.list', { ref: 'p8' })).toBe('limit_exceeded');
    expect(ctx.loads).toEqual(Array.from({ length: 8 }, (_, i) => `p${i}`));
  });

  it('lists the run\'s projects with the listing information', async () => {
    const ctx = contextFor({ p1: {}, gone: {} }, { listInfo: { truncated: true, omitted: null } });
    expect(await call(ctx, 'projects.list')).toEqual({
      items: [
        { ref: 'p1', name: 'Project p1', source: 'local', available: true },
        { ref: 'gone', name: null, source: null, available: false },
      ],
      truncated: true,
      omitted: null,
      total: 2,
      nextOffset: null,
    });
  });
});

describe('search', () => {
  const ctx = contextFor({
    p: {
      devices: [{ id: 'd1', label: 'Rack 1 switch' }, { id: 'd2', label: 'Rack 2' }, { id: 'd3', label: 'Desk 1' }],
      racks: [{ id: 'r1', name: 'RACK 1' }],
    },
  });

  it.each<[string, unknown, string[] | string]>([
    ['every word must match', { query: 'Rack 1' }, ['devices:d1', 'racks:r1']],
    ['limited to the kinds asked for', { query: 'rack', kinds: ['racks'] }, ['racks:r1']],
    ['a blank query', { query: '  ' }, 'bad_request'],
    ['an unknown kind', { query: 'rack', kinds: ['people'] }, 'bad_request'],
    ['a query over 100 characters', { query: 'x'.repeat(101) }, 'bad_request'],
  ])('%s', async (_name, args, expected) => {
    if (typeof expected === 'string') expect(await failure(ctx, 'search', args)).toBe(expected);
    else expect((await call(ctx, 'search', args)).items.map((m: { kind: string; item: { id: string } }) => `${m.kind}:${m.item.id}`)).toEqual(expected);
  });
});

describe('arguments', () => {
  it.each<[string, string, string]>([
    ['an unknown method', 'devices.delete', '{}'],
    ['an unknown key', 'devices.list', '{"ref":"p","drop":true}'],
    ['a negative offset', 'devices.list', '{"offset":-1}'],
    ['a limit of 0', 'devices.list', '{"limit":0}'],
    ['no id for get', 'devices.get', ''],
    ['a list instead of an object', 'devices.list', '[]'],
    ['not JSON', 'devices.list', '{'],
    ['proposals without a proposer', 'proposals.propose', '{}'],
    ['library types without a proposer', 'library.listTypes', ''],
  ])('%s is bad_request', async (_name, method, args) => {
    await expect(api(method, args, contextFor({ p: {} }))).rejects.toMatchObject({ code: 'bad_request' });
  });

  it('arguments over 4,096 bytes are too_large', () => {
    const text = JSON.stringify({ ref: 'x'.repeat(4090) });
    expect(() => parseHostArgs(text, ['ref'], [], 4096)).toThrow(expect.objectContaining({ code: 'too_large' }));
  });

  it('a failure of the provider reaches the script only as a host error', async () => {
    const ctx = contextFor({ p: {} });
    ctx.provider!.snapshot = async () => {
      throw new Error('disk full at /home/user');
    };
    await expect(api('projects.summary', '', ctx)).rejects.toMatchObject({ code: 'internal', message: '[internal] Internal error.' });
  });
});
