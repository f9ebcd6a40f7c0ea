// Brings a newer remote revision into the open project: a fast-forward when nothing local is
// pending, else up to three attempts at replaying the local patch onto it. Every await is guarded:
// a result that arrives after the project was closed or rebound is dropped, one that arrives after
// a local edit is retried.
import { useSyncExternalStore } from 'react';
import { getProjectMergeContext, loadCloudProject } from '../cloudProjects';
import {
  getSessionBaseRevision,
  getSyncState,
  hasUnsentAfterFailure,
  markDirtyForMerge,
  outgoingChanges,
  cancelPendingAutosync,
  getSessionChangeVersion,
  getSettledCount,
  holdAutosync,
  resumeAfterConflictResolved,
  runSync,
  setLocalBaseRevision,
  setRemoteNewer,
  setConflictSettledHandler,
  setMergeHandler,
  type MergeTrigger,
  whenSyncIdle,
} from '../cloudSync';
import { resetDerivedBaseline } from '../derivedEntities';
import { hasOwnEditIntents } from '../editIntents';
import { outboxHasEntries } from '../outbox';
import { PATCH_SCHEMA_VERSION } from '../patches';
import { waitForRenderSettled } from '../renderSettling';
import { currentAssetMoves, forgetAssetMoves, settleAssetMoves } from './assetMoves';
import { applyLocalPatch, checkMergeDependencies, checkMergeOverlap, mergeConflictMessage, validateMergeContext, type MergeVerdict } from './mergeChecks';
import { translate } from '../../../i18n';

export interface EditStamp {
  history: number;
  external: number;
  dispatched: number;
}

type Bundle = Readonly<Record<string, unknown>>;

export interface MergeBinding {
  cloudProjectId: string;
  getBundle: () => Bundle | null;
  /** Loads the bundle into the stores and the document, synchronously, then saves it locally. */
  applyMergedBundle: (bundle: Record<string, unknown>) => void;
  getEditStamp: () => EditStamp;
  isRenderSettled: () => boolean;
}

export type MergeStateName = 'idle' | 'checking-merge' | 'rebasing' | 'merge-error' | 'merge-conflict';

export interface MergeConflictRecord {
  reason: string;
  overlap: string[] | null;
  message: string;
}

export interface MergeState {
  state: MergeStateName;
  lastConflict: MergeConflictRecord | null;
}

export const MERGE_ATTEMPTS = 3;

let binding: MergeBinding | null = null;
let bindingCounter = 0;
let busy = false;
let current: MergeState = { state: 'idle', lastConflict: null };
/** A revision heard while a run was busy; looked at again when the run ends. */
let heardWhileBusy: number | null = null;
/** The remote revision a merge last collided with: asking again changes nothing until a newer one. */
let collidedWith: number | null = null;
const listeners = new Set<() => void>();
let afterRun: (() => void) | null = null;

function setMerge(patch: Partial<MergeState>): void {
  current = { ...current, ...patch };
  for (const listener of [...listeners]) listener();
}

export const getMergeState = (): MergeState => current;

