// The host methods a sandboxed script calls: a method name and a JSON argument text in, a JSON
// text out, every failure a HostError.
import { HostError, toHostError } from '../hostError';
import type { AgentAccessLimits } from '../limits';
import type { Proposer, ProposeTarget } from '../proposals/submission';
import type { TypeCatalogue } from '../proposals/typeCatalogue';
import type { ProjectRefEntry, RunContext } from '../runs/runContext';
import { buildPage } from './page';
import { AGENT_KINDS, KIND_SPECS, type AgentKind, type ProjectSnapshot, type SnapshotList } from './snapshot';
import { enumValue, idValue, textValue, utf8Length } from './valueRules';

export type { Proposer, TypeCatalogue };

type Validator = (value: unknown) => boolean;
const isText: Validator = (v) => typeof v === 'string';
const isInteger = (min: number): Validator => (v) => typeof v === 'number' && Number.isSafeInteger(v) && v >= min;

export const hostArgValidators: Readonly<Record<string, Validator>> = Object.freeze({
  ref: isText,
  id: isText,
  offset: isInteger(0),
  limit: isInteger(1),
  query: isText,
  idempotencyKey: isText,
  target: (v) => typeof v === 'object' && v !== null && !Array.isArray(v),
  ops: (v) => Array.isArray(v),
  note: (v) => v === null || typeof v === 'string',
  kinds: (v) => Array.isArray(v) && v.length <= 8 && v.every(isText),
});

export type HostArgs = Record<string, unknown>;

/** Parses one call's arguments against the method's allowed and required keys and size cap. */
export function parseHostArgs(argsJson: string, allowed: ReadonlyArray<string>, required: ReadonlyArray<string>, cap: number): HostArgs {
  if (argsJson === '') {
    if (required.length > 0) throw new HostError('bad_request');
    return {};
  }
  if (utf8Length(argsJson) > cap) throw new HostError('too_large');
  let parsed: unknown;
  try {
    parsed = JSON.parse(argsJson);
  } catch {
    throw new HostError('bad_request');
  }
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) throw new HostError('bad_request');
  const args = parsed as HostArgs;
  for (const [key, value] of Object.entries(args)) {
    if (!allowed.includes(key) || !hostArgValidators[key](value)) throw new HostError('bad_request');
  }
  if (required.some((key) => !Object.prototype.hasOwnProperty.call(args, key))) throw new HostError('bad_request');
  return args;
}

export interface HostApiOptions {
  limits: AgentAccessLimits;
  proposals?: Proposer | null;
  catalogue?: TypeCatalogue | null;
}

export type HostHandler = (method: string, argsJson: string, ctx: RunContext, alive?: () => boolean) => Promise<string>;

const projectRefText = (entry: ProjectRefEntry): string =>
  JSON.stringify({
    ref: idValue(entry.ref),
    name: entry.available === true ? textValue(entry.name, 200) : null,
    source: entry.available === true ? enumValue(entry.source, ['open', 'local', 'cloud']) : null,
    available: entry.available === true,
  });

// Lower-cased searched text of every record of a list, built on first search.
const haystacks = new WeakMap<SnapshotList, string[]>();

function haystackOf(list: SnapshotList, kind: AgentKind): string[] {
  let texts = haystacks.get(list);
  if (!texts) {
    texts = list.items.map((item) => {
      let text = '';
      for (const path of KIND_SPECS[kind].searched) {
        let value: unknown = item;
        for (const key of path) value = (value as Record<string, unknown> | null)?.[key];
        if (typeof value === 'string') text += `${value.toLowerCase()}\n`;
      }
      return text;
    });
    haystacks.set(list, texts);
  }
  return texts;
}

