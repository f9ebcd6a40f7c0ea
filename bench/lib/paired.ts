// Timing a subject beside its reference in the same page and run, round by round.

export const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

export async function elapsed(work: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await work();
  return performance.now() - start;
}

export interface Paired {
  subjectMs: number;
  referenceMs: number;
  /** Median of the per-round ratios: each round times both back to back under the same load. */
  ratio: number;
}

export interface PairedOptions {
  /** Runs untimed before each side, e.g. a full collection so neither pays for the other's garbage. */
  settle?: () => void;
}

/** Times the subject and its reference alternately, after one warm-up of each. */
export async function paired(runs: number, subject: () => Promise<unknown>, reference: () => Promise<unknown>, { settle }: PairedOptions = {}): Promise<Paired> {
  await subject();
  await reference();
  const subjects: number[] = [];
  const references: number[] = [];
  const ratios: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    settle?.();
    const s = await elapsed(subject);
    settle?.();
    const r = await elapsed(reference);
    subjects.push(s);
    references.push(r);
    ratios.push(s / r);
  }
  return { subjectMs: median(subjects), referenceMs: median(references), ratio: median(ratios) };
}

