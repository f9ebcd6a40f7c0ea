// The running program's composition: the hooks installed at start-up and the root that opens,
// edits, saves and leaves a project over the local store (fake IndexedDB here).
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installStartupHooks } from './startupHooks';
import { ApplicationRoot } from './ApplicationRoot';
import { renderSignedIn } from './testing/SignedIn';
import { neighbours, PLACEHOLDER_NEIGHBOURS, PLACEHOLDER_SYNC_HOOKS, syncHooks, type ProjectNeighbours, type ProjectSyncHooks } from '../project/neighbours';
import { captureAgentBatchBase } from '../agent/batches/agentBatchReducer';
import { openEditorSlot } from '../project/outsideHandles';
import { installedTypeResolver } from '../routing/typeResolver';
import { libraryTransport, librarySync } from '../library/sync/librarySync';
import { installedRearMarksLookup, PLACEHOLDER_REAR_MARKS_LOOKUP } from '../library/deviceTypes';
import { claimProvider, duplicateProject, getPersistenceState, listProjects, loadProjectBundle, persistBlockReason } from '../storage';
import { workAtRisk } from '../components/Updates/workAtRisk';
import { bindUploadContext, getRevisionUploadState, resetRevisionUploadQueue, runRevisionUploads } from '../storage/cloud/revisionUploadQueue';
import { setActiveCloudClient } from '../storage/cloud/activeClient';
import { freshStorageEnvironment } from '../storage/testing/storageTestEnv';
import { getExportJobs, startPdfExport } from '../print/engine/exportJobs';
import { capacityMapsOf } from '../storage/cloud/merge/mergeChecks';
import { device as fixtureDevice, cable as fixtureCable } from '../project/testFixtures';

// Every hook that a landed subsystem installs.
const INSTALLED_SYNC_HOOKS: ReadonlyArray<keyof ProjectSyncHooks> = [
  'storeModuleInitialized',
  'markStoreHydrated',
  'claimProvider',
  'notifyPersistentMutation',
  'readHydrationRecord',
  'isDesktopShell',
  'markEntityDirty',
  'markEntityDeleted',
  'markProjectMetaDirty',
  'addChangeCategory',
  'noteDispatch',
  'noteRendered',
  'noteEditIntent',
];

// The neighbours' hooks of the landed subsystems.
const INSTALLED_NEIGHBOURS: ReadonlyArray<keyof ProjectNeighbours> = [
  'commissioningReducer',
  'deviceCommissionBlockers',
  'cableVerifyBlockers',
  'reduceApplyAgentBatch',
  'poeBudgetChanges',
  'governanceReducer',
  'withDerivedAuditEvents',
  'appendUndoRedoEvent',
  'getCurrentActor',
];

beforeAll(() => Promise.all([import('./OpenProjectScope'), import('./OpenProject')]), 60_000);

beforeEach(() => {
  freshStorageEnvironment();
  installStartupHooks();
  window.__QUORL_DESKTOP__ = true;
  window.matchMedia = ((query: string) => ({ matches: false, media: query, addEventListener: () => {}, removeEventListener: () => {} })) as never;
});
afterEach(() => {
  cleanup();
  delete window.__QUORL_DESKTOP__;
});

const titleOf = async (id: string) => ((await loadProjectBundle<{ titleBlock?: { projectName?: string } }>(id))?.titleBlock ?? {}).projectName;

async function createAndOpen(name: string): Promise<string> {
  fireEvent.click(await screen.findByRole('button', { name: '+ Nuovo progetto' }));
  fireEvent.change(screen.getByPlaceholderText('Nome progetto...'), { target: { value: name } });
  fireEvent.click(screen.getByRole('button', { name: 'Crea' }));
  await screen.findByTitle('Cronologia', {}, { timeout: 10_000 });
  const [meta] = await listProjects();
  return meta.id;
}

const editTitle = (projectName: string) =>
  act(() => void openEditorSlot.read()?.dispatch({ type: 'SET_TITLE_BLOCK', patch: { projectName } }));

