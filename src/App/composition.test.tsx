// The running program's composition: the hooks installed at start-up and the root that opens,
// edits, saves and leaves a project over the local store (fake IndexedDB here).
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { installStartupHooks } from './startupHooks';
import { ApplicationRoot } from './ApplicationRoot';
import { renderSignedIn } from './testing/SignedIn';
import { PLACEHOLDER_SYNC_HOOKS, syncHooks, type ProjectSyncHooks } from '../project/neighbours';
import { openEditorSlot } from '../project/outsideHandles';
import { installedTypeResolver } from '../routing/typeResolver';
import { claimProvider, getPersistenceState, listProjects, loadProjectBundle, persistBlockReason } from '../storage';
import { freshStorageEnvironment } from '../storage/testing/storageTestEnv';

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
    expect(() => installedTypeResolver()).not.toThrow();
    expect(installedTypeResolver()({ id: 'd', x: 0, y: 0, typeId: 'no-such-type' } as never)).not.toBeNull();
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
});
