// The page side of the sandbox: one worker kept across executes, a short queue, the outside
// deadline that terminates a worker which stopped answering, host calls relayed to the host API,
// and a new worker after a crash, a kill or a worker that grew too large.
import { HostError } from '../hostError';
import type { AgentAccessLimits } from '../limits';
import type { HostHandler } from '../read/hostApi';
import { utf8Length } from '../read/valueRules';
import type { RunContext } from '../runs/runContext';
import { SandboxError, type DoneSuccess, type FromWorker, type SandboxSpawn, type SandboxWorkerHandle } from './protocol';

interface WorkerSlot {
  seq: number;
  handle: SandboxWorkerHandle;
  dead: boolean;
  ready: boolean;
  spawnedAt: number;
  readyPromise: Promise<void>;
  resolveReady: () => void;
  rejectReady: (error: SandboxError) => void;
  readyTimer: ReturnType<typeof setTimeout> | null;
}

interface Job {
  execId: number;
  code: string;
  ctx: RunContext;
  settled: boolean;
  worker: WorkerSlot | null;
  timers: Array<ReturnType<typeof setTimeout>>;
  resolve: (done: DoneSuccess) => void;
  reject: (error: SandboxError) => void;
  detachAbort: () => void;
}

export class SandboxPool {
  private worker: WorkerSlot | null = null;
  private active: Job | null = null;
  private readonly queue: Job[] = [];
  private nextExecId = 1;
  private nextSeq = 1;
  private closed = false;
  /** Time from spawn to ready of the latest worker (cold start). */
  coldStartMs: number | null = null;

  constructor(
    private readonly spawn: SandboxSpawn,
    private readonly hostHandler: HostHandler,
    private readonly limits: AgentAccessLimits,
  ) {}

  execute(code: unknown, ctx: RunContext): Promise<DoneSuccess> {
    if (this.closed) return Promise.reject(new SandboxError('closed', 'sandbox closed'));
    if (typeof code !== 'string') return Promise.reject(new SandboxError('invalid', 'code must be a string'));
    if (utf8Length(code) > this.limits.maxCodeBytes)
      return Promise.reject(new SandboxError('invalid', `code larger than ${this.limits.maxCodeBytes} bytes`));

    return new Promise<DoneSuccess>((resolve, reject) => {
      const job: Job = { execId: this.nextExecId++, code, ctx, settled: false, worker: null, timers: [], resolve, reject, detachAbort: () => {} };
      if (ctx.signal.aborted) {
        job.settled = true;
        reject(new SandboxError('cancelled', 'request cancelled'));
        return;
      }
      const onAbort = () => this.cancel(job);
      ctx.signal.addEventListener('abort', onAbort, { once: true });
      job.detachAbort = () => ctx.signal.removeEventListener('abort', onAbort);

      if (this.active) {
        if (this.queue.length >= this.limits.queueMax) {
          this.settle(job, new SandboxError('busy', `sandbox busy: ${this.queue.length} already queued`));
          return;
        }
        job.timers.push(
          setTimeout(() => {
            const at = this.queue.indexOf(job);
            if (at < 0) return;
            this.queue.splice(at, 1);
            this.settle(job, new SandboxError('queue-timeout', 'waited too long in queue'));
          }, this.limits.queueWaitMs),
        );
        this.queue.push(job);
        return;
      }
      void this.start(job);
    });
  }

  close(): void {
    if (this.closed) return;
    this.closed = true;
    for (const job of this.queue.splice(0)) this.settle(job, new SandboxError('closed', 'sandbox closed'));
    if (this.active) this.settle(this.active, new SandboxError('closed', 'sandbox closed'));
    if (this.worker) this.kill(this.worker);
  }

  private async start(job: Job): Promise<void> {
    this.active = job;
    for (const timer of job.timers.splice(0)) clearTimeout(timer);
    let worker: WorkerSlot;
    try {
      worker = this.ensureWorker();
      job.worker = worker;
      await worker.readyPromise;
    } catch (error) {
      if (!job.settled && this.active === job)
        this.settle(job, error instanceof SandboxError ? error : new SandboxError('internal', String(error)));
      return;
    }
    if (job.settled || this.active !== job) return;
    job.worker = worker;
    const outside = this.limits.deadlineMs + this.limits.killGraceMs;
    job.timers.push(
      setTimeout(() => {
        if (this.active !== job || job.settled) return;
        this.kill(worker);
        this.settle(job, new SandboxError('timeout', `execution exceeded ${this.limits.deadlineMs} ms (killed from outside)`, { killed: true }));
        this.respawn();
      }, outside),
    );
    worker.handle.post({ t: 'exec', execId: job.execId, code: job.code, limits: this.limits, extraMethods: [...(job.ctx.extraMethods ?? [])] });
  }