export function subscribeMergeState(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useMergeState(): MergeState {
  return useSyncExternalStore(subscribeMergeState, getMergeState, getMergeState);
}

/** Realtime installs its newer-revision check here, so a revision heard during a run is not lost. */
export function setAfterMergeRun(check: (() => void) | null): void {
  afterRun = check;
}

interface CapturedStamp {
  counter: number;
  cloudProjectId: string;
  stamp: EditStamp;
  settled: number;
}

function captureStamp(of: MergeBinding): CapturedStamp {
  return { counter: bindingCounter, cloudProjectId: of.cloudProjectId, stamp: of.getEditStamp(), settled: getSettledCount() };
}

/** Stale after a local edit, and after a conflict settled meanwhile: the read was made against a base that no longer holds. */
function checkStamp(captured: CapturedStamp): 'gone' | 'ok' | 'stale' {
  if (!binding || bindingCounter !== captured.counter || binding.cloudProjectId !== captured.cloudProjectId) return 'gone';
  const now = binding.getEditStamp();
  const same = now.history === captured.stamp.history && now.external === captured.stamp.external && now.dispatched === captured.stamp.dispatched;
  return same && getSettledCount() === captured.settled ? 'ok' : 'stale';
}

export function bindMergeController(next: MergeBinding): void {
  bindingCounter += 1;
  binding = next;
  forgetAssetMoves();
  busy = false;
  heardWhileBusy = null;
  collidedWith = null;
  setMerge({ state: 'idle', lastConflict: null });
  setMergeHandler(onMergeTrigger);
  setConflictSettledHandler(onConflictSettled);
}

export function unbindMergeController(): void {
  bindingCounter += 1;
  binding = null;
  forgetAssetMoves();
  busy = false;
  heardWhileBusy = null;
  collidedWith = null;
  holdAutosync(false);
  setMergeHandler(null);
  setConflictSettledHandler(null);
  setMerge({ state: 'idle', lastConflict: null });
}

export function onRemoteRevision(revision: number): void {
  if (!binding) return;
  if (busy) {
    heardWhileBusy = Math.max(heardWhileBusy ?? revision, revision);
    return;
  }
  const sync = getSyncState();
  if (current.state === 'merge-conflict' && collidedWith !== null && revision <= collidedWith) {
    setRemoteNewer(true, revision);
    return;
  }
  if (sync.status === 'dirty' || hasUnsentAfterFailure(sync)) {
    markDirtyForMerge();
    void guardedRun(() => autoMerge(revision));
  } else if (sync.status === 'synced') {
    void guardedRun(() => fastForward(revision));
  } else {
    setRemoteNewer(true, revision);
  }
}

/**
 * A save refused because another device saved first is merged onto that device's revision; so is
 * a newer revision that had to wait (an edit in progress) once the next local edit comes. A merge
 * that already found a collision waits for the user's choice instead of trying on every edit.
 */
function onMergeTrigger(revision: number, trigger: MergeTrigger): void {
  if (!binding) return;
  if (busy) {
    heardWhileBusy = Math.max(heardWhileBusy ?? revision, revision);
    return;
  }
  if (trigger === 'edit' && current.state === 'merge-conflict') return;
  void guardedRun(() => autoMerge(revision));
}

/**
 * A conflict was settled: the collision is over, and a revision newer than the one the session now
 * holds is brought in (once the run on the way ends), whatever the collision had covered.
 */
function onConflictSettled(revision: number): void {
  if (!binding) return;
  collidedWith = null;
  if (current.state === 'merge-conflict') setMerge({ state: 'idle', lastConflict: null });
  if (busy) {
    heardWhileBusy = Math.max(heardWhileBusy ?? revision, revision);
    return;
  }
  afterRun?.();
}

async function guardedRun(run: () => Promise<void>): Promise<void> {
  const counter = bindingCounter;
  busy = true;
  holdAutosync(true);
  try {
    await run();
  } finally {
    if (bindingCounter === counter) {
      busy = false;
      holdAutosync(false);
      const heard = heardWhileBusy;
      heardWhileBusy = null;
      // A failed read is worth another try for a revision heard meanwhile; a collision waits for the user.
      if (heard !== null && (current.state === 'idle' || current.state === 'merge-error')) afterRun?.();
    }
  }
}

const stillBound = (counter: number) => binding !== null && bindingCounter === counter;

async function fastForward(revision: number): Promise<void> {
  const bound = binding as MergeBinding;
  const counter = bindingCounter;
  // Someone is editing here right now: the update waits for the next event after the edit.
  if (hasOwnEditIntents()) {
    setRemoteNewer(true, revision);
    return;
  }
  setMerge({ state: 'rebasing' });
  if (!(await waitForRenderSettled(bound.isRenderSettled))) {
    if (!stillBound(counter)) return;
    setRemoteNewer(true, revision);
    setMerge({ state: 'idle' });
    return;
  }
  if (!stillBound(counter)) return;
  const stamp = captureStamp(bound);
  let project;
  try {
    project = await loadCloudProject(bound.cloudProjectId);
  } catch {
    if (!stillBound(counter)) return;
    setRemoteNewer(true, revision);
    setMerge({ state: 'merge-error' });
    return;
  }
  const check = checkStamp(stamp);
  if (check === 'gone') return;
  // An edit came while the revision loaded: with work to send it is merged now, rather than left
  // waiting beside unsent work, which would read as a change made elsewhere.
  if (check === 'stale' && !(getSyncState().status !== 'synced' || outboxHasEntries())) {
    setRemoteNewer(true, revision);
    setMerge({ state: 'idle' });
    return;
  }
  // Checked in the same step as the apply: an edit that slipped in since makes this a merge.
  if (getSyncState().status !== 'synced' || outboxHasEntries()) {
    await autoMerge(Math.max(revision, project.cloudRevision));
    return;
  }
  try {
    bound.applyMergedBundle(project.bundle);
  } catch {
    setRemoteNewer(true, revision);
    setMerge({ state: 'merge-error' });
    return;
  }
  if (!stillBound(counter)) return;
  resetDerivedBaseline(bound.getBundle());
  setLocalBaseRevision(project.cloudRevision);
  setRemoteNewer(false);
  setMerge({ state: 'idle' });
}

function conflictRecord(verdict: Exclude<MergeVerdict, { safe: true }>): MergeConflictRecord {
  return { reason: verdict.reason, overlap: verdict.overlap ?? null, message: mergeConflictMessage(verdict) };
}

async function autoMerge(revision: number): Promise<void> {
  const bound = binding as MergeBinding;
  const counter = bindingCounter;
  cancelPendingAutosync();
  setMerge({ state: 'checking-merge' });
  let lastStale: number | null = null;
  for (let attempt = 0; attempt < MERGE_ATTEMPTS; attempt += 1) {
    // A save already on the way decides the base this attempt builds on.
    await whenSyncIdle();
    if (!stillBound(counter)) return;
    if (!(await waitForRenderSettled(bound.isRenderSettled))) {
      if (!stillBound(counter)) return;
      setRemoteNewer(true, lastStale ?? revision);
      setMerge({ state: 'idle' });
      return;
    }
    if (!stillBound(counter)) return;
    const localBundle = bound.getBundle();
    if (!localBundle) {
      setMerge({ state: 'idle' });
      return;
    }
    const pendingPatch = outgoingChanges(localBundle).operations;
    const stamp = captureStamp(bound);
    let context;
    try {
      context = await getProjectMergeContext(bound.cloudProjectId, getSessionBaseRevision());
    } catch {
      if (!stillBound(counter)) return;
      setRemoteNewer(true, revision);
      setMerge({ state: 'merge-error' });
      return;
    }
    const check = checkStamp(stamp);
    if (check === 'gone') return;
    if (check === 'stale') {
      lastStale = context.currentRevision;
      continue;
    }
    let verdict = validateMergeContext(context, PATCH_SCHEMA_VERSION);
    // Both sides moving the same inline assets into files on opening is no collision.
    const localPatch = verdict.safe ? settleAssetMoves(pendingPatch, context.changeSets, currentAssetMoves()) : pendingPatch;
    if (verdict.safe) verdict = checkMergeOverlap(localPatch, context.changeSets);
    const candidate = verdict.safe ? applyLocalPatch(context.bundle, localPatch) : null;
    if (verdict.safe && candidate) {
      verdict = checkMergeDependencies({ localPatch, remoteChangeSets: context.changeSets, localBundle, remoteBundle: context.bundle, candidateBundle: candidate });
    }
    if (!verdict.safe || !candidate) {
      const unsafe = verdict as Exclude<MergeVerdict, { safe: true }>;
      collidedWith = typeof context?.currentRevision === 'number' ? context.currentRevision : revision;
      setRemoteNewer(true, typeof context?.currentRevision === 'number' ? context.currentRevision : revision);
      setMerge({ state: 'merge-conflict', lastConflict: conflictRecord(unsafe) });
      return;
    }
    setMerge({ state: 'rebasing' });
    try {
      bound.applyMergedBundle(candidate);
    } catch {
      setRemoteNewer(true, context.currentRevision);
      setMerge({ state: 'merge-error' });
      return;
    }
    if (!stillBound(counter)) return;
    resetDerivedBaseline(bound.getBundle());
    setRemoteNewer(false);
    if (!outboxHasEntries()) {
      // Nothing of ours is left to send: the merge was the remote revision alone.
      resumeAfterConflictResolved(context.currentRevision, getSessionChangeVersion());
      setMerge({ state: 'idle' });
      return;
    }
    setLocalBaseRevision(context.currentRevision);
    await runSync('auto_merge');
    if (!stillBound(counter)) return;
    if (getSyncState().status !== 'conflict') {
      setMerge({ state: 'idle' });
      return;
    }
    setMerge({ state: 'checking-merge' });
  }
  if (lastStale !== null) {
    setRemoteNewer(true, lastStale);
    setMerge({ state: 'idle' });
    return;
  }
  setMerge({ state: 'merge-conflict', lastConflict: { reason: 'entity_overlap', overlap: null, message: translate('Conflitto ripetuto — risolvi manualmente.') } });
}
