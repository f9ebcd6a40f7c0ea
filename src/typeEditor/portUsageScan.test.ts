import { describe, expect, it } from 'vitest';
import { cable, device } from '../project/testFixtures';
import { ProjectReadError } from '../storage/errors';
import type { ProjectMeta } from '../storage/projectTypes';
import { typePortRemovalStep } from './portRemoval';
import { scanPortUsage, type LocalProjectSource } from './portUsageScan';

const meta = (id: string, name: string, extra: Partial<ProjectMeta> = {}): ProjectMeta => ({ id, name, createdAt: 0, updatedAt: 0, ...extra });

// Two devices of the type and one with its own ports: only the first two count.
const cabledOn = (portId: string, cables: number) => ({
  devices: [device('a', 'amp'), device('b', 'amp'), device('own', 'amp', { customPorts: [] })],
  connections: [cable('c1', ['a', portId], ['x', 'p']), cable('c2', ['b', portId], ['x', 'q'])].slice(0, cables).concat(cable('c3', ['own', portId], ['x', 'r'])),
});

type StoredProjects = Record<string, { meta: ProjectMeta; load: () => Promise<unknown> }>;

function source(projects: StoredProjects, listFails = false): LocalProjectSource {
  return {
    listProjects: async () => {
      if (listFails) throw new Error('disco pieno');
      return Object.values(projects).map((p) => p.meta);
    },
    loadProjectBundle: async (id) => (await projects[id].load()) as never,
  };
}

const OPEN_CLEAN = { id: 'open', name: 'Aperto', ...cabledOn('out', 0) };

describe('removing a port of a library type', () => {
  it.each<{ name: string; open: typeof OPEN_CLEAN | null; projects: StoredProjects; step: unknown }>([
    {
      name: 'nothing refers to it: removed',
      open: OPEN_CLEAN,
      projects: { other: { meta: meta('other', 'Altro'), load: async () => cabledOn('in', 2) } },
      step: { kind: 'remove' },
    },
    {
      name: '2 cables in another local project, none in the open one: "Progetti interessati" and the port stays',
      open: OPEN_CLEAN,
      projects: { other: { meta: meta('other', 'Teatro B'), load: async () => cabledOn('out', 2) } },
      step: { kind: 'alert', message: '2 cavi fanno riferimento a questa porta in 1 progetto. Progetti interessati: Teatro B (2). Aprili e ricollega quei cavi prima di eliminare la porta.' },
    },
    {
      name: 'cables in the open project: the impact window naming the other projects',
      open: { id: 'open', name: 'Aperto', ...cabledOn('out', 1) },
      projects: { open: { meta: meta('open', 'Aperto'), load: async () => cabledOn('out', 1) }, other: { meta: meta('other', 'Teatro B'), load: async () => cabledOn('out', 1) } },
      step: { kind: 'impact', otherProjects: ['Teatro B'], impact: expect.objectContaining({ connectionCount: 1, affectedDeviceIds: ['a', 'b'] }) },
    },
    {
      name: 'one cloud project never downloaded blocks it',
      open: OPEN_CLEAN,
      projects: { cloud: { meta: meta('cloud', 'Nuvola', { cloudProjectId: 'cp-1' }), load: () => Promise.reject(new ProjectReadError()) } },
      step: { kind: 'alert', message: "Impossibile verificare tutti i progetti che usano questo tipo (1 progetto cloud non scaricato su questo dispositivo). L'eliminazione è bloccata: un cavo in un progetto non verificabile perderebbe la sua porta." },
    },
    {
      name: 'an unreadable and an empty local project block it, with both reasons',
      open: null,
      projects: { bad: { meta: meta('bad', 'Rotto'), load: () => Promise.reject(new Error('dati corrotti')) }, gone: { meta: meta('gone', ''), load: async () => null } },
      step: { kind: 'alert', message: 'Impossibile verificare tutti i progetti che usano questo tipo ("Rotto" non leggibile: dati corrotti; "gone" non disponibile). L\'eliminazione è bloccata: un cavo in un progetto non verificabile perderebbe la sua porta.' },
    },
  ])('$name', async ({ open, projects, step }) => {
    const usage = await scanPortUsage('amp', 'out', source(projects), open);
    expect(typePortRemovalStep(usage)).toEqual(step);
  });

  it('a project list that cannot be read leaves the scan incomplete', async () => {
    const usage = await scanPortUsage('amp', 'out', source({}, true), OPEN_CLEAN);
    expect(usage).toMatchObject({ complete: false, incompleteReasons: ['Elenco progetti non leggibile: disco pieno'], projectCount: 0 });
  });
});
