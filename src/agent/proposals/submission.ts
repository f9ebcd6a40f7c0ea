// An agent's proposal on its way into the inbox: checked, made idempotent, checked against the
// project as the agent itself read it, given the ids of what it creates and fingerprinted (the
// payload, the device types, the agent's reading). Nothing of the project changes here; the user
// decides later, on a preview computed afresh.
import type { AgentBatch, AgentOp, ObjectRef, PlaceRef, RefKind } from '../batches/agentOps';
import type { ApplyCatalogue, CapturedType } from '../batches/apply/applyCatalogue';
import { comparable } from '../batches/apply/applyAgentBatch';
import type { EffectCounts } from '../batches/apply/effects';
import { batchError, isBatchError, type BatchError } from '../batches/batchError';
import { buildAgentProject } from '../batches/buildAgentProject';
import { mintAgentBatchIds } from '../batches/mintAgentBatchIds';
import { validateAgentBatch } from '../batches/validateAgentBatch';
import { randomHex, sha256Hex } from '../consents/tokens';
import type { ProjectPair } from '../consents/consentRecord';
import { HostError } from '../hostError';
import type { AgentAccessLimits } from '../limits';
import type { WriteGrant } from '../runs/runContext';
import type { AgentKind, ProjectSnapshot } from '../read/snapshot';
import { own } from '../read/valueRules';
import type { Inbox, Proposal, ProposalDraft, ProposalState, ReadSet } from './inbox';
import { proposalHash } from './proposalHash';
import type { TypeCatalogue } from './typeCatalogue';

export type ProposeTarget =
  | { kind: 'new'; name: string }
  | { kind: 'existing'; pair: ProjectPair; name: string | null; loadSnapshot: () => Promise<ProjectSnapshot> };

export interface ProposeRequest {
  write: Pick<WriteGrant, 'accountId' | 'consentId' | 'clientLabel'>;
  isCurrent: () => boolean;
  idempotencyKey: unknown;
  target: ProposeTarget;
  ops: unknown;
  note: unknown;
}

export interface ProposeAnswer {
  ok: true;
  proposalId: string;
  state: ProposalState;
  duplicate: boolean;
  effects: EffectCounts;
}

export interface Proposer {
  propose(request: ProposeRequest): Promise<ProposeAnswer | BatchError>;
}

export interface ProposerOptions {
  inbox: Inbox;
  catalogue: TypeCatalogue;
  emptyBundle: () => Record<string, unknown>;
  limits: Pick<AgentAccessLimits, 'proposalNoteMax'>;
  /** The id a ref of the given kind gets; by default kind-prefixed random hex. */
  mintId?: (kind: RefKind) => string;
}

/** The catalogue a batch is checked and applied against, with every member in a fixed order. */
export interface ProposalCatalogue extends ApplyCatalogue {
  readonly types: Record<string, CapturedType>;
  readonly compatiblePairs: Array<[string, string]>;
}

const IDEMPOTENCY_KEY = /^[A-Za-z0-9_.:-]{8,64}$/;
// Tabs and line feeds are a note's own layout; every other control character is refused.
const NOTE_CONTROL = /[\u0000-\u0008\u000B-\u001F\u007F]/;
const READ_SET_LISTS: ReadonlyArray<AgentKind> = ['devices', 'cables', 'zones', 'racks', 'floors', 'rackAccessories', 'kitInstances'];
const COMPLETE_LISTS: ReadonlyArray<AgentKind> = ['devices', 'cables', 'zones', 'racks'];

/** `dev_`, `con_`, `flo_`, `zon_` or `rac_` and 16 lower-case hex digits from 8 random bytes. */
export const mintProposalRefId = (kind: RefKind): string => `${kind.slice(0, 3)}_${randomHex(8)}`;

export function countEffects(batch: AgentBatch): EffectCounts {
  const counts: EffectCounts = { devicesAdded: 0, connectionsAdded: 0, devicesChanged: 0, connectionsChanged: 0, zonesAdded: 0, racksAdded: 0, floorsAdded: 0 };
  for (const op of batch.ops) {
    if (op.op === 'addDevice') counts.devicesAdded += 1;
    else if (op.op === 'addConnection') counts.connectionsAdded += 1;
    else if (op.op === 'setConnectionFields') counts.connectionsChanged += 1;
    else if (op.op === 'createZone') counts.zonesAdded += 1;
    else if (op.op === 'createRack') counts.racksAdded += 1;
    else if (op.op === 'createFloor') counts.floorsAdded += 1;
    else counts.devicesChanged += 1;
  }
  return counts;
}

export function proposalCatalogue(catalogue: TypeCatalogue, batch: AgentBatch, extraTypeIds: ReadonlyArray<string> = []): ProposalCatalogue {
  const ids = batch.ops.flatMap((op) => (op.op === 'addDevice' ? [op.typeId] : []));
  return {
    types: catalogue.captureTypes([...ids, ...extraTypeIds]),
    compatiblePairs: catalogue.compatiblePairs(),
    zones: [],
    floors: [],
    racks: [],
    cableTypes: [],
  };
}

