// Time for seeded models. On the virtual clock the timers of the code under test (the engine's
// auto-sync and deadlines, IndexedDB's tasks, the channels between windows, the delays a model
// injects) run one at a time in the order of their due time, a tie in the order they were set,
// and the time line moves only while the model waits: a run depends on its seed alone, never on
// the machine's speed, so a failure seen once replays. The real clock is for runs against a real
// backend, whose calls take the time they take.

export interface ModelClock {
  /** Epoch milliseconds. */
  now(): number;
  /** Waits this long; on the virtual clock, runs every timer due meanwhile. */
  sleep(ms: number): Promise<void>;
  /** Waits for the promise; on the virtual clock, runs timers in order until it settles. */
  until<T>(promise: Promise<T>): Promise<T>;
  /** Gives the timers back to the platform. */
  release(): void;
}

type Handle = number;

interface Task {
  id: Handle;
  due: number;
  callback: () => void;
  /** Period of an interval; a timeout runs once. */
  every: number | null;
}

/** A task loop this long without the awaited promise settling means the model is stuck. */
const TASK_LIMIT = 5_000_000;

const TIMER_NAMES = ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'setImmediate', 'clearImmediate'] as const;
type TimerName = (typeof TIMER_NAMES)[number];

/** Installs the virtual clock over the global timers until `release`. */
export function virtualClock(start = 1_700_000_000_000): ModelClock {
  const saved = {} as Record<TimerName, unknown>;
  for (const name of TIMER_NAMES) saved[name] = globalThis[name];
  const realImmediate = globalThis.setImmediate;
  const tasks = new Map<Handle, Task>();
  let time = start;
  let nextId = 1;

  const add = (callback: unknown, ms: unknown, every: boolean, args: unknown[]): Handle => {
    const id = nextId++;
    const delay = Math.max(0, Math.floor(Number(ms) || 0));
    if (typeof callback === 'function') tasks.set(id, { id, due: time + delay, callback: () => callback(...args), every: every ? Math.max(1, delay) : null });
    return id;
  };
  const clear = (name: TimerName) => (handle: unknown) => {
    if (typeof handle === 'number') tasks.delete(handle);
    // A timer set before the clock was installed is the platform's own.
    else if (handle !== undefined && handle !== null) (saved[name] as (h: unknown) => void)(handle);
  };
  const replacements: Record<TimerName, unknown> = {
    setTimeout: (callback: unknown, ms?: unknown, ...args: unknown[]) => add(callback, ms, false, args),
    setInterval: (callback: unknown, ms?: unknown, ...args: unknown[]) => add(callback, ms, true, args),
    setImmediate: (callback: unknown, ...args: unknown[]) => add(callback, 0, false, args),
    clearTimeout: clear('clearTimeout'),
    clearInterval: clear('clearInterval'),
    clearImmediate: clear('clearImmediate'),
  };
  Object.assign(globalThis, replacements);

  const earliest = (): Task | null => {
    let first: Task | null = null;
    for (const task of tasks.values()) if (!first || task.due < first.due || (task.due === first.due && task.id < first.id)) first = task;
    return first;
  };
  // One turn of the real event loop runs every promise continuation that is ready, in the order
  // the language fixes, and nothing of ours: no timer of the code under test is real any more.
  const settleMicrotasks = () => new Promise<void>((resolve) => realImmediate(() => resolve()));

  const until = async <T>(promise: Promise<T>): Promise<T> => {
    let settled = false;
    promise.then(
      () => (settled = true),
      () => (settled = true),
    );
    for (let turn = 0; ; turn += 1) {
      await settleMicrotasks();
      if (settled) return promise;
      const task = earliest();
      if (!task) throw new Error('the model waits for something that no timer will bring');
      if (turn > TASK_LIMIT) throw new Error(`the model ran ${TASK_LIMIT} timers without getting anywhere`);
      time = Math.max(time, task.due);
      if (task.every === null) tasks.delete(task.id);
      else task.due = time + task.every;
      task.callback();
    }
  };

  return {
    now: () => time,
    sleep: (ms) => until(new Promise<void>((resolve) => add(resolve, ms, false, []))),
    until,
    release: () => {
      tasks.clear();
      Object.assign(globalThis, saved);
    },
  };
}

/** The machine's own time, for runs whose calls leave the process. */
export function realClock(): ModelClock {
  return {
    now: () => Date.now(),
    sleep: (ms) => new Promise<void>((resolve) => setTimeout(resolve, ms)),
    until: (promise) => promise,
    release: () => undefined,
  };
}