export function createHostApi({ limits, proposals = null, catalogue = null }: HostApiOptions): HostHandler {
  const pageOf = (count: number, writeItem: (i: number) => string, args: HostArgs, defaults: [number, number], truncated: boolean, omitted: number | null) =>
    buildPage({
      count,
      writeItem,
      offset: args.offset as number | undefined,
      limit: args.limit as number | undefined,
      defaultLimit: defaults[0],
      maxLimit: defaults[1],
      truncated,
      omitted,
      maxPayloadBytes: limits.maxHostPayloadBytes,
    });

  async function refsOf(ctx: RunContext): Promise<ProjectRefEntry[]> {
    if (!ctx.provider) throw new HostError('unauthorized');
    const provider = ctx.provider;
    ctx.refs ??= provider.list().then((list) => list.slice(0, limits.projectRefsMax));
    return ctx.refs;
  }

  async function chooseProject(ctx: RunContext, ref: unknown): Promise<ProjectRefEntry> {
    const refs = await refsOf(ctx);
    let chosen: ProjectRefEntry | undefined;
    if (ref === undefined) {
      if (refs.length !== 1) throw new HostError('bad_request');
      chosen = refs[0];
    } else {
      chosen = refs.find((entry) => entry.ref === ref);
    }
    if (!chosen || chosen.available !== true) throw new HostError('not_available');
    return chosen;
  }

  async function pinned(ctx: RunContext, ref: unknown): Promise<ProjectSnapshot> {
    const chosen = await chooseProject(ctx, ref);
    let loading = ctx.pins.get(chosen.ref);
    if (!loading) {
      if (ctx.pins.size >= limits.projectsPerExecute) throw new HostError('limit_exceeded');
      if (!ctx.provider) throw new HostError('unauthorized');
      const started = ctx.provider.snapshot(chosen.ref);
      loading = started;
      ctx.pins.set(chosen.ref, started);
      // A load that failed holds no pin: a later call may try again (and is charged again).
      started.catch(() => {
        if (ctx.pins.get(chosen.ref) === started) ctx.pins.delete(chosen.ref);
      });
    }
    return loading;
  }

  function search(snapshot: ProjectSnapshot, args: HostArgs): string {
    const query = args.query as string;
    if (query.length < 1 || query.length > limits.searchQueryMax) throw new HostError('bad_request');
    const kinds = (args.kinds as string[] | undefined) ?? AGENT_KINDS;
    if (!kinds.every((kind) => (AGENT_KINDS as ReadonlyArray<string>).includes(kind))) throw new HostError('bad_request');
    const words = query.toLowerCase().split(/\s+/).filter(Boolean).slice(0, 8);
    if (words.length === 0) throw new HostError('bad_request');
    const matches: string[] = [];
    let truncated = false;
    let omitted = 0;
    for (const kind of AGENT_KINDS) {
      if (!kinds.includes(kind)) continue;
      const list = snapshot.lists[kind];
      truncated ||= list.truncated;
      omitted += list.omitted;
      const texts = haystackOf(list, kind);
      for (let i = 0; i < texts.length; i += 1) {
        if (words.every((word) => texts[i].includes(word))) matches.push(`{"kind":"${kind}","item":${list.texts[i]}}`);
      }
    }
    return pageOf(matches.length, (i) => matches[i], args, [limits.searchLimitDefault, limits.searchLimitMax], truncated, omitted);
  }

  const writeContext = (ctx: RunContext) => {
    if (!proposals || !catalogue || !ctx.write) throw new HostError('bad_request');
    return ctx.write;
  };

  async function propose(ctx: RunContext, argsJson: string, alive: (() => boolean) | undefined): Promise<string> {
    const write = writeContext(ctx);
    write.charge();
    const args = parseHostArgs(argsJson, ['idempotencyKey', 'target', 'ops', 'note'], ['idempotencyKey', 'target', 'ops'], limits.maxProposalArgsBytes);
    const target = args.target as Record<string, unknown>;
    const keys = Object.keys(target);
    const only = keys.length === 1 ? keys[0] : null;
    const newProject = only === 'newProject' ? target.newProject : undefined;
    let resolved: ProposeTarget | null = null;
    if (
      typeof newProject === 'object' && newProject !== null && !Array.isArray(newProject) &&
      Object.keys(newProject).length === 1 && typeof (newProject as { name?: unknown }).name === 'string' &&
      (newProject as { name: string }).name.trim() !== ''
    ) {
      if (!write.capabilities.proposeNewProject) throw new HostError('unauthorized');
      resolved = { kind: 'new', name: (newProject as { name: string }).name };
    } else if (only === 'project' && typeof target.project === 'string') {
      if (!write.capabilities.proposeExisting) throw new HostError('unauthorized');
      const ref = target.project;
      const entry = (await refsOf(ctx)).find((e) => e.ref === ref);
      const pair = write.pairOf(ref);
      if (!entry || entry.available !== true || !pair) throw new HostError('not_available');
      resolved = { kind: 'existing', pair, name: entry.name, loadSnapshot: () => pinned(ctx, ref) };
    }
    if (!resolved) return '{"ok":false,"error":{"code":"bad_target","opIndex":null,"path":"target"}}';
    const result = await proposals!.propose({
      write,
      isCurrent: alive ?? (() => ctx.isCurrent()),
      idempotencyKey: args.idempotencyKey,
      target: resolved,
      ops: args.ops,
      note: args.note,
    });
    return JSON.stringify(result);
  }

  async function dispatch(method: string, argsJson: string, ctx: RunContext, alive?: () => boolean): Promise<string> {
    const cap = limits.maxHostArgsBytes;
    if (method === 'projects.list') {
      const args = parseHostArgs(argsJson, ['offset', 'limit'], [], cap);
      const refs = await refsOf(ctx);
      const info = ctx.listInfo ?? { truncated: false, omitted: 0 };
      return pageOf(refs.length, (i) => projectRefText(refs[i]), args, [50, 50], info.truncated, info.omitted);
    }
    if (method === 'projects.summary') {
      const args = parseHostArgs(argsJson, ['ref'], [], cap);
      return JSON.stringify((await pinned(ctx, args.ref)).summary);
    }
    if (method === 'search') {
      const args = parseHostArgs(argsJson, ['ref', 'query', 'kinds', 'offset', 'limit'], ['query'], cap);
      return search(await pinned(ctx, args.ref), args);
    }
    if (method === 'proposals.propose') return propose(ctx, argsJson, alive);
    if (method === 'library.listTypes') {
      writeContext(ctx);
      const args = parseHostArgs(argsJson, ['query', 'offset', 'limit'], [], cap);
      const query = (args.query as string | undefined) ?? '';
      if (query.length > limits.searchQueryMax) throw new HostError('bad_request');
      const offset = (args.offset as number | undefined) ?? 0;
      const limit = Math.min((args.limit as number | undefined) ?? limits.discoveryPageDefault, limits.discoveryPageMax);
      const { items, total } = catalogue!.list(query, offset, limit);
      const texts = items.map((item) => JSON.stringify(item));
      return buildPage({
        count: offset + texts.length,
        total,
        writeItem: (i) => texts[i - offset],
        offset,
        limit,
        defaultLimit: limit,
        maxLimit: limit,
        truncated: false,
        omitted: 0,
        maxPayloadBytes: limits.maxHostPayloadBytes,
      });
    }
    if (method === 'library.getType') {
      writeContext(ctx);
      const args = parseHostArgs(argsJson, ['id'], ['id'], cap);
      return JSON.stringify(catalogue!.get(args.id as string) ?? null);
    }
    const dot = method.indexOf('.');
    const kind = method.slice(0, dot) as AgentKind;
    const verb = method.slice(dot + 1);
    if (dot > 0 && (AGENT_KINDS as ReadonlyArray<string>).includes(kind)) {
      if (verb === 'list') {
        const args = parseHostArgs(argsJson, ['ref', 'offset', 'limit'], [], cap);
        const list = (await pinned(ctx, args.ref)).lists[kind];
        return pageOf(list.texts.length, (i) => list.texts[i], args, [limits.pageDefault, limits.pageMax], list.truncated, list.omitted);
      }
      if (verb === 'get') {
        const args = parseHostArgs(argsJson, ['ref', 'id'], ['id'], cap);
        const list = (await pinned(ctx, args.ref)).lists[kind];
        const index = list.byId.get(args.id as string);
        return index === undefined ? 'null' : list.texts[index];
      }
    }
    throw new HostError('bad_request');
  }

  return async (method, argsJson, ctx, alive) => {
    try {
      return await dispatch(method, argsJson, ctx, alive);
    } catch (error) {
      throw toHostError(error);
    }
  };
}
