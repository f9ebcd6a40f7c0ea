// Governance over the composed project store: random edit sequences against a reference
// derivation, the log and the record surviving undo and redo, and a restore that changes nothing
// until its checkpoint is safe.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installProjectNeighbours } from '../../project/neighbours';
import { cable, device } from '../../project/testFixtures';
import { initialProjectState, type ProjectState } from '../../project/records';
import { ProjectStoreCore } from '../../project/storeCore';
import { buildOperations } from '../../project/storeOperations';
import { seededRandom } from '../../utils/seededRandom';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import * as snapshots from '../../storage/revisionSnapshots';
import * as cloudGovernance from '../../storage/cloud/governance';
import { appendUndoRedoEvent, getCurrentActor, governanceReducer, withDerivedAuditEvents } from '.';
import { deriveAuditEvents } from './deriveAuditEvents';
import { contentHash, createRevision, restoreProjectRevision } from './revisions';

let uninstall: () => void;
beforeAll(() => {
  uninstall = installProjectNeighbours({ governanceReducer, withDerivedAuditEvents, appendUndoRedoEvent, getCurrentActor });
});
afterAll(() => uninstall());
beforeEach(() => {
  freshStorageEnvironment();
  vi.restoreAllMocks();
});

const project = (): ProjectState => ({
  ...initialProjectState,
  devices: [device('d1', 'box', { label: 'Mixer' }), device('d2', 'box', { label: 'Amp' }), device('d3', 'box', { label: 'Cam' })],
  connections: [cable('k1', ['d1', 'o'], ['d2', 'i'], { code: 'C1' }), cable('k2', ['d2', 'o'], ['d3', 'i'], { code: 'C2' })],
});

let clock = Date.UTC(2026, 0, 1);
const makeStore = () => {
  const core = new ProjectStoreCore(project(), { canEdit: true, now: () => clock });
  return { core, ops: buildOperations(core) };
};

const withoutFormat = (drafts: ReturnType<typeof deriveAuditEvents>) => drafts.map(({ format: _format, ...draft }) => draft);

describe('random edit sequences', () => {
  it('derive what a field-by-field comparison of every record finds, and never lose events, revisions or the phase', () => {
    for (let seed = 1; seed <= 25; seed += 1) {
      const random = seededRandom(seed);
      const pick = <T,>(list: ReadonlyArray<T>): T => list[Math.floor(random() * list.length)];
      const { core } = makeStore();
      for (let step = 0; step < 40; step += 1) {
        clock += Math.floor(random() * 90_000);
        const before = core.getState();
        const ids = before.devices.map((d) => d.id);
        const cableIds = before.connections.map((c) => c.id);
        const action = pick<Record<string, unknown> & { type: string }>([
          { type: 'MOVE_DEVICE', id: pick(ids.length ? ids : ['none']), x: Math.floor(random() * 500), y: 10 },
          { type: 'RENAME_DEVICE', id: pick(ids.length ? ids : ['none']), label: `N${Math.floor(random() * 4)}` },
          { type: 'SET_CONNECTION_FIELDS', id: pick(cableIds.length ? cableIds : ['none']), patch: { installStatus: pick(['', 'installed', 'pulled']) } },
          { type: 'ADD_DEVICE', typeId: 'box', x: 1, y: 1, label: 'Nuovo' },
          { type: 'REMOVE_DEVICE', id: pick(ids.length ? ids : ['none']) },
          { type: 'UNDO' },
          { type: 'REDO' },
          { type: 'SET_LIFECYCLE', to: pick(['draft', 'engineering', 'installation']) },
          { type: 'ADD_REVISION', revision: { id: `rev-${seed}-${step}`, number: step, kind: 'named', name: '' } },
        ]);
        core.dispatch(action);
        const after = core.getState();
        // The log only grows: earlier events keep their ids, in order.
        expect(after.auditEvents.length).toBeGreaterThanOrEqual(before.auditEvents.length);
        expect(after.auditEvents.slice(0, before.auditEvents.length).map((e) => e.id)).toEqual(before.auditEvents.map((e) => e.id));
        if (action.type === 'UNDO' || action.type === 'REDO') {
          expect(after.revisions).toBe(before.revisions);
          expect(after.lifecycle).toBe(before.lifecycle);
        } else if (!['SET_LIFECYCLE', 'ADD_REVISION'].includes(action.type)) {
          // The reference compares every field of every record: a deep copy breaks every identity.
          const reference = deriveAuditEvents(structuredClone(before), after, action);
          expect(withoutFormat(deriveAuditEvents(before, after, action))).toEqual(withoutFormat(reference));
        }
      }
    }
  });
});

