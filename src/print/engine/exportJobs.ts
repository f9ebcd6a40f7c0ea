// The queue of PDF export jobs: one page-wide list, one job active at a time. Each job carries a
// frozen copy of the project taken when it was asked for, so edits made meanwhile never reach it.
import { useSyncExternalStore } from 'react';
import { sourceText, translate } from '../../i18n';
import { snapshotProjectBundle } from '../../project/bundle';
import { chooseSaveTarget, type SaveTarget } from '../../components/files/fileService';
import type { ExportProgress } from './sequentialExport';
import type { ExportScope } from './exportScope';

export type ExportJobStatus = 'queued' | 'preparing' | 'rendering' | 'writing' | 'completed' | 'failed' | 'cancelled';

export const EXPORT_JOB_STATUS_LABELS: Readonly<Record<ExportJobStatus, string>> = Object.freeze({
  queued: sourceText('In coda'),
  preparing: sourceText('Preparazione'),
  rendering: sourceText('Generazione'),
  writing: sourceText('Scrittura file'),
  completed: sourceText('Completato'),
  failed: sourceText('Errore'),
  cancelled: sourceText('Annullato'),
});

const FINAL = new Set<ExportJobStatus>(['completed', 'failed', 'cancelled']);
const ACTIVE = new Set<ExportJobStatus>(['preparing', 'rendering', 'writing']);
export const isFinalStatus = (status: ExportJobStatus) => FINAL.has(status);
export const isActiveStatus = (status: ExportJobStatus) => ACTIVE.has(status);

export interface ExportOutcome {
  cancelled?: true;
}

export interface ExportJob {
  id: number;
  kind: 'pdf';
  scope: ExportScope;
  filename: string;
  target: SaveTarget;
  snapshot: Record<string, unknown>;
  status: ExportJobStatus;
  progress: ExportProgress | null;
  createdAt: number;
  error: string | null;
  /** Shown when the job ends, such as characters the PDF typeface could not show. */
  notice: string | null;
  cancelRequested: boolean;
  settle: { resolve: (outcome: ExportOutcome) => void; reject: (error: Error) => void };
}

let jobs: readonly ExportJob[] = [];
let nextId = 1;
const listeners = new Set<() => void>();

function publish(next: readonly ExportJob[]): void {
  jobs = next;
  listeners.forEach((listener) => listener());
}

const subscribe = (listener: () => void) => {
  listeners.add(listener);
  return () => listeners.delete(listener);
};
const getJobs = () => jobs;

export function useExportJobs(): readonly ExportJob[] {
  return useSyncExternalStore(subscribe, getJobs, getJobs);
}

export const getExportJobs = getJobs;
export const getExportJob = (id: number): ExportJob | undefined => jobs.find((job) => job.id === id);

/** The first queued job, when no job is active. */
export function nextQueuedExportJob(): ExportJob | undefined {
  if (jobs.some((job) => isActiveStatus(job.status))) return undefined;
  return jobs.find((job) => job.status === 'queued');
}

function update(id: number, change: (job: ExportJob) => Partial<ExportJob>): ExportJob | undefined {
  const job = getExportJob(id);
  if (!job) return undefined;
  const next = { ...job, ...change(job) };
  publish(jobs.map((j) => (j.id === id ? next : j)));
  return next;
}

/** Sets the status; a final status settles the caller's promise once. */
export function setExportJobStatus(id: number, status: ExportJobStatus, fields: Partial<Pick<ExportJob, 'error' | 'notice' | 'progress'>> = {}): void {
  const before = getExportJob(id);
  if (!before || isFinalStatus(before.status)) return;
  const job = update(id, () => ({ ...fields, status }))!;
  if (status === 'completed') job.settle.resolve({});
  else if (status === 'cancelled') job.settle.resolve({ cancelled: true });
  else if (status === 'failed') job.settle.reject(new Error(job.error ?? translate('Errore')));
}

export function setExportJobProgress(id: number, progress: ExportProgress | null): void {
  const job = getExportJob(id);
  if (!job || isFinalStatus(job.status)) return;
  update(id, () => ({ progress }));
}

/** A queued job ends at once; a running one stops at its next page. */
export function requestExportJobCancel(id: number): void {
  const job = getExportJob(id);
  if (!job || isFinalStatus(job.status)) return;
  if (job.status === 'queued') setExportJobStatus(id, 'cancelled');
  else update(id, () => ({ cancelRequested: true }));
}

export function dismissExportJob(id: number): void {
  const job = getExportJob(id);
  if (job && isFinalStatus(job.status)) publish(jobs.filter((j) => j.id !== id));
}

export const PROJECT_CLOSED_MESSAGE = sourceText('Progetto chiuso durante l\'esportazione.');

/** Every job not yet finished ends as cancelled because the project went away. */
export function cancelUnfinishedExportJobs(): void {
  for (const job of jobs) if (!isFinalStatus(job.status)) setExportJobStatus(job.id, 'cancelled', { error: translate(PROJECT_CLOSED_MESSAGE) });
}

export class NoOpenProjectError extends Error {
  constructor() {
    super(translate('Nessun progetto aperto da esportare.'));
    this.name = 'NoOpenProjectError';
  }
}

/** Asks where to save, then queues the job; settles when the job ends. */
export async function enqueuePdfExport(scope: ExportScope, filename: string): Promise<ExportOutcome> {
  const target = await chooseSaveTarget(filename, { extensions: ['pdf'] });
  if (!target) return { cancelled: true };
  const snapshot = snapshotProjectBundle();
  if (!snapshot) throw new NoOpenProjectError();
  return new Promise<ExportOutcome>((resolve, reject) => {
    const job: ExportJob = {
      id: nextId++,
      kind: 'pdf',
      scope,
      filename,
      target,
      snapshot: snapshot as unknown as Record<string, unknown>,
      status: 'queued',
      progress: null,
      createdAt: Date.now(),
      error: null,
      notice: null,
      cancelRequested: false,
      settle: { resolve, reject },
    };
    publish([...jobs.filter((j) => !isFinalStatus(j.status)), job]);
  });
}

export async function startPdfExport(scope: ExportScope, filename: string): Promise<ExportOutcome> {
  try {
    return await enqueuePdfExport(scope, filename);
  } catch (error) {
    window.alert(translate('Esportazione PDF non riuscita: {0}', [error instanceof Error ? error.message : String(error)]));
    return {};
  }
}