/** The text `catalogueHash` is taken of: member order as built, not canonical. */
export const catalogueKey = (catalogue: Pick<ProposalCatalogue, 'types' | 'compatiblePairs'>): string =>
  JSON.stringify({ types: catalogue.types, pairs: catalogue.compatiblePairs });

export const readSetSignature = (snapshot: ProjectSnapshot): Promise<string> =>
  proposalHash(
    Object.fromEntries(
      READ_SET_LISTS.map((kind) => {
        const list = snapshot.lists[kind];
        return [kind, { items: list.items, truncated: list.truncated, omitted: list.omitted }];
      }),
    ),
  );

export async function buildReadSet(snapshot: ProjectSnapshot): Promise<ReadSet> {
  return {
    source: snapshot.source,
    cloudRevision: snapshot.summary.cloudRevision,
    asOf: snapshot.summary.asOf,
    counts: { ...snapshot.summary.counts },
    signature: await readSetSignature(snapshot),
  };
}

/** The scope in which an idempotency key names one request. */
export const proposalScopeKey = (accountId: string, consentId: string, target: ProposeTarget, key: string): string =>
  JSON.stringify([accountId, consentId, target.kind === 'new' ? 'new' : [target.pair.localId, target.pair.cloudId], key]);

export const proposalPayloadHash = (target: ProposeTarget, batch: AgentBatch, note: string | null): Promise<string> =>
  proposalHash({
    target: target.kind === 'new' ? { newProject: target.name } : { project: { localId: target.pair.localId, cloudId: target.pair.cloudId } },
    batch: { ops: batch.ops, refs: batch.refs },
    note,
  });

/** The checked note: null for none or blanks, else the trimmed text; a BatchError when refused. */
export function checkNote(note: unknown, max: number): string | null | BatchError {
  if (note === null || note === undefined) return null;
  if (typeof note !== 'string' || NOTE_CONTROL.test(note)) return batchError('bad_note', null, 'note');
  const trimmed = note.trim();
  if (trimmed.length > max) return batchError('bad_note', null, 'note', max);
  return trimmed === '' ? null : trimmed;
}

type Item = Record<string, unknown> & { id: string };

/**
 * Checks a batch against the project as the agent read it, never the live project: the proposal
 * must be consistent with what the agent saw. Whether the project still looks like that is
 * decided at approval.
 */
export function checkBatchAgainstSnapshot(batch: AgentBatch, snapshot: ProjectSnapshot, types: Readonly<Record<string, CapturedType>>): { ok: true } | BatchError {
  for (const kind of COMPLETE_LISTS) {
    const list = snapshot.lists[kind];
    if (list.truncated || list.omitted > 0) return batchError('snapshot_incomplete', null, kind);
  }
  const itemOf = (kind: AgentKind, id: string): Item | null => {
    const list = snapshot.lists[kind];
    const index = list.byId.get(id);
    return index === undefined ? null : (list.items[index] as Item);
  };
  const hasItem = (kind: AgentKind, id: string) => snapshot.lists[kind].byId.has(id);
  const typeOf = (typeId: string): CapturedType | null => (Object.prototype.hasOwnProperty.call(types, typeId) ? types[typeId] : null);
  // What the batch creates: devices with the port ids of their type, and connections.
  const newDevices = new Map<string, ReadonlyArray<string> | null>();
  const newConnections = new Set<string>();

  const device = (ref: ObjectRef): { view: Item | null; ports: ReadonlyArray<string> | null } | null => {
    if ('ref' in ref) return newDevices.has(ref.ref) ? { view: null, ports: newDevices.get(ref.ref)! } : null;
    const view = itemOf('devices', ref.id);
    if (!view) return null;
    const ports = own(own(view, 'ports'), 'items');
    return { view, ports: Array.isArray(ports) ? ports.map((port) => own(port, 'id') as string) : null };
  };
  const connection = (ref: ObjectRef): Item | null | undefined => ('ref' in ref ? (newConnections.has(ref.ref) ? null : undefined) : (itemOf('cables', ref.id) ?? undefined));
  const zoneKnown = (zone: PlaceRef) => zone === null || typeof zone !== 'string' || hasItem('zones', zone);

  for (let index = 0; index < batch.ops.length; index += 1) {
    const op: AgentOp = batch.ops[index];
    const fail = (code: Parameters<typeof batchError>[0], path: string) => batchError(code, index, path);
    switch (op.op) {
      case 'addDevice': {
        const type = typeOf(op.typeId);
        if (!type) return fail('type_unresolved', 'typeId');
        if (type.composite === true) return fail('type_not_supported', 'typeId');
        if (!zoneKnown(op.zoneId)) return fail('zone_missing', 'zoneId');
        newDevices.set(op.ref, Array.isArray(type.ports) ? type.ports.map((port) => port.id) : null);
        break;
      }
      case 'renameDevice': {
        const found = device(op.device);
        if (!found) return fail('device_missing', 'device');
        if (op.expect && found.view && comparable(found.view.label) !== comparable(op.expect.label)) return fail('stale', 'expect.label');
        break;
      }
      case 'setDeviceZone': {
        const found = device(op.device);
        if (!found) return fail('device_missing', 'device');
        if (op.expect && found.view && ((found.view.zoneId as string | null | undefined) ?? null) !== op.expect.zoneId) return fail('stale', 'expect.zoneId');
        if (!zoneKnown(op.zoneId)) return fail('zone_missing', 'zoneId');
        break;
      }
      case 'setRackSlot': {
        const found = device(op.device);
        if (!found) return fail('device_missing', 'device');
        if (op.expect && found.view) {
          const rack = found.view.rack;
          const rackId = (own(rack, 'rackId') as string | null | undefined) ?? null;
          const position = (own(rack, 'position') as number | null | undefined) ?? null;
          if (rackId !== op.expect.rackId || position !== op.expect.rackPosition) return fail('stale', 'expect');
        }
        if (typeof op.rackId === 'string' && !hasItem('racks', op.rackId)) return fail('rack_missing', 'rackId');
        break;
      }
      case 'addConnection': {
        for (const side of ['from', 'to'] as const) {
          const found = device(op[side].device);
          if (!found) return fail('device_missing', `${side}.device`);
          if (found.ports && !found.ports.includes(op[side].port)) return fail('port_missing', `${side}.port`);
        }
        newConnections.add(op.ref);
        break;
      }
      case 'setConnectionFields': {
        const found = connection(op.connection);
        if (found === undefined) return fail('connection_missing', 'connection');
        if (op.expect && found) {
          for (const [name, value] of Object.entries(op.expect)) {
            if (comparable(found[name]) !== comparable(value)) return fail('stale', `expect.${name}`);
          }
        }
        break;
      }
      default:
        return fail('unknown_op', 'op');
    }
  }
  return { ok: true };
}