describe('start-up hooks', () => {
  it('installs every hook a landed subsystem offers', () => {
    for (const key of INSTALLED_SYNC_HOOKS) expect(syncHooks[key], key).not.toBe(PLACEHOLDER_SYNC_HOOKS[key]);
    for (const key of INSTALLED_NEIGHBOURS) expect(neighbours[key], key).not.toBe(PLACEHOLDER_NEIGHBOURS[key]);
    expect(() => installedTypeResolver()).not.toThrow();
    expect(installedTypeResolver()({ id: 'd', x: 0, y: 0, typeId: 'no-such-type' } as never)).not.toBeNull();
    // The device library syncs through the backend client, not a missing transport.
    expect(libraryTransport()).not.toBeNull();
    // Devices shown on their rear photo take their ports' places from the product photos.
    expect(installedRearMarksLookup()).not.toBe(PLACEHOLDER_REAR_MARKS_LOOKUP);
  });

  it('counts revisions still waiting for the cloud as work a restart would put at risk', async () => {
    // A backend that cannot be reached: every query answers with a failure.
    const unreachable: unknown = new Proxy(() => {}, {
      get: (_target, key) => (key === 'then' ? (resolve: (answer: unknown) => void) => resolve({ data: null, error: { message: 'Failed to fetch' } }) : unreachable),
      apply: () => unreachable,
    });
    setActiveCloudClient(unreachable as never);
    try {
      expect(workAtRisk().cloudPending).toBe(false);
      bindUploadContext({ localProjectId: 'p1', cloudProjectId: 'c1', userId: 'u1', canWrite: true, revisions: [], auditEvents: [], adoptRevisionNumbers: () => {} });
      await runRevisionUploads();
      expect(getRevisionUploadState().status).toBe('waiting');
      expect(workAtRisk().cloudPending).toBe(true);
    } finally {
      bindUploadContext(null);
      resetRevisionUploadQueue();
      setActiveCloudClient(null);
    }
  });

  it('lets the merge weigh PoE budgets and rack outlets', () => {
    // A 24-port switch held to 20 W feeding a 25 W camera, in a rack whose one-outlet strip must
    // also serve a mixer.
    const bundle = {
      racks: [{ id: 'r1', name: 'R1', totalU: 42, zone: '' }],
      rackAccessories: [{ id: 'st', typeId: 'power-strip', rackId: 'r1', rackPosition: 1, rackColumn: 'full', ru: 1, label: 'Ciabatta', outletCount: 1 }],
      devices: [
        fixtureDevice('sw', 'switch-24p', { customPoeSupplyWatts: 20, rackId: 'r1', rackPosition: 2 }),
        fixtureDevice('mix', 'audio-mixer', { rackId: 'r1', rackPosition: 3 }),
        fixtureDevice('cam', 'ptz-camera'),
      ],
      connections: [fixtureCable('k1', ['sw', 'lan-1'], ['cam', 'lan'])],
    };
    const maps = capacityMapsOf(bundle);
    expect([...maps.graphPoe]).toEqual([['sw', 5]]);
    expect([...maps.rackPoe]).toEqual([['r1|sw', 5]]);
    expect([...maps.outlets]).toEqual([['r1', 1]]);
  });
});

