// The sandbox worker: one fresh engine runtime and context per execute, with memory, stack, time,
// host-call, log and result limits, and exactly one "done" per execute. The script has no network,
// no storage and no timers: its only way out is a host call, answered by the page.
import type { QuickJSContext, QuickJSDeferredPromise, QuickJSHandle, QuickJSRuntime, QuickJSWASMModule } from 'quickjs-emscripten-core';
import type { AgentAccessLimits } from '../limits';
import { PRELUDE_CLEANUP, preludeSource, wrapAgentCode } from './prelude';
import { BASE_HOST_METHODS, type DoneMessage, type ExecStats, type SandboxKind, type ToWorker, type WorkerPort } from './protocol';
import { PROPOSAL_METHODS } from '../runs/runContext';

/** Creates the engine module over the given memory; error lines of the engine go to `stderr`. */
export type EngineLoader = (memory: WebAssembly.Memory | null, stderr: (line: string) => void) => Promise<QuickJSWASMModule>;

type AbortReason = 'timeout' | 'memory' | 'host-call-limit' | 'log-call-limit';

const WASM_PAGE = 65_536;
const STDERR_LINES = 20;
const STDERR_LINE_CHARS = 300;
const HOST_ERROR_CHARS = 500;
const METHOD_CHARS = 64;

const cut = (text: string, max: number) => (text.length > max ? `${text.slice(0, max)}…` : text);

function utf8Bytes(text: string): number {
  return new TextEncoder().encode(text).length;
}

/** Nesting of brackets and braces outside strings. */
export function jsonDepth(json: string): number {
  let depth = 0;
  let deepest = 0;
  let inString = false;
  for (let i = 0; i < json.length; i += 1) {
    const c = json.charCodeAt(i);
    if (inString) {
      if (c === 0x5c) i += 1;
      else if (c === 0x22) inString = false;
    } else if (c === 0x22) inString = true;
    else if (c === 0x5b || c === 0x7b) deepest = Math.max(deepest, ++depth);
    else if (c === 0x5d || c === 0x7d) depth -= 1;
  }
  return deepest;
}

const MEMORY_TROUBLE = /out of memory|memory access out of bounds|Cannot enlarge memory|RangeError/i;

class ExecEnded extends Error {
  constructor(readonly kind: SandboxKind, readonly text: string) {
    super(text);
  }
}

