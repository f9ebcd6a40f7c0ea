// One run per execute: which projects the authorisation reaches and in which order, where each
// is read from (the editor, the device, or the cloud after an online check), every read charged
// to the budget and to byte ceilings, and a last cloud check before the result may leave.
import type { ConsentAuthority, ConsentHandle } from '../consents/authority';
import type { ProjectPair } from '../consents/consentRecord';
import { CloudAccessError } from '../cloud/cloudAccessError';
import type { CloudProjectReader } from '../cloud/cloudReader';
import { HostError } from '../hostError';
import type { AgentAccessLimits } from '../limits';
import { buildProjectSnapshot, type ProjectSnapshot, type SnapshotInput } from '../read/snapshot';
import type { LiveTypeLookup } from '../read/typeResolver';
import type { ExecuteBudget } from './budget';
import type { LocalAdapter } from './localAdapter';
import type { OpenRead } from './openAdapter';
import { PROPOSAL_METHODS, type ListInfo, type ProjectProvider, type ProjectRefEntry, type RunContext, type WriteGrant } from './runContext';

export interface RunFactoryOptions {
  authority: ConsentAuthority;
  budget: (consentId: string) => ExecuteBudget;
  local: LocalAdapter;
  cloud: CloudProjectReader;
  openProjectId: () => string | null;
  readOpen: (projectId: string) => OpenRead;
  limits: AgentAccessLimits;
  liveLookup: LiveTypeLookup | null;
  now?: () => number;
  writeEnabled?: boolean;
}

export interface ExecuteRun {
  ctx: RunContext;
  provider: ProjectProvider;
  finalize(): Promise<void>;
  dispose(): void;
}

const LOCAL_ID = /^[A-Za-z0-9_-]{1,64}$/;
const validId = (value: unknown): value is string => typeof value === 'string' && LOCAL_ID.test(value);
const compareText = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);
const isQuotaOrAuthority = (error: unknown) => error instanceof HostError && (error.code === 'limit_exceeded' || error.code === 'unauthorized');

