import { describe, expect, it } from 'vitest';
import { APPLIED_EVENT_TYPE } from '../batches';
import { proposal } from './controller.testkit';
import { createIsProjectSaved, createPersistenceOf, type PersistenceSources } from './controllerPersistence';

const marked = { auditEvents: [{ type: APPLIED_EVENT_TYPE, meta: { proposalId: 'pr_a' } }] };
const unmarked = { auditEvents: [] };

interface World {
  editorState?: unknown;
  providerId?: string;
  hydrated?: string | null;
  saving?: Partial<{ localId: string | null; unsaved: boolean; saving: boolean; failed: boolean }>;
  sync?: { localId: string | null; status: string };
  stored?: unknown;
  meta?: { cloudProjectId?: string | null } | null;
}

function sources(world: World): PersistenceSources {
  return {
    openEditor: () => (world.editorState === undefined ? null : { providerId: 'prov-1', readState: () => world.editorState }),
    hydration: () => ({ projectId: world.hydrated === undefined ? 'proj-1' : world.hydrated, providerId: world.providerId ?? 'prov-1' }),
    persistenceState: () => ({ localId: 'proj-1', unsaved: false, saving: false, failed: false, ...world.saving }),
    syncedProject: () => world.sync ?? { localId: null, status: 'local-only' },
    loadBundle: async () => {
      if (world.stored instanceof Error) throw world.stored;
      return world.stored ?? null;
    },
    getMeta: async () => (world.meta === undefined ? { cloudProjectId: null } : world.meta),
  };
}

const applied = proposal({ id: 'pr_a', state: 'applied', target: { name: 'Teatro', localId: 'proj-1' } });

describe('where an applied change lives', () => {
  it.each<[string, World, ReturnType<typeof proposal>, string | null]>([
    ['not applied', {}, { ...applied, state: 'pending' }, null],
    ['a new project', {}, { ...applied, kind: 'new' }, 'local'],
    ['no local project', {}, { ...applied, target: { name: 'x' } }, 'unknown'],
    ['open with unsaved edits', { editorState: marked, saving: { unsaved: true } }, applied, 'memory'],
    ['open while saving', { editorState: marked, saving: { saving: true } }, applied, 'memory'],
    ['open after a failed save', { editorState: marked, saving: { failed: true } }, applied, 'memory'],
    ['open, the saver bound to another project', { editorState: marked, saving: { localId: 'proj-2' } }, applied, 'memory'],
    ['open and saved', { editorState: marked }, applied, 'local'],
    ['open, saved and synced', { editorState: marked, sync: { localId: 'proj-1', status: 'synced' } }, applied, 'synced'],
    ['open, saved, synchronisation behind', { editorState: marked, sync: { localId: 'proj-1', status: 'dirty' } }, applied, 'local'],
    ['open from another provider: the store decides', { editorState: marked, providerId: 'prov-2', stored: unmarked }, applied, 'unknown'],
    ['closed, the stored project has it', { hydrated: null, stored: marked }, applied, 'local'],
    ['closed, the stored project lacks it (undone and saved)', { hydrated: null, stored: unmarked }, applied, 'unknown'],
    ['closed, unreadable', { hydrated: null, stored: new Error('disk') }, applied, 'unknown'],
  ])('%s', async (_name, world, record, expected) => {
    expect(await createPersistenceOf(sources(world))(record)).toBe(expected);
  });
});

describe('whether a project is saved', () => {
  it.each<[string, World, boolean]>([
    ['saved, no cloud link', {}, true],
    ['unsaved edits', { saving: { unsaved: true } }, false],
    ['saver bound elsewhere', { saving: { localId: 'proj-2' } }, false],
    ['no stored project', { meta: null }, false],
    ['linked, not synced yet', { meta: { cloudProjectId: 'c1' }, sync: { localId: 'proj-1', status: 'syncing' } }, false],
    ['linked, synchronisation follows another project', { meta: { cloudProjectId: 'c1' }, sync: { localId: 'proj-2', status: 'synced' } }, false],
    ['linked and synced', { meta: { cloudProjectId: 'c1' }, sync: { localId: 'proj-1', status: 'synced' } }, true],
  ])('%s', async (_name, world, expected) => {
    expect(await createIsProjectSaved(sources(world))('proj-1')).toBe(expected);
  });
});