export function runSandboxWorker(port: WorkerPort, loadEngine: EngineLoader): void {
  let engine: QuickJSWASMModule | null = null;
  let memory: WebAssembly.Memory | null = null;
  let stderr: string[] = [];
  let running: Execution | null = null;

  const memoryBytes = () => (memory ?? engine?.getWasmMemory())?.buffer.byteLength ?? 0;

  async function init(limits: AgentAccessLimits) {
    const started = performance.now();
    try {
      memory =
        limits.wasmMaxBytes > 0
          ? new WebAssembly.Memory({ initial: Math.ceil(limits.wasmInitialBytes / WASM_PAGE), maximum: Math.ceil(limits.wasmMaxBytes / WASM_PAGE) })
          : null;
      engine = await loadEngine(memory, (line) => {
        if (stderr.length < STDERR_LINES) stderr.push(String(line).slice(0, STDERR_LINE_CHARS));
      });
      port.post({ t: 'ready', initMs: performance.now() - started, wasmBytes: memoryBytes() });
    } catch (error) {
      port.post({ t: 'fatal', error: String((error as Error)?.stack ?? error) });
    }
  }

  port.listen((message: ToWorker) => {
    if (message.t === 'init') void init(message.limits);
    else if (message.t === 'exec') {
      if (running || !engine) {
        port.post(doneFailure(message.execId, 'internal', running ? 'worker busy' : 'engine not ready', true, [], false, emptyStats()));
        return;
      }
      running = new Execution(message, engine, memoryBytes, () => {
        const taken = stderr;
        stderr = [];
        return taken;
      });
      void running.run().then((done) => {
        running = null;
        port.post(done);
      });
    } else if (message.t === 'hostResult') running?.answer(message);
  });

  class Execution {
    private reason: AbortReason | null = null;
    private readonly logs: string[] = [];
    private logBytes = 0;
    private logTruncated = false;
    private logCalls = 0;
    private hostCalls = 0;
    private maxCopyChars = 0;
    private memoryTrouble = false;
    private recycle = false;
    private readonly deadline: number;
    private readonly started = performance.now();
    private readonly pending = new Map<number, QuickJSDeferredPromise>();
    private nextCallId = 1;
    private wake: (() => void) | null = null;
    private runtime: QuickJSRuntime | null = null;
    private context: QuickJSContext | null = null;
    private clip: QuickJSHandle | null = null;
    private readonly limits: AgentAccessLimits;

    constructor(
      private readonly message: Extract<ToWorker, { t: 'exec' }>,
      private readonly module: QuickJSWASMModule,
      private readonly wasmBytes: () => number,
      private readonly takeStderr: () => string[],
    ) {
      this.limits = message.limits;
      this.deadline = Date.now() + message.limits.deadlineMs;
    }

    private deadlinePassed = () => !this.limits.disableInnerDeadline && Date.now() > this.deadline;

    answer(message: Extract<ToWorker, { t: 'hostResult' }>) {
      if (message.execId !== this.message.execId || !this.context) return;
      const deferred = this.pending.get(message.callId);
      if (!deferred) return;
      this.pending.delete(message.callId);
      const ctx = this.context;
      if (message.ok) {
        const value = ctx.newString(message.json);
        deferred.resolve(value);
        value.dispose();
      } else {
        const error = ctx.newError(cut(message.error, HOST_ERROR_CHARS));
        deferred.reject(error);
        error.dispose();
      }
      deferred.dispose();
      this.wake?.();
    }

    /** Copies a guest string out, cut inside the engine first when longer than `max`. */
    private copyOut(handle: QuickJSHandle, max: number): { text: string; length: number } | null {
      const ctx = this.context!;
      if (ctx.typeof(handle) !== 'string') return null;
      const lengthHandle = ctx.getProp(handle, 'length');
      const length = ctx.getNumber(lengthHandle);
      lengthHandle.dispose();
      let text: string;
      if (length > max) {
        const maxHandle = ctx.newNumber(max);
        const clipped = ctx.unwrapResult(ctx.callFunction(this.clip!, ctx.undefined, handle, maxHandle));
        maxHandle.dispose();
        text = ctx.getString(clipped);
        clipped.dispose();
      } else text = ctx.getString(handle);
      this.maxCopyChars = Math.max(this.maxCopyChars, text.length);
      return { text, length };
    }

    /** The text of a thrown guest value (name, colon, message), its message alone, and whether it was nullish. */
    private errorText(handle: QuickJSHandle): { text: string; message: string; nullish: boolean } {
      const ctx = this.context!;
      const plain = (text: string, nullish = false) => ({ text, message: text, nullish });
      try {
        const type = ctx.typeof(handle);
        if (type === 'string') return plain(this.copyOut(handle, this.limits.maxErrorChars + 1)!.text);
        if (type === 'undefined') return plain('undefined', true);
        if (type === 'bigint') return plain('[bigint]');
        if (type === 'object' && ctx.sameValue(handle, ctx.null)) return plain('null', true);
        if (type !== 'object' && type !== 'function') return plain(String(ctx.dump(handle)));
        const part = (key: string) => {
          const value = ctx.getProp(handle, key);
          const copied = this.copyOut(value, this.limits.maxErrorChars + 1);
          value.dispose();
          return copied?.text ?? null;
        };
        const name = part('name');
        const message = part('message');
        if (message === null) return plain(name ?? '[error could not be read]');
        return { text: name !== null ? `${name}: ${message}` : message, message, nullish: false };
      } catch {
        return plain('[error could not be read]');
      }
    }

    private install() {
      const ctx = this.context!;
      const limits = this.limits;
      const logFn = ctx.newFunction('__log', (line) => {
        this.logCalls += 1;
        if (this.logCalls > limits.maxLogCalls) {
          this.reason ??= 'log-call-limit';
          return;
        }
        const copied = this.copyOut(line, limits.maxLogLineChars);
        if (!copied) return;
        const text = copied.length > limits.maxLogLineChars ? `${copied.text}…` : copied.text;
        const bytes = utf8Bytes(text);
        if (this.logBytes + bytes > limits.maxLogBytes) {
          this.logTruncated = true;
          return;
        }
        this.logBytes += bytes;
        this.logs.push(text);
      });
      ctx.setProp(ctx.global, '__log', logFn);
      logFn.dispose();

      const hostFn = ctx.newFunction('__host', (methodHandle, argsHandle) => {
        const method = (methodHandle && this.copyOut(methodHandle, METHOD_CHARS)?.text) ?? '';
        const cap = method === 'proposals.propose' ? limits.maxProposalArgsBytes : limits.maxHostArgsBytes;
        const args = argsHandle && ctx.typeof(argsHandle) === 'string' ? this.copyOut(argsHandle, cap + 1)!.text : '';
        this.hostCalls += 1;
        if (this.hostCalls > limits.maxHostCalls) {
          this.reason ??= 'host-call-limit';
          return { error: ctx.newError('host call limit exceeded') };
        }
        if (args.length > cap || utf8Bytes(args) > cap) return { error: ctx.newError('host call arguments too large') };
        const deferred = ctx.newPromise();
        const callId = this.nextCallId;
        this.nextCallId += 1;
        this.pending.set(callId, deferred);
        port.post({ t: 'hostCall', execId: this.message.execId, callId, method, argsJson: args });
        return deferred.handle;
      });
      ctx.setProp(ctx.global, '__host', hostFn);
      hostFn.dispose();

      const allowed = new Set<string>(PROPOSAL_METHODS);
      const methods = [...BASE_HOST_METHODS, ...this.message.extraMethods.filter((m) => allowed.has(m))];
      ctx.unwrapResult(ctx.evalCode(preludeSource(methods), 'prelude.js')).dispose();
      this.clip = ctx.getProp(ctx.global, '__clip');
      ctx.unwrapResult(ctx.evalCode(PRELUDE_CLEANUP, 'prelude2.js')).dispose();
    }

    private endByReason(): never {
      const limits = this.limits;
      switch (this.reason) {
        case 'host-call-limit':
          throw new ExecEnded('limit', `more than ${limits.maxHostCalls} host calls`);
        case 'memory':
          this.memoryTrouble = true;
          throw new ExecEnded('oom', `sandbox memory exceeded ${Math.floor(limits.softWasmBytes / 1_048_576)} MiB`);
        case 'log-call-limit':
          throw new ExecEnded('limit', `more than ${limits.maxLogCalls} log calls`);
        default:
          throw new ExecEnded('timeout', `execution exceeded ${limits.deadlineMs} ms`);
      }
    }

    private checkResult(value: QuickJSHandle): string {
      const limits = this.limits;
      const ctx = this.context!;
      if (ctx.typeof(value) !== 'string') throw new ExecEnded('error', 'result is not a string');
      const tooLarge = `result larger than ${limits.maxResultBytes} bytes`;
      const copied = this.copyOut(value, limits.maxResultBytes + 1)!;
      if (copied.length > limits.maxResultBytes || utf8Bytes(copied.text) > limits.maxResultBytes) throw new ExecEnded('result-too-large', tooLarge);
      if (jsonDepth(copied.text) > limits.maxJsonDepth) throw new ExecEnded('result-too-deep', `result nesting deeper than ${limits.maxJsonDepth}`);
      return copied.text;
    }

    private async drive(main: QuickJSHandle): Promise<string> {
      const runtime = this.runtime!;
      const ctx = this.context!;
      for (;;) {
        while (!this.reason) {
          const jobs = runtime.executePendingJobs(this.limits.jobsPerBatch);
          if (jobs.error) {
            const { text } = this.errorText(jobs.error);
            jobs.error.dispose();
            if (this.reason) break;
            if (/out of memory/i.test(text)) this.memoryTrouble = true;
            throw new ExecEnded('error', `job failed: ${text}`);
          }
          if (!runtime.hasPendingJob()) break;
          if (this.deadlinePassed()) this.reason = 'timeout';
        }
        if (this.reason) this.endByReason();
        const state = ctx.getPromiseState(main);
        if (state.type === 'fulfilled') {
          try {
            return this.checkResult(state.value);
          } finally {
            state.value.dispose();
          }
        }
        if (state.type === 'rejected') {
          const { text, nullish } = this.errorText(state.error);
          state.error.dispose();
          const exhausted = nullish && this.wasmBytes() >= 0.9 * this.limits.wasmMaxBytes;
          if (/out of memory/i.test(text) || exhausted) {
            this.memoryTrouble = true;
            throw new ExecEnded('oom', exhausted ? 'out of memory (error object could not be allocated)' : text);
          }
          throw new ExecEnded('error', text);
        }
        if (this.pending.size === 0)
          throw new ExecEnded('never-settles', 'promise can never settle: no pending host calls and no timers exist in the sandbox');
        if (this.deadlinePassed()) {
          this.reason = 'timeout';
          continue;
        }
        const wait = Math.min(Math.max(0, this.deadline - Date.now()), 1_000);
        await new Promise<void>((resolve) => {
          const timer = setTimeout(resolve, this.limits.disableInnerDeadline ? 1_000 : wait);
          this.wake = () => {
            clearTimeout(timer);
            resolve();
          };
        });
        this.wake = null;
      }
    }

    async run(): Promise<DoneMessage> {
      const limits = this.limits;
      let outcome: { ok: true; resultJson: string } | { ok: false; kind: SandboxKind; error: string };
      let main: QuickJSHandle | null = null;
      let mainFn: QuickJSHandle | null = null;
      try {
        this.runtime = this.module.newRuntime();
        this.runtime.setMemoryLimit(limits.vmMemoryBytes);
        this.runtime.setMaxStackSize(limits.stackBytes);
        this.runtime.setInterruptHandler(() => {
          if (this.reason) return true;
          if (limits.softWasmBytes > 0 && this.wasmBytes() > limits.softWasmBytes) {
            this.reason = 'memory';
            return true;
          }
          if (this.deadlinePassed()) {
            this.reason = 'timeout';
            return true;
          }
          return false;
        });
        this.context = this.runtime.newContext();
        this.install();
        const ctx = this.context;
        const evaluated = ctx.evalCode(wrapAgentCode(this.message.code), 'agent.js');
        if (evaluated.error) {
          const { message } = this.errorText(evaluated.error);
          evaluated.error.dispose();
          if (this.reason) this.endByReason();
          throw new ExecEnded('syntax', message || 'syntax error');
        }
        evaluated.value.dispose();
        mainFn = ctx.getProp(ctx.global, '__main');
        const called = ctx.callFunction(mainFn, ctx.undefined);
        if (called.error) {
          const { text } = this.errorText(called.error);
          called.error.dispose();
          if (this.reason) this.endByReason();
          throw new ExecEnded('error', text);
        }
        main = called.value;
        outcome = { ok: true, resultJson: await this.drive(main) };
      } catch (error) {
        if (error instanceof ExecEnded) outcome = { ok: false, kind: error.kind, error: error.text };
        else {
          const text = String((error as Error)?.message ?? error);
          if (MEMORY_TROUBLE.test(text)) this.memoryTrouble = true;
          if (/Maximum call stack/.test(text)) {
            this.recycle = true;
            outcome = { ok: false, kind: 'error', error: 'native stack exhausted while handling a deeply nested guest value' };
          } else outcome = { ok: false, kind: this.memoryTrouble ? 'oom' : 'internal', error: text };
        }
      }
      this.release(main, mainFn);
      if (this.memoryTrouble || this.wasmBytes() > limits.recycleWasmBytes) this.recycle = true;
      const stats: ExecStats = {
        maxCopyChars: this.maxCopyChars,
        hostCalls: this.hostCalls,
        logCalls: this.logCalls,
        ms: performance.now() - this.started,
        wasmBytes: this.wasmBytes(),
        wasmStderr: this.takeStderr(),
      };
      const base = { execId: this.message.execId, recycle: this.recycle, logs: this.logs, logTruncated: this.logTruncated, stats };
      return outcome.ok
        ? { t: 'done', ok: true, resultJson: outcome.resultJson, ...base }
        : doneFailure(base.execId, outcome.kind, cut(outcome.error, limits.maxErrorChars), base.recycle, base.logs, base.logTruncated, stats);
    }

    private release(main: QuickJSHandle | null, mainFn: QuickJSHandle | null) {
      try {
        for (const deferred of this.pending.values()) deferred.dispose();
        this.pending.clear();
        for (const handle of [main, mainFn, this.clip]) if (handle?.alive) handle.dispose();
        this.clip = null;
        this.context?.dispose();
        this.runtime?.dispose();
      } catch {
        this.recycle = true;
      }
      this.context = null;
      this.runtime = null;
    }
  }
}

function emptyStats(): ExecStats {
  return { maxCopyChars: 0, hostCalls: 0, logCalls: 0, ms: 0, wasmBytes: 0, wasmStderr: [] };
}

function doneFailure(execId: number, kind: SandboxKind, error: string, recycle: boolean, logs: string[], logTruncated: boolean, stats: ExecStats): DoneMessage {
  return { t: 'done', execId, ok: false, kind, error, recycle, logs, logTruncated, stats };
}