export function createRunFactory(options: RunFactoryOptions): (handle: ConsentHandle) => ExecuteRun {
  const { authority, local, cloud, limits, liveLookup, now = () => Date.now() } = options;
  const host = { retainedBytes: 0, chain: Promise.resolve() as Promise<unknown> };

  return (handle) => {
    const budget = options.budget(handle.consent.consentId);
    const entries = new Map<string, { pair: ProjectPair; available: boolean }>();
    const verified = new Map<string, { name: string | null; cloudRevision: number | null }>();
    let retained = 0;
    let disposed = false;
    // Reads of this run stop when the run ends, so a slow one never holds up the next execute.
    const runAbort = new AbortController();
    const stopReads = () => runAbort.abort();
    if (handle.signal.aborted) stopReads();
    else handle.signal.addEventListener('abort', stopReads, { once: true });

    const mapError = (error: unknown): HostError => {
      if (error instanceof HostError) return error;
      if (error instanceof CloudAccessError) {
        if (error.kind === 'auth') authority.noteCloudAuthError();
        return new HostError(error.kind === 'too_large' ? 'too_large' : 'not_available');
      }
      return new HostError('internal');
    };

    const assertCurrent = () => {
      if (disposed) throw new HostError('unauthorized');
      handle.assertCurrent();
    };

    async function identityCheck(): Promise<void> {
      let user: string;
      try {
        user = await cloud.identity();
      } catch (error) {
        throw mapError(error);
      }
      assertCurrent();
      if (user !== handle.accountId) {
        authority.noteSessionIdentityChange();
        throw new HostError('unauthorized');
      }
    }

    async function pairCheck(pair: ProjectPair): Promise<boolean> {
      if (pair.localId === null) return true;
      const meta = await local.getMeta(pair.localId);
      return meta !== null && meta.cloudProjectId === pair.cloudId;
    }

    async function listingForAll(): Promise<{ pairs: Array<{ ref: string; pair: ProjectPair }>; info: ListInfo }> {
      const pairs: ProjectPair[] = [];
      const linked = new Set<string>();
      for (const project of await local.listAll()) {
        if (!validId(project.id)) continue;
        const cloudId = validId(project.cloudProjectId) ? project.cloudProjectId : null;
        pairs.push({ localId: project.id, cloudId });
        if (cloudId) linked.add(cloudId);
      }
      let complete = false;
      try {
        await identityCheck();
        budget.discovery();
        const listing = await cloud.listIds({ signal: runAbort.signal });
        for (const id of listing.ids) if (!linked.has(id)) pairs.push({ localId: null, cloudId: id });
        complete = listing.complete;
      } catch (error) {
        const mapped = mapError(error);
        if (isQuotaOrAuthority(mapped)) throw mapped;
      }
      pairs.sort(
        (a, b) =>
          (a.localId === null ? 1 : 0) - (b.localId === null ? 1 : 0) ||
          compareText(a.localId ?? '', b.localId ?? '') ||
          compareText(a.cloudId ?? '', b.cloudId ?? ''),
      );
      const kept = pairs.slice(0, limits.projectRefsMax);
      const cut = pairs.length - kept.length;
      const info = { truncated: !complete || cut > 0, omitted: complete ? cut : null };
      return { pairs: await Promise.all(kept.map(async (pair) => ({ ref: await handle.refOf(pair), pair }))), info };
    }

    async function verifyCloud(cloudIds: string[], charge: boolean): Promise<Map<string, { name: string | null; cloudRevision: number | null; schemaSupported: boolean }>> {
      await identityCheck();
      if (charge) budget.checks(2 * cloudIds.length);
      return cloud.checkMany(cloudIds, { signal: runAbort.signal });
    }

    const provider: ProjectProvider = {
      async list() {
        try {
          assertCurrent();
          let candidates: ReadonlyArray<{ ref: string; pair: ProjectPair }>;
          if (handle.scope === 'all') {
            const listing = await listingForAll();
            candidates = listing.pairs;
            ctx.listInfo = listing.info;
          } else {
            candidates = handle.refs;
            ctx.listInfo = { truncated: false, omitted: 0 };
          }
          const checked: Array<{ ref: string; pair: ProjectPair }> = [];
          for (const candidate of candidates) if (await pairCheck(candidate.pair)) checked.push(candidate);
          assertCurrent();

          const cloudIds = [...new Set(checked.map((c) => c.pair.cloudId).filter((id): id is string => id !== null))];
          if (cloudIds.length > 0) {
            try {
              for (const [id, check] of await verifyCloud(cloudIds, true))
                if (check.schemaSupported) verified.set(id, { name: check.name, cloudRevision: check.cloudRevision });
            } catch (error) {
              const mapped = mapError(error);
              if (isQuotaOrAuthority(mapped)) throw mapped;
            }
          }

          const openId = options.openProjectId();
          const answer: ProjectRefEntry[] = [];
          for (const { ref, pair } of checked) {
            let available: boolean;
            let name: string | null;
            const isOpen = pair.localId !== null && pair.localId === openId;
            if (pair.cloudId !== null) {
              const check = verified.get(pair.cloudId);
              available = check !== undefined;
              name = check?.name ?? null;
            } else {
              const meta = await local.getMeta(pair.localId!);
              available = meta !== null;
              name = meta?.name ?? null;
            }
            entries.set(ref, { pair, available });
            answer.push({ ref, name, source: isOpen ? 'open' : pair.cloudId !== null ? 'cloud' : 'local', available });
          }
          assertCurrent();
          return answer;
        } catch (error) {
          throw mapError(error);
        }
      },

      async snapshot(ref) {
        assertCurrent();
        const entry = entries.get(ref);
        if (!entry || !entry.available) throw new HostError('not_available');
        const previous = host.chain;
        let release!: () => void;
        host.chain = new Promise<void>((resolve) => (release = resolve));
        try {
          await previous;
          assertCurrent();
          const snapshot = await load(entry.pair);
          assertCurrent();
          return snapshot;
        } catch (error) {
          throw mapError(error);
        } finally {
          release();
        }
      },
    };

    function build(input: SnapshotInput, chargeBytes: boolean): ProjectSnapshot {
      let taken = 0;
      try {
        return buildProjectSnapshot(input, {
          limits,
          liveLookup,
          onBytes: (bytes) => {
            if (disposed) throw new HostError('unauthorized');
            if (retained + bytes > limits.retainedBytesPerExecute || host.retainedBytes + bytes > limits.retainedBytesHost)
              throw new HostError('limit_exceeded');
            retained += bytes;
            host.retainedBytes += bytes;
            taken += bytes;
            if (chargeBytes) budget.bytes(bytes);
          },
        });
      } catch (error) {
        if (!disposed) {
          retained -= taken;
          host.retainedBytes -= taken;
        }
        throw error;
      }
    }

    async function load(pair: ProjectPair): Promise<ProjectSnapshot> {
      if (!(await pairCheck(pair))) throw new HostError('not_available');
      if (pair.localId !== null) {
        const open = options.readOpen(pair.localId);
        if (open.status === 'unavailable') throw new HostError('not_available');
        if (open.status === 'ok') {
          budget.attempt();
          const cloudRevision = pair.cloudId !== null ? (verified.get(pair.cloudId)?.cloudRevision ?? null) : null;
          return build({ bundle: open.bundle, source: 'open', cloudRevision, asOf: now(), state: { ...open.state, observedCloudRevision: cloudRevision } }, true);
        }
      }
      if (pair.cloudId !== null) {
        if (!verified.has(pair.cloudId)) throw new HostError('not_available');
        budget.attempt();
        await identityCheck();
        const read = await cloud.readBundle(pair.cloudId, { signal: runAbort.signal, onBytes: (bytes) => budget.bytes(bytes) });
        return build({ bundle: read.bundle, source: 'cloud', cloudRevision: read.cloudRevision, asOf: now() }, false);
      }
      budget.attempt();
      const stored = await local.loadBundle(pair.localId!);
      if (!stored) throw new HostError('not_available');
      if (!(await pairCheck(pair))) throw new HostError('not_available');
      return build({ bundle: stored.bundle, source: 'local', asOf: stored.updatedAt }, true);
    }

    const capabilities = handle.consent.capabilities;
    const writeEnabled = options.writeEnabled === true && (capabilities.proposeExisting || capabilities.proposeNewProject);
    const write: WriteGrant | null = writeEnabled
      ? Object.freeze({
          accountId: handle.accountId,
          consentId: handle.consent.consentId,
          clientLabel: handle.consent.clientLabel,
          capabilities: Object.freeze({ ...capabilities }),
          pairOf: (ref: string) => {
            const entry = entries.get(ref);
            return entry && entry.available ? entry.pair : null;
          },
          charge: () => budget.proposal(),
        })
      : null;

    const ctx: RunContext = {
      isCurrent: () => !disposed && handle.isCurrent(),
      signal: handle.signal,
      provider,
      pins: new Map(),
      refs: null,
      listInfo: null,
      extraMethods: write ? [...PROPOSAL_METHODS] : [],
      write,
    };

    return {
      ctx,
      provider,
      async finalize() {
        assertCurrent();
        if (verified.size === 0) return;
        const ids = [...verified.keys()];
        try {
          const checks = await verifyCloud(ids, false);
          if (!ids.every((id) => checks.get(id)?.schemaSupported === true)) throw new HostError('unauthorized');
        } catch (error) {
          if (error instanceof CloudAccessError && error.kind === 'auth') authority.noteCloudAuthError();
          throw new HostError('unauthorized');
        }
      },
      dispose() {
        if (disposed) return;
        host.retainedBytes -= retained;
        retained = 0;
        disposed = true;
        handle.signal.removeEventListener('abort', stopReads);
        stopReads();
        entries.clear();
        verified.clear();
        ctx.pins.clear();
        ctx.refs = null;
        ctx.provider = null;
        ctx.write = null;
        ctx.listInfo = null;
        ctx.extraMethods = [];
      },
    };
  };
}
