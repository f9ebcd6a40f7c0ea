import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { App, OpenProjectScopeContext, ProjectSessionContext, type OpenProjectScope } from './App';
import { projectShellBridge } from '../project/projectShellBridge';
import { WorkspaceBindingContext, type WorkspaceBinding } from '../components/Workspace/WorkspaceBinding';
import type { ProjectSessionServices } from './projectSession';
import { renderSignedIn } from './testing/SignedIn';
import { getRecoveryCopyBundle, listRecoveryCopies } from '../storage';
import { freshStorageEnvironment } from '../storage/testing/storageTestEnv';

// These tests are about the shell around the views (navigation, keys, leaving a project); the views
// themselves read a real project store that the stand-in scope below does not provide.
vi.mock('../components/Workspace/viewComponents', () => ({ VIEW_COMPONENTS: {} }));

async function setup({ cloudProjectId = null as string | null, failSaves = 0 } = {}) {
  const saved: unknown[] = [];
  let failuresLeft = failSaves;
  const services: ProjectSessionServices = {
    getProjectMeta: async (id) => (id === 'p1' ? { id, cloudAccessRole: 'viewer' } : null),
    loadProjectBundle: async () => ({ name: 'Teatro' }),
    saveProjectBundle: async (_id, bundle) => {
      if (failuresLeft > 0) {
        failuresLeft -= 1;
        throw new Error('disco pieno');
      }
      saved.push(bundle);
    },
    clearGeometryCache: () => {},
    beginProjectHydration: () => {},
    endProjectHydration: () => {},
    persistBlockReason: () => null,
    replaceCatalogueStores: () => {},
  };
  const undo = vi.fn();
  const redo = vi.fn();
  const scopes: Array<{ canEdit: boolean; accessRole: string }> = [];
  const binding: WorkspaceBinding = {
    goToAccess: {
      connectionDeviceIds: () => null, deviceExists: () => false, hiddenZoneKeys: () => [],
      widenZoneFilter: () => {}, setZoneFilter: () => {}, select: () => {}, lists: () => ({}),
    },
    searchLists: {},
    finderInput: { devices: [], cabledDeviceIds: new Set(), kits: [], resolveType: () => null, zoneFilter: [] },
    cloudProjectId,
    resolution: null,
    undo,
    redo,
    canUndo: false,
    canRedo: false,
    currentBundle: () => ({ name: 'Teatro', edited: true }),
    editorOpen: false,
  };
  const Scope: OpenProjectScope = ({ canEdit, accessRole, children }: { canEdit: boolean; accessRole: string; children: ReactNode }) => {
    scopes.push({ canEdit, accessRole });
    return <WorkspaceBindingContext.Provider value={binding}>{children}</WorkspaceBindingContext.Provider>;
  };
  await renderSignedIn(
    <ProjectSessionContext.Provider value={services}>
      <OpenProjectScopeContext.Provider value={Scope}>
        <App />
      </OpenProjectScopeContext.Provider>
    </ProjectSessionContext.Provider>,
  );
  return { saved, undo, redo, scopes };
}

// The workspace is loaded on demand; loading it once up front keeps the tests about behaviour.
beforeAll(() => import('./OpenProject'), 60_000);

beforeEach(() => {
  window.__QUORL_DESKTOP__ = true;
  window.matchMedia = ((query: string) => ({ matches: false, media: query, addEventListener: () => {}, removeEventListener: () => {} })) as never;
});
afterEach(() => {
  cleanup();
  delete window.__QUORL_DESKTOP__;
});

const key = (init: KeyboardEventInit) => act(() => void window.dispatchEvent(new KeyboardEvent('keydown', { cancelable: true, ...init })));

