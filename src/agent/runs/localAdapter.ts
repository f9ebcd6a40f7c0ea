// The signed-in owner's local projects as the runs read them.

export interface LocalAdapter {
  listAll(): Promise<Array<{ id: string; cloudProjectId: string | null }>>;
  getMeta(id: string): Promise<{ name: string | null; cloudProjectId: string | null } | null>;
  loadBundle(id: string): Promise<{ bundle: unknown; updatedAt: number } | null>;
}

interface MetaLike {
  id?: unknown;
  name?: unknown;
  cloudProjectId?: unknown;
  updatedAt?: unknown;
}

export interface LocalProjectStore {
  getProjectMeta(id: string): Promise<MetaLike | null | undefined>;
  loadProjectBundle(id: string): Promise<unknown>;
  listProjects(): Promise<MetaLike[]>;
}

const cloudLink = (meta: MetaLike): string | null =>
  typeof meta.cloudProjectId === 'string' && meta.cloudProjectId !== '' ? meta.cloudProjectId : null;

export function createLocalAdapter({ getProjectMeta, loadProjectBundle, listProjects }: LocalProjectStore): LocalAdapter {
  return {
    async listAll() {
      return (await listProjects()).filter((m) => typeof m.id === 'string').map((m) => ({ id: m.id as string, cloudProjectId: cloudLink(m) }));
    },
    async getMeta(id) {
      const meta = await getProjectMeta(id);
      if (!meta) return null;
      return { name: typeof meta.name === 'string' ? meta.name : null, cloudProjectId: cloudLink(meta) };
    },
    async loadBundle(id) {
      const meta = await getProjectMeta(id);
      const bundle = meta ? await loadProjectBundle(id) : null;
      if (!meta || bundle === null || bundle === undefined) return null;
      const updatedAt = typeof meta.updatedAt === 'number' && Number.isFinite(meta.updatedAt) ? meta.updatedAt : 0;
      return { bundle, updatedAt };
    },
  };
}
