// The hydration guard: a project is saved only while every catalogue store holds that project's
// data, so a half-loaded or re-initialised workspace can never overwrite a good copy.
import { CATALOGUE_SLICES, type CatalogueSlice } from './catalogueSlices';

export const PROJECT_STORES = CATALOGUE_SLICES;

export type { CatalogueSlice };

export interface HydrationState {
  projectId: string | null;
  generation: number;
  providerId: string | null;
  reinitialized: boolean;
}

export interface PersistBlock {
  projectId: string | null;
  reason: string;
  at: string;
}

const state: HydrationState = { projectId: null, generation: 0, providerId: null, reinitialized: false };
const sliceGenerations = new Map<string, number>();
let lastBlock: PersistBlock | null = null;
const listeners = new Set<() => void>();

const notify = () => {
  for (const listener of [...listeners]) listener();
};

export function subscribeHydration(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function advance(projectId: string | null): number {
  state.projectId = projectId;
  state.generation += 1;
  state.providerId = null;
  state.reinitialized = false;
  lastBlock = null;
  notify();
  return state.generation;
}

export const beginProjectHydration = (projectId: string): number => advance(projectId);

export function endProjectHydration(): void {
  advance(null);
}

export const currentHydration = (): HydrationState => ({ ...state });

export function storeModuleInitialized(slice: string, generation = -1): void {
  sliceGenerations.set(slice, generation);
}

export function markStoreHydrated(slice: string): number {
  sliceGenerations.set(slice, state.generation);
  return state.generation;
}

export const storeGenerationOf = (slice: string): number => sliceGenerations.get(slice) ?? -1;

export function claimProvider(providerId: string): void {
  if (state.projectId === null) return;
  if (state.providerId === null) {
    state.providerId = providerId;
  } else if (state.providerId !== providerId && !state.reinitialized) {
    state.reinitialized = true;
    notify();
  }
}

export function persistBlockReason(
  projectId: string | null,
  slices: ReadonlyArray<string> = PROJECT_STORES,
): string | null {
  if (projectId === null) return 'no-project';
  if (projectId !== state.projectId) return 'project-switched';
  if (state.reinitialized) return 'provider-reinitialized';
  const stale = slices.filter((slice) => storeGenerationOf(slice) !== state.generation);
  return stale.length > 0 ? `stores-not-hydrated:${stale.join(',')}` : null;
}

/** The built bundle, or null (nothing built) while saving this project is blocked. */
export function guardedBundle<B>(projectId: string | null, build: () => B): B | null {
  const reason = persistBlockReason(projectId);
  if (reason !== null) {
    if (lastBlock?.reason !== reason) {
      lastBlock = { projectId, reason, at: new Date().toISOString() };
      notify();
    }
    return null;
  }
  if (lastBlock !== null) {
    lastBlock = null;
    notify();
  }
  return build();
}

export const lastPersistBlock = (): PersistBlock | null => (lastBlock ? { ...lastBlock } : null);

/** For tests: back to the state of a freshly loaded page. */
export function resetHydrationForTests(): void {
  state.projectId = null;
  state.generation = 0;
  state.providerId = null;
  state.reinitialized = false;
  sliceGenerations.clear();
  lastBlock = null;
}