describe('the composed root over the local store', () => {
  it('stores an edit after the autosave, and again when the project is left', async () => {
    await renderSignedIn(<ApplicationRoot />);
    const id = await createAndOpen('Teatro');
    expect(persistBlockReason(id)).toBeNull();

    await editTitle('Teatro comunale');
    await waitFor(async () => expect(await titleOf(id)).toBe('Teatro comunale'), { timeout: 5_000 });

    await editTitle('Teatro nuovo');
    await act(async () => fireEvent.click(screen.getByTitle('Progetti')));
    await screen.findByRole('heading', { name: 'Progetti' });
    expect(await titleOf(id)).toBe('Teatro nuovo');
    expect(getPersistenceState().localId).toBeNull();
  });

  it('works in the user\'s own library on the start page and in the project\'s while it is open', async () => {
    const { userId } = await renderSignedIn(<ApplicationRoot />);
    await waitFor(() => expect(librarySync.getScope()).toBe(`acct:${userId}`));
    expect(librarySync.status().syncEnabled).toBe(true);
    await createAndOpen('Cantiere');
    // A local project has no cloud owner: the user's library again, bound by the workspace.
    await waitFor(() => expect(librarySync.status().syncEnabled).toBe(true));
    expect(librarySync.getScope()).toBe(`acct:${userId}`);
    await act(async () => fireEvent.click(screen.getByTitle('Progetti')));
    await screen.findByRole('heading', { name: 'Progetti' });
    await waitFor(() => expect(librarySync.getScope()).toBe(`acct:${userId}`));
  });

  it('reaches the library page from the start screen and the library window from the project sidebar', async () => {
    await renderSignedIn(<ApplicationRoot />);
    await screen.findByRole('heading', { name: 'Progetti' });
    fireEvent.click(screen.getByRole('button', { name: 'Libreria dispositivi' }));
    await screen.findByRole('heading', { name: 'Libreria dispositivi' });
    expect(document.querySelectorAll('[data-role="library-card"]')).toHaveLength(19);
    fireEvent.click(screen.getByRole('button', { name: 'Progetti' }));

    await createAndOpen('Sala');
    fireEvent.click(screen.getByTitle('Libreria dispositivi'));
    const libraryWindow = await screen.findByRole('dialog', { name: 'Libreria dispositivi' });
    fireEvent.change(within(libraryWindow).getByPlaceholderText('Cerca dispositivo...'), { target: { value: 'switch 24' } });
    fireEvent.click(within(libraryWindow).getByTitle('Aggiungi al progetto'));
    fireEvent.click(within(libraryWindow).getByRole('button', { name: '✕ Chiudi' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(openEditorSlot.read()?.readState().devices.map((d) => d.typeId)).toEqual(['switch-24p']);
  });

  it('writes nothing while the hydration guard blocks the open project', async () => {
    await renderSignedIn(<ApplicationRoot />);
    const id = await createAndOpen('Sala');
    // A second store claiming the open project means the first no longer holds it alone.
    claimProvider('another-store');
    expect(persistBlockReason(id)).toBe('provider-reinitialized');
    await editTitle('Sala grande');
    await new Promise((resolve) => setTimeout(resolve, 700));
    await act(async () => fireEvent.click(screen.getByTitle('Progetti')));
    await screen.findByRole('heading', { name: 'Progetti' });
    expect(await titleOf(id)).toBe('');
  });

  it('applies an approved agent batch to the open project as one undoable edit, and stores it', async () => {
    await renderSignedIn(<ApplicationRoot />);
    const id = await createAndOpen('Aula');
    const editor = openEditorSlot.read()!;
    const before = editor.readState();
    const deviceIds = async () => ((await loadProjectBundle<{ devices: Array<{ id: string }> }>(id))?.devices ?? []).map((d) => d.id);
    await act(
      () =>
        void editor.dispatch({
          type: 'APPLY_AGENT_BATCH',
          batch: { ops: [{ op: 'addDevice', ref: 'a', typeId: 'agent-test-box', x: 0, y: 0 }], refs: { a: 'device' } },
          ids: { a: 'dev-agent-1' },
          catalogue: { types: { 'agent-test-box': { name: 'Test box', ru: 1, composite: false, ports: [] } } },
          base: captureAgentBatchBase(before),
          proposalId: 'prop-1',
          agentClient: 'Test client',
        }),
    );
    expect(editor.readState().devices.map((d) => d.label)).toEqual(['Test box']);
    await waitFor(async () => expect(await deviceIds()).toEqual(['dev-agent-1']), { timeout: 5_000 });
    await act(() => void editor.dispatch({ type: 'UNDO' }));
    expect(editor.readState().devices).toBe(before.devices);
  });

  it('signs edits with the signed-in user, keeps phase and log through undo, and starts a copy\'s own record', async () => {
    await renderSignedIn(<ApplicationRoot />, 'ada.rossi@example.test');
    const id = await createAndOpen('Palco');
    const editor = openEditorSlot.read()!;
    await editTitle('Palco centrale');
    await act(() => void editor.dispatch({ type: 'SET_LIFECYCLE', to: 'engineering', note: '  pronto  ' }));
    await act(() => void editor.dispatch({ type: 'UNDO' }));
    const state = editor.readState();
    expect(state.titleBlock.projectName).toBe('');
    expect(state.lifecycle).toMatchObject({ state: 'engineering', note: 'pronto', by: { kind: 'user', name: 'ada.rossi@example.test' } });
    expect(state.auditEvents.map((e) => [e.type, (e.actor as { name: string }).name])).toEqual([
      ['project_renamed', 'ada.rossi@example.test'],
      ['lifecycle_changed', 'ada.rossi@example.test'],
      ['edit_undone', 'ada.rossi@example.test'],
    ]);
    await act(async () => fireEvent.click(screen.getByTitle('Progetti')));
    await screen.findByRole('heading', { name: 'Progetti' });
    const copy = await loadProjectBundle<{ auditEvents: Array<Record<string, unknown>>; revisions: unknown[]; lifecycle: Record<string, unknown> }>(await duplicateProject(id));
    expect(copy?.revisions).toEqual([]);
    expect(copy?.lifecycle).toMatchObject({ state: 'engineering', by: { kind: 'user', name: 'ada.rossi@example.test' } });
    expect(copy?.auditEvents).toHaveLength(1);
    expect(copy?.auditEvents[0]).toMatchObject({ type: 'project_duplicated', summary: 'Progetto creato come copia di "Palco"', actor: { kind: 'user' } });
  }, 20_000);

  it('changes the phase from the overview with a revision first, shown on the overview and in the toolbar', async () => {
    await renderSignedIn(<ApplicationRoot />, 'ada.rossi@example.test');
    const id = await createAndOpen('Foyer');
    fireEvent.click(await screen.findByRole('button', { name: 'Cambia fase…' }));
    const dialog = await screen.findByRole('dialog', { name: 'Cambia fase del progetto' });
    expect(within(dialog).getByRole('combobox')).toHaveProperty('value', 'engineering');
    expect(within(dialog).getByText('ada.rossi@example.test')).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('checkbox', { name: /Crea una revisione/ }));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Conferma: Progettazione' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    const overview = document.querySelector('[data-role="governance-summary"]')!;
    expect(overview.querySelector('[data-role="lifecycle-badge"]')?.textContent).toBe('Progettazione');
    expect(overview.querySelector('[data-role="latest-revision"]')?.textContent).toContain('R1 — Fine Bozza');
    expect(overview.querySelector('[data-role="lifecycle-line"]')?.textContent).toContain('ada.rossi@example.test');
    expect(document.querySelector('[data-role="project-toolbar"] [data-role="lifecycle-badge"]')?.getAttribute('data-state')).toBe('engineering');
    const state = openEditorSlot.read()!.readState();
    expect(state.auditEvents.map((e) => e.type)).toEqual(['revision_created', 'lifecycle_changed']);
    const { getRevisionSnapshot } = await import('../storage/revisionSnapshots');
    expect(await getRevisionSnapshot(String(state.revisions[0].id), id)).not.toBeNull();
  }, 20_000);

  it('runs PDF exports of the open project on a copy taken when asked', async () => {
    await renderSignedIn(<ApplicationRoot />);
    await createAndOpen('Auditorium');
    // In the browser the file goes to a download, with no save dialog.
    delete window.__QUORL_DESKTOP__;
    expect(document.querySelector('[data-role="print-sheets"].print-only')).not.toBeNull();
    // The project's page table has no builder for this scope yet: the job completes and writes nothing.
    let outcome: unknown;
    await editTitle('Prima della stampa');
    await act(async () => void startPdfExport({ kind: 'equipmentSchedule' }, 'Auditorium.pdf').then((o) => (outcome = o)));
    await editTitle('Dopo la stampa');
    await waitFor(() => expect(outcome).toEqual({}));
    expect(getExportJobs().at(-1)).toMatchObject({ status: 'completed', snapshot: { titleBlock: { projectName: 'Prima della stampa' } } });
    expect(screen.getByText('Esportazione Auditorium.pdf')).toBeTruthy();
  });
});

