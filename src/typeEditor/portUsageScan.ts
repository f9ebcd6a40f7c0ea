// Whether a port of a library type may go: cables in every project of this account name ports by
// id, so the open project and each stored one are counted, and a project that cannot be read
// blocks the removal rather than lose a cable's port unseen.
import { translate, translatePlural } from '../i18n';
import { portChangeImpact } from '../project/portUsage';
import type { Connection, Device } from '../project/records';
import { ProjectReadError } from '../storage/errors';
import type { ProjectMeta } from '../storage/projectTypes';

export interface PortUsageProject {
  projectId: string;
  name: string;
  open: boolean;
  affectedDeviceIds: string[];
  affectedConnections: Array<{ connectionId: string; code: string; fields: string[] }>;
  connectionCount: number;
}

export interface PortUsage {
  complete: boolean;
  incompleteReasons: string[];
  projects: PortUsageProject[];
  projectCount: number;
  connectionCount: number;
}

export interface PortDeletionVerdict {
  allowed: boolean;
  reason: 'unreferenced' | 'referenced' | 'incomplete';
  message: string;
}

/** The account's stored projects, as the local project store offers them. */
export interface LocalProjectSource {
  listProjects(): Promise<ProjectMeta[]>;
  loadProjectBundle(id: string): Promise<{ devices?: unknown; connections?: unknown } | null>;
}

export interface OpenProjectCables {
  id: string;
  name?: string;
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
}

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));
const listOf = <T>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);

export async function scanPortUsage(typeId: string, portId: string, local: LocalProjectSource, open: OpenProjectCables | null): Promise<PortUsage> {
  const scope = { kind: 'type', typeId };
  const projects: PortUsageProject[] = [];
  const reasons: string[] = [];
  const count = (projectId: string, name: string, isOpen: boolean, devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>) => {
    const impact = portChangeImpact(devices, connections, scope, portId);
    if (impact.connectionCount > 0) projects.push({ projectId, name, open: isOpen, ...impact });
  };
  if (open) count(open.id, open.name ?? open.id, true, open.devices, open.connections);

  let metas: ProjectMeta[] = [];
  try {
    metas = await local.listProjects();
  } catch (error) {
    reasons.push(translate('Elenco progetti non leggibile: {0}', [errorText(error)]));
  }
  let notDownloaded = 0;
  for (const meta of metas) {
    if (open && meta.id === open.id) continue;
    const name = meta.name || meta.id;
    // A cloud project opened only elsewhere has its record here but not its data.
    const cloudOnly = !!meta.cloudProjectId && !meta.cloudDirty;
    let bundle: Awaited<ReturnType<LocalProjectSource['loadProjectBundle']>>;
    try {
      bundle = await local.loadProjectBundle(meta.id);
    } catch (error) {
      if (cloudOnly && error instanceof ProjectReadError) notDownloaded += 1;
      else reasons.push(translate('"{0}" non leggibile: {1}', [name, errorText(error)]));
      continue;
    }
    if (!bundle) {
      if (cloudOnly) notDownloaded += 1;
      else reasons.push(translate('"{0}" non disponibile', [name]));
      continue;
    }
    count(meta.id, name, false, listOf<Device>(bundle.devices), listOf<Connection>(bundle.connections));
  }
  if (notDownloaded > 0) reasons.push(translatePlural(notDownloaded, '{n} progetto cloud non scaricato su questo dispositivo', '{n} progetti cloud non scaricati su questo dispositivo'));

  return {
    complete: reasons.length === 0,
    incompleteReasons: reasons,
    projects,
    projectCount: projects.length,
    connectionCount: projects.reduce((sum, p) => sum + p.connectionCount, 0),
  };
}

export function portDeletionPolicy(usage: PortUsage): PortDeletionVerdict {
  if (!usage.complete) {
    return {
      allowed: false,
      reason: 'incomplete',
      message: translate("Impossibile verificare tutti i progetti che usano questo tipo ({0}). L'eliminazione è bloccata: un cavo in un progetto non verificabile perderebbe la sua porta.", [usage.incompleteReasons.join('; ')]),
    };
  }
  if (usage.connectionCount > 0) {
    const projects = translatePlural(usage.projectCount, '{n} progetto', '{n} progetti');
    return { allowed: false, reason: 'referenced', message: translatePlural(usage.connectionCount, '{n} cavo fa riferimento a questa porta in {0}.', '{n} cavi fanno riferimento a questa porta in {0}.', [projects]) };
  }
  return { allowed: true, reason: 'unreferenced', message: '' };
}
