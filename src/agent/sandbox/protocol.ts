// The messages between the sandbox pool on the page and the sandbox worker, and the one error of
// the sandbox. Both sides import this module, so the shapes cannot drift apart.
import type { AgentAccessLimits } from '../limits';

export type SandboxKind =
  // pool
  | 'worker-crash'
  | 'timeout'
  | 'queue-timeout'
  | 'cancelled'
  | 'busy'
  | 'invalid'
  | 'closed'
  | 'internal'
  // worker
  | 'syntax'
  | 'error'
  | 'oom'
  | 'limit'
  | 'result-too-large'
  | 'result-too-deep'
  | 'never-settles';

export interface ExecStats {
  maxCopyChars: number;
  hostCalls: number;
  logCalls: number;
  ms: number;
  wasmBytes: number;
  wasmStderr: string[];
}

export type ToWorker =
  | { t: 'init'; limits: AgentAccessLimits }
  | { t: 'exec'; execId: number; code: string; limits: AgentAccessLimits; extraMethods: string[] }
  | { t: 'hostResult'; execId: number; callId: number; ok: true; json: string }
  | { t: 'hostResult'; execId: number; callId: number; ok: false; error: string };

export interface DoneBase {
  t: 'done';
  execId: number;
  recycle: boolean;
  logs: string[];
  logTruncated: boolean;
  stats: ExecStats;
}

export type DoneMessage = (DoneBase & { ok: true; resultJson: string }) | (DoneBase & { ok: false; kind: SandboxKind; error: string });
export type DoneSuccess = DoneBase & { ok: true; resultJson: string };

export type FromWorker =
  | { t: 'ready'; initMs: number; wasmBytes: number }
  | { t: 'fatal'; error: string }
  | { t: 'hostCall'; execId: number; callId: number; method: string; argsJson: string }
  | DoneMessage;

export class SandboxError extends Error {
  readonly kind: SandboxKind;
  logs?: string[];
  stats?: ExecStats;
  killed?: boolean;

  constructor(kind: SandboxKind, message: string, extra: { logs?: string[]; stats?: ExecStats; killed?: boolean } = {}) {
    super(message);
    this.name = 'SandboxError';
    this.kind = kind;
    Object.assign(this, extra);
  }
}

/** The engine's view of the worker's message port. */
export interface WorkerPort {
  post(message: FromWorker): void;
  listen(handler: (message: ToWorker) => void): void;
}

/** The page's view of one sandbox worker. */
export interface SandboxWorkerHandle {
  post(message: ToWorker): void;
  onMessage(handler: (message: FromWorker) => void): void;
  onError(handler: (error: string) => void): void;
  onExit(handler: () => void): void;
  terminate(): void;
}

export type SandboxSpawn = () => SandboxWorkerHandle;

/** Names the base host methods of a script: a namespace, a full stop and a function. */
export const BASE_HOST_METHODS: ReadonlyArray<string> = [
  'projects.list',
  'projects.summary',
  ...['devices', 'cables', 'zones', 'racks', 'floors', 'rackAccessories', 'kitInstances', 'printAreas'].flatMap((kind) => [`${kind}.list`, `${kind}.get`]),
];
