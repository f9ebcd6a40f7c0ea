// Opening and leaving a project. The stores and the local project store belong to other parts of
// the program; they reach this module as `ProjectSessionServices`, so the order of the steps
// (read, hydrate, replace the catalogue stores; save only an unblocked bundle) lives in one place.
import { isPhoneLayout } from '../components/useMediaQuery';
import type { ViewId } from '../components/Workspace/views';

export interface ProjectMetaForOpening {
  id: string;
  name?: string;
  cloudAccessRole?: string | null;
}

export type ProjectBundleLike = Readonly<Record<string, unknown>>;

export interface ProjectSessionServices {
  /** The project's record for the signed-in owner; null when there is none. */
  getProjectMeta(id: string): Promise<ProjectMetaForOpening | null>;
  loadProjectBundle(id: string): Promise<ProjectBundleLike | null>;
  saveProjectBundle(id: string, bundle: ProjectBundleLike): Promise<void>;
  /** Drops decoded floor-plan geometry of the previous project, once floor plans cache any. */
  clearGeometryCache?(): void;
  beginProjectHydration(id: string): void;
  endProjectHydration(): void;
  /** Why saving this project is not safe right now (half-loaded stores), else null. */
  persistBlockReason(id: string): string | null;
  /** Replaces the catalogue stores from the bundle, racks first, physical cable types last. */
  replaceCatalogueStores(bundle: ProjectBundleLike): void;
}

export interface OpenedProject {
  id: string;
  name: string;
  bundle: ProjectBundleLike;
  canEdit: boolean;
  accessRole: string;
  view: ViewId;
}

const READ_ONLY_ROLES = new Set(['viewer', 'technician']);

export async function openProjectSession(id: string, services: ProjectSessionServices, phoneLayout = isPhoneLayout()): Promise<OpenedProject | null> {
  const meta = await services.getProjectMeta(id);
  if (!meta) return null;
  const bundle = (await services.loadProjectBundle(id)) ?? {};
  services.clearGeometryCache?.();
  services.beginProjectHydration(id);
  services.replaceCatalogueStores(bundle);
  const role = meta.cloudAccessRole ?? null;
  return {
    id,
    name: meta.name ?? '',
    bundle,
    canEdit: !(role && READ_ONLY_ROLES.has(role)),
    accessRole: role || 'owner',
    view: phoneLayout ? 'field' : 'overview',
  };
}

/**
 * Saves the open project before it is left. A bundle the hydration guard blocks (a half-loaded
 * project) is not written: the last saved copy stays. A failed save throws and releases nothing,
 * so the project stays open with its edits.
 */
export async function saveBeforeLeaving(activeId: string | null, bundle: ProjectBundleLike | null, services: ProjectSessionServices): Promise<void> {
  if (activeId && bundle && services.persistBlockReason(activeId) === null) await services.saveProjectBundle(activeId, bundle);
}

export function releaseProjectSession(services: ProjectSessionServices): void {
  services.endProjectHydration();
  services.clearGeometryCache?.();
}
