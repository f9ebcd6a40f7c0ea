// When a printed plan is ready: its raster background loaded, and the paint it issued last done.
// A print that asked too early waits; one that would wait forever fails with the drawing's name
// after a while. The failure texts are in Italian only: the interface tables do not carry them yet.

const PRINT_READY_TIMEOUT_MS = 30_000;

export const drawingLabel = (drawing: { name?: string; id?: string } | null | undefined): string => drawing?.name || drawing?.id || 'sconosciuto';

export const rasterFailedText = (name: string) => `Impossibile caricare lo sfondo raster del disegno "${name}" necessario all'esportazione PDF`;

interface Waiter {
  generation: number;
  resolve(): void;
  reject(error: Error): void;
  timer: ReturnType<typeof setTimeout>;
}

/** Counts issued and received renders of one canvas and settles the prints waiting on them. */
export class RenderReadiness {
  private generation = 0;
  private renderedGeneration = 0;
  private failure: Error | null = null;
  private waiters = new Set<Waiter>();

  constructor(private readonly timeoutMs = PRINT_READY_TIMEOUT_MS) {}

  /** A render is issued; returns its generation. */
  issue(): number {
    this.generation += 1;
    return this.generation;
  }

  /** The bitmap of the render issued at this generation is in place. */
  rendered(generation: number): void {
    this.renderedGeneration = Math.max(this.renderedGeneration, generation);
    for (const waiter of [...this.waiters]) if (waiter.generation <= this.renderedGeneration) this.settle(waiter).resolve();
  }

  /** Loading failed: every print waiting now or later fails with this error. */
  fail(error: Error): void {
    this.failure = error;
    for (const waiter of [...this.waiters]) this.settle(waiter).reject(error);
  }

  wait(name: string): Promise<void> {
    if (this.failure) return Promise.reject(this.failure);
    const generation = Math.max(this.generation, 1);
    if (this.renderedGeneration >= generation) return Promise.resolve();
    return new Promise<void>((resolve, reject) => {
      const waiter: Waiter = {
        generation,
        resolve,
        reject,
        timer: setTimeout(() => {
          this.waiters.delete(waiter);
          reject(new Error(`waitForPrintReady() timed out after ${this.timeoutMs}ms waiting for drawing "${name}" (generation ${generation})`));
        }, this.timeoutMs),
      };
      this.waiters.add(waiter);
    });
  }

  private settle(waiter: Waiter): Waiter {
    clearTimeout(waiter.timer);
    this.waiters.delete(waiter);
    return waiter;
  }
}

export type RasterLoad = 'none' | 'loading' | 'ready' | 'failed';

/** Settles the raster part of a print wait as the raster file's load goes on. */
export class RasterReadiness {
  private state: RasterLoad = 'none';
  private waiters = new Set<{ resolve(): void; reject(error: Error): void; timer: ReturnType<typeof setTimeout> }>();

  constructor(private readonly timeoutMs = PRINT_READY_TIMEOUT_MS) {}

  update(state: RasterLoad, name: string): void {
    this.state = state;
    if (state === 'loading') return;
    for (const waiter of [...this.waiters]) {
      clearTimeout(waiter.timer);
      this.waiters.delete(waiter);
      if (state === 'failed') waiter.reject(new Error(rasterFailedText(name)));
      else waiter.resolve();
    }
  }

  wait(name: string): Promise<void> {
    if (this.state === 'failed') return Promise.reject(new Error(rasterFailedText(name)));
    if (this.state !== 'loading') return Promise.resolve();
    return new Promise<void>((resolve, reject) => {
      const waiter = {
        resolve,
        reject,
        timer: setTimeout(() => {
          this.waiters.delete(waiter);
          reject(new Error(`Timeout in attesa dello sfondo raster del disegno "${name}"`));
        }, this.timeoutMs),
      };
      this.waiters.add(waiter);
    });
  }
}
