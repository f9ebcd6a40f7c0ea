// In-memory stand-ins for tests of the controller, the run and the screens: an inbox of records
// and an approval that models one project version per local project, so that two proposals made
// from the same read really collide.
import type { ApprovalActions, ApprovalAnswer, InboxEventLike, ProposalPreview, ProposalRecordLike } from './controllerDeps';
import { createProposalsController, type ProposalsControllerDeps } from './controller';

let created = 0;

export function proposal(patch: Partial<ProposalRecordLike> & { id: string; readVersion?: number }): ProposalRecordLike & { readVersion?: number } {
  created += 1;
  return {
    accountId: 'acct-1',
    clientLabel: 'Agente di prova',
    kind: 'existing',
    target: { name: 'Teatro', localId: 'proj-1', cloudId: null },
    note: null,
    effects: null,
    state: 'pending',
    createdAt: 1_700_000_000_000 + created,
    updatedAt: 1_700_000_000_000 + created,
    ...patch,
  };
}

export function fakeInbox(records: Array<ProposalRecordLike & { readVersion?: number }>) {
  const listeners = new Set<(event: InboxEventLike) => void>();
  const inbox = {
    records,
    failList: false,
    subscribe(listener: (event: InboxEventLike) => void) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    async list(accountId: string) {
      if (inbox.failList) throw new Error('disk');
      return records.filter((record) => record.accountId === accountId).sort((a, b) => b.createdAt - a.createdAt);
    },
    move(id: string, patch: Partial<ProposalRecordLike>) {
      const record = records.find((entry) => entry.id === id);
      if (!record) throw new Error(`no ${id}`);
      Object.assign(record, patch, { updatedAt: record.updatedAt + 1 });
      for (const listener of [...listeners]) listener({ type: 'changed', accountId: record.accountId, id });
      return record;
    },
  };
  return inbox;
}
export type FakeInbox = ReturnType<typeof fakeInbox>;

/**
 * Each local project has a version; a proposal applies only over the version it was read from,
 * and only while its project is the open one (`openId`). New projects always apply.
 */
export function fakeApproval(inbox: FakeInbox) {
  const versions = new Map<string, number>();
  const world = { openId: null as string | null, calls: [] as string[], hashSalt: '' };
  const previewOf = (record: ProposalRecordLike): ProposalPreview => ({
    kind: record.kind,
    name: record.target.name ?? null,
    counts: { devicesAdded: 1, connectionsAdded: 0, devicesChanged: 0, connectionsChanged: 0, zonesAdded: 0, racksAdded: 0, floorsAdded: 0 },
    steps: [{ op: 'renameDevice', id: 'd1', from: 'A', to: 'B' }],
    hash: `h-${record.id}${world.hashSalt}`,
  });
  const check = (id: string): ApprovalAnswer | ProposalRecordLike => {
    const record = inbox.records.find((entry) => entry.id === id) as (ProposalRecordLike & { readVersion?: number }) | undefined;
    if (!record || record.state !== 'pending') return { status: 'stale', state: record?.state ?? null };
    if (record.kind === 'existing') {
      const localId = record.target.localId as string;
      if (world.openId !== localId) return { status: 'pending', reason: 'not_open' };
      if ((versions.get(localId) ?? 0) !== (record.readVersion ?? 0)) {
        inbox.move(id, { state: 'conflict', reason: 'changed' });
        return { status: 'conflict', reason: 'changed' };
      }
    }
    return record;
  };
  const approval: ApprovalActions & { world: typeof world; versions: typeof versions } = {
    world,
    versions,
    async preview(_account, id) {
      world.calls.push(`preview ${id}`);
      const checked = check(id);
      return 'status' in checked ? checked : { status: 'ready', preview: previewOf(checked) };
    },
    async approve(_account, id, hash) {
      world.calls.push(`approve ${id}`);
      const checked = check(id);
      if ('status' in checked) return checked;
      const preview = previewOf(checked);
      if (hash !== preview.hash) return { status: 'changed', preview };
      if (checked.kind === 'existing') {
        const localId = checked.target.localId as string;
        versions.set(localId, (versions.get(localId) ?? 0) + 1);
      }
      return { status: 'applied', record: { ...inbox.move(id, { state: 'applied' }) } };
    },
    async reject(_account, id) {
      const record = inbox.records.find((entry) => entry.id === id);
      if (!record || !['pending', 'conflict', 'revoked'].includes(record.state)) return { status: 'stale', state: record?.state ?? null };
      inbox.move(id, { state: 'rejected' });
      return { status: 'rejected' };
    },
  };
  return approval;
}

export function fakeOwner(initial: string | null = 'acct-1') {
  let owner = initial;
  const listeners = new Set<(owner: string | null) => void>();
  return {
    getOwner: () => owner,
    subscribeOwner(listener: (owner: string | null) => void) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    set(next: string | null) {
      owner = next;
      for (const listener of [...listeners]) listener(owner);
    },
  };
}

/** A controller over the fakes, with agent access on unless `hostOff` is set. */
export function controllerWorld(records: Array<ProposalRecordLike & { readVersion?: number }>, patch: Partial<ProposalsControllerDeps> = {}) {
  const inbox = fakeInbox(records);
  const approval = fakeApproval(inbox);
  const owner = fakeOwner();
  const host = { on: true };
  const announced: number[] = [];
  const controller = createProposalsController({
    inbox,
    getOwner: owner.getOwner,
    subscribeOwner: owner.subscribeOwner,
    getActiveApproval: () => (host.on ? approval : null),
    reject: (account, id) => approval.reject(account, id),
    persistenceOf: async (record) => (record.state === 'applied' ? 'local' : null),
    announceProjectListChanged: () => announced.push(1),
    ...patch,
  });
  return { inbox, approval, owner, host, announced, controller };
}