describe('App', () => {
  it('starts on the dashboard and opens a project of the owner through the shell bridge', async () => {
    const { scopes } = await setup();
    expect((await screen.findByRole('heading', { name: 'Progetti' })).closest('[data-view="dashboard"]')?.getAttribute('data-section')).toBe('projects');
    expect(await act(() => projectShellBridge.open('nope'))).toBe(false);
    expect(await act(() => projectShellBridge.open('p1'))).toBe(true);
    await screen.findByTitle('Cronologia', {}, { timeout: 10_000 });
    expect(projectShellBridge.activeId()).toBe('p1');
    expect(scopes.at(-1)).toEqual({ canEdit: false, accessRole: 'viewer' });
    expect(document.querySelector('main[data-view]')?.getAttribute('data-view')).toBe('overview');
    expect(screen.queryByTitle('Proposte in attesa')).toBeNull();
    expect(screen.getByTitle('Cronologia')).toBeTruthy();
  });

  it('toggles the palette with Control+K but not with Shift, and routes undo and redo', async () => {
    const { undo, redo } = await setup();
    await act(() => projectShellBridge.open('p1'));
    await screen.findByTitle('Cronologia', {}, { timeout: 10_000 });
    key({ key: 'k', metaKey: true, shiftKey: true });
    expect(document.querySelector('[data-role="command-palette"]')).toBeNull();
    key({ key: 'k', ctrlKey: true });
    expect(document.querySelector('[data-role="command-palette"]')).not.toBeNull();
    key({ key: 'k', ctrlKey: true });
    expect(document.querySelector('[data-role="command-palette"]')).toBeNull();
    key({ key: 'y', ctrlKey: true });
    key({ key: 'Z', metaKey: true, shiftKey: true });
    key({ key: 'z', metaKey: true });
    expect([undo.mock.calls.length, redo.mock.calls.length]).toEqual([1, 2]);
    const input = document.createElement('input');
    document.body.append(input);
    input.focus();
    key({ key: 'z', metaKey: true });
    expect(undo).toHaveBeenCalledOnce();
    input.remove();
  });

  it('switches views from the sidebar and leaves the project saving its bundle', async () => {
    const { saved } = await setup({ cloudProjectId: 'c1' });
    await act(() => projectShellBridge.open('p1'));
    fireEvent.click(await screen.findByTitle('Proposte in attesa', {}, { timeout: 10_000 }));
    expect(document.querySelector('main[data-view]')?.getAttribute('data-view')).toBe('proposals');
    await act(async () => fireEvent.click(screen.getByTitle('Progetti')));
    expect(saved).toEqual([{ name: 'Teatro', edited: true }]);
    expect(document.querySelector('[data-view="dashboard"]')).not.toBeNull();
    expect(projectShellBridge.activeId()).toBeNull();
  });
});

describe('leaving a project whose save fails', () => {
  beforeEach(() => freshStorageEnvironment());

  it('keeps the project open on "stay", and the edits reach the store on a retry', async () => {
    const { saved } = await setup({ failSaves: 2 });
    await act(() => projectShellBridge.open('p1'));
    await act(async () => fireEvent.click(await screen.findByTitle('Progetti', {}, { timeout: 10_000 })));
    expect((await screen.findByRole('alertdialog')).textContent).toContain('disco pieno');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Resta nel progetto' })));
    expect(projectShellBridge.activeId()).toBe('p1');
    expect(saved).toEqual([]);

    // Leaving again fails once more; the retry from the dialog then succeeds.
    await act(async () => fireEvent.click(screen.getByTitle('Progetti')));
    await act(async () => fireEvent.click(await screen.findByRole('button', { name: 'Riprova' })));
    await screen.findByRole('heading', { name: 'Progetti' });
    expect(saved).toEqual([{ name: 'Teatro', edited: true }]);
    expect(projectShellBridge.activeId()).toBeNull();
  });

  it('leaves with the edits in a recovery copy when the user asks for one', async () => {
    await setup({ failSaves: 1 });
    await act(() => projectShellBridge.open('p1'));
    await act(async () => fireEvent.click(await screen.findByTitle('Progetti', {}, { timeout: 10_000 })));
    await act(async () => fireEvent.click(await screen.findByRole('button', { name: 'Esci con una copia di recupero' })));
    await screen.findByRole('heading', { name: 'Progetti' });
    const [copy] = await listRecoveryCopies();
    expect(copy).toMatchObject({ projectId: 'p1', kind: 'unsaved-leave' });
    expect(await getRecoveryCopyBundle(copy.id)).toEqual({ name: 'Teatro', edited: true });
  });
});