describe('a restore', () => {
  const setUp = async () => {
    const store = makeStore();
    const revision = await createRevision({ projectId: 'p1', revisions: [], lifecycleState: 'draft', name: 'Base', addRevision: store.ops.addRevision });
    store.core.dispatch({ type: 'RENAME_DEVICE', id: 'd1', label: 'Banco' });
    return { ...store, revision };
  };
  const restore = (store: Awaited<ReturnType<typeof setUp>>, cloudProjectId: string | null = null) =>
    restoreProjectRevision({
      projectId: 'p1',
      cloudProjectId,
      target: store.revision,
      revisions: store.core.getState().revisions,
      lifecycleState: 'draft',
      restoreRevisionAction: store.ops.restoreRevision,
      canRestore: true,
    });

  it('stores the revision under the fingerprint of what a restore reads back', async () => {
    const store = await setUp();
    const stored = await snapshots.getRevisionSnapshot(store.revision.id, 'p1');
    expect(store.revision.contentHash).toBe(contentHash(stored!.snapshot));
    expect(store.revision.stats).toMatchObject({ devices: (stored!.snapshot as { devices: unknown[] }).devices.length });
  });

  it('brings back the revision, keeps the log, adds the checkpoint and empties undo', async () => {
    const store = await setUp();
    const checkpoint = await restore(store);
    const state = store.core.getState();
    expect(state.devices.find((d) => d.id === 'd1')?.label).toBe('Mixer');
    expect(state.revisions.map((r) => r.name)).toEqual(['Base', 'Prima del ripristino di R1']);
    expect(checkpoint.restoredFrom).toBe(store.revision.id);
    expect(state.auditEvents.slice(-2).map((e) => e.summary)).toEqual(['Checkpoint automatico R2 — Prima del ripristino di R1 (prima del ripristino)', 'Ripristinata R1 — Base']);
    expect(store.core.getHistory().past).toEqual([]);
  });

  it.each<[string, string | null, () => void, string]>([
    ['the snapshot cannot be read', null, () => vi.spyOn(snapshots, 'getRevisionSnapshot').mockRejectedValue(new Error('read failed')), 'read failed'],
    ['the checkpoint cannot be stored', null, () => vi.spyOn(snapshots, 'putRevisionSnapshot').mockRejectedValue(new Error('disk full')), 'disk full'],
    [
      'the checkpoint of a cloud project cannot be uploaded',
      'c1',
      () => vi.spyOn(cloudGovernance, 'uploadRevisionSnapshot').mockRejectedValue(new Error('offline')),
      'Il checkpoint prima del ripristino non è stato salvato nel cloud: ripristino annullato (riprova quando la connessione è disponibile).',
    ],
  ])('leaves the project untouched when %s', async (_name, cloudProjectId, inject, message) => {
    const store = await setUp();
    const before = store.core.getHistory();
    inject();
    await expect(restore(store, cloudProjectId)).rejects.toThrow(message);
    expect(store.core.getHistory()).toBe(before);
  });

  it('refuses a snapshot of a newer schema with the update message', async () => {
    const store = await setUp();
    vi.spyOn(snapshots, 'getRevisionSnapshot').mockResolvedValue({ schemaVersion: 2, snapshot: {} });
    await expect(restore(store)).rejects.toThrow('Revisione creata con una versione più recente di Quorl: aggiorna l’app per aprirla.');
  });
});
