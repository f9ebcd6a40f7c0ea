import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { App, OpenProjectScopeContext, ProjectSessionContext, type OpenProjectScope } from './App';
import { projectShellBridge } from './projectShellBridge';
import { WorkspaceBindingContext, type WorkspaceBinding } from '../components/Workspace/WorkspaceBinding';
import type { ProjectSessionServices } from './projectSession';
import { renderSignedIn } from './testing/SignedIn';

async function setup({ cloudProjectId = null as string | null } = {}) {
  const saved: unknown[] = [];
  const services: ProjectSessionServices = {
    getProjectMeta: async (id) => (id === 'p1' ? { id, cloudAccessRole: 'viewer' } : null),
    loadProjectBundle: async () => ({ name: 'Teatro' }),
    saveProjectBundle: async (_id, bundle) => void saved.push(bundle),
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
    undo,
    redo,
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
    expect(projectShellBridge.activeId).toBe('p1');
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
    expect(projectShellBridge.activeId).toBeNull();
  });
});