  private ensureWorker(): WorkerSlot {
    if (this.worker && !this.worker.dead) return this.worker;
    if (this.closed) throw new SandboxError('closed', 'sandbox closed');
    let resolveReady!: () => void;
    let rejectReady!: (error: SandboxError) => void;
    const readyPromise = new Promise<void>((resolve, reject) => {
      resolveReady = resolve;
      rejectReady = reject;
    });
    readyPromise.catch(() => undefined);
    const handle = this.spawn();
    const slot: WorkerSlot = {
      seq: this.nextSeq++,
      handle,
      dead: false,
      ready: false,
      spawnedAt: performance.now(),
      readyPromise,
      resolveReady,
      rejectReady,
      readyTimer: null,
    };
    this.worker = slot;
    handle.onMessage((message) => this.onMessage(slot, message));
    handle.onError((error) => this.crash(slot, error));
    handle.onExit(() => this.crash(slot, 'worker exited'));
    handle.post({ t: 'init', limits: this.limits });
    slot.readyTimer = setTimeout(() => this.crash(slot, 'worker did not become ready'), this.limits.workerReadyMs);
    return slot;
  }

  private respawn(): void {
    if (this.closed) return;
    try {
      this.ensureWorker();
    } catch {
      // The next execute tries again.
    }
  }

  private kill(slot: WorkerSlot): void {
    slot.dead = true;
    if (slot.readyTimer) clearTimeout(slot.readyTimer);
    slot.readyTimer = null;
    try {
      slot.handle.terminate();
    } catch {
      // Already gone.
    }
    if (this.worker === slot) this.worker = null;
    slot.rejectReady(new SandboxError('worker-crash', 'worker terminated'));
  }

  private crash(slot: WorkerSlot, text: string): void {
    if (slot.dead) return;
    this.kill(slot);
    const job = this.active;
    if (job && !job.settled && job.worker === slot) this.settle(job, new SandboxError('worker-crash', text));
    this.respawn();
  }

  private onMessage(slot: WorkerSlot, message: FromWorker): void {
    if (slot.dead || this.worker !== slot) return;
    if (message.t === 'ready') {
      slot.ready = true;
      if (slot.readyTimer) clearTimeout(slot.readyTimer);
      slot.readyTimer = null;
      this.coldStartMs = performance.now() - slot.spawnedAt;
      slot.resolveReady();
      return;
    }
    if (message.t === 'fatal') {
      this.crash(slot, message.error);
      return;
    }
    const job = this.active;
    if (!job || job.settled || job.worker !== slot || message.execId !== job.execId) return;
    if (message.t === 'hostCall') {
      void this.hostCall(slot, job, message.callId, message.method, message.argsJson);
      return;
    }
    if (message.recycle) {
      this.kill(slot);
      this.respawn();
    }
    if (message.ok) this.settle(job, message);
    else this.settle(job, new SandboxError(message.kind ?? 'error', message.error ?? 'error', { logs: message.logs, stats: message.stats }));
  }

  private async hostCall(slot: WorkerSlot, job: Job, callId: number, method: string, argsJson: string): Promise<void> {
    const { ctx } = job;
    if (!ctx.isCurrent()) return;
    const live = () => !slot.dead && this.worker === slot && this.active === job && !job.settled && ctx.isCurrent();
    let reply: { ok: true; json: string } | { ok: false; error: string };
    try {
      const json = await this.hostHandler(method, argsJson, ctx, live);
      if (typeof json !== 'string') throw new HostError('internal');
      if (utf8Length(json) > this.limits.maxHostPayloadBytes) throw new HostError('too_large');
      reply = { ok: true, json };
    } catch (error) {
      reply = { ok: false, error: (error instanceof HostError ? error : new HostError('internal')).message };
    }
    if (!live()) return;
    slot.handle.post({ t: 'hostResult', execId: job.execId, callId, ...reply });
  }

  private cancel(job: Job): void {
    if (job.settled) return;
    const error = new SandboxError('cancelled', 'request cancelled by the client or the app');
    const at = this.queue.indexOf(job);
    if (at >= 0) {
      this.queue.splice(at, 1);
      this.settle(job, error);
      return;
    }
    if (this.active === job) {
      // The worker is never asked to stop a script: it is terminated.
      if (job.worker && !job.worker.dead) this.kill(job.worker);
      this.settle(job, error);
      this.respawn();
    }
  }

  private settle(job: Job, outcome: DoneSuccess | SandboxError): void {
    if (job.settled) return;
    job.settled = true;
    for (const timer of job.timers.splice(0)) clearTimeout(timer);
    job.detachAbort();
    if (this.active === job) this.active = null;
    if (outcome instanceof SandboxError) job.reject(outcome);
    else job.resolve(outcome);
    if (!this.closed && !this.active) {
      const next = this.queue.shift();
      if (next) void this.start(next);
    }
  }
}
