import { describe, expect, it, vi } from 'vitest';
import { openProjectSession, releaseProjectSession, saveBeforeLeaving, type ProjectSessionServices } from './projectSession';

function services(meta: { id: string; cloudAccessRole?: string | null } | null, blocked: string | null = null) {
  const log: string[] = [];
  const s: ProjectSessionServices = {
    getProjectMeta: async () => meta,
    loadProjectBundle: async () => null,
    saveProjectBundle: vi.fn(async () => void log.push('save')),
    clearGeometryCache: () => log.push('clear-geometry'),
    beginProjectHydration: (id) => log.push(`begin ${id}`),
    endProjectHydration: () => log.push('end'),
    persistBlockReason: () => blocked,
    replaceCatalogueStores: () => log.push('stores'),
  };
  return { s, log };
}

describe('opening a project', () => {
  it.each([
    ['viewer', false, 'viewer'],
    ['technician', false, 'technician'],
    ['editor', true, 'editor'],
    [null, true, 'owner'],
  ])('a cloud role %s opens with edit right %s and role %s', async (role, canEdit, accessRole) => {
    const { s, log } = services({ id: 'p', cloudAccessRole: role });
    expect(await openProjectSession('p', s, false)).toEqual({ id: 'p', name: '', bundle: {}, canEdit, accessRole, view: 'overview' });
    expect(log).toEqual(['clear-geometry', 'begin p', 'stores']);
  });

  it('opens on the field view on a phone, and refuses an id the owner does not have', async () => {
    expect((await openProjectSession('p', services({ id: 'p' }).s, true))?.view).toBe('field');
    const { s, log } = services(null);
    expect(await openProjectSession('x', s, false)).toBeNull();
    expect(log).toEqual([]);
  });
});

describe('leaving a project', () => {
  it('saves the bundle only when nothing blocks it', async () => {
    const open = services({ id: 'p' });
    await saveBeforeLeaving('p', { name: 'x' }, open.s);
    releaseProjectSession(open.s);
    expect(open.log).toEqual(['save', 'end', 'clear-geometry']);
    const blocked = services({ id: 'p' }, 'stores not hydrated');
    await saveBeforeLeaving('p', { name: 'x' }, blocked.s);
    expect(blocked.log).toEqual([]);
  });

  it('a failed save throws before anything of the session is released', async () => {
    const failing = services({ id: 'p' });
    failing.s.saveProjectBundle = async () => {
      throw new Error('disk full');
    };
    await expect(saveBeforeLeaving('p', { name: 'x' }, failing.s)).rejects.toThrow('disk full');
    expect(failing.log).toEqual([]);
  });
});