export function createProposer({ inbox, catalogue, emptyBundle, limits, mintId = mintProposalRefId }: ProposerOptions): Proposer {
  const lapsed = () => new HostError('unauthorized');

  async function propose({ write, isCurrent, idempotencyKey, target, ops, note: rawNote }: ProposeRequest): Promise<ProposeAnswer | BatchError> {
    if (typeof idempotencyKey !== 'string' || !IDEMPOTENCY_KEY.test(idempotencyKey)) return batchError('bad_idempotency_key', null, 'idempotencyKey');
    const note = checkNote(rawNote, limits.proposalNoteMax);
    if (isBatchError(note)) return note;
    const validated = validateAgentBatch({ ops }, { allowCreation: target.kind === 'new' });
    if (isBatchError(validated)) return validated;
    const { batch } = validated;

    const payloadHash = await proposalPayloadHash(target, batch, note);
    const scopeKey = proposalScopeKey(write.accountId, write.consentId, target, idempotencyKey);
    if (!isCurrent()) throw lapsed();

    const replay = (record: Proposal): ProposeAnswer => ({ ok: true, proposalId: record.id, state: record.state, duplicate: true, effects: record.effects });
    const earlier = await inbox.lookup(write.accountId, scopeKey);
    if (earlier) return earlier.payloadHash === payloadHash ? replay(earlier) : batchError('idempotency_key_reused', null, 'idempotencyKey');

    const built = proposalCatalogue(catalogue, batch);
    let readSet: ReadSet | null = null;
    if (target.kind === 'existing') {
      const snapshot = await target.loadSnapshot();
      if (!isCurrent()) throw lapsed();
      const checked = checkBatchAgainstSnapshot(batch, snapshot, built.types);
      if (isBatchError(checked)) return checked;
      readSet = await buildReadSet(snapshot);
    }

    const ids = mintAgentBatchIds(batch, (kind) => mintId(kind));
    if (target.kind === 'new') {
      // A dry run: a batch that cannot make a project is refused now, not at approval.
      const dryRun = buildAgentProject(emptyBundle(), target.name, built, batch, ids);
      if (isBatchError(dryRun)) return dryRun;
    }
    if (!isCurrent()) throw lapsed();

    const catalogueHash = await sha256Hex(catalogueKey(built));
    const draft: ProposalDraft = {
      v: 1,
      accountId: write.accountId,
      consentId: write.consentId,
      clientLabel: write.clientLabel,
      kind: target.kind,
      scopeKey,
      idempotencyKey,
      payloadHash,
      catalogueHash,
      target:
        target.kind === 'new'
          ? { name: target.name }
          : { localId: target.pair.localId, cloudId: target.pair.cloudId, name: target.name, readSet: readSet! },
      batch,
      ids,
      note,
      effects: countEffects(batch),
    };
    const answer = await inbox.submit(draft, isCurrent);
    if (answer.status === 'created') return { ok: true, proposalId: answer.record.id, state: answer.record.state, duplicate: false, effects: answer.record.effects };
    if (answer.status === 'replayed') return replay(answer.record);
    if (answer.status === 'key_reuse') return batchError('idempotency_key_reused', null, 'idempotencyKey');
    if (answer.status === 'full') throw new HostError('limit_exceeded');
    throw lapsed();
  }

  return { propose };
}
